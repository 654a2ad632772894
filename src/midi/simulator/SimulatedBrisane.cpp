/*
 * Plays a synthesizer at the far end of a virtual port pair, keeping programs, tunes, user slots
 * and global data in memory and answering SysEx messages about them. receiveFromHost runs on the
 * backend's sender thread and just assembles messages into the inbox; the worker thread takes them
 * one at a time through handle, which reads or changes memory and answers through reply. inboxLock
 * guards the inbox and the idle state, stateLock the memory, the faults and the request log.
 * Faults are matched by request number and spoil chosen answers or writes.
 */
#include "midi/simulator/SimulatedBrisane.h"

#include "midi/SysExCatalogue.h"

namespace v58314_midi
{
using namespace v58314_data;

SimulatedBrisane::SimulatedBrisane (VirtualMidiPortBackend& p, int c)
    : ports (p)
    , channel (c & 0x0F)
    , programs (500)
    , worker ([this] { workerLoop(); })
{
    LibraryData initial;
    seed (initial);
    // Favorites 0..15 as little-endian 16-bit values at 28..59, like a fresh synthesizer.
    for (int i = 0; i < 16; ++i)
        global[(size_t) (28 + 2 * i)] = (juce::uint8) i;
    // Attached last, so the first request finds the memory already filled.
    setAttached (true);
}

void SimulatedBrisane::setAttached (bool attach)
{
    // exchange returns the previous state, so asking for the present one does nothing, and the
    // ports see neither a second attach nor a detach without a pair.
    if (attached.exchange (attach) == attach)
        return;
    if (attach)
        ports.attach (inputPortName, outputPortName, *this);
    else
        ports.detach (*this);
}

SimulatedBrisane::~SimulatedBrisane()
{
    // Detaching waits for a delivery in progress and prevents further ones, so receiveFromHost
    // cannot touch the inbox once the worker is being stopped. Messages left in the inbox are
    // dropped.
    setAttached (false);
    {
        std::lock_guard<std::mutex> l (inboxLock);
        stopping = true;
    }
    inboxSignal.notify_all();
    worker.join();
}

void SimulatedBrisane::setFaults (const Faults& f)
{
    std::lock_guard<std::mutex> l (stateLock);
    faults = f;
}

bool SimulatedBrisane::applyFault (const juce::String& fault)
{
    // "nak-at:3" gives the name nak-at and k = 3; without a colon the whole text is the name and k
    // is 0. For silent-from and the faults ending in -at, k is the running number that handle
    // gives to each message. Flags are only switched on here; setFaults replaces the whole set and
    // can clear them.
    const auto name = fault.upToFirstOccurrenceOf (":", false, false);
    const int k = fault.contains (":") ? fault.fromFirstOccurrenceOf (":", false, false).getIntValue() : 0;
    std::lock_guard<std::mutex> l (stateLock);
    if (name == "silent-from")
        faults.silentFrom = k;
    else if (name == "nak-at")
        faults.nakAt = k;
    else if (name == "truncate-at")
        faults.truncateAt = k;
    else if (name == "forget-at")
        faults.forgetAt = k;
    else if (name == "wrong-device")
        faults.wrongDevice = true;
    else if (name == "noise")
        faults.noise = true;
    else if (name == "clock-bytes")
        faults.clockBytes = true;
    else if (name == "split")
        faults.split = true;
    else if (name == "latency-ms")
        faults.latencyMs = k;
    else if (name == "din-speed")
        faults.dinSpeed = true;
    else
        return false;
    return true;
}

void SimulatedBrisane::seed (LibraryData& library)
{
    std::lock_guard<std::mutex> l (stateLock);
    for (int i = 0; i < 500; ++i)
        std::memcpy (programs[(size_t) i].data(), library.getProgram (i).getBytes(), 1024);
    for (int s = 0; s < 6; ++s)
    {
        std::memcpy (scales[(size_t) s].data(), library.getTuneScale (s).getBytes(), 384);
        std::memcpy (octaves[(size_t) s].data(), library.getTuneOct (s).getBytes(), 36);
    }
    for (int b = 0; b < 2; ++b)
        for (int e = 0; e < 8; ++e)
        {
            const int v = library.getFavorites().get (b, e);
            // Low byte first: b = 1, e = 2 with the value 300 goes to 48 and 49 as 0x2C and 0x01.
            global[(size_t) (28 + 2 * (b * 8 + e))] = (juce::uint8) (v & 0xFF);
            global[(size_t) (29 + 2 * (b * 8 + e))] = (juce::uint8) ((v >> 8) & 0xFF);
        }
}

void SimulatedBrisane::readBack (LibraryData& library) const
{
    std::lock_guard<std::mutex> l (stateLock);
    for (int i = 0; i < 500; ++i)
        library.getProgram (i).setBytes (programs[(size_t) i].data());
    for (int s = 0; s < 6; ++s)
    {
        library.getTuneScale (s).setBytes (scales[(size_t) s].data());
        library.getTuneOct (s).setBytes (octaves[(size_t) s].data());
    }
    for (int b = 0; b < 2; ++b)
        for (int e = 0; e < 8; ++e)
            library.getFavorites().set (b, e,
                                        juce::ByteOrder::littleEndianShort (global.data() + 28 + 2 * (b * 8 + e)));
}

namespace
{
// Slot record of module m (1 modfx, 2 delfx, 3 revfx, 4 osc) and slot s in our table of 48.
int slotIndex (int module, int slot)
{
    // osc takes 0..15, modfx 16..31, delfx 32..39 and revfx 40..47, so module 3, slot 5 is 45,
    // while its slot 8 gives -1. Negative slots are not tested; callers pass loop counters or
    // message bytes.
    switch (module)
    {
        case 4:
            return slot < 16 ? slot : -1;
        case 1:
            return slot < 16 ? 16 + slot : -1;
        case 2:
            return slot < 8 ? 32 + slot : -1;
        case 3:
            return slot < 8 ? 40 + slot : -1;
        default:
            return -1;
    }
}

// Visits the user slots with the module numbers that slotIndex knows. The counts in UserData must
// stay within its limits, because both callers use the result without testing for a slot that does
// not exist.
template <class Access>
void forEachSlot (UserData& user, Access access)
{
    for (int s = 0; s < UserData::oscCount; ++s)
        access (4, s, user.getOsc (s));
    for (int s = 0; s < UserData::modFXCount; ++s)
        access (1, s, user.getModFX (s));
    for (int s = 0; s < UserData::delFXCount; ++s)
        access (2, s, user.getDelFX (s));
    for (int s = 0; s < UserData::revFXCount; ++s)
        access (3, s, user.getRevFX (s));
}
} // namespace

// The pointer leads into the shared table, so use it with stateLock held. Null means there is no
// such slot, and handle then leaves the request unanswered.
SimulatedBrisane::Slot* SimulatedBrisane::slotFor (int module, int slot)
{
    const int i = slotIndex (module, slot);
    return i < 0 ? nullptr : &slots[(size_t) i];
}

void SimulatedBrisane::seedUserData (UserData& user)
{
    std::lock_guard<std::mutex> l (stateLock);
    forEachSlot (user,
                 [this] (int module, int s, UserSlotData& record)
                 {
                     auto* slot = slotFor (module, s);
                     slot->used = record.getState() != UserSlotData::stateEmpty;
                     slot->summary = record.getSummary();
                     slot->block = record.getBlock();
                 });
}

void SimulatedBrisane::readBackUserData (UserData& user) const
{
    std::lock_guard<std::mutex> l (stateLock);
    forEachSlot (user,
                 [this] (int module, int s, UserSlotData& record)
                 {
                     const auto& slot = slots[(size_t) slotIndex (module, s)];
                     // An unused slot becomes a default record, a full block wins over the
                     // summary, and a slot known just by its summary is rebuilt from that and its
                     // number.
                     if (!slot.used)
                         record = UserSlotData();
                     else if (!slot.block.isEmpty())
                         record = UserSlotData (slot.block);
                     else
                         record = UserSlotData (s, slot.summary.data());
                 });
}

int SimulatedBrisane::getRequestCount() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return requestCount;
}

std::vector<int> SimulatedBrisane::getRequestFunctions() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return requestFunctions;
}

std::vector<std::vector<juce::uint8>> SimulatedBrisane::getRequests() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return requests;
}

std::array<juce::uint8, 80> SimulatedBrisane::getGlobalData() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return global;
}

void SimulatedBrisane::setGlobalData (const std::array<juce::uint8, 80>& data)
{
    std::lock_guard<std::mutex> l (stateLock);
    global = data;
}

void SimulatedBrisane::receiveFromHost (const juce::uint8* data, size_t size)
{
    // Whole SysEx messages are assembled here; short messages are of no interest.
    std::lock_guard<std::mutex> l (inboxLock);
    // assembling survives between calls, so a message may come in several pieces. While it is
    // empty no message has begun, and bytes other than 0xF0 are skipped.
    for (size_t i = 0; i < size; ++i)
    {
        const auto b = data[i];
        if (b == 0xF0)
            assembling.assign (1, b);
        else if (!assembling.empty())
        {
            // Real-time bytes from 0xF8 up may occur inside a SysEx message and are passed over;
            // another status byte, such as 0x90, breaks the message off and drops what was
            // collected.
            if (b >= 0x80 && b != 0xF7)
            {
                if (b < 0xF8)
                    assembling.clear();
                continue;
            }
            assembling.push_back (b);
            if (b == 0xF7)
            {
                inbox.push_back (std::move (assembling));
                // A moved-from vector has no guaranteed content, and empty has to mean outside a
                // message.
                assembling.clear();
                // Set together with the push and cleared by workerLoop when it finds the inbox
                // empty after handling, so waitUntilIdle does not see a false idle moment while a
                // message is being worked on.
                busy = true;
            }
        }
    }
    inboxSignal.notify_all();
}

bool SimulatedBrisane::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> l (inboxLock);
    // False means the time ran out. Bytes still in the backend's own send queue are not counted,
    // so a message sent but not yet delivered here does not delay the return.
    return idleSignal.wait_for (l, std::chrono::milliseconds (timeoutMs), [this] { return inbox.empty() && !busy; });
}

void SimulatedBrisane::workerLoop()
{
    juce::Thread::setCurrentThreadName ("Simulated brisane");
    for (;;)
    {
        std::vector<juce::uint8> message;
        {
            std::unique_lock<std::mutex> l (inboxLock);
            if (inbox.empty())
            {
                busy = false;
                idleSignal.notify_all();
            }
            inboxSignal.wait (l, [this] { return stopping || !inbox.empty(); });
            if (stopping)
                return;
            message = std::move (inbox.front());
            inbox.pop_front();
            busy = true;
        }
        handle (message);
    }
}

std::vector<juce::uint8> SimulatedBrisane::productMessage (int function, const std::vector<juce::uint8>& body) const
{
    // The header is 7 bytes, so an empty body gives 8 in all, the least that handle accepts. Body
    // bytes must already be below 0x80, since a higher one would end or break the SysEx message.
    const juce::uint8 header[] = {
        0xF0, 0x42, (juce::uint8) (0x30 + channel), 0x00, 0x01, 0x51, (juce::uint8) function
    };
    // Sized first and filled: GCC 12 takes inserts into a vector this short for overflows.
    std::vector<juce::uint8> m (sizeof (header) + body.size() + 1);
    std::copy (std::begin (header), std::end (header), m.begin());
    std::copy (body.begin(), body.end(), m.begin() + (std::ptrdiff_t) sizeof (header));
    m.back() = 0xF7;
    return m;
}

std::vector<juce::uint8> SimulatedBrisane::packed (int function, std::initializer_list<int> fixed,
                                                   const juce::uint8* data, size_t size) const
{
    std::vector<juce::uint8> body;
    for (int v : fixed)
        body.push_back ((juce::uint8) (v & 0x7F));
    const size_t start = body.size();
    body.resize (start + packedLength (size));
    packSevenBit (data, size, body.data() + start);
    return productMessage (function, body);
}

void SimulatedBrisane::handle (const std::vector<juce::uint8>& m)
{
    int request = 0;
    Faults f;
    {
        std::lock_guard<std::mutex> l (stateLock);
        // The number is given before the message is examined, so messages that are then ignored
        // count too and shift the request at which a fault strikes.
        request = requestCount++;
        f = faults;
        // -1 stands for a message without a function byte: one that is too short, from another
        // maker, or a port search.
        requestFunctions.push_back (m.size() > 6 && m[1] == 0x42 && m[2] != 0x50 ? m[6] : -1);
        requests.push_back (m);
    }

    // Universal device inquiry: F0 7E <device> 06 01 F7.
    if (m.size() >= 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01)
    {
        const juce::uint8 maker = f.wrongDevice ? 0x41 : 0x42;
        reply (request, { 0xF0, 0x7E, (juce::uint8) channel, 0x06, 0x02, maker, 0x51, 0x01, 0x00, 0x00, 0x01, 0x00,
                          0x00, 0x00, 0xF7 });
        return;
    }
    // Port search: F0 42 50 00 echo F7.
    if (m.size() >= 6 && m[1] == 0x42 && m[2] == 0x50 && m[3] == 0x00)
    {
        reply (request, { 0xF0, 0x42, 0x50, 0x01, (juce::uint8) channel, m[4], 0x51, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00,
                          0x00, 0xF7 });
        return;
    }
    // At least 8 bytes means that header and F7 fit, so the subtraction for bodySize cannot wrap.
    // The channel nibble is masked out, so requests on any channel are answered.
    if (m.size() < 8 || m[1] != 0x42 || (m[2] & 0xF0) != 0x30 || m[4] != 0x01 || m[5] != 0x51)
        return;

    const int function = m[6];
    const auto* body = m.data() + 7;
    const size_t bodySize = m.size() - 8; // without the header and F7
    // A memory that did not take the write answers as if it had.
    const bool store = function == 0x4C || function == 0x40 || function == 0x51 || function == 0x44 ||
                       function == 0x45 || function == 0x1B || function == 0x1E || function == 0x4A;
    // The request is logged but the memory stays as it was, so only reading it back shows the
    // loss.
    if (store && f.forgetAt == request)
    {
        ack (request);
        return;
    }
    // Held while memory is read or changed. The cases that answer with a dump unlock before reply,
    // which takes stateLock again and may sleep; a plain return leaves the request unanswered.
    std::unique_lock<std::mutex> state (stateLock);
    switch (function)
    {
        case SysExFunction::programDumpRequest:
        {
            // Two 7-bit halves, low one first: 0x2C, 0x02 is 44 + 256 = 300.
            const int n = body[0] | (bodySize > 1 ? body[1] << 7 : 0);
            if (n >= 500)
                return;
            auto dump = packed (SysExFunction::programDump, { n & 0x7F, n >> 7 }, programs[(size_t) n].data(), 1024);
            state.unlock();
            reply (request, std::move (dump));
            return;
        }
        case SysExFunction::globalDumpRequest:
        {
            auto dump = packed (SysExFunction::globalDump, {}, global.data(), global.size());
            state.unlock();
            reply (request, std::move (dump));
            return;
        }
        case SysExFunction::currentProgramDumpRequest:
        {
            auto dump = packed (SysExFunction::currentProgramDump, {}, currentProgram.data(), 1024);
            state.unlock();
            reply (request, std::move (dump));
            return;
        }
        case SysExFunction::tuneScaleDumpRequest:
        case SysExFunction::tuneOctDumpRequest:
        {
            const int slot = bodySize > 0 ? body[0] : 99;
            if (slot >= 6)
                return;
            // Tunes go out unpacked, which needs values below 0x80; the case that stores them
            // masks each byte for that.
            std::vector<juce::uint8> out{ (juce::uint8) slot };
            if (function == SysExFunction::tuneScaleDumpRequest)
                out.insert (out.end(), scales[(size_t) slot].begin(), scales[(size_t) slot].end());
            else
                out.insert (out.end(), octaves[(size_t) slot].begin(), octaves[(size_t) slot].end());
            auto dump = productMessage (function == SysExFunction::tuneScaleDumpRequest ? SysExFunction::tuneScaleDump
                                                                                        : SysExFunction::tuneOctDump,
                                        out);
            state.unlock();
            reply (request, std::move (dump));
            return;
        }
        case SysExFunction::programDump: // store
        {
            if (bodySize < 2 + packedLength (1024))
                return;
            const int n = body[0] | (body[1] << 7);
            if (n < 500)
                unpackSevenBit (body + 2, bodySize - 2, 1024, programs[(size_t) n].data());
            break;
        }
        case SysExFunction::currentProgramDump:
            if (bodySize < packedLength (1024))
                return;
            unpackSevenBit (body, bodySize, 1024, currentProgram.data());
            break;
        case SysExFunction::globalDump:
            if (bodySize < packedLength (80))
                return;
            unpackSevenBit (body, bodySize, 80, global.data());
            break;
        case SysExFunction::tuneScaleDump:
        case SysExFunction::tuneOctDump:
        {
            const size_t count = function == SysExFunction::tuneScaleDump ? 384 : 36;
            if (bodySize < 1 + count)
                return;
            const int slot = body[0];
            // 0x7F addresses the current tune and 0..5 a stored one; other numbers give null and
            // no answer.
            auto* target = slot == 0x7F
                               ? (function == SysExFunction::tuneScaleDump ? currentScale.data() : currentOctave.data())
                           : slot < 6 ? (function == SysExFunction::tuneScaleDump ? scales[(size_t) slot].data()
                                                                                  : octaves[(size_t) slot].data())
                                      : nullptr;
            if (target == nullptr)
                return;
            for (size_t i = 0; i < count; ++i)
                target[i] = body[1 + i] & 0x7F;
            break;
        }
        case SysExFunction::userSlotStatusRequest:
        {
            auto* slot = bodySize >= 2 ? slotFor (body[0], body[1]) : nullptr;
            if (slot == nullptr)
                return;
            std::vector<juce::uint8> out;
            // An unused slot answers with its two address bytes alone; a used one adds a zero and
            // the packed summary, so the length tells them apart.
            if (!slot->used)
                out = productMessage (SysExFunction::userSlotStatus, { body[0], body[1] });
            else
                out = packed (SysExFunction::userSlotStatus, { body[0], body[1], 0 }, slot->summary.data(), 32);
            state.unlock();
            reply (request, std::move (out));
            return;
        }
        case SysExFunction::clearUserSlot:
        {
            auto* slot = bodySize >= 2 ? slotFor (body[0], body[1]) : nullptr;
            if (slot == nullptr)
                return;
            *slot = Slot();
            break;
        }
        case SysExFunction::swapUserSlots:
        {
            // One module byte serves both slots, so a swap stays within one kind. Both are looked
            // up before anything moves.
            auto* a = bodySize >= 3 ? slotFor (body[0], body[1]) : nullptr;
            auto* b = bodySize >= 3 ? slotFor (body[0], body[2]) : nullptr;
            if (a == nullptr || b == nullptr)
                return;
            std::swap (*a, *b);
            break;
        }
        case SysExFunction::userSlotDump:
        {
            auto* slot = bodySize >= 2 ? slotFor (body[0], body[1]) : nullptr;
            if (slot == nullptr)
                return;
            // The packed image: block size (32-bit LE), four zero bytes, the block.
            const size_t packedSize = bodySize - 2;
            // Each 8 packed bytes carry 7, and a rest of r bytes carries r - 1: 46 bytes give 5 *
            // 7 + 5 = 40, the smallest image accepted below.
            const size_t imageSize = packedSize / 8 * 7 + (packedSize % 8 > 0 ? packedSize % 8 - 1 : 0);
            std::vector<juce::uint8> image (imageSize);
            unpackSevenBit (body + 2, packedSize, imageSize, image.data());
            const auto blockSize = imageSize >= 8 ? juce::ByteOrder::littleEndianInt (image.data()) : 0u;
            // The first test also keeps imageSize - 8 from wrapping and guarantees 32 bytes for
            // the summary, even if the stated block is shorter.
            if (imageSize < 8 + 32 || blockSize > imageSize - 8)
                return;
            slot->block = juce::MemoryBlock (image.data() + 8, blockSize);
            std::memcpy (slot->summary.data(), image.data() + 8, 32);
            slot->used = true;
            break;
        }
        default:
            return; // anything else goes unanswered
    }
    state.unlock();
    ack (request);
}

void SimulatedBrisane::reply (int request, std::vector<juce::uint8> message)
{
    Faults f;
    {
        std::lock_guard<std::mutex> l (stateLock);
        f = faults;
    }
    // From this request on nothing is answered, though requests are still carried out and logged.
    // A negative value turns the fault off.
    if (f.silentFrom >= 0 && request >= f.silentFrom)
        return;
    // A nak replaces the whole answer and takes precedence over truncation of the same request.
    // Truncation keeps a proper end: 100 bytes become 50 and F7, so the message is complete in
    // form but short.
    if (f.nakAt == request)
        message = productMessage (SysExFunction::nak, {});
    else if (f.truncateAt == request && message.size() > 12)
    {
        message.resize (message.size() / 2);
        message.push_back (0xF7);
    }

    // Sleeps on the worker thread, so requests that follow wait in the inbox and their delays add
    // up.
    if (f.latencyMs > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (f.latencyMs));
    if (f.noise)
    {
        emit ({ 0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7 }); // another maker
        emit ({ 0xF0, 0x42, 0x30, 0x00, 0x01, 0x52, 0x23, 0xF7 });       // another model's ACK
    }
    if (f.clockBytes)
    {
        std::vector<juce::uint8> withClock;
        for (size_t i = 0; i < message.size(); ++i)
        {
            withClock.push_back (message[i]);
            // Adds a clock byte after indexes 1, 65, 129 and so on, thus three in a message of 130
            // bytes.
            if (i % 64 == 1)
                withClock.push_back (0xF8);
        }
        message = std::move (withClock);
    }
    // Counts the clock bytes too, and waits for the whole message before sending any of it: 1000
    // bytes take 0.32 s.
    if (f.dinSpeed)
        std::this_thread::sleep_for (std::chrono::microseconds (320 * (long long) message.size()));
    if (f.split)
    {
        // Cuts regardless of content: 16 bytes go out as 7, 7 and 2, each in its own delivery, so
        // the receiver has to join them.
        for (size_t pos = 0; pos < message.size(); pos += 7)
            ports.sendToHost (*this, message.data() + pos, std::min ((size_t) 7, message.size() - pos));
        return;
    }
    emit (message);
}

void SimulatedBrisane::emit (const std::vector<juce::uint8>& bytes)
{
    ports.sendToHost (*this, bytes.data(), bytes.size());
}
} // namespace v58314_midi
