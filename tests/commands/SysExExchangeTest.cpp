/*
 * Checks the exchange of programs and tunings through .syx and .mid files in both directions.
 * Exported bytes are compared with what the simulated synthesizer receives during a send, and then
 * read back and compared by digest. Hand-made images mix good dumps with cut, altered and foreign
 * messages to show that analyze keeps the good ones and reports the others by kind and byte
 * offset. Placing an import into the data center is checked as a single undo step. The message
 * lengths are fixed, so sizes and offsets are worked out from them.
 */
#include "commands/SysExExchange.h"
#include "SimulatedSynthSession.h"
#include "base/ApplicationUndoManager.h"
#include "base/DataEditStatus.h"
#include "data/DataCenter.h"
#include "file/FileReaderWriter.h"
#include "midi/SysExCatalogue.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using v58314_application::SysExExchange;
using v58314_file::SysExMessageFile;
using Problem = SysExExchange::Problem;

namespace
{
// Gives each program its own name and each tuning slot its own value, so that an item which is
// lost or ends up in the wrong slot shows as a digest mismatch.
LibraryData distinctive()
{
    LibraryData library;
    for (int i = 0; i < LibraryData::programCount; ++i)
    {
        auto& program = library.getProgram (i);
        program.setName ("Sound " + juce::String (i));
        program.setScaleSet ((juce::uint8) (i % 7));
    }
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        library.getTuneScale (s).setEntry (60, 60, s + 1, 0);
        library.getTuneOct (s).setEntry (1, 1, 0, s + 1);
    }
    return library;
}

juce::MemoryBlock concatenated (std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock all;
    for (auto& p : parts)
        all.append (p.getData(), p.getSize());
    return all;
}

// Runs the parse and analyze steps on bytes in memory, without the file access of
// SysExExchange::read.
SysExExchange::Import importOf (const juce::MemoryBlock& image)
{
    return SysExExchange::analyze (
        SysExMessageFile::parseSyx (static_cast<const juce::uint8*> (image.getData()), image.getSize()));
}

class SysExFiles : public ::testing::Test
{
protected:
    void TearDown() override
    {
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<DataCenter>();
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<application::ApplicationUndoManager>();
    }

    brsn_test::TempHome home;
    juce::File folder = home.getFolder();
    LibraryData library = distinctive();
};
} // namespace

TEST_F (SysExFiles, ASyxHoldsTheBytesTheSimulatedSynthesizerReceivesDuringASend)
{
    brsn_test::SimulatedSynthSession session;
    auto& synth = session.synth;
    auto* manager = v58314_midi::MidiCommunicationManager::getInstance();
    // Joins, in order of arrival, the requests whose function byte at index 6 is in the list. The
    // size test comes first because it guards the indexing, and the test of byte 1 leaves out
    // messages such as the device inquiry.
    auto received = [&synth] (std::initializer_list<int> functions)
    {
        juce::MemoryBlock bytes;
        for (auto& r : synth.getRequests())
            if (r.size() > 7 && r[1] == 0x42 && std::find (functions.begin(), functions.end(), r[6]) != functions.end())
                bytes.append (r.data(), r.size());
        return bytes;
    };

    const std::vector<int> selected = { 3, 5, 7, 480 };
    ASSERT_EQ (manager->writeSelectedPrograms (selected, library), 0);
    // The request log is complete only once the synthesizer has worked through what was sent.
    ASSERT_TRUE (synth.waitUntilIdle());
    const auto selectedFile = folder.getChildFile ("selected.syx");
    // The list is out of order and names slot 7 twice on purpose. The file must still match the
    // send of 3, 5, 7, 480.
    ASSERT_EQ (SysExExchange::exportFile (selectedFile, library, { 480, 7, 3, 5, 7 }, false), 0);
    juce::MemoryBlock written;
    ASSERT_TRUE (selectedFile.loadFileAsData (written));
    // Four dumps of 1181 bytes make 4724.
    EXPECT_EQ (written.getSize(), 4u * 1181u);
    EXPECT_TRUE (written == received ({ 0x4C })) << "slot order, each program once";

    // The whole library: every program dump, then the user scales and octaves.
    const auto before = synth.getRequests().size();
    ASSERT_EQ (manager->writeLibrary (library), 0);
    ASSERT_TRUE (synth.waitUntilIdle());
    juce::MemoryBlock sent;
    const auto requests = synth.getRequests();
    // Starts behind the requests of the selected send above, which would otherwise be counted
    // again.
    for (size_t i = before; i < requests.size(); ++i)
        if (const auto& r = requests[i]; r.size() > 7 && r[1] == 0x42 && (r[6] == 0x4C || r[6] == 0x44 || r[6] == 0x45))
            sent.append (r.data(), r.size());
    const auto wholeFile = folder.getChildFile ("whole.syx");
    // An empty slot list stands for the whole library, tunings included.
    ASSERT_EQ (SysExExchange::exportFile (wholeFile, library, {}, false), 0);
    juce::MemoryBlock whole;
    ASSERT_TRUE (wholeFile.loadFileAsData (whole));
    // 590500 bytes of programs, 2358 of scales and 270 of octaves: 593128 in total.
    EXPECT_EQ (whole.getSize(), 500u * 1181u + 6u * 393u + 6u * 45u);
    EXPECT_TRUE (whole == sent);
}

TEST_F (SysExFiles, AWholeLibraryComesBackFromSyxAndFromMid)
{
    for (const bool midiFile : { false, true })
    {
        SCOPED_TRACE (midiFile ? ".mid" : ".syx");
        const auto file = folder.getChildFile (midiFile ? "all.mid" : "all.syx");
        ASSERT_EQ (SysExExchange::exportFile (file, library, {}, midiFile), 0);
        SysExExchange::Import import;
        ASSERT_EQ (SysExExchange::read (file, import), 0);
        // The kind of file is found by read itself; the test passes it no hint.
        EXPECT_EQ (import.midiFile, midiFile);
        EXPECT_TRUE (import.problems.empty());
        ASSERT_TRUE (import.isWholeMemory());
        auto back = import.makeLibrary();
        // ASSERT stops at the first program that differs instead of reporting up to 500 failures.
        for (int i = 0; i < LibraryData::programCount; ++i)
            ASSERT_EQ (back.getProgram (i).getDigest(), library.getProgram (i).getDigest()) << i;
        for (int s = 0; s < LibraryData::tuneCount; ++s)
        {
            EXPECT_EQ (back.getTuneScale (s).getDigest(), library.getTuneScale (s).getDigest());
            EXPECT_EQ (back.getTuneOct (s).getDigest(), library.getTuneOct (s).getDigest());
        }
    }
}

TEST_F (SysExFiles, FilesOfManyKindsAreCheckedMessageByMessage)
{
    // Dumps made for channel 9 must be accepted just like those for channel 0.
    const v58314_midi::SysExGenerator ours (0), otherChannel (9);
    const auto dump = [&] (int n) { return ours.makeProgramDump (n, library.getProgram (n)); };
    // Keeps the front of a message, so its closing 0xF7 is lost: the truncated case.
    auto cut = [] (juce::MemoryBlock m, size_t keep)
    {
        m.setSize (keep);
        return m;
    };
    // Takes one byte out of the middle. Start and end remain but the length is wrong, which counts
    // as damaged and not as truncated.
    auto withoutByte = [] (juce::MemoryBlock m)
    {
        m.removeSection (100, 1);
        return m;
    };
    const auto bytes = [] (std::initializer_list<int> list)
    {
        juce::MemoryBlock m;
        for (int b : list)
        {
            const auto c = (char) b;
            m.append (&c, 1);
        }
        return m;
    };
    const auto roland = bytes ({ 0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7 });
    auto otherModel = dump (1);
    // One changed header byte is enough to make an otherwise valid dump foreign.
    otherModel[5] = 0x22;
    // Clock bytes inside the dump and a note between dumps, as a MIDI monitor records them.
    auto noisy = dump (8);
    // The later position goes first, so that the insertion at 20 does not have to be allowed for
    // here. Both are real-time status bytes, which MIDI permits inside a SysEx message; they have
    // to be dropped before the length is checked.
    noisy.insert ("\xF8", 1, 500);
    noisy.insert ("\xFE", 1, 20);

    // Numbers are the slots stored in the dumps, with -1 for a dump of the current program, which
    // names no slot. Each problem pairs a kind with the offset of the message's first byte.
    struct Case
    {
        const char* name;
        juce::MemoryBlock image;
        std::vector<int> numbers;
        std::vector<std::pair<Problem::Kind, size_t>> problems;
    };
    const size_t d = 1181;
    // Programs are expected in file order, as in 4, 2, 9. Offsets add up the lengths before a
    // message: in the foreign case 11 + 1181 = 1192; in the last case a request of 10 bytes and a
    // current dump of 1179 put the scale dump at 1189.
    const Case cases[] = {
        { "concatenated",
          concatenated ({ dump (4), dump (2), otherChannel.makeProgramDump (9, library.getProgram (9)) }),
          { 4, 2, 9 },
          {} },
        { "truncated in the middle",
          concatenated ({ dump (1), cut (dump (2), 600), dump (3) }),
          { 1, 3 },
          { { Problem::truncated, d } } },
        { "truncated at the end",
          concatenated ({ dump (1), cut (dump (2), d - 1) }),
          { 1 },
          { { Problem::truncated, d } } },
        { "foreign",
          concatenated ({ roland, dump (5), otherModel }),
          { 5 },
          { { Problem::foreign, 0 }, { Problem::foreign, 11 + d } } },
        { "noisy",
          concatenated ({ bytes ({ 0x90, 0x40, 0x7F }), dump (7), bytes ({ 0x80, 0x40, 0 }), noisy }),
          { 7, 8 },
          {} },
        { "damaged", concatenated ({ withoutByte (dump (1)), dump (6) }), { 6 }, { { Problem::damaged, 0 } } },
        { "requests and current dumps",
          concatenated ({ ours.makeProgramDumpRequest (3), ours.makeCurrentProgramDump (library.getProgram (11)),
                          ours.makeCurrentTuneScaleDump (library.getTuneScale (0)) }),
          { -1 },
          { { Problem::unsupported, 0 }, { Problem::unsupported, 10 + 1179 } } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto import = importOf (c.image);
        EXPECT_EQ (import.programNumbers, c.numbers);
        // Fatal, because the loop below indexes programs by the expected count.
        ASSERT_EQ (import.programs.size(), c.numbers.size());
        for (size_t i = 0; i < c.numbers.size(); ++i)
        {
            // The dump without a slot number was made from program 11.
            const int n = c.numbers[i] >= 0 ? c.numbers[i] : 11;
            EXPECT_EQ (import.programs[i].getDigest(), library.getProgram (n).getDigest()) << "program " << n;
        }
        ASSERT_EQ (import.problems.size(), c.problems.size());
        for (size_t i = 0; i < c.problems.size(); ++i)
        {
            EXPECT_EQ (import.problems[i].kind, c.problems[i].first) << i;
            EXPECT_EQ (import.problems[i].offset, c.problems[i].second) << i;
        }
        EXPECT_FALSE (import.isWholeMemory());
    }

    // What a report says about them.
    CVTXResource::getInstance()->loadTable (CVTXResource::Table::english);
    // The wording comes from the text table loaded above. Messages are grouped by kind: the
    // foreign ones start at 0 and 11, the cut one at 22, and the good dump at the end is not
    // mentioned.
    const auto lines =
        SysExExchange::describeProblems (importOf (concatenated ({ roland, roland, cut (dump (2), 600), dump (1) })));
    EXPECT_EQ (lines, juce::StringArray ({ "2 messages from another device skipped (at bytes 0, 11).",
                                           "1 incomplete messages skipped (at bytes 22)." }));
}

TEST_F (SysExFiles, ProgramsGoInFromASlotAsOneUndoStep)
{
    auto& center = *DataCenter::getInstance();
    // Marks a slot that the import overwrites, so that the undo can be seen to restore it.
    center.getProgram (2).setName ("Mine");
    const v58314_midi::SysExGenerator generator (0);
    auto image = concatenated ({ generator.makeProgramDump (10, library.getProgram (10)),
                                 generator.makeProgramDump (20, library.getProgram (20)),
                                 generator.makeTuneOctDump (4, library.getTuneOct (4)) });
    const auto import = importOf (image);

    // The result counts programs, not the octave tuning. Programs go to consecutive slots from the
    // given one, whatever their own numbers: 10 to slot 1 and 20 to slot 2. The tuning keeps its
    // own slot 4.
    EXPECT_EQ (SysExExchange::placeIntoLibrary (import, 1), 2);
    EXPECT_EQ (center.getProgram (1).getName(), library.getProgram (10).getName());
    EXPECT_EQ (center.getProgram (2).getName(), library.getProgram (20).getName());
    EXPECT_EQ (center.getTuneOct (4).getDigest(), library.getTuneOct (4).getDigest());
    auto* undo = application::ApplicationUndoManager::getInstance();
    EXPECT_EQ (undo->getUndoDescription(), "Import SysEx");
    ASSERT_TRUE (undo->undo());
    EXPECT_EQ (center.getProgram (2).getName(), "Mine        ");
    EXPECT_FALSE (undo->canUndo()) << "one step";

    // From the last slot only the first program fits.
    EXPECT_EQ (SysExExchange::placeIntoLibrary (import, 499), 1);
    EXPECT_EQ (center.getProgram (499).getName(), library.getProgram (10).getName());
}

TEST_F (SysExFiles, FilesWithNothingToImportSaySo)
{
    const auto file = folder.getChildFile ("notes.syx");
    // A note message and then a complete foreign SysEx message. The length is passed explicitly
    // because this is binary data.
    ASSERT_TRUE (file.replaceWithData ("\x90\x40\x7F\xF0\x41\x01\xF7", 7));
    SysExExchange::Import import;
    EXPECT_EQ (SysExExchange::read (file, import), file::readNoSysExDumps);
    // The import is filled in even when read returns an error, so the caller can still explain
    // what was skipped.
    EXPECT_EQ (import.count (Problem::foreign), 1);
}

TEST_F (SysExFiles, OneFilePerProgramIsNamedAfterItsSlotAndName)
{
    library.getProgram (41).setName ("Lead/Solo");
    juce::Array<juce::File> written;
    // The slots are given as 41, 0 but the files come out in slot order. The target folder does
    // not exist yet at this point.
    ASSERT_EQ (SysExExchange::exportProgramFiles (folder.getChildFile ("each"), library, { 41, 0 }, false, written), 0);
    ASSERT_EQ (written.size(), 2);
    EXPECT_EQ (written[0].getFileName(), "001 Sound 0.syx");
    // The number is the slot counted from one, in three digits. The slash cannot stand in a file
    // name and becomes an underscore, and the padding of the name is dropped.
    EXPECT_EQ (written[1].getFileName(), "042 Lead_Solo.syx");
    SysExExchange::Import import;
    ASSERT_EQ (SysExExchange::read (written[1], import), 0);
    ASSERT_EQ (import.programNumbers, std::vector<int> ({ 41 }));
    // The replacement affects the file name alone; the dump keeps the slash.
    EXPECT_EQ (import.programs[0].getName(), "Lead/Solo   ");
}
