#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace brsn_test
{
// Polls the message loop (while a modal loop runs) until the condition holds, then
// runs the action once; gives up after about two seconds.
inline void whenReady (std::function<bool()> condition, std::function<void()> action, int attempts = 200)
{
    auto remaining = std::make_shared<int> (attempts);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [condition, action, remaining, poll]
    {
        if (condition())
        {
            action();
            *poll = nullptr; // breaks the cycle
            return;
        }
        if (--*remaining > 0)
            juce::Timer::callAfterDelay (10, *poll);
        else
            *poll = nullptr;
    };
    juce::Timer::callAfterDelay (10, *poll);
}

// The content of the modal DialogWindow on top, when it is a Content.
template <class Content>
Content* modalContent()
{
    if (auto* dialog = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent()))
        return dynamic_cast<Content*> (dialog->getContentComponent());
    return nullptr;
}

// Acts on a modal dialog whose content is a Content once it shows.
template <class Content>
void whenModalShows (std::function<void (Content&, juce::DialogWindow&)> action)
{
    whenReady ([] { return modalContent<Content>() != nullptr; },
               [action]
               {
                   auto* dialog = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
                   action (*modalContent<Content>(), *dialog);
               });
}
} // namespace brsn_test
