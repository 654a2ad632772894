#include "data/ProgramComparison.h"

#include "data/ProgramData.h"
#include "data/ProgramFinder.h"

namespace v58314_data
{
juce::Range<int> ProgramComparison::rangeOf (Part part)
{
    switch (part)
    {
        case Part::header:
            return { 0, ProgramData::nameOffset };
        case Part::name:
            return { ProgramData::nameOffset, ProgramData::nameOffset + ProgramData::nameLength };
        case Part::soundParameters:
            return { 16, 156 };
        case Part::footer:
            return { 156, 160 };
        case Part::sequence:
            return { 160, ProgramData::size };
    }
    return {};
}

const char* ProgramComparison::nameOf (Part part)
{
    switch (part)
    {
        case Part::header:
            return "Header";
        case Part::name:
            return "Name";
        case Part::soundParameters:
            return "Sound parameters";
        case Part::footer:
            return "Footer";
        case Part::sequence:
            return "Sequence";
    }
    return "";
}

ProgramComparison::ProgramComparison (const ProgramData& a, const ProgramData& b)
{
    for (int p = 0; p < partCount; ++p)
    {
        PartResult result{ (Part) p, {} };
        const auto range = rangeOf ((Part) p);
        for (int offset = range.getStart(); offset < range.getEnd(); ++offset)
            if (a.getBytes()[offset] != b.getBytes()[offset])
                result.differences.push_back ({ offset, a.getBytes()[offset], b.getBytes()[offset] });
        parts.push_back (std::move (result));
    }
    const char* labels[] = { "Name", "Voice mode", "VCO1 wave", "VCO2 wave", "Multi type", "Microtuning" };
    const auto textsA = ProgramFinder::listTexts (a), textsB = ProgramFinder::listTexts (b);
    for (int i = 0; i < textsA.size(); ++i)
        parameters.push_back ({ labels[i], textsA[i], textsB[i] });
}

bool ProgramComparison::isSame() const
{
    for (const auto& part : parts)
        if (!part.differences.empty())
            return false;
    return true;
}

bool ProgramComparison::isSameSound() const
{
    for (const auto& part : parts)
        if (part.part != Part::name && !part.differences.empty())
            return false;
    return true;
}
} // namespace v58314_data
