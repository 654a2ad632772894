/*
 * Builds units in memory, a 1024-byte header and a payload that starts with four magic letters,
 * and checks how the user unit classes judge and describe them. UserUnitHeader works on the raw
 * header bytes, and UserUnitData joins header and payload into one block. UserSlotData takes its
 * state and texts from such a block, or from a header and a slot index. UserData holds the slots
 * by kind and hands out a spare one for an index outside the range.
 */
#include "data/UserUnitData.h"

#include <gtest/gtest.h>

using namespace v58314_data;

namespace
{
// Fields are little-endian: module in byte 0 and platform in byte 1, so 4 and 2 make 0x0204, then
// four 32-bit values from offset 2 and a 14-byte name field at 18. The default version and api
// format as 1.02-0 and 1.00-0.
juce::MemoryBlock header (int module, int platform, const char* name, juce::uint32 version = 0x010200,
                          juce::uint32 api = 0x010000)
{
    // The block is zeroed, so a name shorter than its field ends in a zero byte.
    juce::MemoryBlock h (1024, true);
    auto* b = static_cast<juce::uint8*> (h.getData());
    const juce::uint16 target = (juce::uint16) (module | (platform << 8));
    b[0] = (juce::uint8) (target & 0xFF);
    b[1] = (juce::uint8) (target >> 8);
    auto put32 = [b] (int offset, juce::uint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b[offset + i] = (juce::uint8) (v >> (8 * i));
    };
    put32 (2, api);
    put32 (6, 0x12AB);
    put32 (10, 0xDEADBEEF);
    put32 (14, version);
    // At most 14 characters are copied and no terminator is added, so FourteenChars! fills the
    // field to its last byte.
    std::memcpy (b + 18, name, std::min<size_t> (std::strlen (name), 14));
    return h;
}

juce::MemoryBlock payload (const char* magic, size_t size = 16)
{
    juce::MemoryBlock p (size, true);
    // Copies exactly four letters, so size must be at least 4.
    std::memcpy (p.getData(), magic, 4);
    return p;
}
} // namespace

TEST (UserUnitHeader, Validity)
{
    struct Case
    {
        int module, platform;
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        { 4, 2, "Saw", true },
        { 0, 0, "g", true },
        { 3, 1, "Hall", true },
        { 4, 3, "Saw", false },            // platform 3
        { 5, 2, "Saw", false },            // module 5
        { 4, 2, "FourteenChars!", false }, // no zero byte in the name field
        { 4, 2, "ThirteenChars", true },
    };
    // Byte 32, just after the name field, is zero even with the 14-character name, so the check
    // must stop at the end of the field to refuse it.
    for (auto& c : cases)
        EXPECT_EQ (
            UserUnitHeader::isValid (static_cast<const juce::uint8*> (header (c.module, c.platform, c.name).getData())),
            c.valid)
            << c.module << "/" << c.platform << "/" << c.name;
}

TEST (UserUnitHeader, VersionTexts)
{
    EXPECT_EQ (UserUnitHeader::formatVersion (UserUnitHeader::codeVersion (1, 2, 0)), "1.02-0");
    EXPECT_EQ (UserUnitHeader::formatVersion (UserUnitHeader::codeVersion (10, 11, 12)), "10.11-12");
    // Each part is capped at two digits: 255 prints as 99.
    EXPECT_EQ (UserUnitHeader::formatVersion (0xFFFFFF), "99.99-99");
    EXPECT_STREQ (UserUnitHeader::getModuleName (4), "Oscillator");
    EXPECT_STREQ (UserUnitHeader::getPlatformName (2), "brisane");
}

TEST (UserUnitData, BlockBuildingAndStatusTexts)
{
    EXPECT_EQ (UserUnitData().getStatus(), "Uninitialized data.");

    UserUnitData ok (header (4, 2, "Saw"), payload ("UOSC", 100));
    EXPECT_TRUE (ok.isValid());
    EXPECT_EQ (ok.getStatus(), "");
    // 1156 is the 1024-byte header and 132 more bytes after the payload; offset 1024 + 100 + 131
    // is the last of them.
    EXPECT_EQ (ok.getBlock().getSize(), 100u + 1156);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (ok.getBlock().getData()) + 1024, "UOSC", 4), 0);
    EXPECT_EQ (ok.getBlock()[1024 + 100 + 131], 0);

    // The header is valid but declares module 4, whose payload has to start with UOSC.
    UserUnitData wrongMagic (header (4, 2, "Saw"), payload ("UMOD"));
    EXPECT_FALSE (wrongMagic.isValid());
    EXPECT_EQ (wrongMagic.getStatus(), "Binary magic bytes do not match the manifest's declared target module.");

    // A bad header is reported as such, with its fields spelled out; 0x12AB and 0xDEADBEEF from
    // the helper appear as did and uid.
    UserUnitData invalid (header (5, 2, "Bad"), payload ("UOSC"));
    EXPECT_FALSE (invalid.isValid());
    EXPECT_EQ (invalid.getStatus(),
               "Unit binary header is invalid.\"Bad\" v1.02-0 api:1.00-0 did:000012AB uid:DEADBEEF");
}

TEST (UserSlotData, StatesAndTexts)
{
    // State 0 is an empty slot, 2 a loaded unit without a slot index, and 1 a unit that has one.
    UserSlotData empty;
    EXPECT_EQ (empty.getState(), 0);
    EXPECT_EQ (empty.getSlotIndex(), -1);
    EXPECT_EQ (empty.getNameText(), "");

    UserUnitData unit (header (1, 2, "Chorus", UserUnitHeader::codeVersion (1, 2, 0)), payload ("UMOD"));
    UserModFXData loaded (unit.getBlock());
    EXPECT_EQ (loaded.getState(), 2);
    EXPECT_EQ (loaded.getNameText(), "Chorus");
    EXPECT_EQ (loaded.getVersionText(), "1.02-0");
    EXPECT_EQ (loaded.getApiText(), "1.00-0");
    loaded.setSlotIndex (3);
    EXPECT_EQ (loaded.getState(), 1);
    EXPECT_EQ (loaded.getSlotIndex(), 3);

    auto h = header (4, 2, "Wave");
    UserOscData known (5, static_cast<const juce::uint8*> (h.getData()));
    EXPECT_EQ (known.getState(), 1);
    EXPECT_EQ (known.getNameText(), "Wave");
    // 32 bytes reach exactly to the end of the name field, 18 + 14. A header of zeros counts as
    // empty even though slot index 5 is given.
    juce::uint8 zero[32]{};
    EXPECT_EQ (UserOscData (5, zero).getState(), 0);
    EXPECT_EQ (UserOscData (juce::MemoryBlock()).getState(), 0);
}

TEST (UserData, FallbackSlotsAndDiagnostics)
{
    struct Case
    {
        std::function<UserSlotData&(UserData&)> access;
        const char* text;
    };
    const Case cases[] = {
        { [] (UserData& u) -> UserSlotData& { return u.getOsc (16); }, "User oscillator slot index error: 16\n" },
        { [] (UserData& u) -> UserSlotData& { return u.getModFX (-1); }, "User modulation fx slot index error: -1\n" },
        { [] (UserData& u) -> UserSlotData& { return u.getDelFX (8); }, "User delay fx slot index error: 8\n" },
        { [] (UserData& u) -> UserSlotData& { return u.getRevFX (100); }, "User reverb fx slot index error: 100\n" },
    };
    UserData user;
    for (auto& c : cases)
    {
        // Asking for the slot prints the message, so the capture must start before the access. The
        // returned slot must still accept a write.
        testing::internal::CaptureStdout();
        c.access (user).setSlotIndex (7);
        EXPECT_EQ (testing::internal::GetCapturedStdout(), c.text);
    }
    // 15 and 7 are the last real indexes. A lookup that clamped 16 to 15 would have left 7 in this
    // slot.
    EXPECT_EQ (user.getOsc (15).getSlotIndex(), -1) << "real slots untouched";
    EXPECT_EQ (user.getRevFX (7).getSlotIndex(), -1);

    user.getDelFX (2).setSlotIndex (4);
    UserData copy;
    copy = user;
    EXPECT_EQ (copy.getDelFX (2).getSlotIndex(), 4);
}
