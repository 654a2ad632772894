#pragma once

#include "data/ProgramData.h"

#include <juce_core/juce_core.h>
#include <vector>

namespace v58314_ui
{
// What a drag out of the archive window carries: the sounds' ids (as every drag inside our
// windows carries numbers) and, third, their records, so that a drop needs no archive.
class ArchiveDragDescription
{
public:
    static juce::var make (const std::vector<juce::int64>& ids, const std::vector<v58314_data::ProgramData>& programs);
    // The records of a description made by make(); records of the wrong size are left out.
    static std::vector<v58314_data::ProgramData> programsOf (const juce::var& description);
    // The sounds' ids of a description made by make(), in order.
    static std::vector<juce::int64> idsOf (const juce::var& description);
};
} // namespace v58314_ui
