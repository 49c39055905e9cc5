/*
 * Implements the single-instance hand-over with plain POSIX calls. The paths come from a private
 * runtime folder, and the message is a decimal command id followed by a newline. SendHandOver
 * connects to the listener's socket and writes the message; ParseHandOverLine reads that line on
 * the receiving side.
 */
#include "shell/HandOver.h"

#include "shell/CommandIds.h"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSocketWaitSeconds = 2;

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR gives /tmp; trailing slashes are dropped so that the joins below
    // make no double separator.
    std::string path = folder && *folder ? folder : "/tmp";
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string UserName() {
    const uid_t uid = ::geteuid();
    // Without a password entry the numeric id names the folder, as in runtime-1000.
    if (const passwd* entry = ::getpwuid(uid)) return entry->pw_name;
    return std::to_string(uid);
}

// Created for the user alone where missing; an existing one must be the user's own folder (not a
// link) that no one else may enter, since the socket there takes commands.
bool IsPrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info {};
    // Uses lstat, not stat, so a symbolic link is seen as a link and refused rather than followed.
    if (::lstat(folder.c_str(), &info) != 0) return false;
    // The mode must be exactly 0700, so a 0750 folder is refused.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

class Socket {
public:
    // Close-on-exec keeps the descriptor out of programs this process starts.
    Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer fail with EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 also counts as failure, so the loop cannot spin without progress.
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsPrivateFolder(runtime)) return runtime;
    const std::string own = TemporaryFolder() + "/runtime-" + UserName();
    // Falls back to the shared temporary folder itself when runtime-USER is unusable.
    return IsPrivateFolder(own) ? own : TemporaryFolder();
}

std::string HandOverLockPath() {
    return RuntimeFolder() + "/Grabora.lock";
}

std::string HandOverSocketPath() {
    return RuntimeFolder() + "/Grabora.socket";
}

std::string HandOverMessage(int commandId) {
    // Zero becomes RestoreWindow, so HandOverMessage(0) is "32780\n".
    return std::to_string(commandId ? commandId : CommandId::RestoreWindow) + '\n';
}

std::optional<int> ParseHandOverLine(const std::string& line) {
    const char* first = line.data();
    const char* last = first + line.size();
    while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
    int command = 0;
    const auto [end, error] = std::from_chars(first, last, command);
    // Rejects an empty or all-space line, trailing characters and out-of-range numbers: " 42\r"
    // gives 42, while "4x" and "99999999999" give nothing.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return command;
}

bool SendHandOver(int commandId) {
    const std::string path = HandOverSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path plus its terminating zero must fit in sun_path, or the path cannot be addressed.
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const Socket socket;
    if (socket.fd() < 0) return false;
    // A program that hangs must not hold the start: connecting and writing each give up in time.
    const timeval wait{kSocketWaitSeconds, 0};
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    return ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           WriteAll(socket.fd(), HandOverMessage(commandId));
}
