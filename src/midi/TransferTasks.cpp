/*
 * Carries out single exchanges with the synthesizer: a call builds a message, sends it, waits for
 * the reply kinds it names and turns the reply into a result code. Requests pass the reply through
 * receiveResult and store its data when the code is 0; writes go through writeResult, where an
 * acknowledgement is the success. The user slot tasks are templates on the module number and also
 * wait for a UserCommError reply.
 */
#include "midi/TransferTasks.h"

#include "midi/MidiCommunicationResult.h"

namespace v58314_midi
{
using K = AnalyzedInformation;

// The accepted kind is compared before the switch because it is a runtime value and cannot be a
// case label. A reply of some other kind falls to the default and counts as broken; a missing
// reply is left to noReplyResult.
int receiveResult (const AnalyzedInformation& reply, int acceptedKind)
{
    if (reply.kind == acceptedKind)
        return midi::resultNoError;
    switch (reply.kind)
    {
        case K::None:
            return MidiCommunicationTask::noReplyResult (reply);
        case K::Broken:
            return midi::resultMessageBroken;
        case K::Nak:
            return midi::resultNakOnReceive;
        case K::UserCommError:
            return midi::resultUserCommError;
        default:
            return midi::resultMessageBroken;
    }
}

// A Nak gives resultNakOnWrite here, where receiveResult gives resultNakOnReceive, so the code
// tells which direction was turned down.
int writeResult (const AnalyzedInformation& reply)
{
    switch (reply.kind)
    {
        case K::Ack:
            return midi::resultNoError;
        case K::None:
            return MidiCommunicationTask::noReplyResult (reply);
        case K::Nak:
            return midi::resultNakOnWrite;
        case K::UserCommError:
            return midi::resultUserCommError;
        default:
            return midi::resultMessageBroken;
    }
}

// program changes only when the result is 0. After a failure it still holds what the last
// successful call left, so the result must be checked before reading it.
int ProgramDataReceiver::receive (int n)
{
    send (generator().makeProgramDumpRequest (n));
    const auto reply = waitForReply ({ K::Broken, K::ProgramDump, K::Nak }, timeouts.replyMs);
    const int result = receiveResult (reply, K::ProgramDump);
    if (result == 0)
    {
        program.setBytes (reply.data);
        program.setInformation ({}); // texts never travel
    }
    return result;
}

// Uses the slotWriteMs timeout, as the global and tuning slot writes do; the transmitters for
// current data use replyMs.
int ProgramDataTransmitter::transmit (int n, const v58314_data::ProgramData& p)
{
    send (generator().makeProgramDump (n, p));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.slotWriteMs));
}

int CurrentProgramTransmitter::transmit (const v58314_data::ProgramData& p)
{
    send (generator().makeCurrentProgramDump (p));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.replyMs));
}

int GlobalDataReceiver::receive()
{
    send (generator().makeGlobalDumpRequest());
    const auto reply = waitForReply ({ K::Broken, K::GlobalDump, K::Nak }, timeouts.replyMs);
    const int result = receiveResult (reply, K::GlobalDump);
    if (result == 0)
        data = reply.data;
    return result;
}

int GlobalDataTransmitter::transmit (const juce::MemoryBlock& globalData)
{
    send (generator().makeGlobalDump (globalData));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.slotWriteMs));
}

// scale is replaced by the next successful call, so a caller looping over slots must take its
// content first.
int TuneScaleDataReceiver::receive (int slot)
{
    send (generator().makeTuneScaleDumpRequest (slot));
    const auto reply = waitForReply ({ K::Broken, K::TuneScaleDump, K::Nak }, timeouts.replyMs);
    const int result = receiveResult (reply, K::TuneScaleDump);
    if (result == 0)
        scale.setBytes (reply.data);
    return result;
}

int TuneScaleDataTransmitter::transmit (int slot, const v58314_data::TuneScaleData& s)
{
    send (generator().makeTuneScaleDump (slot, s));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.slotWriteMs));
}

int TuneOctDataReceiver::receive (int slot)
{
    send (generator().makeTuneOctDumpRequest (slot));
    const auto reply = waitForReply ({ K::Broken, K::TuneOctDump, K::Nak }, timeouts.replyMs);
    const int result = receiveResult (reply, K::TuneOctDump);
    if (result == 0)
        octave.setBytes (reply.data);
    return result;
}

int TuneOctDataTransmitter::transmit (int slot, const v58314_data::TuneOctData& o)
{
    send (generator().makeTuneOctDump (slot, o));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.slotWriteMs));
}

int CurrentTuneScaleTransmitter::transmit (const v58314_data::TuneScaleData& s)
{
    send (generator().makeCurrentTuneScaleDump (s));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.replyMs));
}

int CurrentTuneOctTransmitter::transmit (const v58314_data::TuneOctData& o)
{
    send (generator().makeCurrentTuneOctDump (o));
    return writeResult (waitForReply ({ K::Broken, K::Ack, K::Nak }, timeouts.replyMs));
}

template <int Module>
int UserSlotDataReceiver<Module>::receive (int slot)
{
    send (generator().makeUserSlotStatusRequest (Module, slot));
    const auto reply = waitForReply ({ K::Broken, K::UserSlotStatus, K::Nak, K::UserCommError }, timeouts.replyMs);
    int result = receiveResult (reply, K::UserSlotStatus);
    if (result == 0)
    {
        // The size is checked first because memcpy reads 32 bytes. A 20-byte reply gives
        // resultMessageBroken and leaves summary alone; bytes past the 32nd are ignored.
        if (reply.data.getSize() < 32)
            return midi::resultMessageBroken;
        std::memcpy (summary.data(), reply.data.getData(), 32);
    }
    return result;
}

// Shared by clear, swap and write, which differ in the message they build. The Nak has to be
// picked out before writeResult, which would return resultNakOnWrite for it.
template <int Module>
int UserSlotDataTransmitter<Module>::transaction (const juce::MemoryBlock& message)
{
    send (message);
    const auto reply = waitForReply ({ K::Broken, K::Ack, K::Nak, K::UserCommError }, timeouts.replyMs);
    // A NAK to a user slot operation counts as a request the synthesizer could not serve.
    return reply.kind == K::Nak ? midi::resultNakOnReceive : writeResult (reply);
}

template <int Module>
int UserSlotDataTransmitter<Module>::clear (int slot)
{
    return transaction (generator().makeClearUserSlot (Module, slot));
}

// WriteUserDataProcess counts on both units changing places: after a swap it looks for the unit
// from the second slot in the first.
template <int Module>
int UserSlotDataTransmitter<Module>::swap (int first, int second)
{
    return transaction (generator().makeSwapUserSlots (Module, first, second));
}

template <int Module>
int UserSlotDataTransmitter<Module>::write (int slot, const v58314_data::UserSlotData& record)
{
    return transaction (generator().makeUserSlotDump (Module, slot, record));
}

// The template bodies are in this file, so a module number used elsewhere has to be instantiated
// here. The aliases in the header use 1 to 4.
template class UserSlotDataReceiver<1>;
template class UserSlotDataReceiver<2>;
template class UserSlotDataReceiver<3>;
template class UserSlotDataReceiver<4>;
template class UserSlotDataTransmitter<1>;
template class UserSlotDataTransmitter<2>;
template class UserSlotDataTransmitter<3>;
template class UserSlotDataTransmitter<4>;
} // namespace v58314_midi
