#pragma once

#include "data/LibraryData.h"
#include "data/UserUnitData.h"
#include "midi/MidiCommunicationTask.h"

namespace v58314_midi
{
// Result codes of a finished wait: a request (a NAK means it could not be served)
// and a write (a NAK means it was refused).
int receiveResult (const AnalyzedInformation& reply, int acceptedKind);
int writeResult (const AnalyzedInformation& reply);

// The transaction partners of the transfers, one per kind of data. Each sends one
// message per call and waits for its reply; receivers keep what they received.
class ProgramDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int receive (int programNumber);
    v58314_data::ProgramData program;
};

class ProgramDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (int programNumber, const v58314_data::ProgramData& program);
};

class CurrentProgramTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (const v58314_data::ProgramData& program);
};

class GlobalDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int receive();
    juce::MemoryBlock data;
};

class GlobalDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (const juce::MemoryBlock& globalData);
};

class TuneScaleDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int receive (int slot);
    v58314_data::TuneScaleData scale;
};

class TuneScaleDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (int slot, const v58314_data::TuneScaleData& scale);
};

class TuneOctDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int receive (int slot);
    v58314_data::TuneOctData octave;
};

class TuneOctDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (int slot, const v58314_data::TuneOctData& octave);
};

class CurrentTuneScaleTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (const v58314_data::TuneScaleData& scale);
};

class CurrentTuneOctTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int transmit (const v58314_data::TuneOctData& octave);
};

// Reads the status (the 32-byte summary) of the user slots of one module.
template <int Module>
class UserSlotDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    static constexpr int module = Module;
    int receive (int slot);
    std::array<juce::uint8, 32> summary{};
};

// Clears, swaps and writes the user slots of one module.
template <int Module>
class UserSlotDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    static constexpr int module = Module;
    int clear (int slot);
    int swap (int firstSlot, int secondSlot);
    int write (int slot, const v58314_data::UserSlotData& record);

private:
    int transaction (const juce::MemoryBlock& message);
};

using UserOscDataReceiver = UserSlotDataReceiver<4>;
using UserModFXDataReceiver = UserSlotDataReceiver<1>;
using UserDelFXDataReceiver = UserSlotDataReceiver<2>;
using UserRevFXDataReceiver = UserSlotDataReceiver<3>;
using UserOscDataTransmitter = UserSlotDataTransmitter<4>;
using UserModFXDataTransmitter = UserSlotDataTransmitter<1>;
using UserDelFXDataTransmitter = UserSlotDataTransmitter<2>;
using UserRevFXDataTransmitter = UserSlotDataTransmitter<3>;
} // namespace v58314_midi
