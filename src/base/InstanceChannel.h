#pragma once

#include <functional>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace v58314_application
{
// Hands a second launch's arguments to the running instance, each one whole. The
// framework's single-instance lock works here but never forwards them, so the
// running instance listens on a Unix-domain socket in a folder only its user can
// enter, and accepts a connection only from a peer of the same user.
class InstanceChannel : private juce::Thread
{
public:
    // The callback runs on the message thread with the forwarded arguments.
    explicit InstanceChannel (std::function<void (const juce::StringArray&)> onArguments);
    ~InstanceChannel() override;

    // Starts listening at the path; a stale socket left by a crashed run is replaced.
    bool start (const juce::String& socketPath);
    void stop();

    // Sends the arguments to the instance listening at the path, retrying for a while
    // in case it is still starting. True when they were delivered.
    static bool send (const juce::String& socketPath, const juce::StringArray& arguments, int timeoutMs = 3000);

    // The socket in an owner-only folder for this user (created if missing); empty
    // when no safe folder can be had.
    static juce::String defaultSocketPath();

    // Makes sure the folder exists, belongs to us and is closed to others.
    static bool prepareOwnerOnlyFolder (const juce::String& folder);

    static constexpr size_t maxMessageBytes = 64 * 1024;

private:
    void run() override;
    void serve (int client);

    std::function<void (const juce::StringArray&)> onArguments;
    int listenFd = -1;
    int wakeFds[2] = { -1, -1 };
    juce::String path;
};
} // namespace v58314_application
