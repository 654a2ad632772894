/*
 * Lists the sounds nearest to a given one, with a bar for each distance, and hands auditions,
 * jumps to a sound and drags on to others. A search starts in request, which passes the sound to
 * the finder, and ends in arrived, which fills the list. Results may come after the question has
 * changed, so each request takes a new generation number and an answer carrying an older one is
 * dropped. A refresh remembers the selection by id, since the same sounds can come back on other
 * rows. After forgetArchive the next request makes a new finder.
 */
#include "gui/archive/ArchiveSimilarComponent.h"

#include "base/CVTXResource.h"
#include "gui/archive/ArchiveDragDescription.h"
#include "gui/archive/ArchiveResultTable.h"
#include "gui/look/DefaultLookAndFeel.h"

#include <algorithm>

namespace v58314_ui
{
namespace
{
const juce::Colour background (0xFF222222), listBackground (0xFF111111), text (0xFFD3D3D3), dim (0xFF888888),
    selectedRow (0xFF3A3A3A), track (0xFF2C2C2C), accent (DefaultLookAndFeel::focusRingColour);
} // namespace

// The archive serves the drags, which need the programs of the sounds; searches go through the
// file, which is handed to the finder.
ArchiveSimilarComponent::ArchiveSimilarComponent (v58314_archive::SoundArchive& a, const juce::File& archiveFile)
    : archive (a)
    , file (archiveFile)
{
    heading.setText (translate ("ArchiveSimilarSounds"), juce::dontSendNotification);
    heading.setFont (juce::Font (15.0f));
    heading.setColour (juce::Label::textColourId, text);
    message.setFont (juce::Font (13.5f));
    message.setColour (juce::Label::textColourId, dim);
    message.setJustificationType (juce::Justification::centredTop);
    // The message lies in front of the list, so clicks have to pass through it to the rows.
    message.setInterceptsMouseClicks (false, false);
    list.setLookAndFeel (&lookAndFeel);
    list.setColour (juce::ListBox::backgroundColourId, listBackground);
    list.setColour (juce::ListBox::outlineColourId, juce::Colour (0xFF333333));
    list.setOutlineThickness (1);
    list.setRowHeight (rowHeight);
    list.setMultipleSelectionEnabled (true);
    list.setTitle (translate ("ArchiveSimilarTitle"));
    list.setTooltip (translate ("ArchiveSimilarHelp"));
    addAndMakeVisible (heading);
    addAndMakeVisible (list);
    addAndMakeVisible (message);
    // Tab reaches the list, not the pane around it.
    setWantsKeyboardFocus (false);
    setFocusContainerType (juce::Component::FocusContainerType::none);
    showMessage ("ArchiveSimilarNoSound");
}

ArchiveSimilarComponent::~ArchiveSimilarComponent()
{
    finder.reset();
    list.setLookAndFeel (nullptr);
}

void ArchiveSimilarComponent::showSimilarTo (juce::int64 id)
{
    // Asking again for the sound already shown keeps the list and its selection. If the last
    // search found nothing, or was dropped before it gave results, the same id searches again.
    if (id == soundId && (finding || !results.empty()))
        return;
    soundId = id;
    // The remembered selection belongs to the former sound. The results are emptied before
    // request, which shows the searching message only when there are none.
    keepSelected.clear();
    results.clear();
    list.deselectAllRows();
    list.updateContent();
    list.repaint();
    request();
}

void ArchiveSimilarComponent::forgetArchive()
{
    // Makes an answer still on its way stale. Clearing finding as well lets showSimilarTo search
    // again for the same sound when no results are there.
    ++generation;
    finding = false;
    finder.reset();
}

void ArchiveSimilarComponent::refresh()
{
    // The old results stay on screen until the new ones arrive, so the selection has to be noted
    // now, while its rows still match them.
    keepSelected = getSelectedIds();
    request();
}

void ArchiveSimilarComponent::request()
{
    // Counted up before the test for no sound, so that clearing the sound also invalidates a
    // running search. If request 5 follows request 4, the answer to 4 finds generation at 5 and is
    // ignored.
    const auto asked = ++generation;
    if (soundId == 0)
    {
        finding = false;
        if (finder != nullptr)
            finder->cancel();
        showMessage ("ArchiveSimilarNoSound");
        return;
    }
    if (finder == nullptr)
        finder = std::make_unique<ArchiveSimilarFinder> (file);
    finding = true;
    if (results.empty())
        showMessage ("ArchiveSimilarFinding");
    juce::Component::SafePointer<ArchiveSimilarComponent> safe (this);
    finder->request (soundId, limit,
                     [safe, asked] (const std::vector<Result>& nearest)
                     {
                         // The component may be gone by the time the answer comes, so the pointer
                         // is tested before the generation is read.
                         if (safe != nullptr && safe->generation == asked)
                             safe->arrived (nearest);
                     });
}

void ArchiveSimilarComponent::arrived (const std::vector<Result>& nearest)
{
    finding = false;
    results = nearest;
    // The list must know the new number of rows before rows are selected in it.
    list.updateContent();
    {
        // The sounds selected before a refresh stay selected, without being auditioned again.
        const juce::ScopedValueSetter<bool> quietly (restoring, true);
        list.deselectAllRows();
        // Without the flag, restoring two sounds would audition the first one, because for a
        // moment it is the only row selected. The arguments true and false mean no scrolling and
        // adding to the selection; ids that are no longer among the results drop out.
        for (size_t row = 0; row < results.size(); ++row)
            if (std::find (keepSelected.begin(), keepSelected.end(), results[row].sound.id) != keepSelected.end())
                list.selectRow ((int) row, true, false);
    }
    keepSelected.clear();
    list.repaint();
    if (results.empty())
        showMessage ("ArchiveSimilarNone");
    else
        message.setVisible (false);
}

void ArchiveSimilarComponent::showMessage (const juce::String& key)
{
    message.setText (::translate (key), juce::dontSendNotification);
    message.setVisible (true);
}

std::vector<juce::int64> ArchiveSimilarComponent::getSelectedIds() const
{
    std::vector<juce::int64> ids;
    const auto rows = list.getSelectedRows();
    // The results are replaced before the list's selection follows, so a selected row can briefly
    // lie beyond their end; such rows are skipped.
    for (int i = 0; i < rows.size(); ++i)
        if (juce::isPositiveAndBelow (rows[i], (int) results.size()))
            ids.push_back (results[(size_t) rows[i]].sound.id);
    return ids;
}

// The bar's full extent: 8 pixels free on either side, 3 high, with 3 free below it. A row 200
// wide gives a track of 184; below 16 the width stays at 0.
juce::Rectangle<int> ArchiveSimilarComponent::barTrack (int width, int height)
{
    return { 8, height - 6, juce::jmax (0, width - 16), 3 };
}

// Scales the distance to the track and rounds to the nearest pixel. On a track of 184 with a
// farthest distance of 50, a distance of 20 gives (3680 + 25) / 50 = 74. Lengths compare rows
// within one list, not between searches.
int ArchiveSimilarComponent::getBarWidth (int row, int width) const
{
    if (!juce::isPositiveAndBelow (row, (int) results.size()))
        return 0;
    // Nearest first: the last row is the farthest shown and fills its track.
    const int farthest = juce::jmax (1, results.back().distance);
    // Multiplied in 64 bits, as a large distance times the track could overflow an int. The
    // minimum of 1 above avoids dividing by zero when all distances are 0.
    const auto length = (juce::int64) barTrack (width, rowHeight).getWidth() * results[(size_t) row].distance;
    return (int) ((length + farthest / 2) / farthest);
}

void ArchiveSimilarComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (!juce::isPositiveAndBelow (row, (int) results.size()))
        return;
    if (selected)
        g.fillAll (selectedRow);
    const auto& result = results[(size_t) row];
    const auto& sound = result.sound;
    const auto distance = juce::String (result.distance);
    g.setFont (juce::Font (12.5f));
    // The number is measured in its own font first, and the name gets what remains. In a row 200
    // wide with a number width of 24, the number starts at 168 and the name ends at 164, leaving a
    // gap of 4.
    const int numberWidth = g.getCurrentFont().getStringWidth (distance) + 4;
    g.setColour (dim);
    g.drawText (distance, width - 8 - numberWidth, 2, numberWidth, 16, juce::Justification::centredRight, false);
    g.setColour (text);
    g.setFont (juce::Font (14.0f));
    g.drawText (sound.name, 8, 2, width - 20 - numberWidth, 16, juce::Justification::centredLeft, true);
    g.setColour (dim);
    g.setFont (juce::Font (12.0f));
    g.drawText (ArchiveResultTable::cellText (sound, ArchiveResultTable::typeColumn) + "  " +
                    ArchiveResultTable::cellText (sound, ArchiveResultTable::wavesColumn),
                8, 17, width - 16, 12, juce::Justification::centredLeft, true);
    const auto bar = barTrack (width, height);
    g.setColour (track);
    g.fillRect (bar);
    g.setColour (accent);
    // getBarWidth works with rowHeight instead of the height given here; the height only moves the
    // track up or down, so both agree on its width.
    g.fillRect (bar.withWidth (getBarWidth (row, width)));
}

void ArchiveSimilarComponent::selectedRowsChanged (int)
{
    // Only a single selected row is auditioned. Selecting several, clearing the selection or
    // restoring it after a refresh stays silent.
    if (restoring || list.getNumSelectedRows() != 1 || !onAudition)
        return;
    const auto ids = getSelectedIds();
    if (!ids.empty())
        onAudition (ids.front());
}

// Shared by double-click and Return; a row outside the results does nothing.
void ArchiveSimilarComponent::show (int row)
{
    if (juce::isPositiveAndBelow (row, (int) results.size()) && onShowSound)
        onShowSound (results[(size_t) row].sound.id);
}

void ArchiveSimilarComponent::listBoxItemDoubleClicked (int row, const juce::MouseEvent&) { show (row); }

void ArchiveSimilarComponent::returnKeyPressed (int lastRowSelected) { show (lastRowSelected); }

juce::var ArchiveSimilarComponent::getDragSourceDescription (const juce::SparseSet<int>&)
{
    // The same as a drag of results: the program list copies them from the drop row.
    auto ids = getSelectedIds();
    if (ids.empty())
        return {};
    return ArchiveDragDescription::make (ids, archive.getPrograms (ids));
}

juce::String ArchiveSimilarComponent::getTooltipForRow (int row)
{
    if (!juce::isPositiveAndBelow (row, (int) results.size()))
        return {};
    // Gives the full name, which the painted row may cut short, and puts the distance in place of
    // %d in the translated text.
    return results[(size_t) row].sound.name + "\n" +
           translate ("ArchiveSimilarDistance").replace ("%d", juce::String (results[(size_t) row].distance));
}

void ArchiveSimilarComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void ArchiveSimilarComponent::resized()
{
    auto area = getLocalBounds();
    heading.setBounds (area.removeFromTop (24));
    area.removeFromTop (2);
    list.setBounds (area);
    // Laid over the list, inset by 12 at the sides and 16 at top and bottom. In a pane 300 high
    // the list starts at 26 and the message at 42.
    message.setBounds (area.reduced (12, 16));
}
} // namespace v58314_ui
