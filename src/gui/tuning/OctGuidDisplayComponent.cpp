#include "gui/tuning/OctGuidDisplayComponent.h"

#include "data/TuningPanePageModel.h"

OctGuidDisplayComponent::OctGuidDisplayComponent()
    : KeyGuideDisplayComponent (12, width, height,
                                [] (int pitchClass) { return TuningPanePageModel::isPitchClassHeld (pitchClass); })
{
}
