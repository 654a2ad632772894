/*
 * Runs InstanceChannel over real Unix domain sockets in a temporary home, covering delivery, a
 * leftover socket file, folder permissions and the size limit. The receiving tests send from a
 * second thread while the test thread pumps messages until the callback has filled the array. Each
 * socket test first prepares the owner-only folder through socketIn, then starts the channel on
 * the path it returns.
 */
#include "application/InstanceChannel.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using v58314_application::InstanceChannel;

namespace
{
juce::String socketIn (const brsn_test::TempHome& home)
{
    auto folder = home.getFolder().getChildFile ("run").getFullPathName();
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void.
    EXPECT_TRUE (InstanceChannel::prepareOwnerOnlyFolder (folder));
    return folder + "/instance.sock";
}
} // namespace

TEST (InstanceChannel, DeliversTheCommandLineOnTheMessageThread)
{
    brsn_test::TempHome home;
    const auto path = socketIn (home);
    juce::StringArray received;
    bool onMessageThread = false;
    InstanceChannel channel (
        [&] (const juce::String& line)
        {
            received.add (line);
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        });
    ASSERT_TRUE (channel.start (path));

    // Quotes, a space and non-ASCII characters must all arrive unchanged.
    const juce::String line = juce::String::fromUTF8 ("\"/home/u/My Sounds/ライブラリ.brsnlib\" -NS");
    bool sent = false;
    // Sending happens on its own thread because this one has to keep pumping messages for the
    // callback to run. The loop is bounded, so a lost message fails the test instead of hanging
    // it.
    std::thread sender ([&] { sent = InstanceChannel::send (path, line); });
    for (int i = 0; i < 100 && received.isEmpty(); ++i)
        brsn_test::pumpMessages (20);
    // The join must come before the check of sent, which the other thread writes.
    sender.join();

    EXPECT_TRUE (sent);
    EXPECT_EQ (received, juce::StringArray (line));
    EXPECT_TRUE (onMessageThread);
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
    // bind creates the file and close does not remove it. As listen is never called, a connection
    // to it is refused.
    ASSERT_EQ (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    ::close (fd);
    EXPECT_FALSE (InstanceChannel::send (path, "x", 200)) << "nobody listens";

    juce::StringArray received;
    InstanceChannel channel ([&] (const juce::String& line) { received.add (line); });
    ASSERT_TRUE (channel.start (path));
    std::thread sender ([&] { InstanceChannel::send (path, "a.brsnprog"); });
    for (int i = 0; i < 100 && received.isEmpty(); ++i)
        brsn_test::pumpMessages (20);
    sender.join();
    EXPECT_EQ (received, juce::StringArray ("a.brsnprog"));

    channel.stop();
    EXPECT_FALSE (juce::File (path).exists()) << "a clean stop removes the socket";
}

TEST (InstanceChannel, FolderMustBeOursAndClosedToOthers)
{
    brsn_test::TempHome home;
    auto folder = home.getFolder().getChildFile ("open");
    folder.createDirectory();
    ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
    EXPECT_TRUE (InstanceChannel::prepareOwnerOnlyFolder (folder.getFullPathName()));
    struct stat info
    {
    };
    ::stat (folder.getFullPathName().toRawUTF8(), &info);
    // The mask drops the file type bits of st_mode. The folder began as 0777, so 0700 shows that
    // an existing folder is tightened, not just accepted.
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    auto file = home.getFolder().getChildFile ("plain");
    file.replaceWithText ("x");
    // A plain file already occupies this path, so no folder can be made there.
    EXPECT_FALSE (InstanceChannel::prepareOwnerOnlyFolder (file.getFullPathName()));
    EXPECT_FALSE (InstanceChannel::prepareOwnerOnlyFolder ("/proc/no/such/folder"));
}

TEST (InstanceChannel, OversizedMessagesAreRefused)
{
    brsn_test::TempHome home;
    const auto path = socketIn (home);
    InstanceChannel channel ([] (const juce::String&) {});
    ASSERT_TRUE (channel.start (path));
    // The channel is listening here, so the failure comes from the 70000 characters and not from a
    // missing receiver.
    EXPECT_FALSE (InstanceChannel::send (path, juce::String::repeatedString ("x", 70000), 500));
}
