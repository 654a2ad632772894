/*
 * Tests how command-line arguments pass from one process to a running one over a Unix socket, and
 * how a lock file settles which process is the running one. The folder comes first: it has to be
 * owner-only before a socket or lock is placed in it. A channel then listens on the path, a second
 * thread sends, and the test's own thread pumps messages, because the callback is expected on the
 * message thread. The lock tests compete for instance.lock, through several objects in one process
 * and through a forked child that gets killed.
 */
#include "base/InstanceChannel.h"
#include "TempHome.h"
#include "base/InstanceLock.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using v58314_application::InstanceChannel;
using v58314_application::InstanceLock;

namespace
{
// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns a string. A folder that fails preparation is reported here, and the caller
// still goes on.
juce::String socketIn (const brsn_test::TempHome& home)
{
    auto folder = home.getFolder().getChildFile ("run").getFullPathName();
    EXPECT_TRUE (InstanceChannel::prepareOwnerOnlyFolder (folder));
    return folder + "/instance.sock";
}
} // namespace

// Each argument arrives whole: blanks, quotes and empty ones are part of what was given.
TEST (InstanceChannel, DeliversTheArgumentsOnTheMessageThread)
{
    brsn_test::TempHome home;
    const auto path = socketIn (home);
    std::vector<juce::StringArray> received;
    bool onMessageThread = false;
    // The callback writes to locals by reference. They are declared before the channel, so they
    // outlive it.
    InstanceChannel channel (
        [&] (const juce::StringArray& arguments)
        {
            received.push_back (arguments);
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        });
    ASSERT_TRUE (channel.start (path));

    const juce::StringArray arguments{ juce::String::fromUTF8 ("/home/u/My Sounds/ライブラリ.brsnlib"),
                                       "my \"best\" sounds.brsnlib", "", "-NS" };
    // The second pass sends an empty list. It must still reach the callback, which then stores one
    // empty array, so the waiting loop ends the same way.
    for (auto& sending : { arguments, juce::StringArray() })
    {
        received.clear();
        bool sent = false;
        // Sending runs on its own thread so that this one stays free to pump messages. `sent`
        // needs no lock because it is read only after join().
        std::thread sender ([&] { sent = InstanceChannel::send (path, sending); });
        // The number of rounds is limited, so a lost message ends in a failed check below and not
        // in a test that hangs.
        for (int i = 0; i < 100 && received.empty(); ++i)
            brsn_test::pumpMessages (20);
        // Joins before the assertions: a failed ASSERT returns from the test, and destroying a
        // thread that is still joinable ends the whole program.
        sender.join();

        EXPECT_TRUE (sent);
        ASSERT_EQ (received.size(), 1u);
        EXPECT_EQ (received[0], sending);
        EXPECT_TRUE (onMessageThread);
    }
}

TEST (InstanceChannel, StaleSocketFromACrashedRunDoesNotBlockANewStart)
{
    brsn_test::TempHome home;
    const auto path = socketIn (home);

    // A socket file nobody listens on, as a crashed run leaves it.
    int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy (address.sun_path, path.toRawUTF8());
    // bind() creates the socket file, and closing the descriptor does not remove it. Without a
    // listen() call, a later connect to it is refused.
    ASSERT_EQ (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    ::close (fd);
    EXPECT_FALSE (InstanceChannel::send (path, { "x" }, 200)) << "nobody listens";

    juce::StringArray received;
    InstanceChannel channel ([&] (const juce::StringArray& arguments) { received.addArray (arguments); });
    // bind() on a path that exists fails with EADDRINUSE, so a successful start shows that the
    // leftover file was dealt with.
    ASSERT_TRUE (channel.start (path));
    std::thread sender ([&] { InstanceChannel::send (path, { "a.brsnprog" }); });
    for (int i = 0; i < 100 && received.isEmpty(); ++i)
        brsn_test::pumpMessages (20);
    sender.join();
    EXPECT_EQ (received, juce::StringArray ("a.brsnprog"));

    // Stopped by hand, not by the destructor, so that the path can be checked while the temporary
    // home still exists.
    channel.stop();
    EXPECT_FALSE (juce::File (path).exists()) << "a clean stop removes the socket";
}

TEST (InstanceChannel, FolderMustBeOursAndClosedToOthers)
{
    brsn_test::TempHome home;
    auto folder = home.getFolder().getChildFile ("open");
    folder.createDirectory();
    ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
    // An existing folder with mode 0777 is accepted, but its mode has to be tightened: the result
    // alone is not enough, so the mode is read back below.
    EXPECT_TRUE (InstanceChannel::prepareOwnerOnlyFolder (folder.getFullPathName()));
    struct stat info
    {
    };
    ::stat (folder.getFullPathName().toRawUTF8(), &info);
    // The mask strips the file type bits: a directory's 040700 becomes 0700.
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    auto file = home.getFolder().getChildFile ("plain");
    file.replaceWithText ("x");
    EXPECT_FALSE (InstanceChannel::prepareOwnerOnlyFolder (file.getFullPathName()));
    // /proc takes no new directories, not even from root, so creation fails whoever runs the test.
    EXPECT_FALSE (InstanceChannel::prepareOwnerOnlyFolder ("/proc/no/such/folder"));
}

TEST (InstanceChannel, OversizedMessagesAreRefused)
{
    brsn_test::TempHome home;
    const auto path = socketIn (home);
    InstanceChannel channel ([] (const juce::StringArray&) {});
    ASSERT_TRUE (channel.start (path));
    // The argument alone takes 70000 bytes. A listener is running, so the refusal cannot be put
    // down to a missing one.
    EXPECT_FALSE (InstanceChannel::send (path, { juce::String::repeatedString ("x", 70000) }, 500));
}

TEST (InstanceLock, OnePerRuntimeFolderSoAnotherUserHasHisOwn)
{
    brsn_test::TempHome home;
    const auto folderOf = [&] (const char* user)
    {
        const auto folder = home.getFolder().getChildFile (user).getFullPathName();
        EXPECT_TRUE (InstanceChannel::prepareOwnerOnlyFolder (folder));
        return folder + "/instance.lock";
    };
    const auto first = folderOf ("first-user"), second = folderOf ("second-user");

    InstanceLock running, again, otherUser;
    EXPECT_EQ (running.acquire (first), InstanceLock::Result::acquired);
    // A second object in the same process must be refused as well. A lock owned by the process as
    // a whole, as fcntl() record locks are, would let it through.
    EXPECT_EQ (again.acquire (first), InstanceLock::Result::heldElsewhere);
    EXPECT_FALSE (again.isHeld());
    EXPECT_EQ (otherUser.acquire (second), InstanceLock::Result::acquired) << "another user's folder, another lock";

    running.release();
    // The object refused before succeeds now, so a failed attempt leaves it fit for another try.
    EXPECT_EQ (again.acquire (first), InstanceLock::Result::acquired);
    // The folder "none" was not created. Failing to get at the lock file is reported apart from a
    // lock that somebody else holds.
    EXPECT_EQ (InstanceLock().acquire (home.getFolder().getChildFile ("none/instance.lock").getFullPathName()),
               InstanceLock::Result::unavailable);
}

TEST (InstanceLock, TheLockGoesWithAProcessThatDies)
{
    brsn_test::TempHome home;
    const auto folder = home.getFolder().getChildFile ("run").getFullPathName();
    ASSERT_TRUE (InstanceChannel::prepareOwnerOnlyFolder (folder));
    // Built before the fork, so the child needs only c_str() and allocates nothing.
    const std::string path = (folder + "/instance.lock").toStdString();

    // The pipe makes the parent wait until the child has tried to lock. Without it, acquire()
    // could run first and get the lock itself.
    int ready[2];
    ASSERT_EQ (::pipe (ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        // Only plain system calls after a fork: hold the lock until killed.
        const int fd = ::open (path.c_str(), O_RDWR | O_CREAT, 0600);
        const bool locked = fd >= 0 && ::flock (fd, LOCK_EX) == 0;
        const char state = locked ? 'L' : 'F';
        (void) ::write (ready[1], &state, 1);
        // The child must not return from here, or it would go on running the remaining tests as a
        // second test process. pause() can return after a signal, hence the loop.
        for (;;)
            ::pause();
    }
    ::close (ready[1]);
    char state = 0;
    // The parent's write end is closed by now, so if the child dies before it reports, read()
    // returns 0 and the test fails at once.
    ASSERT_EQ (::read (ready[0], &state, 1), 1);
    ::close (ready[0]);
    ASSERT_EQ (state, 'L');

    InstanceLock lock;
    EXPECT_EQ (lock.acquire (juce::String (path)), InstanceLock::Result::heldElsewhere);
    ::kill (child, SIGKILL); // a crash: nothing is cleaned up
    // kill() only sends the signal. The lock is free once the child has ended and its descriptor
    // is closed, so the test waits for that before it tries again.
    int status = 0;
    ::waitpid (child, &status, 0);
    EXPECT_EQ (lock.acquire (juce::String (path)), InstanceLock::Result::acquired);
}

TEST (InstanceLock, LivesBesideTheHandOverSocket)
{
    brsn_test::TempHome home;
    const auto runtime = home.getFolder().getChildFile ("xdg");
    runtime.createDirectory();
    const juce::String previous (std::getenv ("XDG_RUNTIME_DIR"));
    ::setenv ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
    // Both paths are fetched while the variable is changed, and the checks come after it is
    // restored: a failed ASSERT would otherwise leave the changed value to later tests.
    const auto socket = InstanceChannel::defaultSocketPath();
    const auto lock = InstanceLock::defaultLockPath();
    if (previous.isNotEmpty())
        ::setenv ("XDG_RUNTIME_DIR", previous.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_RUNTIME_DIR");

    ASSERT_TRUE (socket.startsWith (runtime.getFullPathName()));
    EXPECT_EQ (juce::File (lock).getParentDirectory(), juce::File (socket).getParentDirectory());
    EXPECT_EQ (juce::File (lock).getFileName(), "instance.lock");
}
