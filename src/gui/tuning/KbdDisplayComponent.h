#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KbdDisplayComponentListener
{
public:
    virtual ~KbdDisplayComponentListener() = default;
    virtual void kbdDisplayClicked (int octaveIndex) = 0;
};

// One octave strip of the tuning editor's keyboard; a click picks its octave page.
class KbdDisplayComponent : public juce::Component
{
public:
    explicit KbdDisplayComponent (int octaveIndex);

    void setListener (KbdDisplayComponentListener* l) { listener = l; }
    int getOctaveIndex() const { return octaveIndex; }

    // The strip of the shown page carries a light overlay.
    void setHighlighted (bool shouldBeHighlighted);
    bool isHighlighted() const { return highlighted; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    static constexpr int width = 42, height = 20;

private:
    int octaveIndex;
    bool highlighted = false;
    KbdDisplayComponentListener* listener = nullptr;
};
