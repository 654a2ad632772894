/*
 * Draws a fixed 600 by 400 picture and lays two text labels over its lower edge. The constructor
 * loads the embedded artwork and places the labels once; paint draws the background. The labels
 * are child components, so JUCE paints them after the artwork and thus on top of it.
 */
#include "gui/dialogs/AboutComponent.h"

#include "BrsnBinaryData.h"

#ifndef BRSN_VERSION
#error "BRSN_VERSION comes from the project version of the build"
#endif

namespace v58314_ui
{
juce::String AboutComponent::getVersionText() { return "version: " + juce::String (BRSN_VERSION); }

AboutComponent::AboutComponent()
{
    int size = 0;
    // A name that is not among the embedded resources gives a null pointer; artwork then stays
    // null and paint leaves just the black fill.
    if (auto* svg = BrsnBinaryData::getNamedResource ("about_svg", size))
        artwork = juce::Drawable::createFromImageData (svg, (size_t) size);

    auto setUp = [this] (juce::Label& label, const juce::String& text, juce::Justification justification)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (15.0f));
        label.setJustificationType (justification);
        // Light text on the dark band at the foot of the artwork.
        label.setColour (juce::Label::textColourId, juce::Colour (0xFFD3D3D3));
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (label);
    };
    setUp (versionLabel, getVersionText(), juce::Justification::centredRight);
    versionLabel.setBounds (344, 368, 246, 24);
    // The bytes above 0x7F need CharPointer_UTF8, since a String made from a plain char pointer
    // expects ASCII.
    setUp (noticeLabel, juce::CharPointer_UTF8 ("\xc2\xa9 ZERV \xc2\xb7 GNU GPL version 3"),
           juce::Justification::centredLeft);
    noticeLabel.setBounds (16, 368, 280, 24);

    setSize (600, 400);
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    if (artwork != nullptr)
        artwork->drawWithin (g, juce::Rectangle<float> (0.0f, 0.0f, 600.0f, 400.0f),
                             juce::RectanglePlacement::stretchToFit, 1.0f);
}
} // namespace v58314_ui
