/*
 * Gives tests a scratch folder that lives as long as its TempFolder object, a name for it taken
 * from the running test, and whole-file byte access that throws on failure.
 */
#include "temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("vorandel-" + name + "-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id. Two live objects with one name in
    // one process would share the folder, and the second would empty it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Set explicitly because the umask can strip bits from a newly created folder.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    Path = dir;
}

TempFolder::~TempFolder() {
    // A destructor that throws ends the program, so a failed removal is ignored.
    std::error_code ignored;
    fs::remove_all(Path, ignored);
}

std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // GoogleTest returns null when no test is running.
    return info ? std::string(info->test_suite_name()) + "-" + info->name() : "no-test";
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write test file " + path);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
