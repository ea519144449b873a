/*
 * Carries out the main window's menu, button and list commands on the project held in editor_ and
 * state_. Handlers pass their work to Command, which turns a thrown std::exception into a message
 * box and then refreshes the unsaved mark, so they need no error handling of their own. New, Open
 * and the recent files first ask MaySetProjectAside and go on only when it returns true.
 * CurrentRoom and RoomAtPoint number rooms from 1, while rows of the room list count from 0.
 */
#include "editor1.h"

#include "app_title.h"
#include "build_warnings_window.h"
#include "editor3.h"
#include "editor4.h"
#include "file_dialogs.h"
#include "map_picture.h"
#include "model/build_inputs.h"
#include "model/finding_text_pl.h"
#include "model/project_commands.h"
#include "model/project_file.h"
#include "model/room_operations.h"
#include "model/undo_commands.h"
#include "room_properties.h"

#include "../builder/build_driver.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

// --- commands ---

void TForm1::Command(const std::function<void()>& body) {
    // The body may stop halfway: what it did before throwing stays done, and its remaining lines
    // are skipped. The progress bar goes back to 0 in case a build left it partly filled.
    try {
        body();
    } catch (const std::exception& error) {
        SetProgress(0);
        ShowMessage(error.what());
    }
    // Runs after success and failure alike, since a body that threw may still have changed the
    // project.
    ShowUnsavedState();
}

bool TForm1::ProjectChanged() const {
    return !IsSaved(state_.History);
}

// True means the caller may drop the open project: nothing was unsaved, the save went through, or
// the user chose not to save. Cancelling the box, cancelling the file dialog or a failed save
// gives false, and the caller must then leave the project alone.
bool TForm1::MaySetProjectAside() {
    if (!ProjectChanged()) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppTitle),
                    QStringLiteral("Zapisać zmiany?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("SaveChangesBox");
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Zapisz"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Nie zapisuj"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveCommand();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TForm1::SaveCommand() {
    std::string path = state_.ProjectPath;
    // A project without a file yet asks for one first, and cancelling that dialog counts as not
    // saved.
    if (path.empty()) {
        const QString chosen = RunFileDialog(saveDialog1_);
        if (chosen.isEmpty()) {
            return false;
        }
        path = chosen.toLocal8Bit().toStdString();
    }
    // Command swallows the exception of a failed save, so the flag is set only after SaveProjectTo
    // has returned. On a throw it stays false and MaySetProjectAside keeps the project open.
    bool saved = false;
    Command([&] {
        ShowWritten(SaveProjectTo(editor_, path));
        saved = true;
    });
    return saved;
}

void TForm1::New1Click() {
    if (!MaySetProjectAside()) {
        return;
    }
    // The last build's warnings name rooms of the project set aside.
    warnings_->hide();
    Command([&] {
        ClearProject(editor_);
        RedrawMap();
    });
}

void TForm1::Open1Click() {
    if (!MaySetProjectAside()) {
        return;
    }
    const QString chosen = RunFileDialog(openDialog1_);
    if (chosen.isEmpty()) {
        return;
    }
    warnings_->hide();
    Command([&] { OpenProjectPath(editor_, chosen.toLocal8Bit().toStdString()); });
}

// Position is the action's index among the File menu's actions, counted from 0. Index 9 gives 9 -
// 9 + 1 = entry 1, and index 11 gives entry 3, which reads RecentFiles[2]. An index outside the
// list is ignored.
void TForm1::Open_dinamic(int position) {
    const int entry = position - 9 + 1; // the items stand after the 8 designed ones and a separator
    if (entry < 1 || entry > static_cast<int>(state_.RecentFiles.size())) {
        return;
    }
    // A copy, not a reference: the save in MaySetProjectAside may reorder the list, and a
    // reference would then name another file.
    const std::string chosen = state_.RecentFiles[static_cast<std::size_t>(entry - 1)];
    if (!MaySetProjectAside()) {
        return;
    }
    // Saving the project first puts its path at the front of the list, which
    // moves the other entries down (and can push the chosen one off a full
    // list): open the file that was chosen, wherever it stands now.
    const auto& list = state_.RecentFiles;
    // Example: the third entry is chosen and the save puts a new path in front. The file then
    // stands at index 3 and is opened as entry 4.
    const auto found = std::find(list.begin(), list.end(), chosen);
    warnings_->hide();
    Command([&] {
        if (found != list.end()) {
            OpenRecentEntry(editor_, static_cast<int>(found - list.begin()) + 1);
        } else if (!FileExists(chosen)) {
            ShowMessage(" File not Found! ");
            SetProgress(0);
        } else {
            OpenProjectPath(editor_, chosen);
        }
    });
}

void TForm1::Save1Click() {
    SaveCommand();
}

void TForm1::Saveas1Click() {
    // Unlike Save1Click, this asks for a path even when the project has one.
    const QString chosen = RunFileDialog(saveDialog1_);
    if (chosen.isEmpty()) {
        return;
    }
    Command([&] { ShowWritten(SaveProjectTo(editor_, chosen.toLocal8Bit().toStdString())); });
}

void TForm1::MakePHD1Click() {
    Command([&] {
        std::vector<BuildWarning> warnings;
        // False means that no level was written although nothing was thrown. The status bar is
        // then cleared, so that the text of an earlier build does not stay there.
        const bool written = MakeLevel(editor_, &warnings);
        if (written) {
            // A build from a project that has a file saves the project too.
            const std::string& project = state_.ProjectPath;
            ShowWritten("Poziom zapisany: " + BuildFilesText(FieldOutput) +
                        (project.empty() ? std::string() : "; zapisano też projekt: " + project));
        } else {
            statusBar()->clearMessage();
        }
        // The list of an earlier build would point at what this one no
        // longer says.
        if (!written || warnings.empty()) {
            warnings_->hide();
            return;
        }
        // Those that name a room of the project first: the user can go there.
        std::stable_partition(warnings.begin(), warnings.end(),
                              [](const BuildWarning& w) { return w.Room >= 0; });
        // The partition above is stable, so both groups keep the build's order: rooms -1, 3, -1, 0
        // become 3, 0, -1, -1. A negative Room marks a warning that names no room.
        std::vector<WarningLine> lines;
        for (const BuildWarning& w : warnings)
            lines.push_back({BuildWarningTextPl(w.Finding), {w.Room, w.SectorX, w.SectorZ}});
        warnings_->ShowWarnings(BuildFilesText(4), lines);
        warnings_->show();
        // A window that was already visible may lie behind others, and show alone does not bring
        // it forward.
        warnings_->raise();
    });
}

void TForm1::OpenRoomEditor(int sectorX, int sectorZ) {
    // A value of 0 or less in either coordinate means no particular sector, and the editor then
    // opens on the room as a whole. FollowRoomEditorState has to come last, because the flip state
    // may have changed in the editor.
    if (sectorX > 0 && sectorZ > 0) {
        form3_->ExecOnSector(sectorX, sectorZ);
    } else {
        form3_->ExecMaximised();
    }
    FollowRoomEditorState();
}

void TForm1::Undo1Click() {
    Command([&] { UndoCommand(editor_); });
}

void TForm1::Redo1Click() {
    Command([&] { RedoCommand(editor_); });
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::SpeedButton1Click() {
    Command([&] {
        NewRoom(editor_);
    });
}

void TForm1::ShowWritten(const std::string& what) {
    statusBar()->showMessage(QString::fromStdString(what));
}

bool TForm1::HasRooms() {
    if (editor_.project.RoomCount > 0)
        return true;
    // Say why the command does nothing, without a box in the way.
    statusBar()->showMessage(QStringLiteral("Brak pomieszczeń"));
    return false;
}

void TForm1::SpeedButton2Click() {
    // The bitmap is tested first, so without one the command ends without the status text of
    // HasRooms.
    if (!image1_->HasBitmap() || !HasRooms()) {
        return;
    }
    Command([&] { EditRoomProperties(editor_); });
}

void TForm1::SpeedButton3Click() {
    if (!HasRooms()) {
        return;
    }
    Command([&] {
        form3_->ExecMaximised();
        FollowRoomEditorState();
    });
}

void TForm1::Button1Click() {
    if (!HasRooms()) {
        return;
    }
    Command([&] { DeleteLastRoom(editor_); });
}

void TForm1::Button2Click() {
    if (!HasRooms()) {
        return;
    }
    Command([&] { CloneRoom(editor_); });
}

void TForm1::Image1DoubleClick(QPoint position) {
    const int n = RoomAtPoint(editor_.project, position.x(), position.y());
    if (n == 0) {
        return;
    }
    // SpeedButton3Click takes no room number, so the room that was hit is made current first.
    MakeRoomCurrent(n);
    SpeedButton3Click();
}

void TForm1::ListBox1Click() {
    const int index = listBox1_->currentRow();
    Project& project = editor_.project;
    // The row is -1 when nothing is selected. The upper test keeps a row with no room behind it
    // from becoming CurrentRoom.
    if (index < 0 || index >= project.RoomCount) {
        return;
    }
    Command([&] {
        project.CurrentRoom = static_cast<uint8_t>(index + 1);
        // RefreshMapView draws the current room at DragX and DragZ, so they must hold the new
        // room's place before the redraw. MakeRoomCurrent takes the same steps and also selects
        // the row, which is selected already here.
        state_.DragX = project.Current().MapX;
        state_.DragZ = project.Current().MapZ;
        RedrawMap();
    });
}

void TForm1::Abaout1Click() {
    form4_->exec();
}
