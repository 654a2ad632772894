/*
 * Follows an autosaved library through its life: submitted to a RecoveryWriter, written in the
 * background, found again after the writer is gone, and finally discarded. Writing is
 * asynchronous, so waitUntilWritten comes before each look at the result of a submit or discard.
 */
#include "commands/RecoveryWriter.h"
#include "TempHome.h"
#include "file/LibraryFile.h"

#include <gtest/gtest.h>

using namespace v58314_data;
using v58314_application::RecoveryWriter;

TEST (RecoveryWriter, KeepsTheLatestStateUntilItIsDiscarded)
{
    brsn_test::TempHome home;
    EXPECT_EQ (RecoveryWriter::getFolder(), home.getFolder().getChildFile (".local/share/brisane-librarian/recovery"));
    RecoveryWriter::Found found;
    EXPECT_FALSE (RecoveryWriter::find (found));

    LibraryData library;
    library.initialize();
    const auto document = home.getFolder().getChildFile ("mine.brsnlib");
    {
        RecoveryWriter writer;
        library.getProgram (3).setName ("First");
        writer.submit (library, document);
        library.getProgram (3).setName ("Second");
        writer.submit (library, document);
        ASSERT_TRUE (writer.waitUntilWritten (5000));
        // At least one, not exactly two: the second submit may replace the first before it is
        // written, and both outcomes are valid.
        EXPECT_GE (writer.getWriteCount(), 1);
    }
    // Found again as a later start finds it: the last state and the document it belongs to.
    ASSERT_TRUE (RecoveryWriter::find (found));
    EXPECT_EQ (found.document, document);
    EXPECT_LT (std::abs ((found.time - juce::Time::getCurrentTime()).inSeconds()), 10.0);
    LibraryData back;
    ASSERT_EQ (v58314_file::LibraryFileReader (back).read (found.library), 0);
    // Names come back padded with spaces to twelve characters.
    EXPECT_EQ (back.getProgram (3).getName(), "Second      ");

    // An untitled library, then a discard: nothing is left, also of a write under way.
    RecoveryWriter writer;
    writer.submit (library, juce::File());
    ASSERT_TRUE (writer.waitUntilWritten (5000));
    ASSERT_TRUE (RecoveryWriter::find (found));
    EXPECT_EQ (found.document, juce::File());
    // Several submits in a row make it likely that the discard meets a write still pending or
    // running.
    for (int i = 0; i < 5; ++i)
        writer.submit (library, document);
    writer.discard();
    ASSERT_TRUE (writer.waitUntilWritten (5000));
    EXPECT_FALSE (RecoveryWriter::find (found));
    // The accompanying text file has to go as well, not just the library that find reports.
    EXPECT_FALSE (RecoveryWriter::getFolder().getChildFile ("unsaved.txt").exists());
}
