#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace v58314_data
{
class ProgramData;

// How two program records differ, part by part.
class ProgramComparison
{
public:
    // The parts of a record, in record order.
    enum class Part
    {
        header,          // bytes 0..3
        name,            // bytes 4..15
        soundParameters, // bytes 16..155
        footer,          // bytes 156..159
        sequence,        // bytes 160..1023
    };
    static constexpr int partCount = 5;
    static juce::Range<int> rangeOf (Part part);
    // The part's name in English, for the command line ("Sound parameters").
    static const char* nameOf (Part part);

    struct ByteDifference
    {
        int offset; // in the record
        juce::uint8 a, b;
    };
    struct PartResult
    {
        Part part;
        std::vector<ByteDifference> differences; // empty: the part is the same
    };
    // The list's texts of both programs side by side: name, voice mode, waves, multi, microtuning.
    struct Parameter
    {
        juce::String label, a, b;
        bool differs() const { return a != b; }
    };

    ProgramComparison (const ProgramData& a, const ProgramData& b);

    const std::vector<PartResult>& getParts() const { return parts; }
    const std::vector<Parameter>& getParameters() const { return parameters; }
    bool isSame() const;
    // The same sound: only the name may differ.
    bool isSameSound() const;

private:
    std::vector<PartResult> parts;
    std::vector<Parameter> parameters;
};
} // namespace v58314_data
