#pragma once

namespace v58314_data
{
class ProgramData;
class TuneScaleData;
class TuneOctData;

// Where the current program and tuning go to be sent to the synthesizer in the
// background. The communication manager implements it and registers itself at
// start-up, so this layer never depends on the MIDI layer.
class LiveTransmissionSink
{
public:
    virtual ~LiveTransmissionSink() = default;

    // True while a foreground transfer runs; nothing is handed over meanwhile.
    virtual bool isTransferRunning() const = 0;
    virtual void transmitCurrentProgram (const ProgramData& program) = 0;
    virtual void transmitCurrentTuneScale (const TuneScaleData& scale) = 0;
    virtual void transmitCurrentTuneOct (const TuneOctData& octave) = 0;

    static void setCurrent (LiveTransmissionSink* sink) { current = sink; }
    static LiveTransmissionSink* getCurrent() { return current; }

    // The registered sink when it may take a value now, else null.
    static LiveTransmissionSink* getAvailable()
    {
        return current != nullptr && !current->isTransferRunning() ? current : nullptr;
    }

private:
    static inline LiveTransmissionSink* current = nullptr;
};
} // namespace v58314_data
