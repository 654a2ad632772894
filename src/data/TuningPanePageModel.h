#pragma once

#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <array>
#include <juce_events/juce_events.h>

class TuningPanePageModelObserver
{
public:
    virtual ~TuningPanePageModelObserver() = default;
    virtual void tuningPanePageChanged() = 0;
};

// Told the note number of each note that turned on or off, once the held flags are set.
class KbdGuidDisplayComponentListener
{
public:
    virtual ~KbdGuidDisplayComponentListener() = default;
    virtual void noteChanged (int noteNumber) = 0;
};

// The octave page of the tuning editor and the keys the synthesizer holds. A scale has
// eleven pages of twelve notes (page p shows notes 12p .. 12p + 11), an octave has
// none. The page, the held notes and the held pitch classes are process-wide: the
// note input sets the flags, the key guides read them.
class TuningPanePageModel : public Singleton<TuningPanePageModel>,
                            public ListenerHolder<TuningPanePageModelObserver>,
                            public juce::DeletedAtShutdown
{
public:
    static constexpr int scalePageCount = 11;
    static constexpr int initialPage = 5;

    // 11 while a scale slot is selected, 0 for an octave slot.
    static int getPageCount();
    static int getPage() { return selectedOctavePage; }

    // Sets the page when the selected slot has pages and the page exists; true when it changed.
    bool setPage (int page);
    // Moves by delta and stops at the first and last page; true when it changed.
    bool movePage (int delta);

    // A note played on the synthesizer turned on or off: its flag follows, and so does
    // its pitch class while an octave is edited or the note lies on the shown page.
    // Then the key guide listeners are told.
    void noteReceived (int note, bool on);

    static bool isNoteHeld (int note) { return juce::isPositiveAndBelow (note, 128) && heldNotes[(size_t) note]; }
    static bool isPitchClassHeld (int pitchClass)
    {
        return juce::isPositiveAndBelow (pitchClass, 12) && heldPitchClasses[(size_t) pitchClass];
    }
    // The tuning editor clears the highlights when its page comes to the front.
    static void clearHeldNotes() { heldNotes.fill (false); }
    static void clearHeldPitchClasses() { heldPitchClasses.fill (false); }

    void addGuideListener (KbdGuidDisplayComponentListener* l) { guideListeners.addListener (l); }
    void removeGuideListener (KbdGuidDisplayComponentListener* l) { guideListeners.removeListener (l); }

    // The page shown for a scale: notes 12 × page .. 12 × page + 11.
    static inline int selectedOctavePage = initialPage;

private:
    static inline std::array<bool, 128> heldNotes{};
    static inline std::array<bool, 12> heldPitchClasses{};
    struct GuideListeners : ListenerHolder<KbdGuidDisplayComponentListener>
    {
        void tell (int note)
        {
            callListeners ([note] (KbdGuidDisplayComponentListener& l) { l.noteChanged (note); });
        }
    } guideListeners;
};
