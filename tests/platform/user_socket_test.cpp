/*
 * Checks where a user's socket path is placed and how a socket file or a connected peer is
 * recognised as the user's own. RuntimeFolder changes the environment for one scope and
 * BoundSocket supplies a real socket file, so the checks run against the file system and kernel.
 */
#include "platform/user_socket.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Points $XDG_RUNTIME_DIR at a value for its lifetime.
class RuntimeFolder
{
public:
    // A null value removes the variable. The old value is copied because changing the environment
    // may invalidate the pointer from getenv, and m_had tells a variable that was empty from one
    // that was not set.
    explicit RuntimeFolder(const char* value)
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            m_old = old;
            m_had = true;
        }
        if (value) {
            setenv("XDG_RUNTIME_DIR", value, 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    ~RuntimeFolder()
    {
        if (m_had) {
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

private:
    std::string m_old;
    bool m_had = false;
};

// A listening socket bound at the path; closed with the object.
class BoundSocket
{
public:
    explicit BoundSocket(const std::string& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // Binding creates the socket's file at the path. Closing the descriptor does not remove
        // it; it goes with the temporary folder.
        bound = bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { close(m_fd); }
    bool bound = false;

private:
    int m_fd;
};

TEST(UserSocket, ThePathIsInTheRuntimeFolderOnlyWhileThatIsPrivate)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    {
        const RuntimeFolder runtime(folder.c_str());
        EXPECT_EQ(UserSocketPath("COM Simul"), folder + "/COM Simul");
        // Mode 0750 lets the group in, so the folder no longer counts as private and the path must
        // move elsewhere, although the variable still names this folder.
        ASSERT_EQ(chmod(folder.c_str(), 0750), 0);
        const std::string elsewhere = UserSocketPath("COM Simul");
        EXPECT_NE(elsewhere, folder + "/COM Simul");
        EXPECT_TRUE(elsewhere.ends_with("/COM Simul")) << elsewhere;
    }
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/folder", "/no/such/folder"}) {
        const RuntimeFolder runtime(value);
        const std::string path = UserSocketPath("COM Simul");
        EXPECT_TRUE(path.ends_with("/COM Simul")) << (value ? value : "unset") << " " << path;
        EXPECT_FALSE(path.starts_with("relative") || path.starts_with("/no/such")) << path;
    }
}

TEST(UserSocket, OnlyASocketFileOfTheUserIsTheUsers)
{
    QTemporaryDir dir;
    const std::string socketPath = dir.filePath("s").toStdString();
    const BoundSocket bound(socketPath);
    ASSERT_TRUE(bound.bound);
    EXPECT_TRUE(IsSocketOfUser(socketPath, getuid()));
    // Asking for the next user id stands in for another user, so the test needs no second account.
    EXPECT_FALSE(IsSocketOfUser(socketPath, getuid() + 1));
    const std::string linkPath = dir.filePath("link").toStdString();
    ASSERT_EQ(symlink(socketPath.c_str(), linkPath.c_str()), 0);
    // The link leads to the user's own socket and is still refused: the entry itself must be a
    // socket.
    EXPECT_FALSE(IsSocketOfUser(linkPath, getuid()));
    EXPECT_FALSE(IsSocketOfUser(dir.path().toStdString(), getuid()));
    EXPECT_FALSE(IsSocketOfUser(dir.filePath("missing").toStdString(), getuid()));
}

TEST(UserSocket, ThePeerIsTheUserOnlyWhenItRunsAsTheUser)
{
    // This process holds both ends of the pair, so the peer is known to run as the current user.
    int pair[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(IsPeerOfUser(pair[0], getuid()));
    EXPECT_FALSE(IsPeerOfUser(pair[0], getuid() + 1));
    EXPECT_FALSE(IsPeerOfUser(-1, getuid()));
    close(pair[0]);
    close(pair[1]);
}

} // namespace
