#include "gui/tuning/TuningPanePageModel.h"

#include "data/LiveTransmissionSink.h"
#include "midi/MidiNoteReceiveTask.h"

int TuningPanePageModel::getPageCount() { return v58314_data::SelectedTuning::position >= 6 ? scalePageCount : 0; }

int TuningPanePageModel::getPage() { return v58314_midi::MidiNoteReceiveTask::selectedOctavePage; }

bool TuningPanePageModel::setPage (int page)
{
    if (!juce::isPositiveAndBelow (page, getPageCount()) || page == getPage())
        return false;
    v58314_midi::MidiNoteReceiveTask::selectedOctavePage = page;
    callListeners ([] (TuningPanePageModelObserver& o) { o.tuningPanePageChanged(); });
    return true;
}

bool TuningPanePageModel::movePage (int delta)
{
    if (getPageCount() == 0)
        return false;
    return setPage (juce::jlimit (0, getPageCount() - 1, getPage() + delta));
}
