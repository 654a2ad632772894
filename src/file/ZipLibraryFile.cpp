/*
 * Writes and reads archives in which an XML index names the other members. On the writing side
 * each add method turns a record into one or two members held in memory and notes it in a list;
 * the index document is generated from that list and its counts when the archive is built. Reading
 * goes the other way: unpack everything, turn the index into lists of records with member names,
 * then fill each record from the members it names. The names in the index, not the numbering
 * scheme, decide what is read, and the first error code ends the read.
 */
#include "file/ZipLibraryFile.h"

#include "base/OutsideXmlParser.h"
#include "data/XmlText.h"
#include "file/MemoryBasedZipBuilder.h"

#include <cstring>
#include <string>
#include <vector>

namespace v58314_file
{
using namespace v58314_data;

namespace
{
juce::MemoryBlock textBlock (const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating zero, which must not end up in the archive member.
    return juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1);
}

// Pads to at least three digits: 7 gives "Prog_007.prog_bin", while 1000 keeps all four digits.
juce::String numbered (const char* prefix, int n, const char* extension)
{
    return prefix + juce::String (n).paddedLeft ('0', 3) + extension;
}

// Gives null for a member that does not parse; the callers turn that into their own error codes.
std::unique_ptr<juce::XmlElement> parseMember (const juce::MemoryBlock& data)
{
    return application::OutsideXmlParser::parse (data);
}
} // namespace

// Keeps the index and the counts in step. The count of a kind is also the next number for it, so
// it may rise only after the member names of the current record have been made.
void ZipLibraryFileWriter::addToIndex (const FileInformation& entry)
{
    index.push_back (entry);
    ++counts[entry.kind];
}

// The member name carries no number, so one call per archive is expected; a second would add
// another member of the same name. The same goes for preset information.
void ZipLibraryFileWriter::addFavorites (const FavoriteData& favorites)
{
    const juce::String name ("FavoriteData.fav_data");
    members.emplace_back (name, textBlock (FavoriteDataXmlReaderWriter::createDocument (favorites)));
    addToIndex ({ FileInformation::favorite, name, {} });
}

void ZipLibraryFileWriter::addPresetInformation (const PresetInformation& information)
{
    const juce::String name ("PresetInformation.xml");
    members.emplace_back (name, textBlock (PresetInformationXmlReaderWriter::createDocument (information)));
    addToIndex ({ FileInformation::presetInformation, name, {} });
}

// Taking the number once, before addToIndex raises the count, gives both members the same one; the
// first program gets 000. The index entry takes the information name first and the binary name
// second, the reverse of the order in which the members are stored.
void ZipLibraryFileWriter::addProgram (const ProgramData& program)
{
    const int n = countOf (FileInformation::program);
    const auto binary = numbered ("Prog_", n, ".prog_bin");
    const auto information = numbered ("Prog_", n, ".prog_info");
    members.emplace_back (binary, juce::MemoryBlock (program.getBytes(), ProgramData::size));
    members.emplace_back (information,
                          textBlock (ProgramInformationXmlReaderWriter::createDocument (program.getInformation())));
    addToIndex ({ FileInformation::program, information, binary });
}

// Scales have a count of their own, so their numbers start at 000 whatever else has been added;
// octave tunings do the same.
void ZipLibraryFileWriter::addTuneScale (const TuneScaleData& scale)
{
    const int n = countOf (FileInformation::tuneScale);
    const auto binary = numbered ("TunS_", n, ".TunS_bin");
    const auto information = numbered ("TunS_", n, ".TunS_info");
    members.emplace_back (binary, juce::MemoryBlock (scale.getBytes(), TuneScaleData::size));
    members.emplace_back (information,
                          textBlock (TuneScaleInformationXmlReaderWriter::createDocument (scale.getInformation())));
    addToIndex ({ FileInformation::tuneScale, information, binary });
}

void ZipLibraryFileWriter::addTuneOct (const TuneOctData& octave)
{
    const int n = countOf (FileInformation::tuneOct);
    const auto binary = numbered ("TunO_", n, ".TunO_bin");
    const auto information = numbered ("TunO_", n, ".TunO_info");
    members.emplace_back (binary, juce::MemoryBlock (octave.getBytes(), TuneOctData::size));
    members.emplace_back (information,
                          textBlock (TuneOctInformationXmlReaderWriter::createDocument (octave.getInformation())));
    addToIndex ({ FileInformation::tuneOct, information, binary });
}

// Written directly, in the bytes the framework's writer gives for the same element tree
// (its attribute wrapping after 60 characters included); a full library has over a
// thousand entries.
juce::String ZipLibraryFileWriter::createIndexDocument() const
{
    std::string out;
    // A rough estimate that saves repeated reallocation; the string still grows if the entries
    // need more.
    out.reserve (256 + index.size() * 96);
    const auto nl = XmlText::newLine;
    out += XmlText::declaration;
    out += "<ZervMSLibrarian_Data>";
    out += nl;
    out += "  <Product>";
    XmlText::appendEscaped (out, productName);
    out += "</Product>";
    out += nl;

    // The counts as attributes of "Contents", wrapped as the framework wraps them.
    out += "  <Contents";
    // Counts of zero are written as well; only the favorites count can be left out, through
    // setIndexVariant.
    std::vector<std::pair<const char*, int>> attributes;
    if (writeFavoriteCount)
        attributes.push_back ({ "NumFavoriteData", countOf (FileInformation::favorite) });
    attributes.push_back ({ "NumProgramData", countOf (FileInformation::program) });
    attributes.push_back ({ "NumPresetInformation", countOf (FileInformation::presetInformation) });
    attributes.push_back ({ "NumTuneScaleData", countOf (FileInformation::tuneScale) });
    attributes.push_back ({ "NumTuneOctData", countOf (FileInformation::tuneOct) });
    constexpr int lineWrapLength = 60;
    // Two spaces, the bracket and the tag name make 11 columns. With the space written before each
    // attribute, a wrapped one starts exactly under the first.
    const std::string attributeIndent (2 + std::strlen ("Contents") + 1, ' ');
    int lineLength = 0;
    for (auto& [name, value] : attributes)
    {
        // The length is tested before an attribute is added, so a line may run past 60. With 1
        // favorite, 500 programs and 1 preset information the pieces measure 20, 21 and 25
        // characters; at 66 the next attribute, NumTuneScaleData, starts a new line.
        if (lineLength > lineWrapLength)
        {
            out += nl;
            out += attributeIndent;
            lineLength = 0;
        }
        const auto before = out.size();
        out += ' ';
        out += name;
        out += "=\"";
        out += std::to_string (value);
        out += '"';
        lineLength += (int) (out.size() - before);
    }

    struct KindNames
    {
        FileInformation::Kind kind;
        const char* element;
        const char* binaryChild; // null: one "File" child
    };
    // The order here is the order in the document: entries are grouped by kind, whatever order the
    // records were added in. Within one kind the order of adding is kept.
    const KindNames kinds[] = {
        { FileInformation::favorite, "FavoriteData", nullptr },
        { FileInformation::presetInformation, "PresetInformation", nullptr },
        { FileInformation::program, "ProgramData", "ProgramBinary" },
        { FileInformation::tuneScale, "TuneScaleData", "TuneScaleBinary" },
        { FileInformation::tuneOct, "TuneOctData", "TuneOctBinary" },
    };
    auto child = [&out, nl] (const char* tag, const juce::String& text)
    {
        out += nl;
        out += "      <";
        out += tag;
        out += '>';
        XmlText::appendEscaped (out, text);
        out += "</";
        out += tag;
        out += '>';
    };
    bool anyEntry = false;
    for (auto& k : kinds)
        for (auto& entry : index)
        {
            if (entry.kind != k.kind)
                continue;
            // The start tag of Contents stays open until a first entry turns up, because an empty
            // index has to end it with "/>" instead.
            if (!anyEntry)
                out += '>';
            anyEntry = true;
            out += nl;
            out += "    <";
            out += k.element;
            out += '>';
            if (k.binaryChild == nullptr)
                child ("File", entry.informationMember);
            else
            {
                child ("Information", entry.informationMember);
                child (k.binaryChild, entry.binaryMember);
            }
            out += nl;
            out += "    </";
            out += k.element;
            out += '>';
        }
    if (anyEntry)
    {
        out += nl;
        out += "  </Contents>";
    }
    else
        out += "/>";
    out += nl;
    out += "</ZervMSLibrarian_Data>";
    out += nl;
    return juce::String::fromUTF8 (out.data(), (int) out.size());
}

bool ZipLibraryFileWriter::buildArchive (juce::MemoryBlock& archive) const
{
    // The members' bytes are compressed from where they are, straight into the archive.
    MemoryBasedZipBuilder builder;
    // The builder refers to the data of the members rather than holding its own, so they must stay
    // in place until builder.buildArchive has run.
    for (auto& [name, data] : members)
        builder.addEntryReference (name, data.getData(), data.getSize(), compressionLevel);
    builder.addEntry ("FileInformation.xml", createIndexDocument(), compressionLevel);
    return builder.buildArchive (archive);
}

// The whole archive is built first, so a failed build returns before the target file is touched.
int ZipLibraryFileWriter::writeToFile (const juce::File& file) const
{
    juce::MemoryBlock archive;
    if (!buildArchive (archive))
        return file::writeWriteData;
    return file::writeFileAtomically (file, archive.getData(), archive.getSize());
}

ZipLibraryFileReader::ZipLibraryFileReader (const juce::File& file)
    : zip (file)
{
}

ZipLibraryFileReader::ZipLibraryFileReader (const juce::MemoryBlock& archive) { zip.openFromMemory (archive); }

// Meant for one call per object: the lists are appended to without being cleared, and after an
// error they may be partly filled. The index has to come first because it supplies the names that
// readRecords looks up.
int ZipLibraryFileReader::read()
{
    if (zip.couldNotOpen())
        return file::readOpenFile;
    if (zip.extractAll().isNotEmpty() || zip.getNumMembers() == 0)
        return file::readFailedToUncompressZipFile;
    if (const int result = readIndex(); result != file::readNoError)
        return result;
    return readRecords();
}

// Collects names without checking that the members exist; readRecords does that. The count
// attributes are not compared with the entries found.
int ZipLibraryFileReader::readIndex()
{
    const auto* indexMember = zip.find ("FileInformation.xml");
    auto root = indexMember != nullptr ? parseMember (*indexMember) : nullptr;
    if (root == nullptr)
        return file::readFailedToParseXmlDocument;
    if (!root->hasTagName ("ZervMSLibrarian_Data"))
        return file::readInvalidXmlDocument;
    auto* product = root->getChildByName ("Product");
    auto* contents = root->getChildByName ("Contents");
    if (product == nullptr || contents == nullptr)
        return file::readInvalidXmlDocument;

    // Two product names are accepted, and the older one changes only how favorites are treated.
    const auto productName = product->getAllSubText();
    const bool olderProduct = productName == "dovrane";
    if (productName != "brisane" && !olderProduct)
        return file::readDifferentTargetDevice;

    const auto text = [] (const juce::XmlElement& e, const char* child) -> juce::String
    {
        auto* c = e.getChildByName (child);
        return c != nullptr ? c->getAllSubText() : juce::String();
    };
    // Entries with an unknown tag or without the needed child elements are passed over without an
    // error. A child that is present but empty still gives an entry, with an empty name.
    for (auto* e : contents->getChildIterator())
    {
        if (e->hasTagName ("FavoriteData") && e->getChildByName ("File") != nullptr)
        {
            if (!olderProduct) // favorites are never taken from the older product's files
                favorites.push_back ({ text (*e, "File"), {} });
        }
        else if (e->hasTagName ("PresetInformation") && e->getChildByName ("File") != nullptr)
            presetInformation.push_back ({ text (*e, "File"), {} });
        else if (e->hasTagName ("ProgramData") && e->getChildByName ("Information") != nullptr &&
                 e->getChildByName ("ProgramBinary") != nullptr)
            programs.push_back ({ text (*e, "Information"), text (*e, "ProgramBinary"), {} });
        else if (e->hasTagName ("TuneScaleData") && e->getChildByName ("Information") != nullptr &&
                 e->getChildByName ("TuneScaleBinary") != nullptr)
            tuneScales.push_back ({ text (*e, "Information"), text (*e, "TuneScaleBinary"), {} });
        else if (e->hasTagName ("TuneOctData") && e->getChildByName ("Information") != nullptr &&
                 e->getChildByName ("TuneOctBinary") != nullptr)
            tuneOcts.push_back ({ text (*e, "Information"), text (*e, "TuneOctBinary"), {} });
    }
    return file::readNoError;
}

namespace
{
// Reads one binary-plus-information record; the codes say what went wrong.
template <class Record, class Reader>
int readPair (const MemoryBasedZipUncompressor& zip, Record& record, int size, int missing, int shortBinary,
              int badInformation)
{
    const auto* binary = zip.find (record.binary);
    const auto* information = zip.find (record.information);
    if (binary == nullptr || information == nullptr)
        return missing;
    // setBytes gets a pointer without a length, so the size has to be checked here; a longer
    // member is let through.
    if ((int) binary->getSize() < size)
        return shortBinary;
    auto xml = parseMember (*information);
    // The texts are read into a copy and the record is changed only after the checks have passed,
    // so a failed pair leaves its data as it was.
    auto texts = record.data.getInformation();
    if (xml == nullptr || !Reader::readXml (*xml, texts))
        return badInformation;
    record.data.setBytes (static_cast<const juce::uint8*> (binary->getData()));
    record.data.setInformation (texts);
    return file::readNoError;
}
} // namespace

// Relies on the names set by readIndex. Each kind has its own codes for a missing member and for
// bad content, so the caller can tell which part of the archive failed.
int ZipLibraryFileReader::readRecords()
{
    for (auto& f : favorites)
    {
        const auto* member = zip.find (f.file);
        if (member == nullptr)
            return file::readFavoriteDataMissing;
        // Favorites and preset information are a single XML member read straight into the record,
        // so unlike in readPair a failed read may leave it half changed.
        auto xml = parseMember (*member);
        if (xml == nullptr || !FavoriteDataXmlReaderWriter::readXml (*xml, f.data))
            return file::readFailedToReadFavoriteData;
    }
    for (auto& p : presetInformation)
    {
        const auto* member = zip.find (p.file);
        if (member == nullptr)
            return file::readPresetInformationMissing;
        auto xml = parseMember (*member);
        if (xml == nullptr || !PresetInformationXmlReaderWriter::readXml (*xml, p.data))
            return file::readFailedToReadPresetInformation;
    }
    // A nonzero code ends the whole read: if the fourth program has a short binary, the three
    // before it are filled and the tunings are not reached.
    for (auto& p : programs)
        if (int r = readPair<ProgramFileInformation, ProgramInformationXmlReaderWriter> (
                zip, p, ProgramData::size, file::readProgramDataMissing, file::readFailedToReadProgramBinary,
                file::readFailedToReadProgramInformation);
            r != 0)
            return r;
    for (auto& s : tuneScales)
        if (int r = readPair<TuneScaleFileInformation, TuneScaleInformationXmlReaderWriter> (
                zip, s, TuneScaleData::size, file::readTuneScaleDataMissing, file::readFailedToReadTuneScaleBinary,
                file::readFailedToReadTuneScaleInformation);
            r != 0)
            return r;
    for (auto& o : tuneOcts)
        if (int r = readPair<TuneOctFileInformation, TuneOctInformationXmlReaderWriter> (
                zip, o, TuneOctData::size, file::readTuneOctDataMissing, file::readFailedToReadTuneOctBinary,
                file::readFailedToReadTuneOctInformation);
            r != 0)
            return r;
    // An index without entries also ends here, as a successful read with empty lists.
    return file::readNoError;
}
} // namespace v58314_file
