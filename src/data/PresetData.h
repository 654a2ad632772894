#pragma once

#include "data/ProgramData.h"

#include <memory>
#include <vector>

namespace v58314_data
{
// What a preset package says about itself.
class PresetInformation
{
public:
    juce::String dataId, name, author, copyright, date, prefix;
    int version = 0;
    int numberOfPrograms = 500;

    bool operator== (const PresetInformation& o) const
    {
        return dataId == o.dataId && name == o.name && author == o.author && copyright == o.copyright &&
               date == o.date && prefix == o.prefix && version == o.version && numberOfPrograms == o.numberOfPrograms;
    }
};

class PresetInformationXmlReaderWriter
{
public:
    static std::unique_ptr<juce::XmlElement> createXml (const PresetInformation& information);
    // Every child optional: a missing text or "Version" keeps its value, a missing
    // "NumOfProg" means 500.
    static bool readXml (const juce::XmlElement& element, PresetInformation& information);
    static juce::String createDocument (const PresetInformation& information);
};

// One installed preset: 500 program slots and its information.
class PresetData : public data::Data
{
public:
    static constexpr int programCount = 500;

    PresetData();

    ProgramData& getProgram (int index);
    const ProgramData& getProgram (int index) const;
    const PresetInformation& getInformation() const { return information; }
    void setInformation (const PresetInformation& i) { information = i; }

    void initialize();

private:
    std::vector<ProgramData> programs;
    PresetInformation information;
    mutable ProgramData fallback;
};

// Every installed preset, in installation-index order.
class PresetLibrary : public data::Data
{
public:
    int getCount() const { return (int) presets.size(); }
    PresetData& getPreset (int index);
    void add (const PresetData& preset) { presets.push_back (std::make_unique<PresetData> (preset)); }
    void clear() { presets.clear(); }

private:
    std::vector<std::unique_ptr<PresetData>> presets;
    PresetData fallback;
};
} // namespace v58314_data
