#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace ui
{
// What a drag inside our windows carries: an array whose first element names the
// kind of item and whose second element is an array of integers (rows, slots or
// packed preset programs).
struct DragItem
{
    static juce::var make (const juce::String& typeName, const std::vector<int>& values)
    {
        juce::Array<juce::var> numbers;
        for (auto v : values)
            numbers.add (v);
        return juce::var (juce::Array<juce::var>{ juce::var (typeName), juce::var (numbers) });
    }

    // True when the description is such an array naming typeName.
    static bool isOfType (const juce::var& description, const juce::String& typeName)
    {
        auto* items = description.getArray();
        return items != nullptr && items->size() > 1 && (*items)[0].isString() && (*items)[0].toString() == typeName &&
               (*items)[1].isArray();
    }

    // The integers of a description accepted by isOfType; non-numbers are skipped.
    static std::vector<int> getValues (const juce::var& description)
    {
        std::vector<int> values;
        if (auto* items = description.getArray(); items != nullptr && items->size() > 1)
            if (auto* numbers = (*items)[1].getArray())
                for (auto& n : *numbers)
                    if (n.isInt() || n.isInt64() || n.isDouble())
                        values.push_back ((int) n);
        return values;
    }
};

// The drag type names.
struct ProgramListDragItem
{
    static constexpr const char* name = "ProgramListDragItem";
};

// A preset program packed as (preset index * 1024) + program number.
struct PresetDataDragItem
{
    static constexpr const char* name = "PresetDataDragItem";
    static int pack (int preset, int program) { return preset * 1024 + program; }
    static int presetOf (int packed) { return (packed >> 10) & 0x3F; }
    static int programOf (int packed) { return packed & 0x3FF; }
};

// Sounds of the archive, by their ids there.
struct ArchiveSoundDragItem
{
    static constexpr const char* name = "ArchiveSoundDragItem";
};

struct UserListDragItem
{
    static constexpr const char* name = "UserListDragItem";
};
} // namespace ui
