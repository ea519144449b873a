#include "file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A fresh folder for one test, removed with everything in it at the test's end.
struct TempDir {
    fs::path Path;
    explicit TempDir(const char* name)
        : Path(fs::temp_directory_path() /
               ("vorandel-fileio-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
};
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
    const TempDir temp("replace");
    const fs::path& dir = temp.Path;
    const std::string target = (dir / "out.bin").string();
    std::ofstream(target) << "old";
    WriteFileAtomically(target, std::vector<uint8_t>{'n', 'e', 'w', '!'});
    EXPECT_EQ(ReadWholeFile(target), (std::vector<uint8_t>{'n', 'e', 'w', '!'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, FailureKeepsTheOldFile) {
    const TempDir temp("fail");
    const fs::path& dir = temp.Path;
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
