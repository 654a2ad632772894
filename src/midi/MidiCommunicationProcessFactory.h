#pragma once

#include "midi/TransferProcesses.h"

#include <memory>

namespace v58314_midi
{
// Makes the processes; the caller owns what it gets.
struct MidiCommunicationProcessFactory
{
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveLibrary (v58314_data::LibraryData& target)
    {
        return std::make_unique<ReceiveLibraryProcess> (target);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess> createWriteLibrary (v58314_data::LibraryData& source)
    {
        return std::make_unique<WriteLibraryProcess> (source);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createReceiveSelectedProgram (std::vector<int> numbers, v58314_data::LibraryData& target)
    {
        return std::make_unique<ReceiveSelectedProgramProcess> (std::move (numbers), target);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess> createWriteSelectedProgram (std::vector<int> numbers,
                                                                                       v58314_data::LibraryData& source)
    {
        return std::make_unique<WriteSelectedProgramProcess> (std::move (numbers), source);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveTuneScale (int slot,
                                                                                   v58314_data::TuneScaleData& target)
    {
        return std::make_unique<ReceiveTuneScaleProcess> (slot, target);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createTransmitTuneScale (int slot, const v58314_data::TuneScaleData& source)
    {
        return std::make_unique<TransmitTuneScaleProcess> (slot, source);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveTuneOct (int slot,
                                                                                 v58314_data::TuneOctData& target)
    {
        return std::make_unique<ReceiveTuneOctProcess> (slot, target);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createTransmitTuneOct (int slot, const v58314_data::TuneOctData& source)
    {
        return std::make_unique<TransmitTuneOctProcess> (slot, source);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveUserData (v58314_data::UserData& target)
    {
        return std::make_unique<ReceiveUserDataProcess> (target);
    }
    static std::unique_ptr<midi::MidiCommunicationProcess> createWriteUserData (v58314_data::UserData& source)
    {
        return std::make_unique<WriteUserDataProcess> (source);
    }
};
} // namespace v58314_midi
