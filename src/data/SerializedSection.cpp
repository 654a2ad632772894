#include "data/SerializedSection.h"

#include "base/OutsideXmlParser.h"
#include "base/Utf8Text.h"

namespace data
{
SerializedSectionDataWriter::SerializedSectionDataWriter (SerializedData& target)
    : out (target.getData(), true)
    , start (out.getPosition())
{
    for (int i = 0; i < SerializedDataHeader::size; ++i)
        out.writeByte ((char) 0xFF);
}

void SerializedSectionDataWriter::addSection (const juce::String& tag, const void* payload, size_t size)
{
    SerializedDataHeaderWriter::write (out, tag, (juce::uint32) size, 1);
    if (size > 0)
        out.write (payload, size);
    ++count;
    total += (juce::uint32) (SerializedDataHeader::size + size);
}

void SerializedSectionDataWriter::addTextSection (const juce::String& tag, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    addSection (tag, utf8.getAddress(), utf8.sizeInBytes()); // sizeInBytes counts the terminating zero
}

void SerializedSectionDataWriter::finish (const juce::String& tag)
{
    const auto end = out.getPosition();
    out.setPosition (start);
    SerializedDataHeaderWriter::write (out, tag, total, count);
    out.setPosition (end);
    out.flush();
}

namespace
{
size_t withoutTrailingZeros (const juce::MemoryBlock& payload)
{
    auto size = payload.getSize();
    auto* bytes = static_cast<const char*> (payload.getData());
    while (size > 0 && bytes[size - 1] == 0)
        --size;
    return size;
}
} // namespace

juce::String SerializedSection::getText() const
{
    return application::Utf8Text::decode (payload.getData(), withoutTrailingZeros (payload));
}

std::unique_ptr<juce::XmlElement> SerializedSection::parseXml() const
{
    return application::OutsideXmlParser::parse (payload.getData(), withoutTrailingZeros (payload));
}

SerializedSectionDataReader::SerializedSectionDataReader (const SerializedData& source)
    : block (source.getData())
{
}

bool SerializedSectionDataReader::read()
{
    sections.clear();
    juce::MemoryInputStream in (block, false);
    const auto containerStart = in.getPosition();

    SerializedDataHeader container;
    if (!SerializedDataHeaderReader::read (in, container))
        return false;
    tag = container.tag;
    reservedA = container.reservedA;
    reservedB = container.reservedB;
    reservedC = container.reservedC;

    for (juce::uint32 i = 0; i < container.itemCount; ++i)
    {
        const auto sectionStart = in.getPosition();
        SerializedDataHeader header;
        if (!SerializedDataHeaderReader::read (in, header))
            return false;
        if ((juce::int64) header.dataSize > in.getNumBytesRemaining())
            return false;

        SerializedSection section;
        section.tag = header.tag;
        section.reservedA = header.reservedA;
        section.reservedB = header.reservedB;
        section.reservedC = header.reservedC;
        section.payload.setSize (header.dataSize);
        if (header.dataSize > 0 && in.read (section.payload.getData(), (int) header.dataSize) != (int) header.dataSize)
            return false;
        sections.push_back (std::move (section));
        in.setPosition (sectionStart + SerializedDataHeader::size + header.dataSize);
    }
    in.setPosition (containerStart + SerializedDataHeader::size + container.dataSize);
    return true;
}
} // namespace data
