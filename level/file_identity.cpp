#include "file_identity.h"
#include "read_place.h"

#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<FileIdentity> first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

std::string RunningProgramFolder() {
    std::string exe(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0 || std::size_t(n) >= exe.size())
        return "./";
    exe.resize(std::size_t(n));
    return exe.substr(0, exe.find_last_of('/') + 1);
}

std::vector<NamedFile> EditorDataFiles(const std::string& programDir) {
    std::vector<NamedFile> files;
    for (const char* name : {"floor.dat", "paleta.bmp", "shapes1.bmp", "shapes2.bmp"})
        files.push_back({"editor's data file", programDir + name});
    return files;
}

namespace {

// The files the process has mapped: its executable and its libraries. A file
// replaced since it was loaded shows as " (deleted)" and names no file.
std::vector<std::string> MappedFiles() {
    std::set<std::string> paths;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(" (deleted)") == std::string::npos)
            paths.insert(line.substr(slash));
    }
    return {paths.begin(), paths.end()};
}

} // namespace

std::vector<NamedFile> ProgramFiles(const std::string& programDir) {
    std::vector<NamedFile> files;
    // A headless run has not loaded the editor's module, and a run of one
    // program does not map the other: they are the program's all the same.
    for (const char* name : {"vorandel", "karvelt", "libvorandel_editor.so"})
        files.push_back({"program's own file", programDir + name});
    for (std::string& path : MappedFiles())
        files.push_back({"program's own file", std::move(path)});
    return files;
}

std::string OutputReplacesAnInput(const std::string& outputKind, const std::string& outputPath,
                                  const std::vector<NamedFile>& inputs) {
    const std::optional<FileIdentity> output = IdentityOf(outputPath);
    if (!output)
        return "";
    for (const NamedFile& input : inputs)
        if (IdentityOf(input.Path) == output)
            return "The " + outputKind + " " + PrintablePath(outputPath) + " is the " +
                   input.What + " " + PrintablePath(input.Path) + ": nothing written";
    return "";
}

std::string OutputReplacesAProtectedFile(const std::string& outputKind,
                                         const std::string& outputPath,
                                         std::vector<NamedFile> inputs,
                                         const std::string& programDir) {
    // A new file replaces nothing: the common case costs one stat.
    if (!IdentityOf(outputPath))
        return "";
    for (NamedFile& data : EditorDataFiles(programDir))
        inputs.push_back(std::move(data));
    for (NamedFile& own : ProgramFiles(programDir))
        inputs.push_back(std::move(own));
    return OutputReplacesAnInput(outputKind, outputPath, inputs);
}
