/*
 * Checks the hand-over that passes one command to the already running program. The message is the
 * command number followed by a newline, and lines are parsed back with surrounding blanks allowed.
 * The socket and the lock sit in a runtime folder that must be private to the user, and a sent
 * command must reach a listener on that socket.
 */
#include "shell/CommandIds.h"
#include "shell/HandOver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// Keeps only the permission bits, including setuid, setgid and sticky, and gives 0 when lstat
// fails; lstat does not follow a symbolic link.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// What the running program does: listens on the socket path, then reads one connection's line.
class Listener {
public:
    // Binds at construction, so XDG_RUNTIME_DIR must already be set when the Listener is made; the
    // path is cut to fit sun_path, which leaves its last byte zero.
    Listener() : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = HandOverSocketPath();
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        listening_ =
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 4) == 0;
    }
    ~Listener() { ::close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool Listening() const { return listening_; }
    std::string Received() const {
        // Blocks until a client connects, then reads until that client closes, so the whole
        // message comes back only after the sender hangs up.
        const int client = ::accept(fd_, nullptr, nullptr);
        std::string bytes;
        char buffer[64];
        for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
        ::close(client);
        return bytes;
    }

private:
    int fd_;
    bool listening_ = false;
};

TEST(HandOver, TheMessageIsTheCommandsNumberOnALine) {
    EXPECT_EQ(HandOverMessage(CommandId::CaptureRegion), "32771\n");
    EXPECT_EQ(HandOverMessage(0), "32780\n") << "a plain start asks for the window";
    const struct {
        const char* line;
        std::optional<int> command;
    } cases[] = {
        {"32771", 32771},      {" 32775\r", 32775},      {"32780\n", 32780},       {"", std::nullopt},
        {"abc", std::nullopt}, {"327 71", std::nullopt}, {"32771x", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseHandOverLine(c.line), c.command) << c.line;
    EXPECT_LE(HandOverMessage(CommandId::CaptureRegionMagnified).size(), kLongestHandOverLine);
}

TEST(HandOver, TheRuntimeFolderIsPrivateToTheUser) {
    const TempDir temp;
    const ScopedEnvironment tmpdir("TMPDIR", temp.path().c_str());
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const std::string own = temp.path() + "/runtime-" + user->pw_name;

    const std::string runtime = temp.file("runtime");
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.c_str());
    // XDG_RUNTIME_DIR names a folder that does not exist yet; RuntimeFolder is expected to create
    // it with mode 0700.
    EXPECT_EQ(RuntimeFolder(), runtime) << "a missing one is made";
    EXPECT_EQ(ModeOf(runtime), mode_t(0700));
    EXPECT_EQ(HandOverSocketPath(), runtime + "/Grabora.socket");
    EXPECT_EQ(HandOverLockPath(), runtime + "/Grabora.lock");

    // Once the folder's mode lets others in, it is refused and runtime-<user> under TMPDIR is used
    // instead.
    ASSERT_EQ(::chmod(runtime.c_str(), 0755), 0);
    EXPECT_EQ(RuntimeFolder(), own) << "others may enter: the user's own in the temporary folder instead";
    EXPECT_EQ(ModeOf(own), mode_t(0700));

    const ScopedEnvironment unset("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(RuntimeFolder(), own);
    // With XDG_RUNTIME_DIR unset and the user's own folder set to 0711, neither folder is private,
    // so TMPDIR itself is expected.
    ASSERT_EQ(::chmod(own.c_str(), 0711), 0);
    EXPECT_EQ(RuntimeFolder(), temp.path()) << "neither can be had";
}

TEST(HandOver, ACommandReachesTheListeningProgramAndNothingElse) {
    const TempDir temp;
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", temp.path().c_str());
    // Before any listener exists, SendHandOver must report failure.
    EXPECT_FALSE(SendHandOver(CommandId::CaptureRegion)) << "none listens";
    const Listener listener;
    ASSERT_TRUE(listener.Listening());
    ASSERT_TRUE(SendHandOver(CommandId::CaptureRegion));
    EXPECT_EQ(listener.Received(), "32771\n");
}

}  // namespace
