#pragma once

// Which file a path names, whatever its spelling (relative, `./`, through a
// symlink or /proc/self/cwd, a hard link): files are told apart by device and
// inode. Every command that writes asks here whether its output would replace
// one of its own inputs, one of the editor's data files or one of the
// program's own files, and refuses it with one message naming both.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file the path names (links followed); nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// True when both paths name one existing file, however they are spelt
// (relative, through links, hard links): writing one would replace the other.
bool SameFile(const std::string& a, const std::string& b);

// A file a command reads or must keep, with what the user calls it ("base
// level", "editor's data file", ...).
struct NamedFile {
    std::string What;
    std::string Path;
};

// The folder of the running program, links resolved, ending in '/'; "./"
// when the system does not tell.
std::string RunningProgramFolder();

// The editor's data files in the program folder `programDir` (ending in
// '/'): the floor data of every build, the palette, the two tile strips.
std::vector<NamedFile> EditorDataFiles(const std::string& programDir);

// The program's own files: the running executable and every library it has
// loaded, and the kit's programs and editor module in `programDir`.
std::vector<NamedFile> ProgramFiles(const std::string& programDir);

// "The OUTPUT-KIND OUTPUT is the WHAT PATH: nothing written" for the first
// file of `inputs` that the output would replace (by any spelling of its
// path); empty when there is none.
std::string OutputReplacesAnInput(const std::string& outputKind, const std::string& outputPath,
                                  const std::vector<NamedFile>& inputs);

// The same over the command's own inputs, then the editor's data files and
// the program's own files in `programDir`.
std::string OutputReplacesAProtectedFile(const std::string& outputKind,
                                         const std::string& outputPath,
                                         std::vector<NamedFile> inputs,
                                         const std::string& programDir);
