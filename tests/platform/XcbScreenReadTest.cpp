// Reading the screen through memory shared with the server gives the very bytes of the plain read
// through the socket, for each true-colour depth Xvfb offers and for areas at the origin, inside
// and reaching past the screen's edges. Where sharing is impossible (a server without the
// extension, a connection over TCP) the read falls back to the socket without a word.

#include "platform/XcbScreenSource.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// An Xvfb of its own, on a display number it picks itself (-displayfd); gone with the object.
class Xvfb {
public:
    explicit Xvfb(std::vector<std::string> options) {
        int announce[2];
        if (pipe2(announce, O_CLOEXEC) != 0) return;
        fcntl(announce[1], F_SETFD, 0);  // the server writes its display number here
        std::vector<std::string> words = {"Xvfb", "-displayfd", std::to_string(announce[1]), "-screen", "0"};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(announce[1]);
        // The number arrives once the server accepts connections; end of file if it fails to start.
        char digit = 0;
        while (read(announce[0], &digit, 1) == 1 && digit != '\n') number_ += digit;
        close(announce[0]);
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Empty when the server did not start.
    const std::string& Number() const { return number_; }

private:
    pid_t pid_ = -1;
    std::string number_;
};

// Seeded noise on the whole root window, a row a request, in the root's own depth.
void DrawNoise(xcb_connection_t* connection, const xcb_screen_t& screen, unsigned seed) {
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, screen.root, 0, nullptr);
    std::mt19937 random(seed);
    std::vector<uint8_t> row(size_t(kWidth) * 4);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (uint8_t& byte : row) byte = uint8_t(random());
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, gc, kWidth, 1, 0, int16_t(y), 0,
                      screen.root_depth, uint32_t(row.size()), row.data());
    }
    xcb_free_gc(connection, gc);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));  // all drawn
}

// Shared segments this process still has mapped.
int MappedSegments() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) count += line.find("memfd:grabora-screen") != std::string::npos;
    return count;
}

struct ServerCase {
    const char* what;
    std::vector<std::string> options;  // after -screen 0
    const char* host;                  // before the display number
    bool shared;
};

TEST(XcbScreenRead, SharedMemoryGivesThePlainReadsBytesAndFallsBackWhereItCannot) {
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const std::vector<ServerCase> servers = {
        {"depth 24", {size + "x24", "-nolisten", "tcp"}, "", true},
        {"depth 30", {size + "x30", "-nolisten", "tcp"}, "", true},
        {"no shared memory extension", {size + "x24", "-nolisten", "tcp", "-extension", "MIT-SHM"}, "", false},
        {"over TCP", {size + "x24", "-listen", "tcp"}, "127.0.0.1", false},
    };
    const std::vector<ScreenRect> areas = {
        {0, 0, kWidth, kHeight},
        {100, 50, 420, 290},
        {kWidth - 100, kHeight - 60, kWidth + 50, kHeight + 40},
        {-30, -20, 70, 80},
        // The segment of the first read once more, with new pixels in it.
        {0, 0, kWidth, kHeight},
    };
    for (const ServerCase& server : servers) {
        SCOPED_TRACE(server.what);
        const Xvfb xvfb(server.options);
        ASSERT_FALSE(xvfb.Number().empty()) << "Xvfb did not start";
        const XcbDisplay display((std::string(server.host) + ":" + xvfb.Number()).c_str());
        ASSERT_NE(display.Connection(), nullptr);
        XcbScreen shared(display.Connection(), *display.Screen());
        XcbScreen plain(display.Connection(), *display.Screen(), XcbScreen::Transfer::SocketOnly);
        for (size_t i = 0; i < areas.size(); ++i) {
            const ScreenRect& area = areas[i];
            DrawNoise(display.Connection(), *display.Screen(), unsigned(i));
            SCOPED_TRACE(testing::Message()
                         << "area " << area.left << "," << area.top << " to " << area.right << "," << area.bottom);
            const ScreenReadResult fast = shared.ReadScreen(area);
            const ScreenReadResult reference = plain.ReadScreen(area);
            ASSERT_TRUE(fast.image) << fast.error;
            ASSERT_TRUE(reference.image) << reference.error;
            EXPECT_EQ(shared.LastReadShared(), server.shared);
            EXPECT_FALSE(plain.LastReadShared());
            ASSERT_EQ(fast.image->width, area.Width());
            ASSERT_EQ(fast.image->height, area.Height());
            const uint8_t* bytes = fast.image->pixels.data();
            const size_t length = fast.image->stride() * size_t(fast.image->height);
            EXPECT_EQ(std::memcmp(bytes, reference.image->pixels.data(), length), 0);
            EXPECT_NE(std::count(bytes, bytes + length, 0), ptrdiff_t(length)) << "the noise is not in the picture";
        }
    }
    EXPECT_EQ(MappedSegments(), 0) << "a segment stayed mapped after its reader was gone";
}

}  // namespace
