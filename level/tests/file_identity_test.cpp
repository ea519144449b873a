#include "file_identity.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every way a path can name the file at `file`: as it is, with "./" and a
// doubled slash in it, through a symlink and a hard link made beside it, and
// through /proc/self/cwd and /proc/self/root.
std::vector<std::string> Spellings(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const std::string name = file.filename().string();
    const fs::path link = folder / ("link-" + name), hard = folder / ("hard-" + name);
    fs::remove(link);
    fs::remove(hard);
    fs::create_symlink(file, link);
    fs::create_hard_link(file, hard);
    return {file.string(),
            (folder / "." / name).string(),
            folder.string() + "//" + name,
            link.string(),
            hard.string(),
            "/proc/self/cwd/" + fs::relative(file, fs::current_path()).string(),
            "/proc/self/root" + file.string()};
}

} // namespace

// No output may replace one of the command's inputs, the editor's data files
// or the program's own files, however its path is spelt; the message names
// both files as given.
TEST(FileIdentity, NoOutputReplacesAProtectedFileInAnySpelling) {
    const TempFolder temp("identity-protected");
    const std::string programDir = temp.Path.string() + "/";
    struct Case {
        const char* Name;
        const char* What;
    };
    const Case cases[] = {
        {"base.tr2", "base level"},
        {"floor.dat", "editor's data file"},
        {"paleta.bmp", "editor's data file"},
        {"shapes1.bmp", "editor's data file"},
        {"shapes2.bmp", "editor's data file"},
        {"vorandel", "program's own file"},
        {"karvelt", "program's own file"},
        {"libvorandel_editor.so", "program's own file"},
    };
    for (const Case& c : cases)
        std::ofstream(temp.Path / c.Name) << c.Name;
    const std::string base = (temp.Path / "base.tr2").string();
    for (const Case& c : cases) {
        const std::string protectedPath = programDir + c.Name;
        for (const std::string& out : Spellings(temp.Path / c.Name)) {
            SCOPED_TRACE(out);
            EXPECT_EQ(OutputReplacesAProtectedFile("output level", out,
                                                   {{"base level", base}}, programDir),
                      "The output level " + out + " is the " + c.What + " " +
                          (std::string(c.Name) == "base.tr2" ? base : protectedPath) +
                          ": nothing written");
        }
    }
    // A file of its own, or one not there yet, replaces nothing.
    std::ofstream(temp.Path / "out.tr2") << "old";
    EXPECT_EQ(OutputReplacesAProtectedFile("output level", (temp.Path / "out.tr2").string(),
                                           {{"base level", base}}, programDir),
              "");
    EXPECT_EQ(OutputReplacesAProtectedFile("output level", (temp.Path / "new.tr2").string(),
                                           {{"base level", base}}, programDir),
              "");
}

// The running program and the libraries it has loaded are its own files
// wherever they lie, not only in its folder.
TEST(FileIdentity, TheRunningProgramIsItsOwnFile) {
    const TempFolder temp("identity-running");
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    const std::string refusal =
        OutputReplacesAProtectedFile("picture", "/proc/self/exe", {}, temp.Path.string() + "/");
    EXPECT_EQ(refusal.rfind("The picture /proc/self/exe is the program's own file ", 0), 0u)
        << refusal;
    EXPECT_TRUE(SameFile(refusal.substr(refusal.find(" file ") + 6,
                                        refusal.rfind(": nothing written") -
                                            (refusal.find(" file ") + 6)),
                         exe))
        << refusal;
    EXPECT_EQ(RunningProgramFolder(), fs::path(exe).parent_path().string() + "/");
    // A copy of it is nobody's.
    fs::copy_file(exe, temp.Path / "copy");
    EXPECT_EQ(OutputReplacesAProtectedFile("picture", (temp.Path / "copy").string(), {},
                                           temp.Path.string() + "/"),
              "");
}
