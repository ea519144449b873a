#pragma once

// Temporary folders and whole-file reads and writes for the tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A folder of its own in the system's temporary directory, emptied when made
// and removed with everything in it when the object goes. Its name holds the
// process id, so tests run from several build folders at once stay apart,
// and it is open to every user, so a test that drops its privileges can still
// read what it holds.
struct TempFolder {
    std::filesystem::path Path;

    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }
};

// "Suite-Test" of the running GoogleTest test, for a folder of its own.
std::string CurrentTestName();

// Replaces the file with the bytes; throws std::runtime_error when it cannot.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file; throws std::runtime_error when it cannot be opened.
std::vector<uint8_t> ReadBytes(const std::string& path);
