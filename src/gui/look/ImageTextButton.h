#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// An image button with a caption (its button text) drawn over the images.
class ImageTextButton : public juce::ImageButton
{
public:
    explicit ImageTextButton (const juce::String& name);

    void setCaptionFont (const juce::Font& font);
    void setCaptionColour (juce::Colour colour);
    const juce::Font& getCaptionFont() const { return captionFont; }
    juce::Colour getCaptionColour() const { return captionColour; }

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    juce::Font captionFont;
    juce::Colour captionColour{ 0xFFFFFFFF };
};
} // namespace ui
