/*
 * These tests check how a path's file system type is found from mountinfo text, which type names
 * count as kernel interfaces, and the fixed refusal of paths under /proc, /sys and /dev. The
 * lookup takes mountinfo as a string, so the table below stands in for the real file.
 */
#include "io/PseudoFileSystems.h"

#include <gtest/gtest.h>

namespace {

// Lines as the kernel writes them, a stacked mount and an escaped space among them.
constexpr const char* kMountinfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
    "24 22 0:22 / /sys rw,nosuid shared:7 - sysfs sysfs rw\n"
    "25 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw,size=8k\n"
    "26 22 0:30 / /tmp rw shared:3 - tmpfs tmpfs rw\n"
    "27 22 0:40 / /srv/kernel\\040debug rw - debugfs debugfs rw\n"
    "28 22 0:41 / /mnt/stack rw - ext4 /dev/sdb1 rw\n"
    "29 28 0:42 / /mnt/stack rw - cgroup2 cgroup2 rw\n"
    "30 22 0:43 / /home/u/info rw master:4 unbindable - fuse.lxcfs lxcfs rw\n"
    "garbage without a separator\n";

// The expected types show the mount with the longest matching mount point wins, matched on whole
// path components. The \040 escape is read as a space, the last of two stacked mounts counts, and
// the separator-less garbage line causes no failure.
TEST(PseudoFileSystems, TheMountHoldingAPathDecidesItsType) {
    const std::pair<const char*, const char*> cases[] = {
        {"/", "ext4"},
        {"/home/u/Pictures", "ext4"},
        {"/proc", "proc"},
        {"/proc/self/fd", "proc"},
        {"/process", "ext4"},  // a longer name is not below /proc
        {"/tmp/x.png", "tmpfs"},
        {"/srv/kernel debug/tracing", "debugfs"},
        {"/srv/kernel", "ext4"},
        {"/mnt/stack/a", "cgroup2"},  // the last of two stacked mounts is the one seen
        {"/home/u/info/cpuinfo", "fuse.lxcfs"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(MountTypeOf(path, kMountinfo), type) << path;
    // With no mount lines at all the type is the empty string.
    EXPECT_EQ(MountTypeOf("/anything", ""), "");
}

// tmpfs, overlay and fuseblk store ordinary files and are not pseudo. The match is on the exact
// name, so "procfs2" is rejected.
TEST(PseudoFileSystems, KernelInterfacesArePseudoStoredFilesAreNot) {
    for (const char* type : {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "debugfs", "tracefs",
                             "securityfs", "bpf", "mqueue", "configfs", "fuse.lxcfs"})
        EXPECT_TRUE(IsPseudoFileSystemType(type)) << type;
    for (const char* type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "vfat", "nfs4", "fuseblk", "", "procfs2"})
        EXPECT_FALSE(IsPseudoFileSystemType(type)) << type;
}

// This rule goes by the path alone, with no mountinfo, and by whole components, so "/devices" is
// not under "/dev".
TEST(PseudoFileSystems, ProcSysAndDevAreRefusedWhateverIsMountedThere) {
    for (const char* path : {"/proc", "/proc/kmsg", "/sys/kernel", "/dev", "/dev/shm"})
        EXPECT_TRUE(IsOnPseudoFileSystem(path)) << path;
    for (const char* path : {"/", "/devices", "/usr/share"}) EXPECT_FALSE(IsOnPseudoFileSystem(path)) << path;
}

}  // namespace
