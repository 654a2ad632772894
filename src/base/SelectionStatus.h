#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

#include <juce_core/juce_core.h>
#include <vector>

namespace ui
{
// An ordered selection of slot numbers; starts with slot 0 selected.
template <class Derived, class Observer>
class SelectionStatus : public AsyncStatus<Derived, Observer>
{
public:
    // Replaces the selection and notifies, even when nothing changed.
    void setSelection (const std::vector<int>& newSelection)
    {
        selection = newSelection;
        this->triggerAsyncUpdate();
    }

    int getCount() const { return (int) selection.size(); }

    int get (int index) const
    {
        jassert (juce::isPositiveAndBelow (index, (int) selection.size()));
        return selection[(size_t) index];
    }

    const std::vector<int>& getSelection() const { return selection; }
    auto begin() const { return selection.begin(); }
    auto end() const { return selection.end(); }

private:
    std::vector<int> selection{ 0 };
};

class SelectedProgramStatus : public SelectionStatus<SelectedProgramStatus, SelectedProgramStatusObserver>
{
public:
    static void notify (SelectedProgramStatusObserver& o) { o.selectedProgramsChanged(); }
};

class SelectedUserOscStatus : public SelectionStatus<SelectedUserOscStatus, SelectedUserOscStatusObserver>
{
public:
    static void notify (SelectedUserOscStatusObserver& o) { o.selectedUserSlotsChanged(); }
};

class SelectedUserModFXStatus : public SelectionStatus<SelectedUserModFXStatus, SelectedUserModFXStatusObserver>
{
public:
    static void notify (SelectedUserModFXStatusObserver& o) { o.selectedUserSlotsChanged(); }
};

class SelectedUserDelFXStatus : public SelectionStatus<SelectedUserDelFXStatus, SelectedUserDelFXStatusObserver>
{
public:
    static void notify (SelectedUserDelFXStatusObserver& o) { o.selectedUserSlotsChanged(); }
};

class SelectedUserRevFXStatus : public SelectionStatus<SelectedUserRevFXStatus, SelectedUserRevFXStatusObserver>
{
public:
    static void notify (SelectedUserRevFXStatusObserver& o) { o.selectedUserSlotsChanged(); }
};
} // namespace ui
