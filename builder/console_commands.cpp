#include "console_commands.h"

#include "headless_build.h"

#include "../level/io_error.h"
#include "../level/level_check.h"
#include "../level/level_image.h"
#include "../level/level_io.h"

#include <exception>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr int ExitClean = ExitStatus(CommandExit::Success);
constexpr int ExitFaults = ExitStatus(CommandExit::Failure);
constexpr int ExitUsage = ExitStatus(CommandExit::BadCommandLine);

bool IsOption(const std::string& arg) {
    return arg.rfind("--", 0) == 0;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Checks one file; false when it has faults or cannot be read.
bool CheckFile(const std::string& path, LevelImage& image, bool navigation, std::ostream& out) {
    try {
        // No rule looks into the texture pages' pixels (any byte is a
        // colour), only at how many there are, so the check skips reading
        // them: they are half of a TR2 or TR3 file. A file that ends inside
        // them is still reported short.
        const uint8_t loaded = LoadLevelWithoutTexturePages(image, path);
        if (loaded == 1) {
            out << path << ": not checked: no such file\n";
            return false;
        }
        if (loaded == 2) {
            out << path << ": not checked: not a TR1, TR1 Gold, TR2 or TR3 level\n";
            return false;
        }
    } catch (const std::exception& e) {
        out << path << ": not checked: " << e.what() << "\n";
        return false;
    }
    std::vector<LevelFault> findings = CheckLevel(image);
    if (navigation) {
        const std::vector<LevelFault> more = CheckNavigationData(image);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    for (const LevelFault& f : findings)
        out << path << ": " << (f.Warning ? "warning: " : "") << FaultText(f) << "\n";
    // Bytes behind the last block are no part of the level: a build on it
    // leaves them out.
    const std::size_t trailing = image.Trailing.size();
    if (trailing > 0)
        out << path << ": warning: " << Plural(trailing, "byte", "bytes")
            << " after the level's last block, which no game reads\n";
    const std::size_t faults = CountFaults(findings);
    const LevelSummary s = SummarizeLevel(image);
    out << path << ": " << Plural(s.Rooms, "room", "rooms") << ", "
        << Plural(s.Vertices, "vertex", "vertices") << ", " << Plural(s.Faces, "face", "faces")
        << ", " << Plural(s.Boxes, "box", "boxes") << ", "
        << Plural(s.FloorDataWords, "floor data word", "floor data words") << ", "
        << Plural(faults, "fault", "faults") << ", "
        << Plural(findings.size() - faults + (trailing > 0), "warning", "warnings") << "\n";
    return faults == 0;
}

} // namespace

bool IsConsoleCommand(int argc, char** argv) {
    const CommandId id = CommandOfLine(argc, argv).Id;
    return id == CommandId::Check || id == CommandId::Help || id == CommandId::UnknownOption;
}

int RunCommandWithoutQt(const CommandSpec& command, int argc, char** argv) {
    if (command.Id == CommandId::Build)
        return RunHeadlessBuild(argc, argv);
    return RunConsoleCommand(argc, argv, std::cout);
}

int RunConsoleCommand(int argc, char** argv, std::ostream& out) {
    const CommandSpec& command = CommandOfLine(argc, argv);
    const std::string usage = HelpText();
    if (command.Id == CommandId::Help) {
        out << usage;
        return ExitClean;
    }
    if (command.Id != CommandId::Check) {
        out << "Unknown option " << (argc >= 2 ? argv[1] : "") << "\n" << usage;
        return ExitUsage;
    }
    const bool navigation = argc >= 3 && FindOption(command, argv[2]);
    const int firstFile = navigation ? 3 : 2;
    if (argc <= firstFile) {
        out << "--check needs at least one level file\n" << usage;
        return ExitUsage;
    }
    for (int i = firstFile; i < argc; ++i)
        if (IsOption(argv[i])) {
            out << "Unknown option " << argv[i] << "\n" << usage;
            return ExitUsage;
        }
    const auto image = NewLevelImage(); // never on the stack
    bool clean = true;
    for (int i = firstFile; i < argc; ++i)
        clean = CheckFile(argv[i], *image, navigation, out) && clean;
    out.flush();
    return clean ? ExitClean : ExitFaults;
}
