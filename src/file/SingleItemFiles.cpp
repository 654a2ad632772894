/*
 * Saves and loads one program, scale or octave by handing the work to the library archive classes.
 * A writer adds its single item to a fresh archive. A reader runs the archive reader, passes on
 * its error code, and copies out the first item only when there is one, so the target stays
 * untouched on failure.
 */
#include "file/SingleItemFiles.h"

#include "file/ZipLibraryFile.h"

namespace v58314_file
{
int ProgramFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addProgram (program);
    return writer.writeToFile (file);
}

int ProgramFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);
    if (const int result = reader.read(); result != file::readNoError)
        return result;
    // An archive can read without error and still hold no program; front() needs this test before
    // it.
    if (reader.programs.empty())
        return file::readProgramDataMissing;
    program = reader.programs.front().data;
    return file::readNoError;
}

int TuneScaleFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.setIndexVariant ("dovrane", false);
    writer.addTuneScale (scale);
    return writer.writeToFile (file);
}

int TuneScaleFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);
    if (const int result = reader.read(); result != file::readNoError)
        return result;
    if (reader.tuneScales.empty())
        return file::readTuneScaleDataMissing;
    // Scales and octaves are taken over through copyBodyFrom, not by plain assignment as a program
    // is.
    scale.copyBodyFrom (reader.tuneScales.front().data);
    return file::readNoError;
}

int TuneOctFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.setIndexVariant ("dovrane", false);
    writer.addTuneOct (octave);
    return writer.writeToFile (file);
}

int TuneOctFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);
    if (const int result = reader.read(); result != file::readNoError)
        return result;
    if (reader.tuneOcts.empty())
        return file::readTuneOctDataMissing;
    octave.copyBodyFrom (reader.tuneOcts.front().data);
    return file::readNoError;
}
} // namespace v58314_file
