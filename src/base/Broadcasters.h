#pragma once

#include "base/AsyncStatus.h"
#include "base/StatusObservers.h"

#include <juce_events/juce_events.h>

namespace data
{
// Tells every view to refresh after the data changed. Every change message of the
// undo manager (perform, undo, redo, clearing) ends in one dataChanged; file
// operations that replace data without the undo manager trigger it directly.
class DataChangeBroadcaster : public AsyncStatus<DataChangeBroadcaster, DataChangeObserver>, public juce::ChangeListener
{
public:
    DataChangeBroadcaster();
    ~DataChangeBroadcaster() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override { triggerAsyncUpdate(); }

    static void notify (DataChangeObserver& o) { o.dataChanged(); }
};

// Triggered after the preset library was rebuilt from the preset files.
class PresetDataChangeBroadcaster : public AsyncStatus<PresetDataChangeBroadcaster, PresetDataChangeBroadcasterObserver>
{
public:
    static void notify (PresetDataChangeBroadcasterObserver& o) { o.presetDataChanged(); }
};
} // namespace data

namespace application
{
// Triggered by the preferences updater after the list row height was applied.
class PreferencesDataChangeBroadcaster
    : public AsyncStatus<PreferencesDataChangeBroadcaster, PreferencesDataChangeBroadcasterObserver>,
      public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { triggerAsyncUpdate(); }

    static void notify (PreferencesDataChangeBroadcasterObserver& o) { o.preferencesDataChanged(); }
};
} // namespace application
