#pragma once

#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

class TuningPanePageModelObserver
{
public:
    virtual ~TuningPanePageModelObserver() = default;
    virtual void tuningPanePageChanged() = 0;
};

// The octave page of the tuning editor: a scale has eleven pages of twelve notes
// (page p shows notes 12p .. 12p + 11), an octave has none. The page itself is the
// process-wide selectedOctavePage that the note input reads too.
class TuningPanePageModel : public Singleton<TuningPanePageModel>,
                            public ListenerHolder<TuningPanePageModelObserver>,
                            public juce::DeletedAtShutdown
{
public:
    static constexpr int scalePageCount = 11;

    // 11 while a scale slot is selected, 0 for an octave slot.
    static int getPageCount();
    static int getPage();

    // Sets the page when the selected slot has pages and the page exists; true when it changed.
    bool setPage (int page);
    // Moves by delta and stops at the first and last page; true when it changed.
    bool movePage (int delta);
};
