#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

#include <juce_core/juce_core.h>

namespace ui
{
// Front page of the main window's tab bar: 0 programs, 1..4 the user unit lists, 5 microtuning.
class SelectedTabStatus : public AsyncStatus<SelectedTabStatus, SelectedTabStatusObserver>
{
public:
    void setTab (int newType, const juce::String& newName)
    {
        type = newType;
        name = newName;
        triggerAsyncUpdate();
    }

    int getType() const { return type; }
    const juce::String& getName() const { return name; }

    static void notify (SelectedTabStatusObserver& o) { o.selectedTabChanged(); }

private:
    int type = 0;
    juce::String name;
};
} // namespace ui
