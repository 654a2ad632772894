/*
 * Exercises the program library as a whole and the objects that hold the currently edited program
 * and tuning. The first tests serialize a library in which the slots differ, read it back, damage
 * it, and check result codes, fallbacks and copying. The fixture tests then drive the current-item
 * singletons, which take their data from DataCenter, tell observers through the message loop and
 * hand changes to a recording sink. That shared state has to be torn down after each test, or one
 * case would leak into the next.
 */
#include "data/LibraryData.h"
#include "TempHome.h"
#include "base/ApplicationUndoManager.h"
#include "base/SelectionStatus.h"
#include "data/CurrentItems.h"
#include "data/DataCenter.h"
#include "data/LiveTransmissionSink.h"

#include <gtest/gtest.h>

using namespace v58314_data;

namespace
{
// Builds a library whose every slot differs from the initial state.
LibraryData distinctiveLibrary()
{
    LibraryData library;
    for (int i = 0; i < LibraryData::programCount; ++i)
    {
        // The number in the name and in the text ties each program to its slot, so a program read
        // into the wrong place fails the comparison.
        library.getProgram (i).setName ("P" + juce::String (i));
        library.getProgram (i).setInformation ({ "prog " + juce::String (i), "comment" });
    }
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        // Scales hold 10 to 15 and octaves 20 to 25 in note 0. The two ranges do not overlap, so
        // mixing up slots or the two kinds of tuning shows.
        library.getTuneScale (s).setEntry (0, 10 + s, s, 0);
        library.getTuneOct (s).setEntry (0, 20 + s, 0, s);
    }
    library.getFavorites().set (1, 7, 321);
    return library;
}
} // namespace

TEST (LibraryData, SerializedLibraryReadsBackSlotForSlot)
{
    const auto library = distinctiveLibrary();
    LibraryData back;
    ASSERT_EQ (LibraryDataDeserializer::deserialize (library.serialize(), back), 0);
    auto& b = const_cast<LibraryData&> (back);
    // The library is a const object, so this reference may serve for reading only; writing through
    // it would be undefined behaviour.
    auto& l = const_cast<LibraryData&> (library);
    for (int i = 0; i < LibraryData::programCount; ++i)
    {
        // ASSERT ends the test at the first bad slot, which keeps one shifted section from
        // producing hundreds of failures.
        ASSERT_EQ (b.getProgram (i).getDigest(), l.getProgram (i).getDigest()) << i;
        ASSERT_EQ (b.getProgram (i).getInformation(), l.getProgram (i).getInformation()) << i;
    }
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        EXPECT_EQ (b.getTuneScale (s).getNote (0), 10 + s) << "scale " << s << " lands in its own slot";
        EXPECT_EQ (b.getTuneOct (s).getNote (0), 20 + s) << "octave " << s << " lands in its own slot";
    }
    EXPECT_EQ (b.getFavorites().get (1, 7), 321);
}

TEST (LibraryData, CorruptTenthProgramStopsTheRead)
{
    const auto library = distinctiveLibrary();
    auto serialized = library.serialize();

    // Find the tenth program section and damage the nested container in it.
    data::SerializedSectionDataReader reader (serialized);
    ASSERT_TRUE (reader.read());
    // The offset starts after the 32-byte container header. Each pass adds one 32-byte section
    // header and its payload, so after nine passes it points at the header of the tenth section,
    // program 9.
    size_t offset = 32;
    for (int i = 0; i < 9; ++i)
        offset += 32 + reader.getSections()[(size_t) i].payload.getSize();
    auto* bytes = static_cast<juce::uint8*> (serialized.getData().getData());
    // From that header, 32 bytes lead to the nested container and another 32 to its first section
    // header, where byte 13 is overwritten.
    bytes[offset + 32 + 32 + 13] = 0x7F; // its program data section announces more than there is

    LibraryData back;
    back.getProgram (300).setName ("Before");
    // Code 3 reports a program that could not be read. Programs 0 to 8 stay loaded, while program
    // 9 and whatever follows it keep their initial state, tunings included.
    EXPECT_EQ (LibraryDataDeserializer::deserialize (serialized, back), 3);
    EXPECT_EQ (back.getProgram (8).getName(), "P8          ");
    EXPECT_EQ (back.getProgram (9).getName(), "Init Program");
    EXPECT_EQ (back.getProgram (10).getName(), "Init Program");
    EXPECT_EQ (back.getProgram (300).getName(), "Init Program") << "initialized before reading";
    EXPECT_EQ (back.getTuneScale (0).getNote (0), 0);
}

TEST (LibraryData, ResultCodesForOtherKinds)
{
    // Makes a library container around a single section, so the result code depends on that
    // section's tag alone.
    auto build = [] (const char* tag, const juce::MemoryBlock& payload)
    {
        data::SerializedData d;
        data::SerializedSectionDataWriter w (d);
        w.addSection (tag, payload);
        w.finish ("brsnLibD");
        return d;
    };
    // Four bytes are too few for a nested container, so the reader chosen by the tag must fail,
    // and each kind answers with its own code.
    const juce::MemoryBlock junk ("junk", 4);
    LibraryData library;
    EXPECT_EQ (LibraryDataDeserializer::deserialize (build ("brsnLibF", junk), library), 4);
    EXPECT_EQ (LibraryDataDeserializer::deserialize (build ("dvrnLibTS", junk), library), 5);
    EXPECT_EQ (LibraryDataDeserializer::deserialize (build ("dvrnLibTO", junk), library), 6);
    EXPECT_EQ (LibraryDataDeserializer::deserialize (build ("other", junk), library), 0)
        << "unknown sections are skipped";
    EXPECT_EQ (LibraryDataDeserializer::deserialize (data::SerializedData(), library), 2);

    library.getProgram (0).setName ("Kept");
    // A serialized program is a readable container of another kind. It is turned down before the
    // library is initialized, so the name set above survives.
    EXPECT_EQ (LibraryDataDeserializer::deserialize (library.getProgram (0).serialize(), library), 1);
    EXPECT_EQ (library.getProgram (0).getName(), "Kept        ");
}

TEST (LibraryData, FallbacksWithTheirDiagnosticLines)
{
    LibraryData library;
    testing::internal::CaptureStdout();
    // Out-of-range access prints a line and returns a shared fallback object. The loop at the end
    // confirms that the name written to it reached none of the real slots.
    library.getProgram (500).setName ("lost");
    library.getProgram (-1);
    library.getTuneScale (6).setEntry (0, 1, 1, 1);
    library.getTuneOct (-2);
    const auto out = testing::internal::GetCapturedStdout();
    EXPECT_EQ (out, "Program Number Error: 500\nProgram Number Error: -1\nTune Scale Number Error: 6\n"
                    "Tune Oct Number Error: -2\n");
    EXPECT_EQ (&library.getProgram (500), &library.getProgram (-7));
    for (int i = 0; i < LibraryData::programCount; ++i)
        ASSERT_EQ (library.getProgram (i).getName(), "Init Program");
}

TEST (LibraryData, InitializeAndAssignment)
{
    auto library = distinctiveLibrary();
    library.getTuneScale (2).setInformation ({ "tuner", "x" });
    LibraryData copy;
    copy = library;
    EXPECT_EQ (copy.getProgram (42).getDigest(), library.getProgram (42).getDigest());
    EXPECT_EQ (copy.getTuneScale (2).getDigest(), library.getTuneScale (2).getDigest());
    EXPECT_EQ (copy.getTuneScale (2).getInformation().programmer, "") << "tunings copy bytes and digest only";
    EXPECT_EQ (copy.getFavorites().get (1, 7), 321);

    // Initializing puts the sound bytes, tunings and favourites back but leaves the information
    // texts, so callers who want those cleared must do it themselves.
    library.initialize();
    EXPECT_EQ (library.getProgram (42).getName(), "Init Program");
    EXPECT_EQ (library.getProgram (42).getInformation().programmer, "prog 42") << "texts are not touched";
    EXPECT_EQ (library.getTuneScale (2).getNote (0), 0);
    EXPECT_EQ (library.getTuneScale (2).getInformation().programmer, "tuner");
    EXPECT_EQ (library.getFavorites().get (1, 7), 15);
}

namespace
{
// Logs each transmission as a short text. Program names are trimmed because the stored name is
// padded with blanks to 12 characters.
struct RecordingSink : LiveTransmissionSink
{
    bool busy = false;
    juce::StringArray sent;
    bool isTransferRunning() const override { return busy; }
    void transmitCurrentProgram (const ProgramData& p) override { sent.add ("program " + p.getName().trim()); }
    void transmitCurrentTuneScale (const TuneScaleData& s) override
    {
        sent.add ("scale " + juce::String (s.getNote (0)));
    }
    void transmitCurrentTuneOct (const TuneOctData& o) override { sent.add ("octave " + juce::String (o.getNote (0))); }
};

struct ProgramObserver : CurrentProgramDataObserver
{
    int calls = 0;
    void currentProgramChanged() override { ++calls; }
};

class CurrentItems : public ::testing::Test
{
protected:
    void SetUp() override { LiveTransmissionSink::setCurrent (&sink); }
    // The order matters: the sink is a member of the fixture, so its pointer is withdrawn first.
    // Queued messages then run while the singletons still exist, and the current items are reset
    // before DataCenter, from which they take their data.
    void TearDown() override
    {
        LiveTransmissionSink::setCurrent (nullptr);
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<CurrentProgramData>();
        brsn_test::resetSingleton<CurrentTuneScaleData>();
        brsn_test::resetSingleton<ui::SelectedProgramStatus>();
        brsn_test::resetSingleton<DataCenter>();
        brsn_test::resetSingleton<application::ApplicationUndoManager>();
    }
    RecordingSink sink;
};
} // namespace

TEST_F (CurrentItems, SettingTheSameProgramTwiceNotifiesAndPublishesOnce)
{
    DataCenter::getInstance()->getProgram (3).setName ("Three");
    auto* current = CurrentProgramData::getInstance();
    ProgramObserver observer;
    current->addListener (&observer);

    // The sink is called directly, while the observer count is read after pumping messages. A
    // single entry in the sent list therefore shows that the second call did nothing, rather than
    // that two notifications were merged.
    current->setLibraryProgram (3);
    current->setLibraryProgram (3);
    brsn_test::pumpMessages();
    EXPECT_EQ (observer.calls, 1);
    EXPECT_EQ (sink.sent, juce::StringArray ("program Three"));
    EXPECT_EQ (current->getProgram().getName(), "Three       ");

    sink.busy = true; // a transfer is running: observers still hear, nothing is sent
    current->setLibraryProgram (4);
    brsn_test::pumpMessages();
    EXPECT_EQ (observer.calls, 2);
    EXPECT_EQ (sink.sent.size(), 1);

    sink.busy = false;
    current->clear();
    EXPECT_FALSE (current->isSet());
    EXPECT_EQ (sink.sent.size(), 1) << "nothing to send for no program";
    brsn_test::pumpMessages();
    EXPECT_EQ (observer.calls, 3);
    // The observer is a local variable and the singleton lives until TearDown, so it must be
    // removed before it goes out of scope.
    current->removeListener (&observer);
}

TEST_F (CurrentItems, StartsAtTheSelectedProgramAndPresetProgramsEmptyTheSelection)
{
    // The selection has to be in place before the first getInstance call, as the object takes its
    // starting program from it. With { 7, 2 } selected it starts at 7.
    ui::SelectedProgramStatus::getInstance()->setSelection ({ 7, 2 });
    auto* current = CurrentProgramData::getInstance();
    EXPECT_EQ (current->getKind(), CurrentProgramData::libraryProgram);
    EXPECT_EQ (current->getProgramIndex(), 7);

    PresetData preset;
    preset.getProgram (5).setName ("Preset five");
    DataCenter::getInstance()->getPresetLibrary().add (preset);
    current->setPresetProgram (0, 5);
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getCount(), 0);
    EXPECT_EQ (current->getProgram().getName(), "Preset five ");
    EXPECT_EQ (sink.sent[sink.sent.size() - 1], "program Preset five");

    current->setPresetProgram (3, 5); // no such preset: the shared empty program
    EXPECT_EQ (current->getProgram().getName(), "Init Program");
}

TEST_F (CurrentItems, TuneSlotSelectionAndStore)
{
    auto* center = DataCenter::getInstance();
    center->getTuneScale (2).setEntry (0, 42, 0, 0);
    auto* scale = CurrentTuneScaleData::getInstance();

    scale->selectSlot (2);
    EXPECT_EQ (scale->getWorkingCopy().getNote (0), 42);
    EXPECT_EQ (sink.sent[sink.sent.size() - 1], "scale 42");

    // Edits stay in the working copy until storeToList writes them to a slot, here slot 4, bytes
    // and digest together.
    scale->getWorkingCopy().setEntry (0, 43, 0, 0);
    scale->storeToList (4);
    EXPECT_EQ (center->getTuneScale (4).getNote (0), 43);
    EXPECT_EQ (center->getTuneScale (4).getDigest(), scale->getWorkingCopy().getDigest());

    testing::internal::CaptureStdout();
    scale->selectSlot (6);
    scale->storeToList (-1);
    scale->loadTemplate (20);
    // The numbers are padded with zeros to three characters, the minus sign included: 6 gives 006
    // and -1 gives -01.
    EXPECT_EQ (testing::internal::GetCapturedStdout(),
               "TuneScale Change invalid:006\nsetTuneScaleToTuningList:-01\nPreset Numbre is invalid:020\n");
}
