// What the atomic writer replaces and what it refuses, who owns what it
// writes, and that its temporary file never outlives a stopped program.

#include "file_io.h"
#include "items_fixture.h"
#include "temp_file.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string RefusalOf(const std::string& path) {
    try {
        WriteFileAtomically(path, Bytes("new"));
    } catch (const IoError& e) {
        return e.what();
    }
    return "(written)";
}

std::size_t EntriesIn(const fs::path& folder) {
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

// Only a regular file is replaced: a folder, a name ending in '/', a named
// pipe or a device is refused by name and stays what it was.
TEST(WriteFileAtomically, RefusesWhatIsNotARegularFile) {
    const TempFolder temp("fileout-kinds");
    fs::create_directories(temp.Path / "folder");
    std::ofstream(temp.File("file.tr2")) << "old";
    ASSERT_EQ(::mkfifo(temp.File("pipe.tr2").c_str(), 0666), 0);
    const bool device =
        ::mknod(temp.File("null.tr2").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        std::string Path, Message;
    };
    std::vector<Case> cases = {
        {temp.File("folder"), temp.File("folder") + ": is a folder"},
        {temp.File("folder") + "/", temp.File("folder") + "/: is a folder"},
        {temp.File("file.tr2") + "/",
         temp.File("file.tr2") + "/: ends in /, so it names a folder, not a file"},
        {temp.File("new.tr2") + "/",
         temp.File("new.tr2") + "/: ends in /, so it names a folder, not a file"},
        {temp.File("pipe.tr2"),
         temp.File("pipe.tr2") + ": is a named pipe (FIFO), not a regular file: nothing written"},
    };
    if (device) // only root makes device nodes
        cases.push_back({temp.File("null.tr2"),
                         temp.File("null.tr2") + ": is a device, not a regular file: nothing written"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(RefusalOf(c.Path), c.Message);
        EXPECT_EQ(OutputProblem(c.Path), c.Message);
    }
    EXPECT_TRUE(fs::is_fifo(temp.File("pipe.tr2")));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(temp.File("null.tr2")));
    }
    EXPECT_EQ(ReadWholeFile(temp.File("file.tr2")), Bytes("old"));
    EXPECT_EQ(EntriesIn(temp.Path), device ? 4u : 3u);
}

// A writable file in a folder the user may not create files in: the folder
// is named, not the bare reason.
TEST(WriteFileAtomically, UnwritableFolderIsNamed) {
    const TempFolder temp("fileout-folder");
    const fs::path folder = temp.Path / "locked";
    fs::create_directories(folder);
    const std::string file = (folder / "level.tr2").string();
    std::ofstream(file) << "kept";
    fs::permissions(file, fs::perms::all);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const int result = RunWithoutPrivileges([&] {
        return RefusalOf(file) == folder.string() + ": Permission denied (cannot create a file here)"
                   ? 0
                   : 1;
    });
    if (result == -1)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadWholeFile(file), Bytes("kept"));
    EXPECT_EQ(EntriesIn(folder), 1u);
}

// A new file gets 0666 less the umask; a rewritten one keeps its mode, and
// its owner and group where the program may set them (root here).
TEST(WriteFileAtomically, NewFilesFollowTheUmaskRewrittenOnesKeepOwnerAndMode) {
    const TempFolder temp("fileout-owner");
    fs::permissions(temp.Path, fs::perms::all);
    const int result = RunWithoutPrivileges([&] {
        int wrong = 0;
        for (const mode_t mask : {mode_t(077), mode_t(022), mode_t(0)}) {
            ::umask(mask);
            const std::string path = temp.File("new-" + std::to_string(mask));
            WriteFileAtomically(path, Bytes("x"));
            struct stat st;
            wrong += ::stat(path.c_str(), &st) != 0 || (st.st_mode & 0777) != (0666 & ~mask);
        }
        return wrong;
    });
    if (result == -1)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_EQ(result, 0);

    if (::geteuid() != 0)
        return;
    const std::string owned = temp.File("owned.tr2");
    std::ofstream(owned) << "old";
    ASSERT_EQ(::chown(owned.c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(owned.c_str(), 0640), 0);
    WriteFileAtomically(owned, Bytes("new"));
    struct stat st;
    ASSERT_EQ(::stat(owned.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile(owned), Bytes("new"));
}

namespace {

// True once the process has a file of `folder` open: it is writing there.
bool WritesInto(pid_t pid, const std::string& folder) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind(folder + "/", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

// A program stopped by SIGINT, SIGTERM or SIGHUP in the middle of writing a
// large file leaves no temporary file behind, whether the file system gives
// the file a name while it is written or not, and still ends by the signal.
TEST(WriteFileAtomically, StoppedWriterLeavesNoTemporaryFile) {
    const std::vector<uint8_t> large(64 << 20, 0x5A);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP})
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (named ? ", named" : ", unnamed"));
            const TempFolder temp("fileout-signal-" + std::to_string(sig) + (named ? "n" : "u"));
            const std::string folder = temp.Path.string();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (;;) {
                    if (!named) {
                        WriteFileAtomically(folder + "/level.tr2", large);
                        continue;
                    }
                    // As on a file system without unnamed files.
                    UseUnnamedPendingFiles(false);
                    PendingFile file = CreatePendingFile(folder + "/", folder + "/level.tr2");
                    if (file.Unnamed)
                        ::_exit(4);
                    for (;;)
                        if (::write(file.Fd, large.data(), large.size()) < 0)
                            ::_exit(3);
                }
            }
            while (!WritesInto(child, folder))
                std::this_thread::yield();
            ::kill(child, sig);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
            for (const auto& entry : fs::directory_iterator(temp.Path))
                EXPECT_EQ(entry.path().filename().string().rfind(".vorandel-", 0),
                          std::string::npos)
                    << entry.path();
        }
}

namespace {

// Leftover temporary files in the folder.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".vorandel-", 0) == 0)
            left.push_back(entry.path().string());
    return left;
}

} // namespace

// Where the file system has no unnamed files, the write goes through a named
// temporary file: it replaces the target when complete and is removed when
// the write fails (here a file size limit cuts it short), the target then
// left as it was.
TEST(WriteFileAtomically, NamedTemporaryFileReplacesOrIsRemoved) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        const TempFolder temp(std::string("fileout-fallback-") + (unnamed ? "u" : "n"));
        const std::string target = temp.File("level.tr2");
        UseUnnamedPendingFiles(unnamed);
        PendingFile probe = CreatePendingFile(temp.Path.string() + "/", target);
        EXPECT_EQ(probe.Unnamed, unnamed);
        EXPECT_EQ(TemporariesIn(temp.Path).size(), unnamed ? 0u : 1u);
        DiscardPendingFile(probe);
        EXPECT_TRUE(TemporariesIn(temp.Path).empty());

        WriteFileAtomically(target, Bytes("old"));
        EXPECT_EQ(ReadWholeFile(target), Bytes("old"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit small = {4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &small);
            try {
                WriteFileAtomically(target, std::vector<uint8_t>(1 << 16, 7));
            } catch (const IoError& e) {
                ::_exit(std::string(e.what()) == target + ": File too large" ? 0 : 2);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(ReadWholeFile(target), Bytes("old"));
        EXPECT_TRUE(TemporariesIn(temp.Path).empty());
    }
    UseUnnamedPendingFiles(true);
}

// Bytes read from a file are the reader's own: another program shortening
// the file afterwards changes nothing of what was read (a mapping of it would
// end the reader with SIGBUS on the first touch).
TEST(FileView, ShorteningTheFileAfterwardsChangesNothingRead) {
    const TempFolder temp("fileout-shrunk");
    const std::string path = temp.File("level.tr2");
    const std::vector<uint8_t> bytes(1 << 20, 0x33);
    WriteBytes(path, bytes);
    const FileView view(path);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    ASSERT_EQ(view.Size, bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(view.Data, view.Data + view.Size), bytes);
}
