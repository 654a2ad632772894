#pragma once

#include <cstddef>

// The factory preset package carried by the program, generated at build time.
namespace FactoryPresetData
{
extern const unsigned char package[];
extern const size_t packageSize;
} // namespace FactoryPresetData
