/*
 * Shows one favorite slot as a tile and lets the user rearrange favorites by dragging. The texts
 * are cached by refresh, which runs at construction and on each data change, and paint draws these
 * copies. A drag begins in mouseDrag with a small array that carries the tile's bank and slot; the
 * receiving tile decodes it and passes the edit to FavoriteEdits. Pressing the mouse and hovering
 * with a drag share one highlighted look.
 */
#include "gui/favorites/FavoriteDisplayComponent.h"

#include "action/FavoriteEdits.h"
#include "base/Broadcasters.h"
#include "base/DragItem.h"
#include "data/DataCenter.h"
#include "gui/look/Artwork.h"
#include "gui/look/FontLibrary.h"

#include <cstdlib>

namespace
{
int favoriteProgram (int bank, int slot)
{
    return v58314_data::DataCenter::getInstance()->getLibraryData().getFavorites().get (bank, slot);
}
} // namespace

FavoriteDisplayComponent::FavoriteDisplayComponent (int b, int s)
    : bank (b)
    , slot (s)
    , normalImage (v58314_ui::Artwork::createDrawable (v58314_ui::Artwork::favoriteTile))
    , highlightedImage (v58314_ui::Artwork::createDrawable (v58314_ui::Artwork::favoriteTileHighlighted))
{
    setSize (84, 40);
    data::DataChangeBroadcaster::getInstance()->addListener (this);
    refresh();
}

FavoriteDisplayComponent::~FavoriteDisplayComponent()
{
    // During shutdown the broadcaster may already be gone, and asking for it the normal way would
    // create it again.
    if (auto* b = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        b->removeListener (this);
}

juce::var FavoriteDisplayComponent::makeDragDescription (int bank, int slot)
{
    return juce::var (juce::Array<juce::var>{ juce::var (dragTypeName), juce::var (bank), juce::var (slot) });
}

// The outputs are written after all checks pass, so a refused description leaves them as they
// were.
bool FavoriteDisplayComponent::readDragDescription (const juce::var& description, int& bank, int& slot)
{
    auto* items = description.getArray();
    if (items == nullptr || items->size() != 3 || !(*items)[0].isString() || (*items)[0].toString() != dragTypeName ||
        !(*items)[1].isInt() || !(*items)[2].isInt())
        return false;
    bank = (int) (*items)[1];
    slot = (int) (*items)[2];
    return true;
}

void FavoriteDisplayComponent::refresh()
{
    // The texts are rebuilt on every change, not only when the slot points elsewhere:
    // a renamed program must show its new name.
    const int program = favoriteProgram (bank, slot);
    shownProgram = program;
    // Programs count from 0 but are shown from 1, so program 0 reads 001. A value outside the
    // library gives dashes and never reaches getProgram.
    const bool valid = juce::isPositiveAndBelow (program, v58314_data::LibraryData::programCount);
    const auto number = valid ? juce::String::formatted ("%03d", program + 1) : juce::String ("---");
    const auto name =
        valid ? v58314_data::DataCenter::getInstance()->getProgram (program).getName() : juce::String ("------");
    // Data changes that leave both texts alike cost no repaint.
    if (number != numberText || name != nameText)
    {
        numberText = number;
        nameText = name;
        repaint();
    }
}

void FavoriteDisplayComponent::paint (juce::Graphics& g)
{
    auto& image = isHighlighted() ? highlightedImage : normalImage;
    if (image != nullptr)
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);

    auto* fonts = ui::FontLibrary::getInstance();
    // At the width of 84 this gives 6, so the 70-pixel text boxes run from 6 to 76.
    const int x = getWidth() / 2 - 36;
    g.setColour (juce::Colours::white);
    g.setFont (fonts->getFont ("FavoriteDisplayNumber"));
    g.drawText (numberText, x, 3, 70, 20, juce::Justification::centred, false);
    g.setFont (fonts->getFont ("FavoriteDisplayName"));
    g.drawFittedText (nameText, x, 18, 70, 20, juce::Justification::centred, 1);
}

void FavoriteDisplayComponent::mouseDown (const juce::MouseEvent& e)
{
    mouseIsDown = true;
    dragStarted = false;
    mouseDownPosition = e.getPosition();
    repaint();
}

void FavoriteDisplayComponent::mouseUp (const juce::MouseEvent&)
{
    mouseIsDown = false;
    repaint();
}

void FavoriteDisplayComponent::mouseDrag (const juce::MouseEvent& e)
{
    const auto offset = e.getPosition() - mouseDownPosition;
    // The distance is the sum of both axes: 3 across and 1 down is still a click, 3 and 2 start
    // the drag. The flag keeps one gesture from starting a second drag.
    if (dragStarted || std::abs (offset.x) + std::abs (offset.y) <= 4)
        return;
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        dragStarted = true;
        container->startDragging (makeDragDescription (bank, slot), this);
    }
}

void FavoriteDisplayComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The position is converted to the parent's coordinates before the wheel is passed on.
    if (auto* parent = getParentComponent())
        parent->mouseWheelMove (e.getEventRelativeTo (parent), wheel);
}

bool FavoriteDisplayComponent::isInterestedInDragSource (const SourceDetails& details)
{
    if (ui::DragItem::isOfType (details.description, ui::ProgramListDragItem::name))
        return true;
    int b = 0, s = 0;
    // A tile refuses its own drag, since copying or swapping a slot with itself changes nothing.
    return readDragDescription (details.description, b, s) && (b != bank || s != slot);
}

void FavoriteDisplayComponent::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    repaint();
}

void FavoriteDisplayComponent::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    repaint();
}

void FavoriteDisplayComponent::itemDropped (const SourceDetails& details)
{
    dragHover = false;
    repaint();

    v58314_action::FavoriteEdits edits (v58314_data::DataCenter::getInstance()->getLibraryData());
    int fromBank = 0, fromSlot = 0;
    if (readDragDescription (details.description, fromBank, fromSlot))
    {
        // Ctrl is read at the moment of the drop, so it can be pressed or let go while dragging.
        if (juce::ModifierKeys::getCurrentModifiers().isCtrlDown())
            edits.copyFavorite (fromBank, fromSlot, bank, slot);
        else
            edits.swapFavorites (fromBank, fromSlot, bank, slot);
        data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
        return;
    }

    if (ui::DragItem::isOfType (details.description, ui::ProgramListDragItem::name))
    {
        // Of several dragged programs the first one is taken; an empty list changes nothing.
        const auto programs = ui::DragItem::getValues (details.description);
        if (!programs.empty())
            edits.assignProgram (bank, slot, programs.front());
    }
}
