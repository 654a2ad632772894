#include "gui/archive/ArchivePrompt.h"

#include "base/CVTXResource.h"
#include "gui/dialogs/DialogPlacement.h"

namespace v58314_ui
{
namespace
{
// The prompt comes on screen a moment after it was made: its field takes the focus then
// (tried every 50 ms for up to two seconds).
void focusWhenShowing (juce::Component::SafePointer<juce::TextEditor> field, int attemptsLeft)
{
    if (field == nullptr || attemptsLeft <= 0)
        return;
    if (field->isShowing())
    {
        field->grabKeyboardFocus();
        if (field->hasKeyboardFocus (false))
            return;
    }
    juce::Timer::callAfterDelay (50, [field, attemptsLeft] { focusWhenShowing (field, attemptsLeft - 1); });
}
} // namespace

void ArchivePrompt::ask (juce::Component& owner, const juce::String& title, const juce::String& question,
                         const juce::String& initial, int maximumLength, const juce::String& allowedCharacters,
                         std::function<void (const juce::String&)> answered)
{
    auto* prompt = new juce::AlertWindow (title, question, juce::MessageBoxIconType::NoIcon);
    prompt->addTextEditor ("answer", initial);
    auto* field = prompt->getTextEditor ("answer");
    if (maximumLength > 0 || allowedCharacters.isNotEmpty())
        field->setInputRestrictions (maximumLength, allowedCharacters);
    prompt->addButton (translate ("CommonOK"), 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton (translate ("CommonCancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // On the window in front, not over the control that asked (which may sit at its edge).
    DialogPlacement::centreOnOwner (*prompt);
    juce::Component::SafePointer<juce::Component> safe (&owner);
    prompt->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [safe, prompt, answered] (int button)
                                 {
                                     if (safe == nullptr)
                                         return;
                                     // The keys go back to the window that asked, whatever
                                     // the window manager focuses when the prompt goes.
                                     if (auto* window = safe->getTopLevelComponent())
                                         window->toFront (true);
                                     if (safe->isShowing())
                                         safe->grabKeyboardFocus();
                                     if (button == 1)
                                         answered (prompt->getTextEditorContents ("answer"));
                                 }),
                             true);
    field->selectAll();
    focusWhenShowing (field, 40);
}
} // namespace v58314_ui
