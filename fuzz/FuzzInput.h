#pragma once
// The readers take a path, so each fuzz input is written to one temporary file per process first.

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the bytes to this process's scratch file (with the given ending) and returns its path.
std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* ending);
