#include "gui/archive/ArchiveResultTable.h"

#include "base/CVTXResource.h"
#include "gui/archive/ArchiveDragDescription.h"
#include "gui/look/DefaultLookAndFeel.h"
#include "gui/look/FontLibrary.h"

namespace v58314_ui
{
namespace
{
const juce::Colour background (0xFF111111), text (0xFFD3D3D3), dim (0xFF888888), selectedRow (0xFF3A3A3A);

juce::String stars (int rating)
{
    juce::String s;
    for (int i = 0; i < 5; ++i)
        s << juce::String::charToString (i < rating ? (juce::juce_wchar) 0x2605 : (juce::juce_wchar) 0x2606);
    return s;
}
} // namespace

ArchiveResultTable::ArchiveResultTable (v58314_archive::SoundArchive& a, v58314_archive::ArchiveResultPages& p)
    : archive (a)
    , pages (p)
{
    setUpTable (table);
    table.setLookAndFeel (&lookAndFeel);
    table.setTitle (translate ("ArchiveResultsTitle"));
    addAndMakeVisible (table);
}

void ArchiveResultTable::setUpTable (juce::TableListBox& box)
{
    auto& header = box.getHeader();
    const int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
    // Wide enough for the longest texts ("UNISON / NOISE", five stars) at the window's
    // first size; the name and the tags take what a wider window adds.
    header.addColumn (translate ("ArchiveColumnName"), nameColumn, 140, 60, 400, columnFlags);
    header.addColumn (translate ("ArchiveColumnType"), typeColumn, 124, 50, 240, columnFlags);
    header.addColumn (translate ("ArchiveColumnWaves"), wavesColumn, 88, 40, 200, columnFlags);
    header.addColumn (translate ("ArchiveColumnTuning"), tuningColumn, 104, 40, 200, columnFlags);
    header.addColumn (translate ("ArchiveColumnTags"), tagsColumn, 110, 40, 400, columnFlags);
    // The stars and the count keep their width when the window narrows; the texts share the rest.
    const int fixed = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::notResizable;
    header.addColumn (translate ("ArchiveColumnRating"), ratingColumn, 84, 84, 84, fixed);
    header.addColumn (translate ("ArchiveColumnOccurrences"), occurrencesColumn, 50, 50, 50, fixed);
    header.addColumn (translate ("ArchiveColumnSource"), sourceColumn, 166, 60, 600, columnFlags);
    header.setStretchToFitActive (true);
    header.setPopupMenuActive (false);
    box.setColour (juce::ListBox::backgroundColourId, background);
    box.setColour (juce::ListBox::outlineColourId, juce::Colour (0xFF333333));
    box.setOutlineThickness (1);
    box.setHeaderHeight (22);
    box.setRowHeight (22);
    box.setMultipleSelectionEnabled (true);
}

ArchiveResultTable::~ArchiveResultTable() { table.setLookAndFeel (nullptr); }

void ArchiveResultTable::resized()
{
    table.setBounds (getLocalBounds());
    loadVisibleRows();
}

void ArchiveResultTable::loadVisibleRows()
{
    auto* viewport = table.getViewport();
    const int rowHeight = juce::jmax (1, table.getRowHeight());
    if (viewport == nullptr || pages.getCount() == 0)
        return;
    const int first = viewport->getViewPositionY() / rowHeight;
    pages.loadRows (first, first + viewport->getViewHeight() / rowHeight + 1);
}

void ArchiveResultTable::listWasScrolled() { loadVisibleRows(); }

void ArchiveResultTable::handleAsyncUpdate()
{
    const auto missed = missedRows;
    missedRows = {};
    // Painted again only once they are there, so a failing read does not paint on and on.
    if (!missed.isEmpty() && pages.loadRows (missed.getStart(), missed.getEnd() - 1))
        table.repaint();
}

void ArchiveResultTable::resultsChanged()
{
    missedRows = {};
    table.deselectAllRows();
    table.updateContent();
    table.getVerticalScrollBar().setCurrentRangeStart (0);
    table.repaint();
}

int ArchiveResultTable::getNumRows() { return pages.getCount(); }

std::vector<juce::int64> ArchiveResultTable::getSelectedIds()
{
    std::vector<juce::int64> ids;
    const auto selected = table.getSelectedRows();
    for (int i = 0; i < selected.size(); ++i)
        if (const auto* sound = pages.getRow (selected[i]))
            ids.push_back (sound->id);
    return ids;
}

juce::int64 ArchiveResultTable::getSelectedId()
{
    if (table.getNumSelectedRows() != 1)
        return 0;
    const auto* sound = pages.getRow (table.getSelectedRow (0));
    return sound != nullptr ? sound->id : 0;
}

bool ArchiveResultTable::selectSound (juce::int64 id)
{
    const int row = pages.findRow (id);
    if (row < 0)
        return false;
    table.selectRow (row);
    return true;
}

juce::String ArchiveResultTable::cellText (const v58314_archive::SoundArchive::Sound& sound, int column)
{
    switch (column)
    {
        case nameColumn:
            return sound.name;
        case typeColumn:
            return sound.mode + " / " + sound.multi;
        case wavesColumn:
            return sound.wave1 + " / " + sound.wave2;
        case tuningColumn:
            return sound.tuning;
        case tagsColumn:
            return sound.tags.joinIntoString (" ");
        case ratingColumn:
            return stars (sound.rating);
        case occurrencesColumn:
            return juce::String (sound.occurrences);
        case sourceColumn:
            return sound.firstSource == "synthesizer" ? translate ("ArchiveSourceSynthesizer")
                                                      : juce::File (sound.firstSource).getFileName();
        default:
            return {};
    }
}

void ArchiveResultTable::paintRowBackground (juce::Graphics& g, int, int, int, bool selected)
{
    paintSoundRowBackground (g, selected);
}

void ArchiveResultTable::paintSoundRowBackground (juce::Graphics& g, bool selected)
{
    g.fillAll (selected ? selectedRow : background);
}

void ArchiveResultTable::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    // Painting never waits for the archive: a row not read yet is read after this frame.
    const auto* sound = pages.getLoadedRow (row);
    if (sound == nullptr)
    {
        missedRows = missedRows.isEmpty() ? juce::Range<int> (row, row + 1)
                                          : missedRows.getUnionWith (juce::Range<int> (row, row + 1));
        triggerAsyncUpdate();
        return;
    }
    paintSoundCell (g, *sound, column, width, height, selected);
}

void ArchiveResultTable::paintSoundCell (juce::Graphics& g, const v58314_archive::SoundArchive::Sound& sound,
                                         int column, int width, int height, bool selected)
{
    auto font = ui::FontLibrary::getInstance()->getFont ("ProgramListName").withHeight (14.0f);
    g.setFont (font);
    g.setColour (sound.hidden ? dim : (selected ? juce::Colours::white : text));
    if (column == ratingColumn)
        g.setColour (sound.rating > 0 ? juce::Colour (DefaultLookAndFeel::focusRingColour) : dim);
    auto s = cellText (sound, column);
    if (column == nameColumn && sound.favourite)
        s = juce::String::charToString ((juce::juce_wchar) 0x2665) + " " + s;
    g.drawText (s, 6, 0, width - 10, height,
                column == occurrencesColumn ? juce::Justification::centredRight : juce::Justification::centredLeft,
                true);
}

void ArchiveResultTable::selectedRowsChanged (int)
{
    if (onSelectionChanged)
        onSelectionChanged (getSelectedId());
}

juce::var ArchiveResultTable::getDragSourceDescription (const juce::SparseSet<int>& rows)
{
    std::vector<juce::int64> ids;
    for (int i = 0; i < rows.size() && (int) ids.size() < maximumDragRows; ++i)
        if (const auto* sound = pages.getRow (rows[i]))
            ids.push_back (sound->id);
    if (ids.empty())
        return {};
    return ArchiveDragDescription::make (ids, archive.getPrograms (ids));
}

juce::String ArchiveResultTable::getCellTooltip (int row, int column)
{
    const auto* sound = pages.getLoadedRow (row);
    if (sound == nullptr)
        return {};
    if (column == sourceColumn)
        return sound->firstSource == "synthesizer" ? translate ("ArchiveSourceSynthesizer") : sound->firstSource;
    return cellText (*sound, column);
}
} // namespace v58314_ui
