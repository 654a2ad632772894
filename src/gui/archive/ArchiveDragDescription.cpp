#include "gui/archive/ArchiveDragDescription.h"

#include "base/DragItem.h"

namespace v58314_ui
{
juce::var ArchiveDragDescription::make (const std::vector<juce::int64>& ids,
                                        const std::vector<v58314_data::ProgramData>& programs)
{
    juce::Array<juce::var> numbers, records;
    for (auto id : ids)
        numbers.add (id);
    for (const auto& program : programs)
        records.add (juce::var (juce::MemoryBlock (program.getBytes(), (size_t) v58314_data::ProgramData::size)));
    return juce::var (
        juce::Array<juce::var>{ juce::var (ui::ArchiveSoundDragItem::name), juce::var (numbers), juce::var (records) });
}

std::vector<v58314_data::ProgramData> ArchiveDragDescription::programsOf (const juce::var& description)
{
    std::vector<v58314_data::ProgramData> programs;
    auto* items = description.getArray();
    if (items == nullptr || items->size() < 3)
        return programs;
    if (auto* records = (*items)[2].getArray())
        for (const auto& record : *records)
            if (auto* bytes = record.getBinaryData();
                bytes != nullptr && bytes->getSize() == v58314_data::ProgramData::size)
            {
                programs.emplace_back();
                programs.back().setBytes (*bytes);
            }
    return programs;
}

std::vector<juce::int64> ArchiveDragDescription::idsOf (const juce::var& description)
{
    std::vector<juce::int64> ids;
    if (auto* items = description.getArray(); items != nullptr && items->size() > 1)
        if (auto* numbers = (*items)[1].getArray())
            for (const auto& n : *numbers)
                if (n.isInt() || n.isInt64())
                    ids.push_back ((juce::int64) n);
    return ids;
}
} // namespace v58314_ui
