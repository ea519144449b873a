#pragma once

// The command lines of vorandel, in one table: each command's name, whether
// it needs Qt, its options, its usage and its exit statuses. The launcher and
// the editor's entry dispatch from it, the parsers look their options up in
// it, and --help is printed from it, so the help lists what the parsers take.

#include <span>
#include <string>

// What a command's run ends with; every command answers a bad command line
// with its usage and BadCommandLine.
enum class CommandExit : int { Success = 0, Failure = 1, BadCommandLine = 2 };

enum class CommandId { Editor, Build, Render, Check, Help, UnknownOption };

struct CommandOption {
    const char* Name;
    const char* Value;      // what follows it, as the usage names it; nullptr for a switch
    bool Required = false;  // written without brackets in the usage
};

struct ExitMeaning {
    CommandExit Exit;
    const char* Meaning;
};

struct CommandSpec {
    CommandId Id;
    const char* Name;    // the first argument; empty for the editor's windows
    bool NeedsQt;        // runs in the editor module, which loads Qt
    const char* Lead;    // what the usage writes before the options ("PROJECT.vdl")
    std::span<const CommandOption> Options;
    const char* Tail;    // what the usage writes after them ("LEVEL...")
    const char* About;   // the help's paragraph on the command; may be empty
    std::span<const ExitMeaning> Exits;
};

// Every command, in the order the help lists them (the unknown option is no
// command of its own and not listed).
std::span<const CommandSpec> Commands();

const CommandSpec& CommandOf(CommandId id);

// The command a command line asks for: the first argument names it; "-h" is
// --help; any other first argument starting with "--" is an unknown option;
// anything else (none, the light number, Qt's own options) opens the windows.
const CommandSpec& CommandOfLine(int argc, char** argv);

// The option of `command` called `name`, nullptr when it has none such.
const CommandOption* FindOption(const CommandSpec& command, const std::string& name);

// The command's usage line(s) after "vorandel ", wrapped as the help wraps
// them; lines after the first start with the indent that lines them up below
// the command's name, and none ends in a newline.
std::string UsageLines(const CommandSpec& command);

// "Usage: vorandel ..." for one command, as its parser prints it with a
// complaint (without a final newline).
std::string CommandUsage(CommandId id);

// The help: the usage of every command, then a paragraph on each.
std::string HelpText();

constexpr int ExitStatus(CommandExit exit) {
    return static_cast<int>(exit);
}
