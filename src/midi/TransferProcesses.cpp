/*
 * Moves programs, tunings, favorites and user units between the synthesizer and the records held
 * here. A run starts with begin, whose device inquiry supplies the channel that the receivers and
 * transmitters created afterwards are built with. The loops then handle one item at a time, move
 * the progress on and look for a stop request between items. Results travel upward as ints, 0
 * meaning success, and a failure passes through fail on its way out. Nothing is rolled back, so a
 * run that ends early leaves its earlier items changed.
 */
#include "midi/TransferProcesses.h"

#include "base/CVTXResource.h"
#include "midi/MidiCommunicationResult.h"
#include "midi/MidiDeviceManager.h"
#include "midi/TransferTasks.h"

#include <deque>

namespace v58314_midi
{
using namespace v58314_data;

// Both keys are kept as plain pointers, so the text behind them must outlive the process; string
// literals do. A null statusText makes begin leave the status and detail as they are.
TransferProcess::TransferProcess (const char* title, const char* statusText, bool canCancel)
    : titleKey (title)
    , statusKey (statusText)
    , cancellable (canCancel)
{
}

juce::String TransferProcess::getTitle() const { return translate (titleKey); }

CVTXMidi& TransferProcess::port() { return midi::MidiDeviceManager::getInstance()->getPort(); }

// The channel may be used only after a 0 result. A failed inquiry has already been reported here,
// so callers return the code as it is and do not call fail again.
int TransferProcess::begin (int& channel)
{
    setProgress (0.0f);
    if (statusKey != nullptr)
    {
        setStatus (translate (statusKey));
        setDetail ({});
    }
    DeviceInquiry inquiry (port(), getReplyTimeouts());
    const int result = inquiry.inquire (channel);
    return result == 0 ? 0 : fail (result);
}

// Hands the code back unchanged, so callers can return its result directly. Success and
// cancellation pass through without a report; a failed send adds the port's own description.
int TransferProcess::fail (int code)
{
    // Every process says why it failed, also those that show no status while they run.
    if (code != 0 && code != midi::resultCanceled)
        reportResult (code, code == midi::resultSendFailed ? port().getLastSendFailure() : juce::String());
    return code;
}

// A process made non-cancellable gets false here even if a cancel was asked for. On true the
// status text is already set, and the caller just returns midi::resultCanceled.
bool TransferProcess::stopRequested()
{
    if (!cancellable || !isCancelled())
        return false;
    setStatus (midi::getResultStatusText (midi::resultCanceled));
    return true;
}

namespace
{
// The tasks, library slots and titles of each tuning kind.
template <class Data>
struct TuneKind;

// The general template is declared but not defined, so a Data type without a specialisation such
// as this one fails to compile.
template <>
struct TuneKind<TuneScaleData>
{
    using Receiver = TuneScaleDataReceiver;
    using Transmitter = TuneScaleDataTransmitter;
    static const TuneScaleData& received (const Receiver& r) { return r.scale; }
    static TuneScaleData& slot (LibraryData& library, int s) { return library.getTuneScale (s); }
    static constexpr const char* receiveTitle = "ConnectionReceiveTuneScaleTitle";
    static constexpr const char* writeTitle = "ConnectionWriteTuneScaleTitle";
};

template <>
struct TuneKind<TuneOctData>
{
    using Receiver = TuneOctDataReceiver;
    using Transmitter = TuneOctDataTransmitter;
    static const TuneOctData& received (const Receiver& r) { return r.octave; }
    static TuneOctData& slot (LibraryData& library, int s) { return library.getTuneOct (s); }
    static constexpr const char* receiveTitle = "ConnectionReceiveTuneOctTitle";
    static constexpr const char* writeTitle = "ConnectionWriteTuneOctTitle";
};
} // namespace

// Reports its own failures, so callers pass the result on without fail. One receiver serves the
// whole loop and its record is overwritten by the next successful receive, hence the copy into the
// library before moving on.
template <class Data>
int TransferProcess::receiveTuneSlots (LibraryData& library, int channel)
{
    typename TuneKind<Data>::Receiver receiver (port(), channel, getReplyTimeouts());
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        if (stopRequested())
            return midi::resultCanceled;
        if (const int r = receiver.receive (s); r != 0)
            return fail (r);
        TuneKind<Data>::slot (library, s).copyBodyFrom (TuneKind<Data>::received (receiver));
        setProgress ((float) s / 6.0f);
    }
    setProgress (1.0f);
    return midi::resultNoError;
}

// Failures are reported here as well. After a stop, slots the synthesizer has already acknowledged
// stay written.
template <class Data>
int TransferProcess::transmitTuneSlots (LibraryData& library, int channel)
{
    typename TuneKind<Data>::Transmitter transmitter (port(), channel, getReplyTimeouts());
    for (int s = 0; s < LibraryData::tuneCount; ++s)
    {
        if (stopRequested())
            return midi::resultCanceled;
        if (const int r = transmitter.transmit (s, TuneKind<Data>::slot (library, s)); r != 0)
            return fail (r);
        setProgress ((float) s / 6.0f);
    }
    return midi::resultNoError;
}

// Works on a copy, so the caller's block is not touched and bytes outside the favorites come
// through as they were. A block of 80 bytes or more keeps its size.
juce::MemoryBlock withFavorites (const juce::MemoryBlock& global, const FavoriteData& favorites)
{
    juce::MemoryBlock block (global);
    if (block.getSize() < 80)
    {
        const auto old = block.getSize();
        block.setSize (80, true);
        std::memset (static_cast<char*> (block.getData()) + old, 0, 80 - old);
    }
    // The 16 favorites are addressed as two groups of eight, so k = 9 is get (1, 1) and goes to
    // bytes 46 and 47. The low byte comes first: 300 (0x012C) is stored as 0x2C, 0x01. Bits above
    // the lowest 16 are dropped.
    for (int k = 0; k < 16; ++k)
    {
        const int value = favorites.get (k / 8, k % 8);
        block[(size_t) (28 + 2 * k)] = (char) (value & 0xFF);
        block[(size_t) (29 + 2 * k)] = (char) ((value >> 8) & 0xFF);
    }
    return block;
}

void readFavorites (const juce::MemoryBlock& global, FavoriteData& favorites)
{
    // The last favorite is read from bytes 58 and 59, so at least 60 bytes are needed. With a
    // shorter block the favorites keep their values and the caller is not told.
    if (global.getSize() < 60)
        return;
    const auto* b = static_cast<const juce::uint8*> (global.getData());
    for (int k = 0; k < 16; ++k)
        favorites.set (k / 8, k % 8, juce::ByteOrder::littleEndianShort (b + 28 + 2 * k));
}

ReceiveLibraryProcess::ReceiveLibraryProcess (LibraryData& target)
    : TransferProcess ("ConnectionReceiveLibraryTitle", "CommunicationProcessReceiveLibrary", true)
    , library (target)
{
}

// The order is programs, favorites, scale tunings, octave tunings. Progress climbs over the
// programs, is set to 1 after the global data, and starts again at 0 for each tuning kind, since s
// / 6 is 0 for the first slot.
int ReceiveLibraryProcess::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;

    ProgramDataReceiver programs (port(), channel, getReplyTimeouts());
    for (int n = 0; n < LibraryData::programCount; ++n)
    {
        if (stopRequested())
            return midi::resultCanceled;
        if (const int r = programs.receive (n); r != 0)
            return fail (r);
        // The receiver cleared the information of its program on receipt, so the library record
        // ends up without those texts too.
        library.getProgram (n) = programs.program;
        setProgress ((float) n / 500.0f);
    }

    GlobalDataReceiver global (port(), channel, getReplyTimeouts());
    if (const int r = global.receive(); r != 0)
        return fail (r);
    readFavorites (global.data, library.getFavorites());
    setProgress (1.0f);

    if (const int r = receiveTuneSlots<TuneScaleData> (library, channel); r != 0)
        return r;
    return receiveTuneSlots<TuneOctData> (library, channel);
}

WriteLibraryProcess::WriteLibraryProcess (LibraryData& source)
    : TransferProcess ("ConnectionWriteLibraryTitle", "CommunicationProcessWriteLibrary", true)
    , library (source)
{
}

int WriteLibraryProcess::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;

    ProgramDataTransmitter programs (port(), channel, getReplyTimeouts());
    for (int n = 0; n < LibraryData::programCount; ++n)
    {
        if (stopRequested())
            return midi::resultCanceled;
        if (const int r = programs.transmit (n, library.getProgram (n)); r != 0)
            return fail (r);
        setProgress ((float) n / 500.0f);
    }
    if (const int r = transmitTuneSlots<TuneScaleData> (library, channel); r != 0)
        return r;
    if (const int r = transmitTuneSlots<TuneOctData> (library, channel); r != 0)
        return r;
    // Last way out before the global data is touched: a stop here leaves the favorites on the
    // synthesizer as they were.
    if (stopRequested())
        return midi::resultCanceled;

    // The favorites live in the global data: fetch it, put them in, send it back.
    GlobalDataReceiver global (port(), channel, getReplyTimeouts());
    if (const int r = global.receive(); r != 0)
        return fail (r);
    GlobalDataTransmitter globalOut (port(), channel, getReplyTimeouts());
    // Sending back the block just received, with bytes 28 to 59 replaced, keeps the other global
    // settings; a block built from the favorites alone would overwrite them.
    if (const int r = globalOut.transmit (withFavorites (global.data, library.getFavorites())); r != 0)
        return fail (r);
    if (stopRequested())
        return midi::resultCanceled;
    return midi::resultNoError;
}

ReceiveSelectedProgramProcess::ReceiveSelectedProgramProcess (std::vector<int> programNumbers, LibraryData& target)
    : TransferProcess ("ConnectionReceiveSelectedProgramTitle", "CommunicationProcessReceiveSelectedProgram", true)
    , numbers (std::move (programNumbers))
    , library (target)
{
}

// Each number is both the program asked for and the library index it is stored under, so it must
// be valid for both. A duplicate is fetched again. With an empty list the inquiry still runs and
// the result is success.
int ReceiveSelectedProgramProcess::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;
    ProgramDataReceiver receiver (port(), channel, getReplyTimeouts());
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        if (stopRequested())
            return midi::resultCanceled;
        if (const int r = receiver.receive (numbers[i]); r != 0)
            return fail (r);
        library.getProgram (numbers[i]) = receiver.program;
        setProgress ((float) i / (float) numbers.size());
    }
    return midi::resultNoError;
}

WriteSelectedProgramProcess::WriteSelectedProgramProcess (std::vector<int> programNumbers, LibraryData& source)
    : TransferProcess ("ConnectionWriteSelectedProgramTitle", "CommunicationProcessWriteSelectedProgram", true)
    , numbers (std::move (programNumbers))
    , library (source)
{
}

int WriteSelectedProgramProcess::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;
    // With nothing to send, the run ends after the inquiry and skips the finishing status text
    // below.
    if (numbers.empty())
        return midi::resultNoError;
    ProgramDataTransmitter transmitter (port(), channel, getReplyTimeouts());
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        if (stopRequested())
            return midi::resultCanceled;
        if (const int r = transmitter.transmit (numbers[i], library.getProgram (numbers[i])); r != 0)
            return fail (r);
        setProgress ((float) i / (float) numbers.size());
    }
    setStatus (midi::getResultStatusText (0));
    setDetail ({});
    return midi::resultNoError;
}

template <class Data>
ReceiveTuneProcess<Data>::ReceiveTuneProcess (int s, Data& target)
    : TransferProcess (TuneKind<Data>::receiveTitle, nullptr, false)
    , slot (s)
    , tune (target)
{
}

// Made non-cancellable and without a status key, so there is no stop check and begin leaves the
// status alone. A failure leaves the target record as it was.
template <class Data>
int ReceiveTuneProcess<Data>::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;
    typename TuneKind<Data>::Receiver receiver (port(), channel, getReplyTimeouts());
    const int r = receiver.receive (slot);
    if (r != 0)
        return fail (r);
    tune.setBytes (TuneKind<Data>::received (receiver).getBytes());
    return midi::resultNoError;
}

template <class Data>
TransmitTuneProcess<Data>::TransmitTuneProcess (int s, const Data& source)
    : TransferProcess (TuneKind<Data>::writeTitle, nullptr, false)
    , slot (s)
    , tune (source)
{
}

template <class Data>
int TransmitTuneProcess<Data>::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;
    // fail is called for success as well: it returns 0 without reporting, so the result needs no
    // check of its own.
    return fail (typename TuneKind<Data>::Transmitter (port(), channel, getReplyTimeouts()).transmit (slot, tune));
}

// The member functions are defined in this file, so other files can link only against these
// instantiations. A further tuning kind needs a TuneKind specialisation and its own lines here.
template class ReceiveTuneProcess<TuneScaleData>;
template class ReceiveTuneProcess<TuneOctData>;
template class TransmitTuneProcess<TuneScaleData>;
template class TransmitTuneProcess<TuneOctData>;

ReceiveUserDataProcess::ReceiveUserDataProcess (UserData& target)
    : TransferProcess ("ConnectionReceiveUserDataTitle", "CommunicationProcessReceiveUserData", true)
    , user (target)
{
}

namespace
{
// Receives the summaries of every slot of one module into the user data.
template <class Receiver, class Access>
int receiveModule (Receiver& receiver, int slotCount, Access slotAt, int& counter, std::function<bool()> stopRequested,
                   std::function<void (float)> progress)
{
    // Errors are returned unreported; finish in the caller passes them to fail. The stop check
    // follows the storing, so a slot that has arrived is kept even when the run is cancelled.
    for (int slot = 0; slot < slotCount; ++slot)
    {
        if (const int r = receiver.receive (slot); r != 0)
            return r;
        slotAt (slot) = UserSlotData (slot, receiver.summary.data());
        // counter is shared by the four modules, so progress goes on from one to the next: the
        // 12th slot overall gives 0.25.
        progress ((float) ++counter / 48.0f);
        if (stopRequested())
            return midi::resultCanceled;
    }
    return midi::resultNoError;
}
} // namespace

int ReceiveUserDataProcess::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;
    int counter = 0;
    auto stop = [this] { return stopRequested(); };
    auto reportProgress = [this] (float p) { setProgress (p); };
    auto finish = [this] (int r) { return r == midi::resultCanceled ? r : fail (r); };

    UserOscDataReceiver osc (port(), channel, getReplyTimeouts());
    // The explicit UserSlotData& return type matters: without it the lambda would return a copy,
    // and receiveModule would assign to a temporary and leave user unchanged.
    if (const int r = receiveModule (
            osc, UserData::oscCount, [this] (int s) -> UserSlotData& { return user.getOsc (s); }, counter, stop,
            reportProgress);
        r != 0)
        return finish (r);
    UserModFXDataReceiver mod (port(), channel, getReplyTimeouts());
    if (const int r = receiveModule (
            mod, UserData::modFXCount, [this] (int s) -> UserSlotData& { return user.getModFX (s); }, counter, stop,
            reportProgress);
        r != 0)
        return finish (r);
    UserDelFXDataReceiver del (port(), channel, getReplyTimeouts());
    if (const int r = receiveModule (
            del, UserData::delFXCount, [this] (int s) -> UserSlotData& { return user.getDelFX (s); }, counter, stop,
            reportProgress);
        r != 0)
        return finish (r);
    UserRevFXDataReceiver rev (port(), channel, getReplyTimeouts());
    if (const int r = receiveModule (
            rev, UserData::revFXCount, [this] (int s) -> UserSlotData& { return user.getRevFX (s); }, counter, stop,
            reportProgress);
        r != 0)
        return finish (r);
    setProgress (1.0f);
    return midi::resultNoError;
}

// The input holds (state, slot index) at position k; the result holds (where the unit is, where it
// belongs). For example (stateSummaryOnly, 2), (stateEmpty, -1), (stateSummaryOnly, 0) gives (0,
// 2), (2, 0), because the pair for k = 2 is pushed in front of the one for k = 0.
std::vector<std::pair<int, int>> reorderPairs (const std::vector<std::pair<int, int>>& stateAndIndex)
{
    std::deque<std::pair<int, int>> pairs;
    for (size_t k = 0; k < stateAndIndex.size(); ++k)
        if (stateAndIndex[k].first == UserSlotData::stateSummaryOnly && stateAndIndex[k].second >= 0)
            pairs.push_front ({ stateAndIndex[k].second, (int) k });
    return { pairs.begin(), pairs.end() };
}

WriteUserDataProcess::WriteUserDataProcess (UserData& source)
    : TransferProcess ("ConnectionWriteUserDataTitle", "CommunicationProcessWriteUserData", true)
    , user (source)
{
}

// The order of the two phases matters: units already on the synthesizer must be swapped into place
// before a clear or write destroys what is in their old slots. A record takes at most one step, in
// the first phase if it is stateSummaryOnly, otherwise in the second. Errors are returned
// unreported to run.
template <class Transmitter, class Access>
int WriteUserDataProcess::writeModule (Transmitter& transmitter, int slotCount, Access slotAt, int& steps)
{
    // 1. Reordering: bring each unit from the synthesizer slot it is on to its slot here.
    std::vector<std::pair<int, int>> states;
    for (int k = 0; k < slotCount; ++k)
        states.emplace_back (slotAt (k).getState(), slotAt (k).getSlotIndex());
    auto pairs = reorderPairs (states);
    while (!pairs.empty())
    {
        // Copied out, not bound by reference: the erase below moves the next pair to the front
        // while d and k are still needed.
        const auto [d, k] = pairs.front();
        if (d != k)
            if (const int r = transmitter.swap (d, k); r != 0)
                return r;
        // A record still holding a unit to write keeps its state: it is written below.
        if (d < slotCount && slotAt (d).getState() != UserSlotData::stateBlockPresent)
            slotAt (d).setSlotIndex (d);
        slotAt (k).setSlotIndex (k);
        pairs.erase (pairs.begin());
        // The unit that was at k is now at d.
        for (auto& p : pairs)
            if (p.first == k)
            {
                // With (0, 2), (2, 0) the swap of slots 0 and 2 settles both units. The second
                // pair becomes (0, 0), so the next round sends nothing; left at (2, 0) it would
                // swap them back.
                p.first = d;
                break;
            }
        setProgress ((float) ++steps / 48.0f);
        if (stopRequested())
            return midi::resultCanceled;
    }

    // 2. Writing: clear the empty slots, send the units still to be written.
    for (int k = 0; k < slotCount; ++k)
    {
        auto& record = slotAt (k);
        // The clear also removes a unit that a swap in the first phase has moved into this slot.
        if (record.getState() == UserSlotData::stateEmpty)
        {
            if (const int r = transmitter.clear (k); r != 0)
                return r;
        }
        else if (record.getState() == UserSlotData::stateBlockPresent)
        {
            if (const int r = transmitter.write (k, record); r != 0)
                return r;
            // Once acknowledged, the unit counts as present at slot k. A repeated write then forms
            // the pair (k, k), which needs no swap, and the block is not sent again.
            record.setSlotIndex (k);
            record.setState (UserSlotData::stateSummaryOnly);
        }
        else
            continue;
        setProgress ((float) ++steps / 48.0f);
        if (stopRequested())
            return midi::resultCanceled;
    }
    return midi::resultNoError;
}

// steps runs on across the four modules so that progress does not restart. The first module to
// fail or be cancelled ends the run.
int WriteUserDataProcess::run()
{
    int channel = 0;
    if (const int r = begin (channel); r != 0)
        return r;
    int steps = 0;
    auto finish = [this] (int r) { return r == midi::resultCanceled ? r : fail (r); };

    UserOscDataTransmitter osc (port(), channel, getReplyTimeouts());
    if (const int r = writeModule (
            osc, UserData::oscCount, [this] (int s) -> UserSlotData& { return user.getOsc (s); }, steps);
        r != 0)
        return finish (r);
    UserModFXDataTransmitter mod (port(), channel, getReplyTimeouts());
    if (const int r = writeModule (
            mod, UserData::modFXCount, [this] (int s) -> UserSlotData& { return user.getModFX (s); }, steps);
        r != 0)
        return finish (r);
    UserDelFXDataTransmitter del (port(), channel, getReplyTimeouts());
    if (const int r = writeModule (
            del, UserData::delFXCount, [this] (int s) -> UserSlotData& { return user.getDelFX (s); }, steps);
        r != 0)
        return finish (r);
    UserRevFXDataTransmitter rev (port(), channel, getReplyTimeouts());
    if (const int r = writeModule (
            rev, UserData::revFXCount, [this] (int s) -> UserSlotData& { return user.getRevFX (s); }, steps);
        r != 0)
        return finish (r);
    return midi::resultNoError;
}
} // namespace v58314_midi
