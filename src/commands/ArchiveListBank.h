#pragma once

#include "archive/ArchiveLists.h"
#include "commands/ArchiveExport.h"
#include "data/LibraryData.h"

#include <map>

namespace v58314_application
{
class TransferService;

// A list of the archive made a bank: its sounds in its order into program slots from a
// first slot on, placed into the window's library, sent to the synthesizer or written
// into files. A list longer than the room from its first slot is refused before anything
// changes, with a text that says how long it is and how much room there is.
struct ArchiveListBank
{
    // Slot -> program (slots 0-based from `firstSlot`), the list's sounds in order.
    using Programs = std::map<int, v58314_data::ProgramData>;

    // Ok when `count` programs fit into the slots from `firstSlot` (0-based) to the last.
    static juce::Result checkRoom (const juce::String& listName, int count, int firstSlot);
    // The list's programs for the slots from `firstSlot` on; fails when there is no such
    // list, no such slot or too little room.
    static juce::Result programsFor (v58314_archive::SoundArchive& archive, juce::int64 listId, int firstSlot,
                                     Programs& programs);

    // Into the library of the window's data center: one undo step ("PlaceArchiveList"),
    // as a drag of results onto the program list is one.
    static void placeIntoLibrary (const Programs& programs);
    // Into a library as it is (the command line's files).
    static void placeInto (v58314_data::LibraryData& library, const Programs& programs);
    // The programs into their slots of the synthesizer: the backup before, the write, and the
    // read-back of those slots after (when the service's settings ask for it). The result
    // code of TransferService::writeProgramsAndVerify.
    static int send (TransferService& service, const Programs& programs);

    // A library (the programs in their slots of an initialized library), one program file
    // each ("NNN Name.brsnprog", NNN the slot) into a folder, or one SysEx file of the
    // program dumps of those slots (a ".mid" name: a standard MIDI file). A file write result
    // code; `written` gets the files written.
    static int exportTo (ArchiveExport::Kind kind, const juce::File& target, const Programs& programs,
                         juce::Array<juce::File>& written);
};
} // namespace v58314_application
