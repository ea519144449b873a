#include "file_io.h"
#include "items_fixture.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <thread>
#include <sys/stat.h>

namespace fs = std::filesystem;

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
    // A reader with the file's name says which file came short.
    r.Name = "level.phd";
    try {
        ReadValue<uint16_t>(r);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "level.phd: Read beyond end of file");
    }
}

TEST(WriteFileAtomically, ReplacesTargetAndLeavesNoTemporary) {
    const TempFolder temp("fileio-replace");
    const fs::path& dir = temp.Path;
    const std::string target = (dir / "out.bin").string();
    std::ofstream(target) << "old";
    WriteFileAtomically(target, std::vector<uint8_t>{'n', 'e', 'w', '!'});
    EXPECT_EQ(ReadWholeFile(target), (std::vector<uint8_t>{'n', 'e', 'w', '!'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, FailureKeepsTheOldFile) {
    const TempFolder temp("fileio-fail");
    const fs::path& dir = temp.Path;
    const std::string target = (dir / "sub").string();
    fs::create_directories(target); // a folder cannot be replaced by a file
    EXPECT_THROW(WriteFileAtomically(target, std::vector<uint8_t>{1}), IoError);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(ReadWholeFile, MissingFileGivesTheSystemReasonNamingTheFile) {
    try {
        ReadWholeFile("/nonexistent/vorandel/file");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/vorandel/file: No such file or directory");
    }
}

namespace {
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

// The rename must not overrule protection: a file the user could not open
// for writing stays as it is, and the error names it. Root writes anything,
// so the writes run as an unprivileged user.
TEST(WriteFileAtomically, WriteProtectedFileStaysAndTheErrorNamesIt) {
    const TempFolder temp("fileio-protected");
    // A folder everyone may write in: only the file's own protection stops
    // the replacement.
    fs::permissions(temp.Path, fs::perms::all);
    const std::string level = (temp.Path / "level.phd").string();
    const std::string items = (temp.Path / "items.itm").string();
    for (const std::string& path : {level, items}) {
        std::ofstream(path) << "kept";
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const int result = RunWithoutPrivileges([&] {
        int refused = 0;
        for (const std::string& path : {level, items}) {
            try {
                WriteFileAtomically(path, Bytes("replaced"));
            } catch (const IoError& e) {
                refused += std::string(e.what()) == path + ": Permission denied";
            }
        }
        return refused == 2 ? 0 : 1;
    });
    if (result == -1)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_EQ(result, 0);
    for (const std::string& path : {level, items}) {
        EXPECT_EQ(ReadWholeFile(path), Bytes("kept"));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path), fs::directory_iterator()), 2);
}

// A file reached through a symbolic link is written where the link points;
// the link stays a link. A rewritten file keeps its permissions.
TEST(WriteFileAtomically, FollowsLinksAndKeepsPermissions) {
    const TempFolder temp("fileio-links");
    fs::create_directories(temp.Path / "real");
    const std::string target = (temp.Path / "real" / "level.tr2").string();
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string absolute = (temp.Path / "absolute.tr2").string();
    const std::string relative = (temp.Path / "relative.tr2").string();
    const std::string chain = (temp.Path / "chain.tr2").string();
    fs::create_symlink(target, absolute);
    fs::create_symlink("real/level.tr2", relative);
    fs::create_symlink("relative.tr2", chain);

    for (const std::string& link : {absolute, relative, chain}) {
        SCOPED_TRACE(link);
        WriteFileAtomically(link, Bytes("via " + link));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(ReadWholeFile(target), Bytes("via " + link));
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path / "real"), fs::directory_iterator()),
              1);
}

TEST(SameFile, AnySpellingOfOneFileIsTheSameFile) {
    const TempFolder temp("fileio-same");
    const std::string file = (temp.Path / "level.phd").string();
    const std::string other = (temp.Path / "other.phd").string();
    std::ofstream(file) << "x";
    std::ofstream(other) << "x";
    const std::string link = (temp.Path / "link.phd").string();
    fs::create_symlink(file, link);
    const std::string hard = (temp.Path / "hard.phd").string();
    fs::create_hard_link(file, hard);
    const std::string dotted =
        (temp.Path / "." / ".." / temp.Path.filename() / "level.phd").string();
    EXPECT_TRUE(SameFile(file, file));
    EXPECT_TRUE(SameFile(file, dotted));
    EXPECT_TRUE(SameFile(link, file));
    EXPECT_TRUE(SameFile(hard, file));
    EXPECT_FALSE(SameFile(file, other));
    EXPECT_FALSE(SameFile(file, (temp.Path / "missing.phd").string()));
    EXPECT_FALSE(SameFile("", ""));
}

// The file is the pieces in order, however many there are (more than one
// gathered write takes) and whatever their sizes, empty ones included.
TEST(WriteFileAtomically, WritesPiecesInOrder) {
    const TempFolder temp("fileio-pieces");
    const std::string target = (temp.Path / "pieces.bin").string();
    std::vector<std::vector<uint8_t>> runs;
    std::vector<uint8_t> expected;
    for (int i = 0; i < 2500; ++i) {
        const std::size_t size = i % 7 == 0 ? 0 : (i * 37) % 300 + (i % 500 == 1 ? 70000 : 0);
        std::vector<uint8_t> run(size);
        for (std::size_t k = 0; k < size; ++k)
            run[k] = static_cast<uint8_t>(i * 13 + k);
        expected.insert(expected.end(), run.begin(), run.end());
        runs.push_back(std::move(run));
    }
    std::vector<BytePiece> pieces;
    for (const auto& run : runs)
        pieces.push_back(BytePiece{run.data(), run.size()});
    WriteFileAtomically(target, pieces);
    EXPECT_EQ(ReadWholeFile(target), expected);
}

namespace {

// Bytes that differ from their neighbours and repeat only far apart, so a
// byte read from the wrong place shows.
std::vector<uint8_t> PatternedBytes(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

} // namespace

// A file comes whole, or up to the limit and not a byte beyond, whether its
// size is known beforehand (a regular file) or not (a pipe, which makes the
// buffer grow several times).
TEST(FileView, ReadsTheFileUpToTheLimit) {
    const TempFolder temp("fileio-view");
    const std::vector<uint8_t> bytes = PatternedBytes(300000);
    const std::string file = temp.File("level.tr2");
    WriteBytes(file, bytes);
    WriteBytes(temp.File("empty.tr2"), {});
    const std::string pipe = temp.File("pipe.tr2");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string Path;
        std::size_t Most, Expected;
    };
    const std::vector<Case> cases = {
        {file, SIZE_MAX, bytes.size()}, {file, 1000, 1000},        {file, 0, 0},
        {temp.File("empty.tr2"), SIZE_MAX, 0}, {pipe, SIZE_MAX, bytes.size()},
        {pipe, 200000, 200000},
    };
    // A reader that stops early closes the pipe under its writer.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path + " at most " + std::to_string(c.Most));
        std::thread writer;
        if (c.Path == pipe)
            writer = std::thread([&] {
                std::ofstream(pipe, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
            });
        const FileView view(c.Path, c.Most);
        if (writer.joinable())
            writer.join();
        ASSERT_EQ(view.Size, c.Expected);
        EXPECT_TRUE(std::equal(view.Data, view.Data + view.Size, bytes.begin()));
    }
    std::signal(SIGPIPE, previous);
}

// A span left unread keeps the offsets of everything after it; a file that
// ends inside the span is as long as it is.
TEST(FileView, LeavesTheUnneededSpanUnread) {
    const TempFolder temp("fileio-unread");
    const std::vector<uint8_t> bytes = PatternedBytes(300000);
    const std::string path = temp.File("level.tr2");
    WriteBytes(path, bytes);
    std::size_t seen = 0;
    const FileView view(path, 100, [&](const uint8_t* head, std::size_t size) {
        seen = size;
        EXPECT_TRUE(std::equal(head, head + size, bytes.begin()));
        return ByteSpan{1000, 200000};
    });
    EXPECT_EQ(seen, 100u);
    ASSERT_EQ(view.Size, bytes.size());
    EXPECT_TRUE(std::equal(view.Data, view.Data + 1000, bytes.begin()));
    EXPECT_TRUE(std::equal(view.Data + 201000, view.Data + view.Size, bytes.begin() + 201000));

    const auto span = [](const uint8_t*, std::size_t) { return ByteSpan{1000, 200000}; };
    WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 150000));
    EXPECT_EQ(FileView(path, 100, span).Size, 150000u);
    WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 600));
    const FileView shortFile(path, 100, span);
    ASSERT_EQ(shortFile.Size, 600u);
    EXPECT_TRUE(std::equal(shortFile.Data, shortFile.Data + 600, bytes.begin()));
}
