#include "gui/programs/LeftPaneComponent.h"

#include "base/Broadcasters.h"
#include "base/DragItem.h"
#include "base/PreferencesData.h"
#include "data/DataCenter.h"

LeftPaneComponent::LeftPaneComponent()
    : view (v58314_data::DataCenter::getInstance()->getLibraryData())
    , controller (v58314_data::DataCenter::getInstance()->getLibraryData())
    , programList ("Program List", view, controller, rowMap)
{
    programList.setIndicatorColours (juce::Colour (0xFF333333), juce::Colour (0xDD333333));
    programList.setDragNames (ui::ProgramListDragItem::name, ui::PresetDataDragItem::name);
    auto& table = programList.getTable();
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xFF000000));
    table.setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (programList);

    applyRowHeight();
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener (this);
    setSize (1110, 450);
}

LeftPaneComponent::~LeftPaneComponent()
{
    if (auto* b = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        b->removeListener (this);
    programList.getTable().setLookAndFeel (nullptr);
}

void LeftPaneComponent::applyRowHeight()
{
    const int height = v58314_preferences::PreferencesData::getInstance()->getInt ("ProgramListHeight", 0);
    view.setRowHeight (height);
    programList.setRowHeight (height);
}

void LeftPaneComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF111111)); }

void LeftPaneComponent::resized() { programList.setBounds (getLocalBounds()); }
