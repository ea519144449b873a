/*
 * Stands in for the editor's windows by logging each interface call as text and answering it from
 * plain fields. The room list methods share RoomList and Selected, and each keeps Selected either
 * at -1 or at an existing entry, which the text methods rely on when they index the list. A test
 * that sets these fields directly has to keep to the same rule. Queries are logged too, so asking
 * through the interface lengthens Calls, while CallsSince and Called leave it alone.
 */
#include "recording_services.h"

#include "editor/model/project.h"

#include <algorithm>
#include <filesystem>

// A test saves Calls.size() before an action and passes it here afterwards. A position at or past
// the end gives an empty result, which also keeps the iterator below within the vector.
std::vector<std::string> RecordingServices::CallsSince(std::size_t from) const {
    if (from >= Calls.size())
        return {};
    return std::vector<std::string>(Calls.begin() + static_cast<std::ptrdiff_t>(from), Calls.end());
}

// Compares whole lines: "RoomListAppend Room" does not find "RoomListAppend Room #1".
bool RecordingServices::Called(const std::string& line) const {
    return std::find(Calls.begin(), Calls.end(), line) != Calls.end();
}

void RecordingServices::SetProgress(int value) {
    Calls.push_back("SetProgress " + std::to_string(value));
    Progress = value;
}

void RecordingServices::RedrawMap() {
    Calls.push_back("RedrawMap");
}

void RecordingServices::RefreshMapView() {
    Calls.push_back("RefreshMapView");
}

void RecordingServices::MergeRoomIntoMap(const Room& room) {
    Calls.push_back("MergeRoomIntoMap " + ToStdString(room.Name));
}

int RecordingServices::MapHeight() {
    Calls.push_back("MapHeight");
    return MapHeightPixels;
}

void RecordingServices::RoomListAppend(const std::string& text) {
    Calls.push_back("RoomListAppend " + text);
    RoomList.push_back(text);
}

void RecordingServices::RoomListRemoveLast() {
    Calls.push_back("RoomListRemoveLast");
    // pop_back on an empty vector is undefined, so removing from an empty list is only logged.
    if (!RoomList.empty())
        RoomList.pop_back();
    // Drops the selection if it was the removed entry: with three entries and 2 selected, two
    // remain and Selected becomes -1. An earlier selection stays.
    if (Selected >= static_cast<int>(RoomList.size()))
        Selected = -1;
}

void RecordingServices::RoomListClear() {
    Calls.push_back("RoomListClear");
    RoomList.clear();
    Selected = -1;
}

void RecordingServices::RoomListSelect(int index) {
    Calls.push_back("RoomListSelect " + std::to_string(index));
    // An index outside the list clears the selection instead of failing, though the log keeps the
    // number asked for.
    Selected = index >= 0 && index < static_cast<int>(RoomList.size()) ? index : -1;
}

void RecordingServices::RoomListSetSelectedText(const std::string& text) {
    Calls.push_back("RoomListSetSelectedText " + text);
    // With nothing selected the call is logged and the list stays as it is.
    if (Selected >= 0)
        RoomList[static_cast<std::size_t>(Selected)] = text;
}

int RecordingServices::RoomListSelectedIndex() {
    Calls.push_back("RoomListSelectedIndex");
    return Selected;
}

std::string RecordingServices::RoomListSelectedText() {
    Calls.push_back("RoomListSelectedText");
    return Selected >= 0 ? RoomList[static_cast<std::size_t>(Selected)] : std::string();
}

void RecordingServices::ShowUnsavedState() {
    Calls.push_back("ShowUnsavedState");
}

void RecordingServices::SetCaption(const std::string& text) {
    Calls.push_back("SetCaption " + text);
    Caption = text;
}

void RecordingServices::RefreshRecentMenu() {
    Calls.push_back("RefreshRecentMenu");
    ++RecentMenuRefreshes;
}

void RecordingServices::ShowMessage(const std::string& text) {
    Calls.push_back("ShowMessage " + text);
    Messages.push_back(text);
}

bool RecordingServices::FileExists(const std::string& path) {
    Calls.push_back("FileExists " + path);
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    return std::filesystem::is_regular_file(path, ec);
}

bool RecordingServices::ShowRoomPropertiesDialog() {
    // The hook runs before the line is logged and before RoomDialogOk is read, so calls it makes
    // appear ahead of this one in Calls, and it can still change the answer. Its edits go straight
    // into RoomValues and remain there even after Cancel. The test guards against calling an empty
    // std::function, which throws.
    if (WhileRoomDialogShown)
        WhileRoomDialogShown(RoomValues);
    Calls.push_back(std::string("ShowRoomPropertiesDialog ") + (RoomDialogOk ? "OK" : "Cancel"));
    return RoomDialogOk;
}

RoomDialogValues RecordingServices::RoomDialog() {
    Calls.push_back("RoomDialog");
    return RoomValues;
}

void RecordingServices::SetRoomDialog(const RoomDialogValues& values) {
    // Only the name reaches the log; the other values have to be checked in RoomValues.
    Calls.push_back("SetRoomDialog " + values.Name);
    RoomValues = values;
}

bool RecordingServices::ShowBuildFilesDialog() {
    Calls.push_back(std::string("ShowBuildFilesDialog ") + (BuildFilesOk ? "OK" : "Cancel"));
    return BuildFilesOk;
}

std::string RecordingServices::BuildFilesText(int field) {
    Calls.push_back("BuildFilesText " + std::to_string(field));
    // Fields count from 1 and the array from 0, so field 6 reads BuildTexts[5]. Other numbers are
    // logged and give an empty string.
    return field >= 1 && field <= 6 ? BuildTexts[field - 1] : std::string();
}

void RecordingServices::SetBuildFilesText(int field, const std::string& text) {
    Calls.push_back("SetBuildFilesText " + std::to_string(field) + " " + text);
    if (field >= 1 && field <= 6)
        BuildTexts[field - 1] = text;
}

int RecordingServices::AskChoice(const std::string& question,
                                 const std::vector<std::string>& answers) {
    // An answer past the end counts as cancelling, just as -1 does: ChoiceAnswer 2 with two
    // answers logs "-" and returns -1.
    const bool chosen = ChoiceAnswer >= 0 && std::size_t(ChoiceAnswer) < answers.size();
    Calls.push_back("AskChoice " + question + " " + (chosen ? answers[ChoiceAnswer] : "-"));
    Questions.push_back(question);
    return chosen ? ChoiceAnswer : -1;
}

bool RecordingServices::AskYesNo(const std::string& question) {
    // The logged line ends in " Tak" for yes or " Nie" for no, so Called needs that ending;
    // Questions holds the bare text.
    Calls.push_back(std::string("AskYesNo ") + question + (YesNoAnswer ? " Tak" : " Nie"));
    Questions.push_back(question);
    return YesNoAnswer;
}
