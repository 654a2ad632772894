#include "data/ProgramSorter.h"

#include "data/LibraryData.h"
#include "data/ParameterDescriptor.h"

#include <algorithm>
#include <numeric>

namespace v58314_data
{
namespace
{
int parameterValue (const ProgramData& program, int index)
{
    const auto& group = ProgramParameters::getGroup (ProgramParameters::soundGroup);
    const auto* descriptor = index < group.descriptorCount ? group.descriptors[index] : nullptr;
    return descriptor != nullptr ? ProgramParameters::getValue (program.getBytes(), group, *descriptor) : 0;
}

// The key of one program as a number (all but the name).
int numericKey (const ProgramData& program, ProgramSorter::Key key)
{
    switch (key)
    {
        case ProgramSorter::Key::voiceMode:
            return parameterValue (program, ProgramParameters::voiceMode);
        case ProgramSorter::Key::wave:
            return parameterValue (program, ProgramParameters::vco1Wave) * 256 +
                   parameterValue (program, ProgramParameters::vco2Wave);
        case ProgramSorter::Key::microtuning:
            return program.getScaleSet();
        case ProgramSorter::Key::name:
            break;
    }
    return 0;
}
} // namespace

std::vector<int> ProgramSorter::order (const LibraryData& library, Key key, bool descending,
                                       const std::vector<int>& slots)
{
    std::vector<int> order ((size_t) LibraryData::programCount);
    std::iota (order.begin(), order.end(), 0);

    std::vector<int> positions;
    for (auto slot : slots)
        if (juce::isPositiveAndBelow (slot, LibraryData::programCount))
            positions.push_back (slot);
    if (slots.empty())
        positions = order;
    std::sort (positions.begin(), positions.end());
    positions.erase (std::unique (positions.begin(), positions.end()), positions.end());

    // The keys once per program, then a stable sort of the slots by them.
    std::vector<juce::String> names;
    std::vector<int> numbers;
    for (auto slot : positions)
    {
        const auto& program = library.getProgram (slot);
        if (key == Key::name)
            names.push_back (program.getName().trimEnd());
        else
            numbers.push_back (numericKey (program, key));
    }
    std::vector<size_t> index (positions.size());
    std::iota (index.begin(), index.end(), size_t (0));
    const auto compare = [&] (size_t a, size_t b)
    {
        const int c = key == Key::name ? names[a].compareIgnoreCase (names[b]) : numbers[a] - numbers[b];
        return descending ? c > 0 : c < 0;
    };
    std::stable_sort (index.begin(), index.end(), compare);

    for (size_t i = 0; i < positions.size(); ++i)
        order[(size_t) positions[i]] = positions[index[i]];
    return order;
}
} // namespace v58314_data
