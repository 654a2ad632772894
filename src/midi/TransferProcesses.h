#pragma once

#include "data/LibraryData.h"
#include "data/UserUnitData.h"
#include "midi/MidiCommunicationProcess.h"

#include <vector>

class CVTXMidi;

namespace v58314_midi
{
// What every transfer shares: its title and status keys, the common start (progress
// 0, status text, device inquiry) and the reporting of a failure or a cancellation.
class TransferProcess : public midi::MidiCommunicationProcess
{
public:
    TransferProcess (const char* titleKey, const char* statusKey, bool cancellable);

    juce::String getTitle() const override;
    bool isCancellable() const override { return cancellable; }

protected:
    // The device inquiry after the common start; 0 and the channel, or a reported failure code.
    int begin (int& channel);
    int fail (int code);
    // True (with "Canceled." shown) when the user asked to stop.
    bool stopRequested();
    CVTXMidi& port();
    // All six slots of one tuning kind between the synthesizer and the library, with
    // progress and cancelling.
    template <class Data>
    int receiveTuneSlots (v58314_data::LibraryData& library, int channel);
    template <class Data>
    int transmitTuneSlots (v58314_data::LibraryData& library, int channel);

private:
    const char* titleKey;
    const char* statusKey;
    bool cancellable;
};

class ReceiveLibraryProcess : public TransferProcess
{
public:
    explicit ReceiveLibraryProcess (v58314_data::LibraryData& target);
    int run() override;

private:
    v58314_data::LibraryData& library;
};

class WriteLibraryProcess : public TransferProcess
{
public:
    explicit WriteLibraryProcess (v58314_data::LibraryData& source);
    int run() override;

private:
    v58314_data::LibraryData& library;
};

class ReceiveSelectedProgramProcess : public TransferProcess
{
public:
    ReceiveSelectedProgramProcess (std::vector<int> programNumbers, v58314_data::LibraryData& target);
    int run() override;

private:
    std::vector<int> numbers;
    v58314_data::LibraryData& library;
};

class WriteSelectedProgramProcess : public TransferProcess
{
public:
    WriteSelectedProgramProcess (std::vector<int> programNumbers, v58314_data::LibraryData& source);
    int run() override;

private:
    std::vector<int> numbers;
    v58314_data::LibraryData& library;
};

// One user tuning slot received into a record, or a record sent to a slot: the steps
// the scale and the octave transfers share (Data is TuneScaleData or TuneOctData).
template <class Data>
class ReceiveTuneProcess : public TransferProcess
{
public:
    ReceiveTuneProcess (int slot, Data& target);
    int run() override;

private:
    int slot;
    Data& tune;
};

template <class Data>
class TransmitTuneProcess : public TransferProcess
{
public:
    TransmitTuneProcess (int slot, const Data& source);
    int run() override;

private:
    int slot;
    const Data& tune;
};

using ReceiveTuneScaleProcess = ReceiveTuneProcess<v58314_data::TuneScaleData>;
using TransmitTuneScaleProcess = TransmitTuneProcess<v58314_data::TuneScaleData>;
using ReceiveTuneOctProcess = ReceiveTuneProcess<v58314_data::TuneOctData>;
using TransmitTuneOctProcess = TransmitTuneProcess<v58314_data::TuneOctData>;

class ReceiveUserDataProcess : public TransferProcess
{
public:
    explicit ReceiveUserDataProcess (v58314_data::UserData& target);
    int run() override;

private:
    v58314_data::UserData& user;
};

class WriteUserDataProcess : public TransferProcess
{
public:
    explicit WriteUserDataProcess (v58314_data::UserData& source);
    int run() override;

private:
    template <class Transmitter, class Access>
    int writeModule (Transmitter& transmitter, int slotCount, Access slotAt, int& steps);

    v58314_data::UserData& user;
};

// Global data with the favorites written into it at offsets 28..59 (16-bit
// little-endian each), completed with zero bytes to 80 when shorter.
juce::MemoryBlock withFavorites (const juce::MemoryBlock& global, const v58314_data::FavoriteData& favorites);
// The favorites read out of global data.
void readFavorites (const juce::MemoryBlock& global, v58314_data::FavoriteData& favorites);

// The user-slot reordering of a write: the pairs (d, k) of every slot k in state 1
// with a slot index d >= 0, each put at the front, so the highest slot comes first.
std::vector<std::pair<int, int>> reorderPairs (const std::vector<std::pair<int, int>>& stateAndIndex);
} // namespace v58314_midi
