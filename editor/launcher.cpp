// vorandel: the level editor. With --build it builds a level from a project
// without any window (and without a display).
//
// This launcher holds no Qt: a headless build, a check of level files and
// the usage run here alone, and only the other runs load the editor module
// (libvorandel_editor.so beside the program), so they do not pay for loading
// Qt and its libraries (about 40 ms, more than a check of a large level).

#include "../builder/command_table.h"
#include "../builder/console_commands.h"
#include "../level/memory.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : exe.parent_path().string() + "/";
}

} // namespace

// A build or a check of a large level fills tens of megabytes with small
// tables, and frees and takes again much of it as it goes. In large pages that
// stay with the program, their faults cost a fraction (a build of 80 rooms
// took 2.5 times as long without). The window editor keeps the library's
// usual ways: its images come and go in blocks of their own.
constexpr std::size_t ConsoleHeap = std::size_t(64) << 20;

int main(int argc, char** argv) {
    const CommandSpec& command = CommandOfLine(argc, argv);
    if (!command.NeedsQt) {
        PreferLargePagesForHeap(ConsoleHeap);
        return RunCommandWithoutQt(command, argc, argv);
    }
    const std::string module = ProgramFolder() + "libvorandel_editor.so";
    void* editor = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!editor) {
        std::fprintf(stderr, "vorandel: cannot load the editor: %s\n", ::dlerror());
        return 1;
    }
    using EditorMain = int (*)(int, char**);
    const auto run = reinterpret_cast<EditorMain>(::dlsym(editor, "VorandelEditorMain"));
    if (!run) {
        std::fprintf(stderr, "vorandel: %s holds no editor: %s\n", module.c_str(), ::dlerror());
        return 1;
    }
    return run(argc, argv);
}
