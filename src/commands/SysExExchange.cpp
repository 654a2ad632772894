/*
 * Turns library data into SysEx dump messages and files, and SysEx files back into programs,
 * tunings and favorites. On the way out the slot list is cleaned, a generator builds one dump per
 * item and SysExMessageFile writes them. On the way in, read loads the messages, analyze sorts
 * each into an Import or its list of problems, and makeLibrary or placeIntoLibrary then uses that
 * Import. The lengths analyze accepts are measured from dumps made by the same generator that
 * exports use, so both directions follow one format. placeIntoLibrary is the step that changes the
 * data center's library, and it does so through undoable actions.
 */
#include "commands/SysExExchange.h"

#include "action/EditActions.h"
#include "base/ApplicationUndoManager.h"
#include "base/Broadcasters.h"
#include "base/CVTXResource.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "file/FileReaderWriter.h"
#include "midi/SysExCatalogue.h"
#include "midi/TransferProcesses.h"

#include <algorithm>

namespace v58314_application
{
using namespace v58314_data;
using v58314_file::SysExMessageFile;
using v58314_midi::AnalyzedInformation;
using v58314_midi::SysExGenerator;

namespace
{
// The length each kind of dump has, taken from the messages a send builds.
struct DumpSizes
{
    // Lengths in bytes of whole messages, because analyze compares them with the size of the
    // complete message and not of its data part.
    size_t program, currentProgram, scale, octave, global;

    DumpSizes()
    {
        // Channel, slot and contents are arbitrary here, since only the size of each result is
        // kept. This relies on a dump's length not depending on any of them.
        const SysExGenerator generator (0);
        const ProgramData program0;
        program = generator.makeProgramDump (0, program0).getSize();
        currentProgram = generator.makeCurrentProgramDump (program0).getSize();
        scale = generator.makeTuneScaleDump (0, TuneScaleData()).getSize();
        octave = generator.makeTuneOctDump (0, TuneOctData()).getSize();
        // The size of this zeroed block decides which global dumps analyze accepts, so changing it
        // changes what counts as damaged.
        global = generator.makeGlobalDump (juce::MemoryBlock (80, true)).getSize();
    }
};

// The sample dumps are built on the first call and reused from then on, however many files are
// analyzed.
const DumpSizes& dumpSizes()
{
    static const DumpSizes sizes;
    return sizes;
}

// Gives the slots in ascending order, each once, without those outside the library: { 7, 3, 7, -1
// } becomes { 3, 7 }. The list is taken by value, so the caller's own order is untouched.
std::vector<int> sortedSlots (std::vector<int> slots)
{
    slots.erase (std::remove_if (slots.begin(), slots.end(),
                                 [] (int s) { return !juce::isPositiveAndBelow (s, LibraryData::programCount); }),
                 slots.end());
    std::sort (slots.begin(), slots.end());
    // unique removes only equal neighbours, so the sort has to come first.
    slots.erase (std::unique (slots.begin(), slots.end()), slots.end());
    return slots;
}
} // namespace

int SysExExchange::Import::count (Problem::Kind kind) const
{
    return (int) std::count_if (problems.begin(), problems.end(), [kind] (const Problem& p) { return p.kind == kind; });
}

// A scale and an octave with the same slot number count as two. Several dumps for one slot count
// once, because they set the same flag.
int SysExExchange::Import::tuningCount() const
{
    return (int) (std::count (hasScale.begin(), hasScale.end(), true) +
                  std::count (hasOctave.begin(), hasOctave.end(), true));
}

// Looks at distinct slot numbers and not at how many programs came. With 500 slots, 499 different
// numbers and one repeat make 500 programs but still give false, and edit buffer dumps (-1) are
// passed over.
bool SysExExchange::Import::isWholeMemory() const
{
    std::array<bool, LibraryData::programCount> seen{};
    for (int n : programNumbers)
        if (juce::isPositiveAndBelow (n, LibraryData::programCount))
            seen[(size_t) n] = true;
    return std::all_of (seen.begin(), seen.end(), [] (bool b) { return b; });
}

LibraryData SysExExchange::Import::makeLibrary() const
{
    LibraryData library;
    library.initialize();
    // analyze fills programs and programNumbers in pairs, so one index serves both. When a number
    // occurs twice the later dump stays in the slot, and a program numbered -1 has no slot and is
    // left out.
    for (size_t i = 0; i < programs.size(); ++i)
        if (juce::isPositiveAndBelow (programNumbers[i], LibraryData::programCount))
            library.getProgram (programNumbers[i]) = programs[i];
    // Slots the file said nothing about keep what initialize() gave them.
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        if (hasScale[(size_t) s])
            library.getTuneScale (s).copyBodyFrom (scales[(size_t) s]);
        if (hasOctave[(size_t) s])
            library.getTuneOct (s).copyBodyFrom (octaves[(size_t) s]);
    }
    if (hasFavorites)
        library.getFavorites() = favorites;
    return library;
}

// An empty list gives no messages here. Reading it as the whole library is left to exportFile.
std::vector<juce::MemoryBlock> SysExExchange::programMessages (LibraryData& library, std::vector<int> slots,
                                                               int channel)
{
    const SysExGenerator generator (channel);
    std::vector<juce::MemoryBlock> messages;
    for (int n : sortedSlots (std::move (slots)))
        messages.push_back (generator.makeProgramDump (n, library.getProgram (n)));
    return messages;
}

// Builds programCount program dumps through programMessages and then appends one scale and one
// octave dump for each tuning slot, all for the same channel.
std::vector<juce::MemoryBlock> SysExExchange::libraryMessages (LibraryData& library, int channel)
{
    std::vector<int> all ((size_t) LibraryData::programCount);
    for (int n = 0; n < LibraryData::programCount; ++n)
        all[(size_t) n] = n;
    auto messages = programMessages (library, std::move (all), channel);
    // The order of a library send: programs, user scales, user octaves.
    const SysExGenerator generator (channel);
    for (int s = 0; s < LibraryData::tuneCount; ++s)
        messages.push_back (generator.makeTuneScaleDump (s, library.getTuneScale (s)));
    for (int s = 0; s < LibraryData::tuneCount; ++s)
        messages.push_back (generator.makeTuneOctDump (s, library.getTuneOct (s)));
    return messages;
}

// The test for empty looks at the list as passed. A list holding only numbers out of range
// therefore does not turn into a whole library export; it yields no messages.
int SysExExchange::exportFile (const juce::File& file, LibraryData& library, const std::vector<int>& slots,
                               bool midiFile)
{
    const auto messages = slots.empty() ? libraryMessages (library) : programMessages (library, slots);
    return SysExMessageFile::write (file, messages, midiFile);
}

// Stops at the first file that fails and returns its code. Files finished before that stay on disk
// and are listed in written, so a caller can tell how far the export came.
int SysExExchange::exportProgramFiles (const juce::File& folder, LibraryData& library, const std::vector<int>& slots,
                                       bool midiFile, juce::Array<juce::File>& written)
{
    // A missing folder is created, and when that fails the method returns before any program is
    // written.
    if (!folder.isDirectory() && !folder.createDirectory())
        return file::writeOpenFile;
    std::vector<int> chosen = slots;
    if (chosen.empty())
        for (int n = 0; n < LibraryData::programCount; ++n)
            chosen.push_back (n);
    const SysExGenerator generator (0);
    for (int n : sortedSlots (chosen))
    {
        auto& program = library.getProgram (n);
        const auto target = folder.getChildFile (SysExMessageFile::programFileName (n, program.getName(), midiFile));
        // The target joins the written list only after its write returned 0.
        if (const int r = SysExMessageFile::write (target, { generator.makeProgramDump (n, program) }, midiFile);
            r != 0)
            return r;
        written.add (target);
    }
    return file::writeNoError;
}

// Decides for each message whether it becomes data or a problem, and a message is never both. The
// checks come before any bytes are taken over, so data of the wrong length does not reach
// setBytes.
SysExExchange::Import SysExExchange::analyze (const SysExMessageFile::Contents& contents)
{
    using K = AnalyzedInformation;
    const auto& sizes = dumpSizes();
    Import import;
    import.midiFile = contents.midiFile;
    import.ignoredBytes = contents.ignoredBytes;
    // Unfinished messages come in a list of their own, so they are added first and brought into
    // file order by the sort at the end.
    for (auto& t : contents.truncated)
        import.problems.push_back ({ Problem::truncated, t.offset });

    for (auto& message : contents.messages)
    {
        const auto info = v58314_midi::MidiMessageAnalyzer::analyze (CVTXMidiMessage (message.bytes));
        const auto size = message.bytes.getSize();
        auto problem = [&] (Problem::Kind kind) { import.problems.push_back ({ kind, message.offset }); };
        switch (info.kind)
        {
            case K::ProgramDump:
            case K::CurrentProgramDump:
            {
                const bool numbered = info.kind == K::ProgramDump;
                // The slot number is checked along with the length: with slots 0..499, a
                // full-length dump numbered 500 is damaged as well. An edit buffer dump has no
                // number to check.
                if (size != (numbered ? sizes.program : sizes.currentProgram) ||
                    (numbered && !juce::isPositiveAndBelow (info.value, LibraryData::programCount)))
                {
                    problem (Problem::damaged);
                    break;
                }
                // The program and its number have to be appended together, or makeLibrary would
                // pair programs with the wrong slots.
                ProgramData program;
                program.setBytes (info.data);
                import.programs.push_back (program);
                import.programNumbers.push_back (numbered ? info.value : -1);
                break;
            }
            case K::TuneScaleDump:
            case K::TuneOctDump:
            {
                const bool scale = info.kind == K::TuneScaleDump;
                // The length is tested before the slot, so a dump that fails both tests is
                // reported as damaged. A second valid dump for the same slot replaces the first.
                if (size != (scale ? sizes.scale : sizes.octave))
                    problem (Problem::damaged);
                else if (!juce::isPositiveAndBelow (info.value, LibraryData::tuneCount))
                    problem (Problem::unsupported); // the current tuning: no library slot
                else if (scale)
                {
                    import.scales[(size_t) info.value].setBytes (info.data);
                    import.hasScale[(size_t) info.value] = true;
                }
                else
                {
                    import.octaves[(size_t) info.value].setBytes (info.data);
                    import.hasOctave[(size_t) info.value] = true;
                }
                break;
            }
            case K::GlobalDump:
                // Of the global settings only the favorites are kept, and they count as present
                // only after the length matched.
                if (size != sizes.global)
                    problem (Problem::damaged);
                else
                {
                    v58314_midi::readFavorites (info.data, import.favorites);
                    import.hasFavorites = true;
                }
                break;
            case K::Broken:
                problem (Problem::damaged);
                break;
            case K::None:
                problem (Problem::foreign);
                break;
            // Kinds the analyzer recognizes but that have no place in an Import end here, so a
            // kind added to the analyzer is reported until it gets its own case.
            default:
                problem (Problem::unsupported);
                break;
        }
    }
    // Merges the unfinished messages with the others by position: offsets collected as 900, 0, 400
    // come out as 0, 400, 900. Being stable, the sort keeps equal offsets in the order they were
    // added.
    std::stable_sort (import.problems.begin(), import.problems.end(),
                      [] (const Problem& a, const Problem& b) { return a.offset < b.offset; });
    return import;
}

// When the file cannot be read, import is left as it was. With readNoSysExDumps it has been
// filled, so its problems can still be described to the user.
int SysExExchange::read (const juce::File& file, Import& import)
{
    SysExMessageFile::Contents contents;
    if (const int r = SysExMessageFile::read (file, contents); r != 0)
        return r;
    import = analyze (contents);
    return import.isEmpty() ? file::readNoSysExDumps : file::readNoError;
}

// Places programs by their position in the file and ignores the numbers they carried. Tunings go
// to the slots they came with, whatever firstSlot is, and are not part of the returned count.
// Favorites are not placed here; makeLibrary carries them.
int SysExExchange::placeIntoLibrary (const Import& import, int firstSlot)
{
    auto& undo = *application::ApplicationUndoManager::getInstance();
    undo.beginNewTransaction ("Import SysEx");
    int placed = 0;
    for (size_t i = 0; i < import.programs.size(); ++i)
    {
        const int slot = firstSlot + (int) i;
        // From slot 498 on, four programs fill 498 and 499 and the result is 2. Leaving the loop
        // is enough because the slots only go up; a negative firstSlot places no program at all.
        if (!juce::isPositiveAndBelow (slot, LibraryData::programCount))
            break;
        undo.perform (new v58314_action::SetProgramDataAction (slot, import.programs[i]));
        ++placed;
    }
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        if (import.hasScale[(size_t) s])
            undo.perform (new v58314_action::SetTuneScaleDataAction (s, import.scales[(size_t) s]));
        if (import.hasOctave[(size_t) s])
            undo.perform (new v58314_action::SetTuneOctDataAction (s, import.octaves[(size_t) s]));
    }
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    // A current program of the library kind is read from its slot, which may just have been
    // replaced, so its observers have to read it again. A preset or archive program does not come
    // from these slots.
    auto* current = CurrentProgramData::getInstance();
    if (current->getKind() == CurrentProgramData::libraryProgram)
        current->triggerAsyncUpdate();
    return placed;
}

juce::StringArray SysExExchange::describeProblems (const Import& import)
{
    // Indexed by Problem::Kind, so the order has to follow the enum, and a new kind needs its key
    // here.
    static const char* const keys[Problem::kindCount] = { "SysExProblemForeign", "SysExProblemTruncated",
                                                          "SysExProblemDamaged", "SysExProblemUnsupported" };
    constexpr int shownOffsets = 8;
    juce::StringArray lines;
    for (int kind = 0; kind < Problem::kindCount; ++kind)
    {
        juce::StringArray offsets;
        int count = 0;
        // The count goes up only for the matching kind and runs on past the limit. Ten foreign
        // messages give the count 10, the first eight offsets and then "...".
        for (auto& p : import.problems)
            if (p.kind == kind && ++count <= shownOffsets)
                offsets.add (juce::String ((juce::int64) p.offset));
        if (count == 0)
            continue;
        if (count > shownOffsets)
            offsets.add ("...");
        lines.add (
            translate (keys[kind]).replace ("%1", juce::String (count)).replace ("%2", offsets.joinIntoString (", ")));
    }
    return lines;
}
} // namespace v58314_application
