#include "data/SerializedDataHeader.h"

namespace data
{
void SerializedDataHeaderWriter::write (juce::OutputStream& out, const juce::String& tag, juce::uint32 dataSize,
                                        juce::uint32 itemCount)
{
    const auto start = out.getPosition();
    char tagField[SerializedDataHeader::tagBytes]{};
    const auto ascii = tag.toStdString();
    for (size_t i = 0; i < ascii.size() && i < (size_t) SerializedDataHeader::tagBytes; ++i)
        tagField[i] = ascii[i];
    const juce::uint32 reservedD = ascii.size() > 8 ? (juce::uint8) ascii[8] : 0;

    out.write (tagField, sizeof (tagField));
    out.writeShort ((short) SerializedDataHeader::size);
    out.writeInt ((int) dataSize);
    out.writeShort (0);
    out.writeShort (0);
    out.writeShort (0);
    out.writeInt ((int) itemCount);
    out.writeInt ((int) reservedD);
    while (out.getPosition() - start < SerializedDataHeader::size)
        out.writeByte ((char) 0xFF);
}

bool SerializedDataHeaderReader::read (juce::InputStream& in, SerializedDataHeader& header)
{
    const auto start = in.getPosition();
    char tagField[SerializedDataHeader::tagBytes + 1]{};
    if (in.read (tagField, SerializedDataHeader::tagBytes) <= 0)
        return false;

    header.headerSize = (juce::uint16) in.readShort();
    header.dataSize = (juce::uint32) in.readInt();
    header.reservedA = (juce::uint16) in.readShort();
    header.reservedB = (juce::uint16) in.readShort();
    header.reservedC = (juce::uint16) in.readShort();
    header.itemCount = (juce::uint32) in.readInt();
    header.reservedD = (juce::uint32) in.readInt();

    // Byte by byte: a tag field from a file may hold anything.
    header.tag.clear();
    for (int i = 0; i < SerializedDataHeader::tagBytes && tagField[i] != 0; ++i)
        header.tag += juce::String::charToString ((juce::juce_wchar) (juce::uint8) tagField[i]);
    const auto ninth = header.reservedD & 0xFF;
    if (header.tag.length() == SerializedDataHeader::tagBytes && (header.reservedD & ~0xFFu) == 0 && ninth > 0x20 &&
        ninth < 0x7F)
        header.tag += juce::String::charToString ((juce::juce_wchar) ninth);

    in.setPosition (start + header.headerSize);
    return true;
}
} // namespace data
