#include "gui/tuning/KbdGuidDisplayComponent.h"

#include "data/TuningPanePageModel.h"

KbdGuidDisplayComponent::KbdGuidDisplayComponent()
    : KeyGuideDisplayComponent (128, width, height, [] (int note) { return TuningPanePageModel::isNoteHeld (note); })
{
}
