/*
 * Gives the editor's commands access to the window: progress bar, room list, title, undo entries,
 * recent files, message boxes and the dialogs behind form2_ and form5_. Calls take and return
 * plain values such as std::string and int, and the conversion to Qt types happens here. Removing,
 * clearing and selecting rows of the room list is bracketed by listUpdating_, and ShowUnsavedState
 * composes the title from caption_ and the undo history. Questions and dialogs are modal, so such
 * a call returns only after the user has answered.
 */
#include "editor1.h"

#include "app_title.h"
#include "editor2.h"
#include "editor5.h"
#include "model/build_files_choice.h"
#include "model/finding_text_pl.h"
#include "model/undo_commands.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace {

QString RecentCaption(int index, const std::string& path) {
    QString text = QString::fromLocal8Bit(path);
    text.replace(QLatin1Char('&'), QStringLiteral("&&")); // a path's own "&" is no mnemonic
    // The number goes in before the path, so a "%1" inside a path is left alone. Index 0 with the
    // path C:\a&b gives "&1 C:\a&&b", which the menu shows as "1 C:\a&b" with 1 as the mnemonic.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
}

} // namespace

// --- window services ---

void TForm1::SetProgress(int value) {
    progressBar1_->setValue(value);
    progressBar1_->repaint(); // a build blocks the event loop
}

void TForm1::RoomListAppend(const std::string& text) {
    listBox1_->addItem(QString::fromStdString(text));
}

void TForm1::RoomListRemoveLast() {
    if (listBox1_->count() > 0) {
        // Removing a row can move the selection, and the flag marks that as the program's doing.
        // takeItem hands the item over to the caller, so it has to be deleted here.
        listUpdating_ = true;
        delete listBox1_->takeItem(listBox1_->count() - 1);
        listUpdating_ = false;
    }
}

void TForm1::RoomListClear() {
    listUpdating_ = true;
    listBox1_->clear();
    listUpdating_ = false;
}

void TForm1::RoomListSelect(int index) {
    listUpdating_ = true;
    // The index counts from 0, which is why MakeRoomCurrent passes n - 1.
    listBox1_->setCurrentRow(index);
    listUpdating_ = false;
}

void TForm1::RoomListSetSelectedText(const std::string& text) {
    // Without a selected row the text is dropped. In the same case RoomListSelectedText returns an
    // empty string and RoomListSelectedIndex -1.
    if (QListWidgetItem* item = listBox1_->currentItem()) {
        item->setText(QString::fromStdString(text));
    }
}

int TForm1::RoomListSelectedIndex() {
    return listBox1_->currentRow();
}

std::string TForm1::RoomListSelectedText() {
    const QListWidgetItem* item = listBox1_->currentItem();
    return item ? item->text().toStdString() : std::string();
}

void TForm1::SetCaption(const std::string& text) {
    // Kept without the star, which ShowUnsavedState adds anew each time. Building on the window
    // title instead would pile up stars.
    caption_ = QString::fromStdString(text);
    ShowUnsavedState();
}

void TForm1::ShowUnsavedState() {
    const UndoHistory& history = state_.History;
    setWindowTitle(caption_ + (IsSaved(history) ? QString() : QStringLiteral("*")));
    // While undo1_ is still null only the title is set. Only undo1_ is tested, so redo1_ must
    // exist whenever it does.
    if (undo1_ != nullptr) {
        undo1_->setEnabled(CanUndo(history));
        undo1_->setText(QLatin1Char('&') + QString::fromStdString(UndoCaption(history)));
        redo1_->setEnabled(CanRedo(history));
        redo1_->setText(QLatin1Char('&') + QString::fromStdString(RedoCaption(history)));
    }
}

bool TForm1::AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppTitle),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName("QuestionBox");
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    // Enter on its own answers No, and a result other than Yes counts as no.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Returns the index of the chosen answer, counted from 0, or -1 when the user cancels. With two
// answers, the second gives 1.
int TForm1::AskChoice(const std::string& question, const std::vector<std::string>& answers) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppTitle),
                    QString::fromStdString(question), QMessageBox::NoButton, this);
    box.setObjectName("QuestionBox");
    std::vector<QAbstractButton*> buttons;
    for (const std::string& answer : answers)
        buttons.push_back(box.addButton(QString::fromStdString(answer), QMessageBox::AcceptRole));
    QPushButton* cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    // Set explicitly, so that Escape and the window's close button mean cancel whatever answers
    // are listed. The cancel button is not in the vector, so the search below misses it and gives
    // -1.
    box.setEscapeButton(cancel);
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? -1 : int(chosen - buttons.begin());
}

void TForm1::RefreshRecentMenu() {
    const auto& list = state_.RecentFiles;
    // Actions are added as the list grows and are not removed when it shrinks. With six actions
    // and four files the last two are hidden below, and a longer list later uses them again.
    while (recentItems_.size() < static_cast<qsizetype>(list.size())) {
        QAction* action = file1_->addAction(QString());
        action->setObjectName(QStringLiteral("Recent%1").arg(recentItems_.size() + 1));
        // The place in the menu is looked up at the click. Open_dinamic takes index 9 for the
        // first recent file, so an action inserted before these would shift the entries.
        connect(action, &QAction::triggered, this, [this, action] {
            Open_dinamic(static_cast<int>(file1_->actions().indexOf(action)));
        });
        recentItems_.append(action);
    }
    for (qsizetype i = 0; i < recentItems_.size(); ++i) {
        const bool used = i < static_cast<qsizetype>(list.size());
        recentItems_[i]->setVisible(used);
        if (used) {
            recentItems_[i]->setText(RecentCaption(static_cast<int>(i), list[i]));
        }
    }
}

void TForm1::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kAppTitle),
                    QString::fromStdString(text), QMessageBox::Ok, this);
    box.exec();
}

void TForm1::ShowBuildMessage(const std::string& text) {
    ShowMessage(BuildMessagePl(text));
}

// The checker words its faults in English for the console; the editor shows
// them in its own language.
void TForm1::ShowBuildFaults(const std::string& outputPath,
                             const std::vector<SourcedFinding>& faults, const std::string&) {
    // The unnamed last argument is not used: the message is made anew from the findings. The two
    // methods that follow work the same way.
    ShowMessage(FaultReportPl(outputPath, faults));
}

void TForm1::ShowBaseLevelFaults(const std::string& path,
                                 const std::vector<SourcedFinding>& faults, const std::string&) {
    ShowMessage(BaseLevelFaultsPl(path, faults));
}

void TForm1::ShowItemsLeftOut(const std::string& path, const std::vector<std::string>& leftOut,
                              const std::string&) {
    ShowMessage(ItemsLeftOutPl(path, leftOut));
}

bool TForm1::FileExists(const std::string& path) {
    std::error_code ignored;
    // The error_code overload gives false on trouble such as a missing folder instead of throwing.
    // A path that names a folder gives false too.
    return std::filesystem::is_regular_file(path, ignored);
}

// The dialog object outlives the call, so SetRoomDialog can fill it beforehand and RoomDialog can
// read the entries after it has closed.
bool TForm1::ShowRoomPropertiesDialog() {
    return form2_->exec() == QDialog::Accepted;
}

RoomDialogValues TForm1::RoomDialog() {
    return form2_->Values();
}

void TForm1::SetRoomDialog(const RoomDialogValues& values) {
    form2_->SetValues(values);
}

bool TForm1::ShowBuildFilesDialog() {
    const bool confirmed = form5_->exec() == QDialog::Accepted;
    // The files named take effect now, whether a build follows or not.
    TakeBaseLevelChoice(editor_);
    TakeItemsFileChoice(editor_);
    // The two choices above are taken over outside Command, so the title and the undo entries have
    // to be brought up to date here.
    ShowUnsavedState();
    return confirmed;
}

std::string TForm1::BuildFilesText(int field) {
    // Reads the field whether the dialog is open or not, which lets MakePHD1Click name the output
    // after a build.
    return form5_->Text(field);
}

void TForm1::SetBuildFilesText(int field, const std::string& text) {
    form5_->SetText(field, text);
}

bool TForm1::BuildNavigationChecked() {
    return form5_->Navigation();
}

void TForm1::SetBuildNavigationChecked(bool on) {
    form5_->SetNavigation(on);
}
