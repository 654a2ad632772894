// Renders the windows, pages and dialogs to PNG files, in the language the
// environment chooses (LANG=ja_JP.UTF-8 for Japanese), so they can be looked at.
//
//     brsn-screenshots OUTPUT_FOLDER [NAME_FILTER]
//
// Each view is one entry of the table in main: a name and a function that builds the
// view and returns its picture.
#include "archive/ArchiveImporter.h"
#include "base/CVTXResource.h"
#include "base/CurrentLanguageModel.h"
#include "base/PreferencesData.h"
#include "commands/FileAccessProcessor.h"
#include "file/PresetFiles.h"
#include "file/ScalaFiles.h"
#include "gui/app/LanguageFonts.h"
#include "gui/archive/ArchiveComponent.h"
#include "gui/archive/ArchiveSession.h"
#include "gui/archive/ArchiveWindow.h"
#include "gui/dialogs/AboutComponent.h"
#include "gui/dialogs/AlertDialog.h"
#include "gui/dialogs/BackupListComponent.h"
#include "gui/dialogs/PreferencesDataUpdater.h"
#include "gui/dialogs/PreferencesEditComponent.h"
#include "gui/dialogs/PresetInformationEditComponent.h"
#include "gui/dialogs/WriteUserDataWarningComponent.h"
#include "gui/dialogs/WriteWarningComponent.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/look/FontLibrary.h"
#include "gui/presets/PresetListComponent.h"
#include "gui/presets/PresetWindowManager.h"
#include "gui/programs/ProgramCompareComponent.h"
#include "gui/programs/SortProgramsComponent.h"
#include "gui/transfer/DialogWithNoCloseButton.h"
#include "gui/transfer/MidiCommunicationDialog.h"
#include "gui/tuning/ProgramTuningEditComponent.h"
#include "gui/tuning/TuningImportComponent.h"
#include "gui/tuning/TuningTemplateComponent.h"
#include "midi/MidiCommunicationResult.h"
#include "midi/MidiDeviceManager.h"
#include "midi/VirtualMidiPortBackend.h"
#include "midi/simulator/SimulatedBrisane.h"

#include "FactoryPresetData.h"

#include <atomic>
#include <functional>
#include <vector>

namespace
{
// A process that runs until it is told to end, with the given result: the pictures
// show the states it is given meanwhile.
struct StillProcess : midi::MidiCommunicationProcess
{
    // Fixed at construction. communicationDialog passes portsOpen here, so the process can be
    // cancelled in every view except the port error.
    bool cancellable;
    // Atomic because communicationDialog sets it on the message thread while run() polls it on
    // another one.
    std::atomic<bool> release{ false };
    // No view changes it, so each run that ends returns 3, whichever flag ended it.
    int result = 3;
    explicit StillProcess (bool canCancel)
        : cancellable (canCancel)
    {
    }
    int run() override
    {
        // Either flag ends the loop within about 2 ms. The sleep keeps the waiting thread from
        // using a whole core.
        while (!release && !isCancelled())
            juce::Thread::sleep (2);
        return result;
    }
    juce::String getTitle() const override { return translate ("ConnectionReceiveLibraryTitle"); }
    bool isCancellable() const override { return cancellable; }
};

// Paints the component into an image at scale 1, one pixel for each logical unit. Local bounds
// leave out its position, so where a window stands on the screen makes no difference.
juce::Image snapshot (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

// A window's content in a document window with its title bar, as a window of ours shows it.
juce::Image inDocumentWindow (const juce::String& title, juce::Colour background, juce::Component& content)
{
    // The last argument puts the window on the desktop. It is a local, so it closes when the
    // function returns.
    juce::DocumentWindow window (title, background, juce::DocumentWindow::closeButton, true);
    // The window takes its size from the content, so the content must have its final bounds before
    // this call. The caller keeps ownership.
    window.setContentNonOwned (&content, true);
    auto image = snapshot (window);
    // Only detaches the content: it belongs to the caller, who destroys it after the picture is
    // returned.
    window.clearContentComponent();
    return image;
}

// Delivers posted messages, timers and asynchronous updates for the given time. No main message
// loop runs in this program, so such work gets done only while a view pumps. Call it on the
// message thread.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// The communication dialog in its window, title bar included. With open ports the
// process runs and changes as the function says, and ends (failing) when asked to;
// without them the dialog shows its port error.
juce::Image communicationDialog (bool portsOpen, std::function<void (midi::MidiCommunicationProcess&)> change, bool end)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    // Starts from closed ports, so that ports left open earlier do not stand in for the selection
    // made next.
    devices->closePorts();
    if (portsOpen)
        devices->setManualPortSelection (v58314_midi::SimulatedBrisane::inputPortName,
                                         v58314_midi::SimulatedBrisane::outputPortName);
    else
        devices->setManualPortSelection ("unplugged IN", "unplugged OUT");

    // Declared before the window, and so destroyed after it: the dialog in the window is built on
    // this process.
    StillProcess process (portsOpen);
    // The window takes ownership at setContentOwned. The raw pointer stays good until
    // clearContentComponent deletes the dialog, so it must not be used after that.
    auto* dialog = new midi::MidiCommunicationDialog (process);
    // JUCE wants a look and feel to outlive the components using it. It is declared before the
    // window for that reason, and taken off again before the function ends.
    v58314_ui::DefaultLookAndFeel lookAndFeel;
    midi::DialogWithNoCloseButton window (process.getTitle(), juce::Colour (0xFF333333));
    window.setLookAndFeel (&lookAndFeel);
    window.setContentOwned (dialog, true);
    // Lets the dialog start and reach its first state before the process is changed.
    pump (50);
    if (change)
    {
        // Called on the message thread while run() still loops, so the dialog sees the change as
        // coming from a live process. The pump after it lets the dialog show the new state.
        change (process);
        pump (50);
    }
    if (end)
    {
        // Lets run() return, then waits for the OK button as the sign that the dialog has noticed.
        // The wait ends early when the button appears, and after 100 rounds of 10 ms, about a
        // second, the picture is taken in any case.
        process.release = true;
        for (int i = 0; i < 100 && !dialog->getOkButton().isVisible(); ++i)
            pump (10);
    }
    // Taken before the release below, so with end false the picture shows a process still at work.
    auto image = snapshot (window);
    // Needed when end was false: run() would otherwise go on looping while the next line deletes
    // the dialog.
    process.release = true;
    window.clearContentComponent();
    window.setLookAndFeel (nullptr);
    devices->closePorts();
    return image;
}

// A content component shown in our dialog frame: the title strip above it.
juce::Image inDialogFrame (const juce::String& title, juce::Component& content)
{
    // The two flags let the Escape key trigger the close button and put the window on the desktop.
    juce::DialogWindow window (title, juce::Colours::white, true, true);
    // JUCE then draws the title bar itself. A native one is drawn by the system and would be
    // absent from the snapshot.
    window.setUsingNativeTitleBar (false);
    window.setContentNonOwned (&content, true);
    auto image = snapshot (window);
    window.clearContentComponent();
    return image;
}
} // namespace

// Prepares a private environment, then renders the chosen views one after another on the message
// thread. Returns 0 when at least one picture was written, 1 when a file could not be written or
// no view matched the filter, and 2 when the folder argument is absent.
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_FOLDER [NAME_FILTER]\n", argv[0]);
        return 2;
    }
    // There is no application object here, so the factory gives null; pump() runs the messages
    // instead.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    // Starts JUCE's message system and shuts it down at the end of main. As one of the first
    // locals it outlives the ports, the synthesizer and the views.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // A private preferences folder: nothing of the user's is read or changed.
    const auto home = juce::File::createTempFile ("screenshots-home");
    // createTempFile only picks an unused name, so the folder has to be made.
    home.createDirectory();
    // Must come before the first use of the preferences below, which would otherwise be looked up
    // in the real home. It changes this process's environment only.
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // By the XDG convention this variable, when set, is used instead of the default below HOME,
    // and would lead out of the private folder.
    unsetenv ("XDG_CONFIG_HOME");

    using namespace v58314_application;
    // Comes before any view is built, since their titles and texts go through translate(), and
    // before the file suffix below asks for the language.
    CurrentLanguageModel::getInstance()->loadLanguage();
    loadFonts();
    ui::FontLibrary::getInstance()->registerFontStyles();
    // Gives the views the same starting preferences on each run.
    v58314_preferences::PreferencesData::getInstance()->setDefaults();

    // The simulated synthesizer's ports fill the port drop-downs.
    VirtualMidiPortBackend ports;
    // Built on the ports object, so it is declared after it and destroyed before it.
    v58314_midi::SimulatedBrisane synth (ports);
    // Points at a local of main, so it is set back to null before main returns normally.
    midi::MidiDeviceManager::backendOverride = &ports;

    // A relative argument is taken from the working directory, an absolute one as it stands.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();
    const juce::String filter (argc > 2 ? argv[2] : "");
    // Language 1 gives "ja", any other "en". The suffix, as in about-ja.png and about-en.png, lets
    // both languages share one folder.
    const juce::String language = CurrentLanguageModel::getInstance()->getLanguage() == 1 ? "ja" : "en";

    // The functions run later, in table order, and only for names that pass the filter. They share
    // singletons such as the preferences, the device manager and the archive session, so a view
    // that changes shared state should restore it or set what it needs itself. Components are
    // locals of their function; the returned image does not depend on them.
    const std::vector<std::pair<const char*, std::function<juce::Image()>>> views = {
        { "alert-ok",
          []
          {
              v58314_ui::AlertDialogComponent c (0, translate ("MidiCommunicationErrorZervUsbMidiDriver"));
              return inDialogFrame (translate ("MidiCommunicationErrorZervUsbMidiDriverTitle"), c);
          } },
        { "alert-yes-no-cancel",
          []
          {
              v58314_ui::AlertDialogComponent c (2, translate ("MidiCommunicationErrorTimeoutDetail"));
              return inDialogFrame (translate ("CommonErrorDialogTitle"), c);
          } },
        { "write-warning",
          []
          {
              v58314_ui::WriteWarningComponent c;
              return inDialogFrame (translate ("WriteWarningDialogTitle"), c);
          } },
        { "write-user-data-warning",
          []
          {
              v58314_ui::WriteUserDataWarningComponent c;
              return inDialogFrame (translate ("WriteUserDataWarningDialogTitle"), c);
          } },
        { "preferences-automatic",
          []
          {
              v58314_ui::PreferencesEditComponent c;
              return inDialogFrame (translate ("PreferencesDialogTitle"), c);
          } },
        { "preferences-manual",
          []
          {
              auto* prefs = v58314_preferences::PreferencesData::getInstance();
              prefs->setBool ("MidiPortAutoScan", false);
              prefs->setString ("MidiInPort", v58314_midi::SimulatedBrisane::inputPortName);
              prefs->setString ("MidiOutPort", v58314_midi::SimulatedBrisane::outputPortName);
              v58314_ui::PreferencesEditComponent c;
              // Back to automatic as soon as the component is built with the manual setting, so
              // that later views do not inherit it.
              prefs->setBool ("MidiPortAutoScan", true);
              return inDialogFrame (translate ("PreferencesDialogTitle"), c);
          } },
        { "about",
          []
          {
              v58314_ui::AboutComponent c;
              return inDialogFrame (translate ("AboutDialogTitle"), c);
          } },
        { "tuning-template",
          []
          {
              v58314_ui::TuningTemplateComponent c;
              // As it opens: nothing chosen yet, the hint shown.
              return inDialogFrame (translate ("TuningTemplateDialogTitle"), c);
          } },
        { "program-tuning",
          []
          {
              int position = -1;
              v58314_ui::ProgramTuningEditComponent c (130, position);
              return inDialogFrame (translate ("ProgramTuningDialogTitle"), c);
          } },
        { "tuning-import",
          []
          {
              // With a keyboard map in use, so its name shows.
              const auto map = juce::File::createTempFile (".kbm").getSiblingFile ("just-major.kbm");
              // The temporary name serves only to find the folder; the fixed file name keeps the
              // picture the same on each run. The map has 12 entries for keys 0 to 127, with
              // middle key 60 and 440 Hz at key 69, and sends each key to its own degree, 0 to 11.
              map.replaceWithText ("! map\n12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n");
              v58314_file::ScalaDataImporter().importMap (map);
              // The file is no longer needed after the import; the map in use is held by the
              // shared ScalaKeyboardMap.
              map.deleteFile();
              v58314_ui::TuningImportComponent c;
              auto image = inDialogFrame (translate ("ImportTuningDialogTitle"), c);
              // The map is shared by the whole process. It is reset only after the picture, so
              // that it shows here and not in later views.
              v58314_file::ScalaKeyboardMap::getShared().reset();
              return image;
          } },
        { "preset-information",
          []
          {
              v58314_data::PresetInformation information;
              v58314_ui::PresetInformationEditComponent c (information);
              c.getNameEditor().setText ("My Preset");
              c.getAuthorEditor().setText ("brisane user");
              return inDialogFrame (translate ("PresetInformationEditTitle"), c);
          } },
        { "preset-window",
          []
          {
              // The factory package installed, its branch open and program 5 selected,
              // with the list fonts sized for the default row height as at start.
              v58314_preferences::PreferencesDataUpdater().applyProgramListHeight();
              auto* presetFiles = v58314_file::PresetFileManager::getInstance();
              // Installs only into an empty collection, so a package already there is not added a
              // second time.
              if (presetFiles->getCount() == 0)
                  presetFiles->installFromMemory (FactoryPresetData::package, FactoryPresetData::packageSize);
              v58314_application::FileAccessProcessor().reloadPresets();
              auto* manager = v58314_ui::PresetWindowManager::getInstance();
              manager->openWindow();
              auto* window = manager->getWindow();
              window->setUsingNativeTitleBar (false); // so that the picture shows the title
              pump (100);                             // the reload's notification rebuilds the tree first
              // Fetched only after the pump: the rebuild replaces the tree's items, and a pointer
              // taken earlier could be left dangling.
              auto* branch = window->getPresetList()->getTree().getRootItem()->getSubItem (0);
              branch->setOpen (true);
              // Items count from 0, so 4 is program 5. The second flag deselects everything else.
              branch->getSubItem (4)->setSelected (true, true);
              pump (100);
              auto image = snapshot (*window);
              // The manager opened the window and closes it; the window pointer must not be used
              // after this.
              manager->closeWindow();
              return image;
          } },
        { "communication-running",
          []
          {
              return communicationDialog (
                  true,
                  [] (midi::MidiCommunicationProcess& p)
                  {
                      p.setStatus (translate ("CommunicationProcessReceiveLibrary"));
                      p.setProgress (0.42f);
                  },
                  false);
          } },
        { "communication-failed",
          []
          {
              return communicationDialog (
                  true,
                  [] (midi::MidiCommunicationProcess& p)
                  {
                      p.setProgress (0.27f);
                      // The process returns the same number in each failing view, so the
                      // particular failure has to be reported here, before the release.
                      p.reportResult (midi::resultTimeout);
                  },
                  true);
          } },
        { "communication-send-failed",
          []
          {
              return communicationDialog (
                  true,
                  [] (midi::MidiCommunicationProcess& p)
                  {
                      p.setProgress (0.41f);
                      // The second argument is a fixed sample of a system error text, so the
                      // detail can be shown without a real send failing.
                      p.reportResult (midi::resultSendFailed, "Resource temporarily unavailable");
                  },
                  true);
          } },
        { "communication-disconnected",
          []
          {
              return communicationDialog (
                  true,
                  [] (midi::MidiCommunicationProcess& p)
                  {
                      p.setProgress (0.58f);
                      p.reportResult (midi::resultDisconnected);
                  },
                  true);
          } },
        { "communication-canceled",
          []
          {
              return communicationDialog (
                  true,
                  [] (midi::MidiCommunicationProcess& p)
                  {
                      p.setProgress (0.63f);
                      // Sets only the status text. The process is not really cancelled: it ends
                      // through the release like the failing views.
                      p.setStatus (midi::getResultStatusText (midi::resultCanceled));
                  },
                  true);
          } },
        { "communication-port-error", [] { return communicationDialog (false, nullptr, false); } },
        { "sort-programs",
          []
          {
              v58314_ui::SortProgramsComponent::Choice choice;
              v58314_ui::SortProgramsComponent c (choice, true);
              return inDialogFrame (translate ("SortDialogTitle"), c);
          } },
        { "restore-backup-list",
          []
          {
              // Two backups compared, the third still being compared.
              juce::File chosen;
              // JUCE counts months from 0, so 11 is December. The final true means local time, so
              // the hours read 12, 11 and 10 in any time zone.
              const juce::Time when (2026, 11, 14, 10, 0, 0, 0, true);
              std::vector<v58314_application::BackupStore::Entry> entries{
                  { juce::File ("/b/1.brsnlib"), when + juce::RelativeTime::hours (2), "All Programs" },
                  { juce::File ("/b/2.brsnlib"), when + juce::RelativeTime::hours (1), "Programs 1, 5-9" },
                  { juce::File ("/b/3.brsnlib"), when, "User Scale 2" },
              };
              v58314_ui::BackupListComponent c (
                  entries,
                  [] (const juce::File& f)
                  {
                      // One second is far longer than the 100 ms pumped below, so the third entry
                      // is still being compared in the picture while the first two are done.
                      if (f.getFileName() == "3.brsnlib")
                          juce::Thread::sleep (1000);
                      // The results 12 and 1 show a count of several as well as a single one.
                      return f.getFileName() == "1.brsnlib" ? 12 : 1;
                  },
                  chosen);
              pump (100);
              return inDialogFrame (translate ("BackupListTitle"), c);
          } },
        { "archive-window",
          [&home]
          {
              // The factory package added, "pad" searched, the third sound chosen with a
              // rating, tags and a comment of the user's.
              const auto package = home.getChildFile ("Factory Presets.brsnpreset");
              package.replaceWithData (FactoryPresetData::package, FactoryPresetData::packageSize);
              auto* session = v58314_ui::ArchiveSession::getInstance();
              // The session is shared, so each archive view switches it to a file of its own.
              // Ratings, tags and lists saved in one view then stay out of the others.
              session->setFile (home.getChildFile ("archive.sqlite"));
              session->open();
              // Needs the session open, as it writes into the session's archive.
              v58314_archive::ArchiveImporter (session->getArchive()).add ({ package });
              v58314_ui::ArchiveComponent c (*session);
              c.setBounds (0, 0, v58314_ui::ArchiveWindow::defaultWidth, v58314_ui::ArchiveWindow::defaultHeight);
              // The false suppresses the change message, so the search is started explicitly on
              // the next line.
              c.getSearchField().setText ("pad", false);
              c.search();
              // Rows count from 0: 2 is the third result. Selecting it comes before the edits,
              // which apply to the sound in the detail pane.
              c.getResults().getTable().selectRow (2);
              c.getDetail().setRating (4);
              c.getDetail().getTagsField().setText ("warm evolving", false);
              c.getDetail().getCommentField().setText ("Slow attack, good under strings.", false);
              // The fields were filled without change messages, so the edits are committed by
              // hand.
              c.getDetail().commitEdits();
              pump (50);
              // Its similar sounds, found behind the window, beside the details.
              for (int wait = 0; wait < 250 && c.getSimilar().isFinding(); ++wait)
                  pump (20);
              return inDocumentWindow (translate ("ArchiveWindowTitle"), juce::Colour (0xFF222222), c);
          } },
        { "archive-similar-narrow",
          [&home]
          {
              // A narrow window: the similar sounds below the details, the second one selected.
              const auto package = home.getChildFile ("Factory Presets.brsnpreset");
              package.replaceWithData (FactoryPresetData::package, FactoryPresetData::packageSize);
              auto* session = v58314_ui::ArchiveSession::getInstance();
              session->setFile (home.getChildFile ("archive-narrow.sqlite"));
              session->open();
              v58314_archive::ArchiveImporter (session->getArchive()).add ({ package });
              v58314_ui::ArchiveComponent c (*session);
              // Narrower than the default width used by the other views; the width is what moves
              // the similar sounds below the details.
              c.setBounds (0, 0, 900, 640);
              c.getSearchField().setText ("bass", false);
              c.search();
              c.getResults().getTable().selectRow (0);
              // Waits at most 250 times 20 ms, about 5 seconds, and stops as soon as the search
              // for similar sounds is over. The row selected next needs the finished list.
              for (int wait = 0; wait < 250 && c.getSimilar().isFinding(); ++wait)
                  pump (20);
              c.getSimilar().getList().selectRow (1);
              pump (50);
              return inDocumentWindow (translate ("ArchiveWindowTitle"), juce::Colour (0xFF222222), c);
          } },
        { "archive-lists",
          [&home]
          {
              // Two lists, the first chosen with sounds of a search in it: the lists'
              // column at the left and the chosen list below the results.
              auto* session = v58314_ui::ArchiveSession::getInstance();
              session->setFile (home.getChildFile ("lists.sqlite"));
              session->open();
              const auto package = home.getChildFile ("Factory Presets.brsnpreset");
              package.replaceWithData (FactoryPresetData::package, FactoryPresetData::packageSize);
              v58314_archive::ArchiveImporter (session->getArchive()).add ({ package });
              v58314_ui::ArchiveComponent c (*session);
              c.setBounds (0, 0, v58314_ui::ArchiveWindow::defaultWidth, v58314_ui::ArchiveWindow::defaultHeight);
              c.getListsPane().createList ("Pads for the album");
              c.getListsPane().createList ("Live 2027");
              c.getSearchField().setText ("pad", false);
              c.search();
              // Both ends are included: rows 0 to 4 are the first five results.
              c.getResults().getTable().selectRangeOfRows (0, 4);
              c.addSelectedToList (c.getListsPane().getChosenList());
              // Only after the adding, because this replaces the range by a single row, and adding
              // now would take just that one.
              c.getResults().getTable().selectRow (1);
              c.getListTable().getTable().selectRow (2);
              pump (50);
              return inDocumentWindow (translate ("ArchiveWindowTitle"), juce::Colour (0xFF222222), c);
          } },
        { "archive-unavailable",
          [&home]
          {
              const auto damaged = home.getChildFile ("damaged.sqlite");
              // Makes 6000 bytes of text, 15 characters 400 times. They do not begin with the
              // header of an SQLite file, so the file cannot be read as a database.
              damaged.replaceWithText (juce::String::repeatedString ("not a database ", 400));
              auto* session = v58314_ui::ArchiveSession::getInstance();
              session->setFile (damaged);
              v58314_ui::ArchiveComponent c (*session);
              c.setBounds (0, 0, 1000, 520);
              return inDocumentWindow (translate ("ArchiveWindowTitle"), juce::Colour (0xFF222222), c);
          } },
        { "compare-programs",
          []
          {
              // A pad and its copy with another name, one changed sound byte and two
              // sequence bytes.
              v58314_data::ProgramData a, b;
              a.setName ("Warm Pad");
              // Copied after the name is set and before anything else changes, so the two programs
              // differ only by the lines that follow.
              b = a;
              b.setName ("Warm Pad 2");
              b.setScaleSet (130);
              // Taken after the new name and scale set, since setBytes puts the whole block back
              // and an earlier copy would undo them.
              juce::MemoryBlock bytes (b.getBytes(), v58314_data::ProgramData::size);
              bytes[600] = 0x11;
              bytes[601] = 0x22;
              b.setBytes (bytes);
              v58314_ui::ProgramCompareComponent c;
              // An empty handler: the button is there to be seen, and pressing it would do
              // nothing.
              c.onCompareWithSynth = [] {};
              c.setSynthButtonText (translate ("CompareWithSynth").replace ("%1", "001"));
              c.compare (a, "001 Warm Pad", b, "010 Warm Pad 2");
              return inDocumentWindow (translate ("CompareWindowTitle"), juce::Colour (0xFF1A1A1A), c);
          } },
    };

    int written = 0;
    for (auto& [name, render] : views)
    {
        // Matches any part of the name, with case: "archive" picks the four views whose names
        // begin with it. An empty filter picks all.
        if (filter.isNotEmpty() && !juce::String (name).contains (filter))
            continue;
        const auto image = render();
        const auto file = folder.getChildFile (juce::String (name) + "-" + language + ".png");
        // A FileOutputStream opens an existing file at its end, so without this a new picture
        // would be appended to the old one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // The first failure ends the run, and later views are not rendered. Pictures already
        // written stay.
        if (!out.openedOk() || !png.writeImageToStream (image, out))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        // Written paths go to standard output, one a line, and errors to standard error, so the
        // list can be read by a script.
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        ++written;
    }

    // Deletes JUCE's registered singletons now, while the virtual ports, the synthesizer and the
    // private folder they may still use exist. The override is cleared and the folder removed only
    // afterwards.
    juce::DeletedAtShutdown::deleteAll();
    midi::MidiDeviceManager::backendOverride = nullptr;
    home.deleteRecursively();
    // Nothing written means the filter matched no name, which counts as a failure.
    return written > 0 ? 0 : 1;
}
