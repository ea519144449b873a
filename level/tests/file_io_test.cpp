#include "file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
fs::path TempDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("vorandel-fileio-" + std::string(name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
} // namespace

TEST(ByteReader, ShortReadRaisesAndConsumesNothing) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    ByteReader r = MakeReader(bytes);
    EXPECT_EQ(ReadValue<uint16_t>(r), 0x0201);
    try {
        ReadValue<uint16_t>(r);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
    EXPECT_EQ(Remaining(r), 1u);
}

TEST(WriteFileAtomically, ReplacesTargetAndLeavesNoTemporary) {
    const fs::path dir = TempDir("replace");
    const std::string target = (dir / "out.bin").string();
    std::ofstream(target) << "old";
    WriteFileAtomically(target, std::vector<uint8_t>{'n', 'e', 'w', '!'});
    EXPECT_EQ(ReadWholeFile(target), (std::vector<uint8_t>{'n', 'e', 'w', '!'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, FailureKeepsTheOldFile) {
    const fs::path dir = TempDir("fail");
    const std::string target = (dir / "sub").string();
    fs::create_directories(target); // a folder cannot be replaced by a file
    EXPECT_THROW(WriteFileAtomically(target, std::vector<uint8_t>{1}), IoError);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(ReadWholeFile, MissingFileGivesTheSystemReason) {
    try {
        ReadWholeFile("/nonexistent/vorandel/file");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "No such file or directory");
    }
}
