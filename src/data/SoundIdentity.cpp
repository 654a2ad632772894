/*
 * Decides which programs sound alike by comparing their record bytes with the name cut out. The
 * stripped bytes themselves are the map key when slots are grouped, so a match is exact; the MD5
 * digest is made from the same bytes but plays no part in grouping. The list of later duplicates
 * is derived from the groups.
 */
#include "data/SoundIdentity.h"

#include "data/LibraryData.h"

#include <juce_cryptography/juce_cryptography.h>
#include <unordered_map>

namespace v58314_data
{
std::string SoundIdentity::soundBytes (const ProgramData& program)
{
    const auto* bytes = reinterpret_cast<const char*> (program.getBytes());
    std::string sound;
    sound.reserve ((size_t) (ProgramData::size - ProgramData::nameLength));
    sound.append (bytes, (size_t) ProgramData::nameOffset);
    sound.append (bytes + ProgramData::nameOffset + ProgramData::nameLength,
                  (size_t) (ProgramData::size - ProgramData::nameOffset - ProgramData::nameLength));
    return sound;
}

juce::String SoundIdentity::digest (const ProgramData& program)
{
    const auto sound = soundBytes (program);
    return juce::MD5 (sound.data(), sound.size()).toHexString();
}

std::vector<std::vector<int>> SoundIdentity::duplicateGroups (const LibraryData& library)
{
    std::unordered_map<std::string, size_t> groupOf;
    std::vector<std::vector<int>> groups;
    for (int slot = 0; slot < LibraryData::programCount; ++slot)
    {
        // For a new key, groups.size() is the index the group gets from the push_back just below;
        // for a known key emplace keeps the stored index.
        auto [it, added] = groupOf.emplace (soundBytes (library.getProgram (slot)), groups.size());
        if (added)
            groups.push_back ({ slot });
        else
            groups[it->second].push_back (slot);
    }
    std::vector<std::vector<int>> result;
    for (auto& group : groups)
        if (group.size() > 1)
            result.push_back (std::move (group));
    return result;
}

std::vector<int> SoundIdentity::laterDuplicates (const LibraryData& library)
{
    std::vector<int> slots;
    for (const auto& group : duplicateGroups (library))
        slots.insert (slots.end(), group.begin() + 1, group.end());
    // Groups are ordered by their first slot, so {0, 5} and {1, 3} yield 5, 3 before sorting.
    std::sort (slots.begin(), slots.end());
    return slots;
}
} // namespace v58314_data
