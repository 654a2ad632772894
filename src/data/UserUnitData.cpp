/*
 * Decodes user unit headers, joins a header and a payload into one checked block, and gives access
 * to the slots of each kind. The joining constructor reports failure through status and fills
 * block only after its checks have passed. A slot object keeps a summary, given directly or copied
 * from the start of a full block, and reads its texts from there with the same header accessors.
 */
#include "data/UserUnitData.h"

#include "base/DiagnosticOutput.h"
#include "base/Utf8Text.h"

namespace v58314_data
{
namespace
{
juce::uint32 u32 (const juce::uint8* p) { return juce::ByteOrder::littleEndianInt (p); }
} // namespace

// The fields are packed without padding: the target at 0, then 32-bit values at 2, 6, 10 and 14,
// all little-endian. No length is checked, so h must point to a whole header.
juce::uint16 UserUnitHeader::getTarget (const juce::uint8* h) { return juce::ByteOrder::littleEndianShort (h); }
juce::uint32 UserUnitHeader::getApiVersion (const juce::uint8* h) { return u32 (h + 2); }
juce::uint32 UserUnitHeader::getDeveloperId (const juce::uint8* h) { return u32 (h + 6); }
juce::uint32 UserUnitHeader::getProgramId (const juce::uint8* h) { return u32 (h + 10); }
juce::uint32 UserUnitHeader::getUnitVersion (const juce::uint8* h) { return u32 (h + 14); }

juce::String UserUnitHeader::getName (const juce::uint8* h)
{
    return application::Utf8Text::decode (h + nameOffset, nameField);
}

bool UserUnitHeader::isValid (const juce::uint8* h)
{
    // 768 is 3 × 256, so a valid target has a high byte of 0, 1 or 2.
    if (getTarget (h) >= 768 || getModule (h) > moduleOsc)
        return false;
    // A name that fills its field without a zero byte makes the header invalid.
    for (int i = 0; i < nameField; ++i)
        if (h[nameOffset + i] == 0)
            return true;
    return false;
}

juce::String UserUnitHeader::formatVersion (juce::uint32 coded)
{
    // The cap keeps each part to two digits: 0x00010203 gives 1.02-3, while a low byte of 0xFF
    // shows as 99.
    const auto part = [] (juce::uint32 value) { return std::min (value, (juce::uint32) 99); };
    char text[32];
    std::snprintf (text, sizeof (text), "%u.%02u-%u", part (coded >> 16), part ((coded >> 8) & 0xFF),
                   part (coded & 0xFF));
    return text;
}

const char* UserUnitHeader::getModuleMagic (int module)
{
    // Indexed by module number in the same order as the names in getModuleName; a new module needs
    // an entry in both tables and a higher bound in both checks.
    static const char* const magic[] = { "UGLB", "UMOD", "UDEL", "UREV", "UOSC" };
    return juce::isPositiveAndBelow (module, 5) ? magic[module] : "";
}

const char* UserUnitHeader::getModuleName (int module)
{
    static const char* const names[] = { "Global", "Modulation FX", "Delay FX", "Reverb FX", "Oscillator" };
    return juce::isPositiveAndBelow (module, 5) ? names[module] : "";
}

const char* UserUnitHeader::getPlatformName (int platform)
{
    static const char* const names[] = { "Undefined", "selvane", "brisane" };
    return juce::isPositiveAndBelow (platform, 3) ? names[platform] : "";
}

UserUnitData::UserUnitData (const juce::MemoryBlock& header, const juce::MemoryBlock& payload)
{
    if (header.getSize() < (size_t) UserUnitHeader::size)
    {
        status = "Unit binary header is invalid.";
        return;
    }
    const auto* h = static_cast<const juce::uint8*> (header.getData());

    const size_t total = UserUnitHeader::size + payload.getSize() + trailerSize;
    juce::MemoryBlock assembled;
    try
    {
        // Zero-filled, so the trailer behind the payload is zero without a write of its own.
        assembled.setSize (total, true);
    }
    catch (const std::bad_alloc&)
    {
        status = "Could not allocate temporary payload buffer.";
        return;
    }

    // The size check above makes the fields readable, so even a rejected header can be quoted in
    // the message.
    if (!UserUnitHeader::isValid (h))
    {
        char ids[64];
        std::snprintf (ids, sizeof (ids), "did:%08X uid:%08X", (unsigned) UserUnitHeader::getDeveloperId (h),
                       (unsigned) UserUnitHeader::getProgramId (h));
        status = "Unit binary header is invalid.\"" + UserUnitHeader::getName (h) + "\" v" +
                 UserUnitHeader::formatVersion (UserUnitHeader::getUnitVersion (h)) +
                 " api:" + UserUnitHeader::formatVersion (UserUnitHeader::getApiVersion (h)) + " " + juce::String (ids);
        return;
    }

    const char* magic = UserUnitHeader::getModuleMagic (UserUnitHeader::getModule (h));
    // The size is tested first, so memcmp does not read past a payload shorter than four bytes.
    if (payload.getSize() < 4 || std::memcmp (payload.getData(), magic, 4) != 0)
    {
        status = "Binary magic bytes do not match the manifest's declared target module.";
        return;
    }

    std::memcpy (assembled.getData(), h, UserUnitHeader::size);
    assembled.copyFrom (payload.getData(), UserUnitHeader::size, payload.getSize());
    block = std::move (assembled);
    status.clear();
}

UserSlotData::UserSlotData (int index, const juce::uint8* summary32)
    : slotIndex (index)
{
    // summary32 must supply summary.size() bytes. A target of zero in them marks the slot as
    // empty.
    std::memcpy (summary.data(), summary32, summary.size());
    state = getTarget() != 0 ? stateSummaryOnly : stateEmpty;
}

UserSlotData::UserSlotData (const juce::MemoryBlock& unitBlock)
    : block (unitBlock)
{
    // An empty block leaves the state and the summary at their initial values.
    if (block.isEmpty())
        return;
    // The block starts with its header, so its first bytes serve as the summary; a shorter block
    // fills only part of it.
    std::memcpy (summary.data(), block.getData(), std::min (block.getSize(), summary.size()));
    state = stateBlockPresent;
}

void UserSlotData::setSlotIndex (int index)
{
    slotIndex = index;
    // Setting an index lowers a present block to summary only; the bytes themselves stay in block.
    if (state == stateBlockPresent)
        state = stateSummaryOnly;
}

juce::String UserSlotData::getNameText() const
{
    return showsTexts() ? UserUnitHeader::getName (summary.data()) : juce::String();
}

juce::String UserSlotData::getApiText() const
{
    return showsTexts() ? UserUnitHeader::formatVersion (UserUnitHeader::getApiVersion (summary.data()))
                        : juce::String();
}

juce::String UserSlotData::getVersionText() const
{
    return showsTexts() ? UserUnitHeader::formatVersion (UserUnitHeader::getUnitVersion (summary.data()))
                        : juce::String();
}

namespace
{
// Both returns must deduce the same type, so the fallback has the type of the slots' elements. A
// bad index still yields a usable reference, but whatever is written through it lands in that one
// shared object. The diagnostic text needs exactly one %d, for the slot.
template <class Slots, class Fallback>
auto& slotOrFallback (Slots& slots, Fallback& fallback, int slot, const char* diagnostic)
{
    if (juce::isPositiveAndBelow (slot, (int) slots.size()))
        return slots[(size_t) slot];
    application::printDiagnostic (diagnostic, slot);
    return fallback;
}
} // namespace

UserOscData& UserData::getOsc (int slot)
{
    return slotOrFallback (osc, oscFallback, slot, "User oscillator slot index error: %d\n");
}

UserModFXData& UserData::getModFX (int slot)
{
    return slotOrFallback (modFX, modFXFallback, slot, "User modulation fx slot index error: %d\n");
}

UserDelFXData& UserData::getDelFX (int slot)
{
    return slotOrFallback (delFX, delFXFallback, slot, "User delay fx slot index error: %d\n");
}

UserRevFXData& UserData::getRevFX (int slot)
{
    return slotOrFallback (revFX, revFXFallback, slot, "User reverb fx slot index error: %d\n");
}
} // namespace v58314_data
