/*
 * Sends messages and progress to the session's stream and reads and writes the build files texts
 * in Inputs, through member pointers that BuildFieldText finds by field number.
 */
#include "console_services.h"

#include "../editor/model/room_operations.h"

#include <filesystem>

void ConsoleServices::SetProgress(int value) {
    if (PrintProgress)
        out_ << "Progress " << value << "%" << std::endl;
}

void ConsoleServices::ShowMessage(const std::string& text) {
    out_ << text << std::endl;
}

bool ConsoleServices::FileExists(const std::string& path) {
    // With the error code passed in, a path that cannot be queried counts as no file instead of
    // raising.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string ConsoleServices::BuildFilesText(int field) {
    const auto text = BuildFieldText(field);
    return text ? Inputs.*text : std::string();
}

void ConsoleServices::SetBuildFilesText(int field, const std::string& text) {
    if (const auto member = BuildFieldText(field))
        Inputs.*member = text;
}

ConsoleSession::ConsoleSession(std::ostream& out)
    : project(NewProject()), ui(out), editor{*project, state, ui} {
    project->CurrentRoom = 1;
}

ConsoleSession::~ConsoleSession() {
    // The record goes with the session: release what it owns, no need to
    // zero it.
    ReleaseProject(editor);
}
