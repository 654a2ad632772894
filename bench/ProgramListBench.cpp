// The program list must stay smooth with 500 rows: one frame of the list (a screen of
// rows with their name labels and microtuning boxes) painted into an image, at the top
// and while scrolling from the top to the bottom.
#include "base/PreferencesData.h"
#include "data/DataCenter.h"
#include "gui/look/FontLibrary.h"
#include "gui/programs/LeftPaneComponent.h"

#include <benchmark/benchmark.h>

namespace
{
// The font styles and a library of named programs, before any view exists.
struct NamedLibrary
{
    NamedLibrary()
    {
        ui::FontLibrary::getInstance()->registerFontStyles();
        auto& library = v58314_data::DataCenter::getInstance()->getLibraryData();
        library.initialize();
        for (int i = 0; i < v58314_data::LibraryData::programCount; ++i)
        {
            library.getProgram (i).setName ("Program " + juce::String (i));
            library.getProgram (i).setScaleSet ((juce::uint8) (i % 20));
        }
    }
};

// The list as the program page shows it in a 940 x 700 window: 20-pixel rows.
struct ListOnScreen : NamedLibrary
{
    ListOnScreen()
    {
        pane.getProgramList().setRowHeight (20);
        pane.setBounds (0, 0, 940, 378);
    }

    void paintFrame()
    {
        juce::Graphics g (image);
        pane.paintEntireComponent (g, false);
    }

    LeftPaneComponent pane;
    juce::Image image{ juce::Image::RGB, 940, 378, true };
};
} // namespace

static void ProgramListFrameAtTop (benchmark::State& state)
{
    ListOnScreen list;
    for (auto _ : state)
        list.paintFrame();
}
BENCHMARK (ProgramListFrameAtTop)->Unit (benchmark::kMillisecond);

// Each iteration scrolls by one row and paints the frame; the scroll runs from the top to
// the bottom and starts again.
static void ProgramListScrollFrame (benchmark::State& state)
{
    ListOnScreen list;
    auto* viewport = list.pane.getProgramList().getTable().getViewport();
    int y = 0;
    for (auto _ : state)
    {
        viewport->setViewPosition (0, y);
        list.paintFrame();
        y = y + 20 > 500 * 20 ? 0 : y + 20;
    }
}
BENCHMARK (ProgramListScrollFrame)->Unit (benchmark::kMillisecond);
