// Clipboard text offered to Paste: checked as UTF-8, decoded from its marker and
// base64, and read as a program exactly as Paste reads it.
#include "FuzzSupport.h"
#include "base/ClipboardText.h"
#include "base/Utf8Text.h"
#include "data/ProgramData.h"
#include "gui/menu/ProgramClipboard.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brsn_fuzz::beginInput();
    const auto text = application::Utf8Text::decode (data, size);
    juce::MemoryBlock bytes;
    if (!application::ClipboardText::decode (v58314_menu::programDataFormat, text, bytes))
        return 0;

    const data::SerializedData serialized (bytes);
    v58314_data::ProgramData program;
    v58314_data::ProgramDataDeserializer::deserialize (serialized, program);
    const juce::MemoryBlock record (program.getBytes(), v58314_data::ProgramData::size);
    program.setBytes (record);
    program.getName();
    return 0;
}
