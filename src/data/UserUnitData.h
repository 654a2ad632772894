#pragma once

#include "data/Data.h"

#include <array>
#include <vector>

namespace v58314_data
{
// Reading the fields of a unit header (1024 bytes, little-endian). Module and
// platform live in the target: bits 0..6 and 8..14.
struct UserUnitHeader
{
    static constexpr int size = 1024;
    static constexpr int summarySize = 32;
    static constexpr int nameOffset = 18;
    static constexpr int nameField = 14;

    enum Module
    {
        moduleGlobal = 0,
        moduleModFX = 1,
        moduleDelFX = 2,
        moduleRevFX = 3,
        moduleOsc = 4
    };

    static juce::uint16 getTarget (const juce::uint8* header);
    static int getModule (const juce::uint8* header) { return getTarget (header) & 0x7F; }
    static int getPlatform (const juce::uint8* header) { return (getTarget (header) >> 8) & 0x7F; }
    static juce::uint32 getApiVersion (const juce::uint8* header);
    static juce::uint32 getDeveloperId (const juce::uint8* header);
    static juce::uint32 getProgramId (const juce::uint8* header);
    static juce::uint32 getUnitVersion (const juce::uint8* header);
    // The name up to its zero byte (at most 14 bytes read).
    static juce::String getName (const juce::uint8* header);

    // Target below 768, module at most 4, and a zero byte in the name field.
    static bool isValid (const juce::uint8* header);

    // "%u.%02u-%u" of a coded (major × 65536 + minor × 256 + patch) version; parts of
    // 100 or more show as 99.
    static juce::String formatVersion (juce::uint32 coded);
    static juce::uint32 codeVersion (int major, int minor, int patch)
    {
        return (juce::uint32) (major * 65536 + minor * 256 + patch);
    }

    // The four bytes a valid payload of the module starts with ("UOSC" ...).
    static const char* getModuleMagic (int module);
    static const char* getModuleName (int module);
    static const char* getPlatformName (int platform);
};

// A unit block being loaded: header, payload and 132 zero bytes, or a status text
// saying why it could not be built.
class UserUnitData : public data::Data
{
public:
    static constexpr int trailerSize = 132;

    UserUnitData()
        : status ("Uninitialized data.")
    {
    }
    UserUnitData (const juce::MemoryBlock& header, const juce::MemoryBlock& payload);

    const juce::MemoryBlock& getBlock() const { return block; }
    const juce::String& getStatus() const { return status; }
    bool isValid() const { return !block.isEmpty(); }

private:
    juce::MemoryBlock block;
    juce::String status;
};

// One user slot of the synthesizer: the block (if loaded), the header summary, the
// slot it describes and how much of it is known.
class UserSlotData : public data::Data
{
public:
    enum State
    {
        stateEmpty = 0,
        stateSummaryOnly = 1,
        stateBlockPresent = 2
    };

    UserSlotData() = default;
    UserSlotData (int slotIndex, const juce::uint8* summary32);
    explicit UserSlotData (const juce::MemoryBlock& unitBlock);
    UserSlotData (const UserSlotData&) = default;
    UserSlotData (UserSlotData&&) = default;
    UserSlotData& operator= (UserSlotData&&) = default;
    // Most slots hold no block: the framework's block assignment would copy an empty
    // block with memcpy from a null pointer, so an empty one is cleared instead.
    UserSlotData& operator= (const UserSlotData& other)
    {
        if (this != &other)
        {
            if (other.block.isEmpty())
                block.reset();
            else
                block = other.block;
            summary = other.summary;
            slotIndex = other.slotIndex;
            state = other.state;
        }
        return *this;
    }

    const juce::MemoryBlock& getBlock() const { return block; }
    const std::array<juce::uint8, UserUnitHeader::summarySize>& getSummary() const { return summary; }
    int getSlotIndex() const { return slotIndex; }
    int getState() const { return state; }

    // A record whose block was present becomes known by its summary only.
    void setSlotIndex (int index);
    void setState (int newState) { state = newState; }

    juce::uint16 getTarget() const { return UserUnitHeader::getTarget (summary.data()); }
    juce::String getNameText() const;
    juce::String getApiText() const;
    juce::String getVersionText() const;

private:
    bool showsTexts() const { return (state == stateSummaryOnly || state == stateBlockPresent) && getTarget() != 0; }

    juce::MemoryBlock block;
    std::array<juce::uint8, UserUnitHeader::summarySize> summary{};
    int slotIndex = -1;
    int state = stateEmpty;
};

class UserOscData : public UserSlotData
{
public:
    using UserSlotData::UserSlotData;
};
class UserModFXData : public UserSlotData
{
public:
    using UserSlotData::UserSlotData;
};
class UserDelFXData : public UserSlotData
{
public:
    using UserSlotData::UserSlotData;
};
class UserRevFXData : public UserSlotData
{
public:
    using UserSlotData::UserSlotData;
};

// Every user slot of the synthesizer.
class UserData : public data::Data
{
public:
    static constexpr int oscCount = 16;
    static constexpr int modFXCount = 16;
    static constexpr int delFXCount = 8;
    static constexpr int revFXCount = 8;

    UserOscData& getOsc (int slot);
    UserModFXData& getModFX (int slot);
    UserDelFXData& getDelFX (int slot);
    UserRevFXData& getRevFX (int slot);

private:
    std::array<UserOscData, oscCount> osc;
    UserOscData oscFallback;
    std::array<UserModFXData, modFXCount> modFX;
    UserModFXData modFXFallback;
    std::array<UserDelFXData, delFXCount> delFX;
    UserDelFXData delFXFallback;
    std::array<UserRevFXData, revFXCount> revFX;
    UserRevFXData revFXFallback;
};
} // namespace v58314_data
