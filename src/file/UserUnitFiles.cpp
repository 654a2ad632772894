/*
 * Turns a zipped unit package into a UserUnitData. The archive is unpacked in memory, the folder
 * of its first member locates manifest and payload, and the JSON manifest is converted into a
 * fixed binary header. Header and payload then go together into the unit object, which has the
 * last word on whether they are valid. Inside the manifest conversion, problems travel as
 * exceptions and leave it as a failure text; outside it, result codes are returned and the text is
 * kept as a status. A separate check compares a finished unit with the slot it is meant for.
 */
#include "file/UserUnitFiles.h"

#include "base/DiagnosticOutput.h"
#include "base/Utf8Text.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/regex.hpp>
#include <sstream>

namespace v58314_file
{
using boost::property_tree::ptree;
using v58314_data::UserUnitHeader;

namespace
{
// Carries the text of a failed check out of the nested helpers. It is not a std::exception, so
// parseManifest needs a catch clause of its own for it.
struct ManifestFailure
{
    std::string text;
};

[[noreturn]] void fail (const std::string& text) { throw ManifestFailure{ text }; }

// Writes the low byte first whatever the byte order of the machine: version 1.2-3 is 66051 and
// becomes 03 02 01 00.
void putU32 (juce::uint8* p, juce::uint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (juce::uint8) (v >> (8 * i));
}

const boost::regex versionPattern ("([0-9]+)[.]([0-9]+)-([0-9]+)");
// The + makes an empty name fail, and regex_match wants the whole text to fit, so no anchors are
// needed.
const boost::regex printablePattern ("([\\x20-\\x7E]+)");

// "1.2-3" as major × 65536 + minor × 256 + patch; the texts name what is read.
juce::uint32 parseVersion (const ptree& tree, const char* key, const std::string& formatText,
                           const std::string& rangeText)
{
    const auto value = tree.get<std::string> (key);
    boost::smatch m;
    if (!boost::regex_match (value, m, versionPattern))
        fail (formatText + value + ")");
    int parts[3];
    for (int i = 0; i < 3; ++i)
    {
        const auto digits = m[i + 1].str();
        // The digits are counted before the conversion, so std::stoi cannot overflow on a long
        // number; 1000 takes the place of anything too long and fails the next test. "007" still
        // passes as 7.
        parts[i] = digits.size() > 3 ? 1000 : std::stoi (digits);
        if (parts[i] > 99)
            fail (rangeText + value + ")");
    }
    return UserUnitHeader::codeVersion (parts[0], parts[1], parts[2]);
}

// Printable ASCII, cut to 13 characters with a warning line.
std::string printableName (const std::string& value, const std::string& failure, const std::string& warning,
                           juce::StringArray& warnings)
{
    if (!boost::regex_match (value, printablePattern))
        fail (failure);
    if (value.size() > 13)
    {
        warnings.add (warning);
        application::printDiagnostic ("%s\n", warning.c_str());
        return value.substr (0, 13);
    }
    return value;
}

// The deepest nesting of arrays and objects, counted outside strings. The JSON reader
// recurses once per level, so a hostile manifest is measured before it sees it.
int nestingDepth (const std::string& json)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : json)
    {
        // The character after a backslash is skipped, so an escaped quote does not end the string,
        // and brackets inside strings do not count: {"a":["["]} has depth 2.
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max (deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

// The position in the list goes into the header, so the order of the names at the call sites is
// part of the file format. Gives -1 when no name matches; case matters.
int indexIn (const std::string& value, std::initializer_list<const char*> names)
{
    int i = 0;
    for (auto* n : names)
    {
        if (value == n)
            return i;
        ++i;
    }
    return -1;
}
} // namespace

// Fills the header while checking, so after a false return it may be partly written and must not
// be used. Missing fields and values that do not convert throw inside the property tree and end up
// in failure just like the explicit checks. On success failure stays as it was; clipped names only
// add to warnings.
bool ZipUserUnitFileReader::parseManifest (const juce::String& json, juce::MemoryBlock& header, juce::String& failure,
                                           juce::StringArray& warnings)
{
    // Bytes that no field writes stay zero, which also pads names shorter than 13 characters.
    header.setSize (UserUnitHeader::size, true);
    header.fillWith (0);
    auto* h = static_cast<juce::uint8*> (header.getData());
    try
    {
        if (json.isEmpty())
            fail ("Tried to parse null data...");
        const auto text = json.toStdString();
        if (nestingDepth (text) > maxManifestDepth)
            fail ("Manifest nests deeper than " + std::to_string (maxManifestDepth) + " levels.");
        ptree tree;
        std::istringstream in (text);
        boost::property_tree::read_json (in, tree);

        const auto platformText = tree.get<std::string> ("header.platform");
        const int platform = indexIn (platformText, { "selvane", "brisane" });
        if (platform < 0)
            fail ("Wrong target platform. (" + platformText + ")");

        const auto moduleText = tree.get<std::string> ("header.module");
        const int module = indexIn (moduleText, { "global", "modfx", "delfx", "revfx", "osc" });
        if (module < 0)
            fail ("Invalid module specifier. (" + moduleText + ")");

        const auto api =
            parseVersion (tree, "header.api", "Invalid API version format. (", "API version component out of range. (");
        // Read as 64 bits so that ids above 2147483647 convert too; the header keeps the low 32
        // bits.
        const auto developer = (juce::uint32) tree.get<juce::int64> ("header.dev_id");
        const auto program = (juce::uint32) tree.get<juce::int64> ("header.prg_id");
        const auto version =
            parseVersion (tree, "header.version", "Invalid version format. (", "version component out of range. (");
        const auto name =
            printableName (tree.get<std::string> ("header.name"), "Invalid name format. Expected printable ASCII.",
                           "Warning: name clipped to 13chars.", warnings);

        // Module in the low byte, platform counted from 1 in the high byte: "osc" for "brisane" is
        // 4 and 2, so 0x0204, stored as 04 02.
        const juce::uint16 target = (juce::uint16) (module | ((platform + 1) << 8));
        h[0] = (juce::uint8) (target & 0xFF);
        h[1] = (juce::uint8) (target >> 8);
        putU32 (h + 2, api);
        putU32 (h + 6, developer);
        putU32 (h + 10, program);
        putU32 (h + 14, version);
        std::memcpy (h + UserUnitHeader::nameOffset, name.data(), name.size());

        // For the other modules parameter fields in the manifest are not looked at, and the count
        // in the header stays 0.
        if (module == UserUnitHeader::moduleOsc)
        {
            const int count = tree.get<int> ("header.num_param");
            if (count != 0)
            {
                const auto& params = tree.get_child ("header.params");
                if ((int) params.size() != count)
                    fail ("Parameter descriptor count does not match num_param field.");
                // Descriptors start at byte 36 and take 16 bytes each: 61 of them end at 1012 of
                // 1024, while a 62nd would end at 1028. This has to hold before the loop writes
                // anything.
                if (count < 0 || count > maxParameters)
                    fail ("Too many parameter descriptors (" + std::to_string (count) + "); a unit holds at most " +
                          std::to_string (maxParameters) + ".");
                putU32 (h + 32, (juce::uint32) count);
                int i = 0;
                for (auto& [unusedKey, descriptor] : params)
                {
                    const auto number = std::to_string (i);
                    if (descriptor.size() != 4)
                        fail ("Parameter descriptor #" + number + " has invalid length.");
                    std::vector<const ptree*> values;
                    for (auto& [k, v] : descriptor)
                    {
                        // A field with children is a nested array or object and has no single
                        // value to read.
                        if (!v.empty())
                            fail ("Invalid field in parameter descriptor #" + number + ".");
                        values.push_back (&v);
                    }
                    const auto paramName = printableName (values[0]->get_value<std::string>(),
                                                          "Invalid param name format. Expected printable ASCII.",
                                                          "Warning: param name clipped to 13chars.", warnings);
                    const int minimum = values[1]->get_value<int>();
                    if (minimum < -100 || minimum > 100)
                        fail ("Minimum value in parameter descriptor #" + number + " exceeds value limits.");
                    const int maximum = values[2]->get_value<int>();
                    if (maximum < -100 || maximum > 100)
                        fail ("Maximum value in parameter descriptor #" + number + " exceeds value limits.");
                    const auto type = values[3]->get_value<std::string>();
                    if (type != "%" && !type.empty())
                        fail ("Invalid type identifier in parameter descriptor #" + number + ".");

                    // Minimum, maximum, type and 13 name bytes make exactly 16, so a full-length
                    // name has no terminating zero and ends where the next descriptor starts. The
                    // limits are stored as signed bytes, for example -100 as 0x9C.
                    auto* d = h + 36 + 16 * i;
                    d[0] = (juce::uint8) (juce::int8) minimum;
                    d[1] = (juce::uint8) (juce::int8) maximum;
                    // An empty type gives 2 whatever the limits are; "%" gives 1 when the minimum
                    // is below zero, as in -100 to 100, and 0 for 0 to 100.
                    d[2] = type.empty() ? 2 : (minimum < 0 ? 1 : 0);
                    std::memcpy (d + 3, paramName.data(), paramName.size());
                    ++i;
                }
            }
        }
        return true;
    }
    catch (const ManifestFailure& f)
    {
        failure = juce::String (f.text);
    }
    catch (const std::exception& e)
    {
        failure = juce::String (e.what());
    }
    return false;
}

// The steps build on each other: the members are looked up after extractAll has unpacked them, and
// the folder must be known before either file is searched.
int ZipUserUnitFileReader::read()
{
    if (zip.couldNotOpen())
        return file::readOpenFile;
    if (zip.extractAll().isNotEmpty())
        return file::readFailedToUncompressZipFile;
    if (zip.getNumMembers() < 2)
        return file::readInvalidUserUnitFile;
    boost::smatch m;
    const auto first = zip.getMembers().front().name.toStdString();
    // The match keeps iterators into first, so that string has to outlive m. A first member
    // "unit/manifest.json" gives the folder "unit/"; a name without a slash is refused.
    if (!boost::regex_match (first, m, boost::regex ("([^/]+/).*")))
        return file::readInvalidUserUnitFile;
    const juce::String folder (m[1].str());

    const auto* manifest = zip.find (folder + "manifest.json");
    if (manifest == nullptr)
        return file::readUserUnitFileMissingManifest;
    const auto* payloadMember = zip.find (folder + "payload.bin");
    if (payloadMember == nullptr)
        return file::readUserUnitFileMissingPayload;

    juce::String failure, json;
    if (!application::Utf8Text::decodeStrict (manifest->getData(), manifest->getSize(), json))
        failure = "Manifest is not UTF-8 text.";
    // A decoding failure skips the parser, so its text reaches the status unchanged.
    if (failure.isNotEmpty() || !parseManifest (json, header, failure, warnings))
    {
        status = failure;
        return file::readFailedToParseUserUnitManifest;
    }
    // Copying an empty block would hand memcpy a null source.
    if (payloadMember->isEmpty())
        payload.reset();
    else
        payload = *payloadMember;
    status.clear();
    return file::readNoError;
}

int UserUnitFileReader::read (const juce::File& file)
{
    ZipUserUnitFileReader reader (file);
    return finish (reader);
}

int UserUnitFileReader::readFromMemory (const juce::MemoryBlock& archive)
{
    ZipUserUnitFileReader reader (archive);
    return finish (reader);
}

// Shared end of both read methods. If the archive or the manifest fails, the target unit keeps its
// old content; once a unit has been built it replaces the target, valid or not. The status is
// copied because the reader lives only as long as the calling method.
int UserUnitFileReader::finish (ZipUserUnitFileReader& reader)
{
    const int result = reader.read();
    status = reader.getStatus();
    if (result != file::readNoError)
        return result;
    v58314_data::UserUnitData built (reader.getHeader(), reader.getPayload());
    status = built.getStatus();
    if (!built.isValid())
    {
        unit = std::move (built); // keeps the status text for display
        return file::readFailedToReadUserUnitFile;
    }
    unit = std::move (built);
    return file::readNoError;
}

int checkUnitForSlot (const v58314_data::UserUnitData& unit, int slotModule)
{
    // Validity is tested before the header is touched, since the module is read straight from the
    // unit's block. The range leaves out "global", module 0.
    if (slotModule < UserUnitHeader::moduleModFX || slotModule > UserUnitHeader::moduleOsc || !unit.isValid())
        return file::readFailedToImportUserUnitData;
    const auto* header = static_cast<const juce::uint8*> (unit.getBlock().getData());
    if (UserUnitHeader::getModule (header) != slotModule)
        return file::readUserUnitFileWrongModule;
    return file::readNoError;
}
} // namespace v58314_file
