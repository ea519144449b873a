#pragma once

// The build files dialog: the level's description and comment, the base
// level, the items and mesh files and the level file to write. Created once;
// its texts persist for the whole run (New does not clear them).

#include <QDialog>

#include <string>

class QCheckBox;
class FileDialogOnDemand;
class QGroupBox;
class QLineEdit;

class TForm5 : public QDialog {
    Q_OBJECT
  public:
    // The four file dialogs belong to `owner` (the main window), which keeps
    // them between uses.
    explicit TForm5(QWidget* owner = nullptr);

    // Fields 1..6: Edit1 description, Edit2 comment, Edit3 base level, Edit4
    // output file, Edit5 items file, Edit6 mesh file.
    std::string Text(int field) const;
    void SetText(int field, const std::string& text);
    // The check box "Nawigacja przeciwników" (NavigationCheckBox).
    bool Navigation() const;
    void SetNavigation(bool on);

  private:
    void CreateFileDialogs(QWidget* dialogOwner);
    QGroupBox* FilesGroup();
    QLineEdit* Edit(int field) const; // by BuildField
    void Browse(FileDialogOnDemand* dialog, QLineEdit* edit);
    void BuildClicked();

    QLineEdit* edits_[6];
    QCheckBox* navigation_;
    FileDialogOnDemand* openBase_;  // OpenDialog2
    FileDialogOnDemand* openItems_; // OpenDialog3
    FileDialogOnDemand* openMesh_;  // OpenDialog4
    FileDialogOnDemand* saveLevel_; // SaveDialog2
};
