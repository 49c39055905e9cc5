#pragma once
// Which folders a file dialog must not open in: the kernel's pseudo file systems (/proc, /sys,
// /dev and any mount of a type that holds no stored files). Listing such a folder and looking
// at its entries can block for ever (/proc/kmsg waits for the next kernel message).

#include <string>

// True for the mount types of kernel interfaces (proc, sysfs, devtmpfs, cgroup, ...).
bool IsPseudoFileSystemType(const std::string& type);

// The type of the mount that holds `path` (absolute, with symbolic links resolved), read from
// the text of /proc/self/mountinfo: the longest mount point that contains it, the last one
// listed when mounts are stacked. Empty when no line names one.
std::string MountTypeOf(const std::string& path, const std::string& mountinfo);

// /proc, /sys, /dev and everything below them, and every folder on a pseudo file system
// mount of this process (the path absolute, links resolved).
bool IsOnPseudoFileSystem(const std::string& path);
