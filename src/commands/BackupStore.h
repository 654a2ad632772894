#pragma once

#include "data/LibraryData.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace v58314_application
{
// The backups taken before a write to the synthesizer: what the write would overwrite,
// received first and kept as a library file named with the date, the time and what was
// written ("2026-12-14 15-58-57 All Programs.brsnlib"), in
// $XDG_DATA_HOME/brisane-librarian/backups (~/.local/share/... without it). Only the
// newest ones are kept.
class BackupStore
{
public:
    static constexpr int defaultKeepCount = 50;

    struct Entry
    {
        juce::File file;
        juce::Time time;
        juce::String what;
    };

    static juce::File getFolder();

    // Writes the backup and then removes all but the newest `keep`. A file write result code.
    static int save (v58314_data::LibraryData& library, const juce::String& what, juce::Time when, int keep,
                     juce::File* written = nullptr);
    // Every backup in the folder, newest first; files of other names are left alone.
    static std::vector<Entry> list();
    static void prune (int keep);

    // The program slots whose bytes differ, and how many they are.
    static std::vector<int> differingPrograms (v58314_data::LibraryData& a, v58314_data::LibraryData& b);
    static int countDifferingPrograms (v58314_data::LibraryData& a, v58314_data::LibraryData& b);
    // "Programs 1, 5-9" for slots 0..499 shown as the program list numbers them.
    static juce::String describePrograms (std::vector<int> slots);
};
} // namespace v58314_application
