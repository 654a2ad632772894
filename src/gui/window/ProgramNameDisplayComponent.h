#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two-line program display of the header.
class ProgramNameDisplayComponent : public juce::Component
{
public:
    ProgramNameDisplayComponent();

    void setText (const juce::String& line1, const juce::String& line2);
    const juce::String& getLine1() const { return line1; }
    const juce::String& getLine2() const { return line2; }

    // A line shifted right by blanks so that short texts sit near the middle in the
    // display's fixed-width look: trunc(8 - length / 2) blanks when that is positive.
    static juce::String pad (const juce::String& text);

    void paint (juce::Graphics&) override;

private:
    juce::String line1, line2;
};
