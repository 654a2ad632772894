#include "gui/app/CommandLineProcessor.h"
#include "ModalResponder.h"
#include "TempHome.h"
#include "base/DataEditStatus.h"
#include "base/ModalDialogState.h"
#include "base/SelectionStatus.h"
#include "gui/app/ApplicationStartupProcess.h"
#include "gui/app/FileDiscardChecker.h"

#include <gtest/gtest.h>

using v58314_application::ApplicationStartupProcess;
using v58314_application::CommandLineProcessor;
using Outcome = CommandLineProcessor::Outcome;

TEST (CommandLineTokenizer, Table)
{
    struct Case
    {
        const char* line;
        juce::StringArray tokens;
    };
    const Case cases[] = {
        { "", {} },
        { "a.brsnlib", { "a.brsnlib" } },
        { "a b", { "a", "b" } },
        { "a  b", { "a", "", "b" } },
        { " a", { "", "a" } },
        { "a ", { "a" } },
        { "\"/x y/z.brsnlib\"", { "/x y/z.brsnlib" } },
        { "\"/x y/z.brsnlib\" -NS", { "/x y/z.brsnlib", "", "-NS" } },
        { "ab\"c d\"e", { "abc d", "e" } },
        { "\"\"", { "" } },
        { "-NS \"C:\\My Files\\a.brsnprog\"", { "-NS", "C:\\My Files\\a.brsnprog" } },
        { "\"open run", { "open run" } },
    };
    for (auto& c : cases)
        EXPECT_EQ (CommandLineProcessor::tokenize (c.line), c.tokens) << "[" << c.line << "]";
}

namespace
{
class CommandLine : public ::testing::Test
{
protected:
    void TearDown() override
    {
        application::FileDiscardChecker::askUser = nullptr;
        brsn_test::pumpMessages (10);
        brsn_test::resetSingleton<application::DataEditStatus>();
        brsn_test::resetSingleton<ui::ModalDialogState>();
    }
    ApplicationStartupProcess startup;
};
} // namespace

TEST_F (CommandLine, WalkStopsAtTheFirstHandledKindAndSkipsHyphenTokens)
{
    struct Case
    {
        const char* line;
        Outcome outcome;
        const char* path;
        bool openedFromFile;
    };
    const Case cases[] = {
        { "-NS", Outcome::nothing, "", false },
        { "notes.txt -x.brsnlib", Outcome::nothing, "", false },
        { "a.txt \"/My Songs/B.BrsnLib\" c.brsnprog", Outcome::libraryOpened, "/My Songs/B.BrsnLib", true },
        { "p.brsnprog l.brsnlib", Outcome::programLoaded, "p.brsnprog", true },
        { "set.BRSNPRESET", Outcome::presetImported, "set.BRSNPRESET", false },
        { "x.txt dumps.SYX l.brsnlib", Outcome::sysExImported, "dumps.SYX", true },
    };
    // The named files do not exist: each handled one ends in its read error alert.
    brsn_test::ModalResponder alerts;
    ui::SelectedProgramStatus::getInstance()->setSelection ({ 0 });
    for (auto& c : cases)
    {
        ApplicationStartupProcess process;
        CommandLineProcessor processor (&process);
        EXPECT_EQ (processor.process (c.line), c.outcome) << c.line;
        EXPECT_EQ (processor.getHandledPath(), c.path) << c.line;
        EXPECT_EQ (process.isOpenedFromFile(), c.openedFromFile) << c.line;
    }
    EXPECT_EQ (alerts.titles.size(), 4);
}

TEST_F (CommandLine, IgnoredWhileAModalDialogShows)
{
    ui::ModalDialogScope scope;
    CommandLineProcessor processor (&startup);
    EXPECT_EQ (processor.process ("a.brsnlib"), Outcome::ignored);
    EXPECT_FALSE (startup.isOpenedFromFile());
}

TEST_F (CommandLine, LibraryRunsTheDiscardCheckFirst)
{
    application::DataEditStatus::getInstance()->setModified (true);
    int asked = 0;
    application::FileDiscardChecker::askUser = [&]
    {
        ++asked;
        return 0; // Cancel
    };
    CommandLineProcessor processor (&startup);
    EXPECT_EQ (processor.process ("a.brsnlib"), Outcome::libraryKept);
    EXPECT_EQ (asked, 1);
    EXPECT_TRUE (startup.isOpenedFromFile()) << "set before the file is opened";
}
