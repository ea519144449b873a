/*
 * One table describes the program's commands, and both the choice of command from the first
 * argument and the usage text are read from it, so the two cannot drift apart. CommandOfLine picks
 * a row and FindOption looks up an option within a row, while CommandUsage and HelpText turn rows
 * into text through UsageWords and UsageLines. The order of the rows matters: the first is the
 * fallback, and the listed ones must come before the unlisted one. The data is constant, so the
 * functions keep no state and can be called in any order.
 */
#include "command_table.h"

#include <cstring>
#include <vector>

namespace {

using enum CommandExit;

// A null value text marks a switch that stands alone, as --navigation does; the others are shown
// with their value after the name.
constexpr CommandOption BuildOptions[] = {{"--base", "FILE"},  {"--out", "FILE"},
                                          {"--items", "FILE"}, {"--mesh", "FILE"},
                                          {"--navigation", nullptr}};
// The trailing true makes an option required: --room and --out appear in the usage without
// brackets, the rest as in "[--size WxH]".
constexpr CommandOption RenderOptions[] = {
    {"--base", "LEVEL"},         {"--room", "N|all", true},
    {"--out", "IMAGE.png", true}, {"--size", "WxH"},
    {"--camera", "x,y,z,yaw,pitch"}, {"--light", "editor|game"},
    {"--items", "FILE.itm"},     {"--boxes", nullptr}};
constexpr CommandOption CheckOptions[] = {{"--navigation", nullptr}};

constexpr ExitMeaning EditorExits[] = {{Success, "the windows were closed"},
                                       {Failure, "the editor could not start"}};
constexpr ExitMeaning BuildExits[] = {{Success, "the level was written"},
                                      {Failure, "no level was written"},
                                      {BadCommandLine, "a bad command line"}};
constexpr ExitMeaning RenderExits[] = {{Success, "the picture was written"},
                                       {Failure, "no picture was written"},
                                       {BadCommandLine, "a bad command line"}};
constexpr ExitMeaning CheckExits[] = {{Success, "no file has a fault"},
                                      {Failure, "a file has a fault or cannot be read"},
                                      {BadCommandLine, "a bad command line"}};
constexpr ExitMeaning HelpExits[] = {{Success, "the usage was printed"}};
constexpr ExitMeaning UnknownExits[] = {{BadCommandLine, "the usage was printed"}};

// Each non-empty help text must end with a newline, because HelpText joins them with nothing in
// between.
const CommandSpec Table[] = {
    {CommandId::Editor, "", true, "[LIGHT]", {}, "",
     "LIGHT    a whole number that presets both light values of the room properties dialog\n",
     EditorExits},
    {CommandId::Build, "--build", false, "PROJECT.vdl", BuildOptions, "",
     "--build  builds the project's level without a window, from the paths stored in the\n"
     "         project or given here; --navigation builds the boxes, overlaps and zones\n"
     "         enemies find their way with\n",
     BuildExits},
    {CommandId::Render, "--render", true, "PROJECT.vdl", RenderOptions, "",
     "--render draws the 3D view of a project's rooms into a picture without a window;\n"
     "         --light editor (the default) shades each face by its facing as well,\n"
     "         --light game by the vertex lights alone\n"
     "         --boxes adds the enemies' navigation boxes, coloured by zone\n",
     RenderExits},
    {CommandId::Check, "--check", false, "", CheckOptions, "LEVEL...",
     "--check  checks level files of Tomb Raider 1 (.phd), Tomb Raider 1 Gold (.tub),\n"
     "         Tomb Raider 2 (.tr2) and Tomb Raider 3 (.tr2, .tr3) and prints every fault,\n"
     "         then a summary\n"
     "         per file; rooms and sectors count from 1, table entries from 0; exit status\n"
     "         0 when no file has a fault, 1 otherwise, 2 for a bad command line;\n"
     "         --navigation also holds the boxes, overlaps and zones to the rules of a\n"
     "         build with enemy navigation\n",
     CheckExits},
    {CommandId::Help, "--help", false, "", {}, "", "", HelpExits},
    // Not listed: any other first argument starting with "--".
    {CommandId::UnknownOption, "", false, "", {}, "", "", UnknownExits},
};
// The number of leading rows that Commands() shows. A new command goes before the unlisted row and
// raises this count; otherwise its name is not recognised and the help omits it.
constexpr std::size_t Listed = 5;

// "Usage: vorandel " and "       vorandel " are as wide; the usage keeps
// within the help's widest lines.
constexpr std::size_t UsageIndent = 16;
constexpr std::size_t UsageWidth = 92;

// The words of a usage line in order: name, lead, options, tail. Empty parts are skipped so that
// they leave no stray spaces; the editor's row, for one, yields just "[LIGHT]". An option and its
// value form one word, so a line break never parts them.
std::vector<std::string> UsageWords(const CommandSpec& command) {
    std::vector<std::string> words;
    for (const char* word : {command.Name, command.Lead})
        if (*word)
            words.emplace_back(word);
    for (const CommandOption& o : command.Options) {
        std::string word = o.Value ? std::string(o.Name) + " " + o.Value : o.Name;
        words.push_back(o.Required ? word : "[" + word + "]");
    }
    if (*command.Tail)
        words.emplace_back(command.Tail);
    return words;
}

} // namespace

std::span<const CommandSpec> Commands() {
    return std::span<const CommandSpec>(Table, Listed);
}

// Searches the whole table, the unlisted row included; an id without a row gets the editor's.
const CommandSpec& CommandOf(CommandId id) {
    for (const CommandSpec& command : Table)
        if (command.Id == id)
            return command;
    return Table[0];
}

// Only the first argument counts, and a name must match it in full: "--build" selects the build,
// "--build=x" the unknown option, "-200" or a plain word the editor.
const CommandSpec& CommandOfLine(int argc, char** argv) {
    if (argc < 2)
        return CommandOf(CommandId::Editor);
    const char* first = argv[1];
    if (std::strcmp(first, "-h") == 0)
        return CommandOf(CommandId::Help);
    for (const CommandSpec& command : Commands())
        if (*command.Name && std::strcmp(first, command.Name) == 0)
            return command;
    // Qt's own options start with one dash, and so does a negative light.
    if (std::strncmp(first, "--", 2) == 0)
        return CommandOf(CommandId::UnknownOption);
    return CommandOf(CommandId::Editor);
}

// Compares the full name, dashes included; null when the command has no such option.
const CommandOption* FindOption(const CommandSpec& command, const std::string& name) {
    for (const CommandOption& o : command.Options)
        if (name == o.Name)
            return &o;
    return nullptr;
}

std::string UsageLines(const CommandSpec& command) {
    std::string lines;
    std::size_t column = UsageIndent;
    for (const std::string& word : UsageWords(command)) {
        // The 1 is the space before the word, and a line may fill the width exactly. For --build
        // the column reaches 91 after "[--mesh FILE]"; "[--navigation]" would make it 91 + 1 + 14
        // = 106, over 92, so it starts the next line at column 16.
        if (!lines.empty() && column + 1 + word.size() > UsageWidth) {
            lines += "\n" + std::string(UsageIndent, ' ');
            column = UsageIndent;
        } else if (!lines.empty()) {
            lines += ' ';
            ++column;
        }
        lines += word;
        column += word.size();
    }
    return lines;
}

// Unlike the lines of HelpText, the result has no newline at its end.
std::string CommandUsage(CommandId id) {
    return "Usage: vorandel " + UsageLines(CommandOf(id));
}

std::string HelpText() {
    std::string text;
    for (const CommandSpec& command : Commands())
        text += (text.empty() ? "Usage: vorandel " : "       vorandel ") + UsageLines(command) + "\n";
    text += "\n";
    for (const CommandSpec& command : Commands())
        text += command.About;
    return text;
}
