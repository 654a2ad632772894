/*
 * Moves the tuning editor through a scale's octave pages and records which keys are held. Page
 * changes go through setPage, which tells the observers only when the page really differs. The
 * page count follows the selected slot at each call, so an octave slot refuses every page.
 */
#include "data/TuningPanePageModel.h"

#include "data/SelectedTuning.h"

using v58314_data::SelectedTuning;

int TuningPanePageModel::getPageCount() { return SelectedTuning::slot().isScale() ? scalePageCount : 0; }

bool TuningPanePageModel::setPage (int page)
{
    if (!juce::isPositiveAndBelow (page, getPageCount()) || page == getPage())
        return false;
    selectedOctavePage = page;
    callListeners ([] (TuningPanePageModelObserver& o) { o.tuningPanePageChanged(); });
    return true;
}

bool TuningPanePageModel::movePage (int delta)
{
    // Without pages the upper limit below would be −1, under the lower one.
    if (getPageCount() == 0)
        return false;
    return setPage (juce::jlimit (0, getPageCount() - 1, getPage() + delta));
}

void TuningPanePageModel::noteReceived (int note, bool on)
{
    if (!juce::isPositiveAndBelow (note, 128))
        return;
    // Pitch classes follow every note while an octave is edited, and only the shown
    // page's notes while a scale is.
    const bool inShownOctave = note >= 12 * selectedOctavePage && note <= 12 * selectedOctavePage + 11;
    if (SelectedTuning::slot().isOctave() || inShownOctave)
        heldPitchClasses[(size_t) (note % 12)] = on;
    heldNotes[(size_t) note] = on;
    guideListeners.tell (note);
}
