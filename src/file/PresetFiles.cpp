/*
 * Saves and loads whole presets as archive files and keeps a folder of installed packages. The
 * writer and reader leave the archive layout to the zip library classes and only move data between
 * those and a PresetData. The manager's shared state is an XML index loaded once at construction;
 * the position of a child in it is the n that getFile and getDataId take, and also the order in
 * which presets are reloaded. Installing checks a package by reading it in full and then stores
 * its original bytes. The preset library in DataCenter changes only when reloadPresets runs.
 */
#include "file/PresetFiles.h"

#include "base/BoundedFileReader.h"
#include "base/OutsideXmlParser.h"
#include "base/PreferencesData.h"
#include "data/DataCenter.h"
#include "file/ZipLibraryFile.h"

namespace v58314_file
{
using namespace v58314_data;

bool PresetFileWriter::buildArchive (juce::MemoryBlock& archive) const
{
    ZipLibraryFileWriter writer;
    writer.addPresetInformation (preset.getInformation());
    // Programs carry no index of their own here: the reader puts them back by position, so they
    // must be added in order.
    for (int i = 0; i < PresetData::programCount; ++i)
        writer.addProgram (preset.getProgram (i));
    return writer.buildArchive (archive);
}

int PresetFileWriter::write (const juce::File& file)
{
    juce::MemoryBlock archive;
    // The archive is complete in memory before the file is touched, so a failed build leaves an
    // existing file as it was.
    if (!buildArchive (archive))
        return file::writeWriteData;
    return file::writeFileAtomically (file, archive.getData(), archive.getSize());
}

int PresetFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);
    if (const int result = reader.read(); result != file::readNoError)
        return result;
    // Reached only after the archive was read, so an unreadable file leaves the preset unchanged,
    // while one without preset information leaves it initialized.
    preset.initialize();
    if (reader.presetInformation.empty())
        return file::readPresetInformationMissing;
    preset.setInformation (reader.presetInformation.front().data);
    // Programs beyond programCount are ignored; with fewer, the remaining slots keep their state
    // from initialize().
    for (size_t i = 0; i < reader.programs.size() && i < (size_t) PresetData::programCount; ++i)
        preset.getProgram ((int) i) = reader.programs[i].data;
    return file::readNoError;
}

PresetFileManager::PresetFileManager()
{
    const auto file = getPresetFolder().getChildFile ("PresetFileInformation.xml");
    if (file.existsAsFile())
        index = application::OutsideXmlParser::parse (file);
    // A missing, unparsable or foreign index becomes an empty one, so index is never null and the
    // other methods use it unchecked.
    if (index == nullptr || !index->hasTagName ("brsn_PresetInformation"))
        index = std::make_unique<juce::XmlElement> ("brsn_PresetInformation");
}

juce::File PresetFileManager::getPresetFolder()
{
    auto folder = v58314_preferences::PreferencesData::getPreferencesFolder().getChildFile ("Preset Data");
    if (!folder.isDirectory())
        folder.createDirectory();
    return folder;
}

int PresetFileManager::getCount() const { return index->getNumChildElements(); }

juce::File PresetFileManager::getFile (int n) const
{
    auto* entry = index->getChildElement (n);
    if (entry == nullptr)
        return {};
    auto* name = entry->getChildByName ("File");
    const auto fileName = name != nullptr ? name->getAllSubText() : juce::String();
    // An index edited by hand must not point outside the folder either.
    return getFileInFolder (fileName);
}

juce::File PresetFileManager::getFileInFolder (const juce::String& fileName)
{
    if (!isSafeDataId (fileName))
        return {};
    const auto folder = getPresetFolder();
    const auto file = folder.getChildFile (fileName);
    // Whatever the name checks let through, nothing is installed anywhere but in the folder itself.
    return file.getParentDirectory() == folder ? file : juce::File();
}

juce::String PresetFileManager::getDataId (int n) const
{
    auto* entry = index->getChildElement (n);
    auto* id = entry != nullptr ? entry->getChildByName ("DataID") : nullptr;
    // An entry without an id yields an empty text, which matches no package in install() because
    // isSafeDataId refuses empty ids.
    return id != nullptr ? id->getAllSubText() : juce::String();
}

bool PresetFileManager::isSafeDataId (const juce::String& id)
{
    if (id.isEmpty() || id == "." || id == ".." || id.contains ("..") || id.length() > 200)
        return false;
    for (auto c : id)
        if (c < 0x20 || c == 0x7F || juce::String ("/\\:*?\"<>|").containsChar (c))
            return false;
    // A leading "~" would name a home folder (or, with no such user, the working folder).
    return !id.startsWith (".") && !id.startsWith ("~") && id.trim() == id;
}

bool PresetFileManager::install (const juce::File& package)
{
    // Reading into a scratch preset proves the package loads and supplies its data id before
    // anything is written.
    PresetData scratch;
    if (PresetFileReader (scratch).read (package) != file::readNoError)
        return false;
    const auto dataId = scratch.getInformation().dataId;
    if (!isSafeDataId (dataId))
        return false;

    juce::MemoryBlock bytes;
    if (application::BoundedFileReader::read (package, (size_t) MemoryBasedZipUncompressor::maxArchiveBytes, bytes) !=
        application::BoundedFileReader::Result::ok)
        return false;

    for (int n = 0; n < getCount(); ++n)
        if (getDataId (n) == dataId)
        {
            // The entry keeps its place and file name, so a replacement needs no change to the
            // index.
            const auto installed = getFile (n);
            if (installed == juce::File())
                return false;
            // Replaced in one step: a failed copy keeps the installed package.
            return file::writeFileAtomically (installed, bytes.getData(), bytes.getSize()) == file::writeNoError;
        }

    // The name check runs again on the id plus this 12-character suffix, so its limit of 200
    // leaves 188 characters for the id of a new package.
    const auto fileName = dataId + ".ibrsnpreset";
    const auto target = getFileInFolder (fileName);
    if (target == juce::File() ||
        file::writeFileAtomically (target, bytes.getData(), bytes.getSize()) != file::writeNoError)
        return false;
    // The entry is added only once the file is written, so a failed write leaves no entry pointing
    // at nothing.
    auto* entry = index->createNewChildElement ("Preset");
    entry->createNewChildElement ("DataID")->addTextElement (dataId);
    entry->createNewChildElement ("File")->addTextElement (fileName);
    saveIndex();
    return true;
}

bool PresetFileManager::installFromMemory (const void* data, size_t size)
{
    // A fresh name each time, so nothing another user left in the shared folder is used.
    const auto temporary = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getNonexistentChildFile ("TempPresetData", ".brsnpreset", false);
    if (file::writeFileAtomically (temporary, data, size) != file::writeNoError)
        return false;
    // The result is kept so that the temporary file is deleted whether or not the install
    // succeeded.
    const bool installed = install (temporary);
    temporary.deleteFile();
    return installed;
}

void PresetFileManager::saveIndex()
{
    const auto text = index->toString();
    // This points into the buffer of text, which must therefore outlive the write. sizeInBytes()
    // counts the terminating zero, hence the - 1: "abc" gives 4 and 3 bytes are written.
    const auto utf8 = text.toUTF8();
    file::writeFileAtomically (getPresetFolder().getChildFile ("PresetFileInformation.xml"), utf8.getAddress(),
                               utf8.sizeInBytes() - 1);
}

int PresetFileManager::reloadPresets()
{
    auto& library = DataCenter::getInstance()->getPresetLibrary();
    library.clear();
    for (int n = 0; n < getCount(); ++n)
    {
        PresetData preset;
        const auto file = getFile (n);
        // An entry whose file name is missing or refused counts as a file that cannot be opened
        // and ends the reload like any other failure.
        const int result = file == juce::File() ? file::readOpenFile : PresetFileReader (preset).read (file);
        if (result != file::readNoError)
            return result;
        library.add (preset);
    }
    return file::readNoError;
}

int PresetFileManager::importPresetFile (const juce::File& package)
{
    // A failed install returns before the reload, so the library keeps its presets.
    if (!install (package))
        return file::readFailedToImportPresetData;
    return reloadPresets();
}
} // namespace v58314_file
