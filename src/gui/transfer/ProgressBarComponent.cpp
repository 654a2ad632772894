#include "gui/transfer/ProgressBarComponent.h"

namespace ui
{
ProgressBarComponent::ProgressBarComponent (const juce::String& componentName)
    : juce::Slider (juce::Slider::LinearBar, juce::Slider::TextBoxBelow)
{
    setName (componentName);
    setComponentID (componentName);
    // The value text is drawn by the bar itself, never edited.
    setTextBoxIsEditable (false);
    setWantsKeyboardFocus (false);
    setScrollWheelEnabled (false);
    setVelocityBasedMode (false);
}
} // namespace ui
