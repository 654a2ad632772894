#pragma once

#include "data/SerializedSection.h"

#include <functional>

namespace brsn_test
{
// A container with the given tag and whatever sections the callback adds.
inline data::SerializedData makeContainer (const char* tag,
                                           const std::function<void (data::SerializedSectionDataWriter&)>& sections)
{
    data::SerializedData d;
    data::SerializedSectionDataWriter writer (d);
    sections (writer);
    writer.finish (tag);
    return d;
}
} // namespace brsn_test
