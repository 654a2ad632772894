#pragma once

#include "base/StatusObservers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One favorite tile: shows the number and name of the program its slot points at;
// takes programs dragged from the program list and other tiles.
class FavoriteDisplayComponent : public juce::Component, public juce::DragAndDropTarget, public data::DataChangeObserver
{
public:
    FavoriteDisplayComponent (int bank, int slot);
    ~FavoriteDisplayComponent() override;

    static constexpr const char* dragTypeName = "FavoriteDataDragItem";
    // The description of a drag that starts on the tile of (bank, slot).
    static juce::var makeDragDescription (int bank, int slot);
    // True for exactly [name, bank, slot]; bank and slot are filled in.
    static bool readDragDescription (const juce::var& description, int& bank, int& slot);

    int getBank() const { return bank; }
    int getSlot() const { return slot; }
    const juce::String& getNumberText() const { return numberText; }
    const juce::String& getNameText() const { return nameText; }
    bool isHighlighted() const { return dragHover || mouseIsDown; }

    void refresh();
    void dataChanged() override { refresh(); }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    int bank, slot;
    bool dragHover = false;
    bool mouseIsDown = false;
    bool dragStarted = false;
    juce::Point<int> mouseDownPosition;
    int shownProgram = -1;
    juce::String numberText, nameText;
    std::unique_ptr<juce::Drawable> normalImage, highlightedImage;
};
