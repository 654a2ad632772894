/*
 * Stores library files whose names carry their time, and finds them again by parsing those names.
 * No index is kept: save() writes a file and then calls prune(), which deletes by position in the
 * order that list() gives. The remaining functions compare two libraries program by program and
 * turn slot numbers into readable text.
 */
#include "commands/BackupStore.h"

#include "file/FileReaderWriter.h"
#include "file/LibraryFile.h"

#include <algorithm>

namespace v58314_application
{
using v58314_data::LibraryData;

namespace
{
const char* const extension = ".brsnlib";
constexpr int stampLength = 19; // "YYYY-MM-DD HH-MM-SS"

// Fixed-width fields in local time. parseStamp reads them back by position, so the format,
// stampLength and the offsets there must change together.
juce::String stampOf (juce::Time t) { return t.formatted ("%Y-%m-%d %H-%M-%S"); }

// The time of a backup's name, or nothing for a name of another kind.
bool parseStamp (const juce::String& name, juce::Time& time)
{
    if (name.length() < stampLength)
        return false;
    const auto s = name.substring (0, stampLength);
    // Gives -1 for anything but digits, which fails the range checks below; getIntValue alone
    // would read "1x" as 1.
    const auto digitsAt = [&s] (int start, int count)
    {
        return s.substring (start, start + count).containsOnly ("0123456789")
                   ? s.substring (start, start + count).getIntValue()
                   : -1;
    };
    const int year = digitsAt (0, 4), month = digitsAt (5, 2), day = digitsAt (8, 2);
    const int hour = digitsAt (11, 2), minute = digitsAt (14, 2), second = digitsAt (17, 2);
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != '-' || s[16] != '-' || year < 1970 || month < 1 ||
        month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return false;
    // JUCE counts months from 0, so December goes in as 11. The final true means local time,
    // matching stampOf.
    time = juce::Time (year, month - 1, day, hour, minute, second, 0, true);
    return true;
}
} // namespace

juce::File BackupStore::getFolder()
{
    auto base = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const juce::File data =
        base.startsWithChar ('/')
            ? juce::File (base)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return data.getChildFile ("brisane-librarian").getChildFile ("backups");
}

int BackupStore::save (LibraryData& library, const juce::String& what, juce::Time when, int keep, juce::File* written)
{
    const auto folder = getFolder();
    if (!folder.isDirectory() && !folder.createDirectory())
        return file::writeOpenFile;
    // Characters a file name cannot hold never come from our own texts, but stay safe.
    const auto safeWhat = what.replaceCharacters ("/\\:*?\"<>|", "_________").trim();
    auto target = folder.getChildFile (stampOf (when) + " " + safeWhat + extension);
    // Two backups with the same text in one second would share a name. The sibling's number goes
    // after the text, so the stamp can still be parsed.
    if (target.exists())
        target = target.getNonexistentSibling (true);
    // A failed write returns before prune, so it costs no older backup.
    if (const int r = v58314_file::LibraryFileWriter (library).write (target); r != 0)
        return r;
    if (written != nullptr)
        *written = target;
    prune (keep);
    return file::writeNoError;
}

std::vector<BackupStore::Entry> BackupStore::list()
{
    std::vector<Entry> entries;
    for (const auto& file : getFolder().findChildFiles (juce::File::findFiles, false, juce::String ("*") + extension))
    {
        const auto name = file.getFileNameWithoutExtension();
        juce::Time time;
        if (!parseStamp (name, time))
            continue;
        entries.push_back ({ file, time, name.substring (stampLength).trim() });
    }
    std::sort (entries.begin(), entries.end(),
               [] (const Entry& a, const Entry& b)
               {
                   if (a.time != b.time)
                       return a.time > b.time;
                   // Stamps have whole seconds, so equal times are possible; the file name then
                   // settles the order.
                   return a.file.getFileName() > b.file.getFileName();
               });
    return entries;
}

void BackupStore::prune (int keep)
{
    const auto entries = list();
    // At least the newest backup stays, even for a `keep` of 0 or less. With 53 entries and a
    // `keep` of 50, indices 50 to 52 go.
    for (size_t i = (size_t) std::max (keep, 1); i < entries.size(); ++i)
        entries[i].file.deleteFile();
}

std::vector<int> BackupStore::differingPrograms (LibraryData& a, LibraryData& b)
{
    std::vector<int> slots;
    for (int n = 0; n < LibraryData::programCount; ++n)
        if (std::memcmp (a.getProgram (n).getBytes(), b.getProgram (n).getBytes(), v58314_data::ProgramData::size) != 0)
            slots.push_back (n);
    return slots;
}

int BackupStore::countDifferingPrograms (LibraryData& a, LibraryData& b)
{
    return (int) differingPrograms (a, b).size();
}

juce::String BackupStore::describePrograms (std::vector<int> slots)
{
    std::sort (slots.begin(), slots.end());
    // Slots 8, 4, 5, 4, 0, 6, 7 become 0, 4, 5, 6, 7, 8 and then "1, 5-9". A duplicate left in
    // would break the run at 4.
    slots.erase (std::unique (slots.begin(), slots.end()), slots.end());
    juce::StringArray ranges;
    for (size_t i = 0; i < slots.size();)
    {
        size_t j = i;
        while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1)
            ++j;
        ranges.add (j == i ? juce::String (slots[i] + 1)
                           : juce::String (slots[i] + 1) + "-" + juce::String (slots[j] + 1));
        i = j + 1;
    }
    // The word follows the number of slots, not of ranges: "5-9" alone still gets "Programs".
    return (slots.size() == 1 ? "Program " : "Programs ") + ranges.joinIntoString (", ");
}
} // namespace v58314_application
