/*
 * Collects the texts and the navigation switch needed to build a level, and accepts only when they
 * can be used. The constructor makes the four file dialog holders, then the fields and browse
 * buttons that refer to them. A browse button runs its dialog through Browse, which writes the
 * chosen path into the field beside it. The build button goes through BuildClicked, which either
 * keeps the dialog open or accepts it; the caller then reads the values with Text and Navigation.
 */
#include "editor5.h"

#include "dialog_buttons.h"
#include "file_dialogs.h"
#include "model/build_inputs.h"
#include "model/project.h"
#include "model/windows1250.h"
#include "text_capacity.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TForm5::TForm5(QWidget* owner) : QDialog(owner) {
    setObjectName("TForm5");
    setWindowTitle(QStringLiteral("Plik Budowy Levelu"));
    // Must come before FilesGroup, which copies the holder pointers into its rows; the members
    // have no value until then. Without an owner the dialog itself becomes the parent.
    CreateFileDialogs(owner ? owner : this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FilesGroup());
    // The build button calls BuildClicked and not accept, so that a failed check can leave the
    // dialog open.
    layout->addLayout(NewDialogButtons(this, "Button3", QStringLiteral("Buduj Level"), "Button4",
                                       QStringLiteral("Odwołaj"), [this] { BuildClicked(); })
                          .Row);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Creates only the holders; each QFileDialog is made when its browse button is first used.
void TForm5::CreateFileDialogs(QWidget* dialogOwner) {
    openBase_ = NewOpenDialog(dialogOwner, "OpenDialog2", QStringLiteral("Open TR base file"),
                              {QStringLiteral("All Tomb Raiders Files (*.phd *.tub *.tr2 *.tr3)"),
                               QStringLiteral("Wszystkie pliki (*)")},
                              QString());
    // Qt's own dialogs match the patterns in any letter case, so "*.Itm"
    // shows x.itm and X.ITM alike; "*" rather than "*.*" also shows files
    // without an extension.
    openItems_ = NewOpenDialog(
        dialogOwner, "OpenDialog3", QStringLiteral("Open ITM file"),
        {QStringLiteral("Items table Files (*.Itm)"), QStringLiteral("All files (*)")},
        QStringLiteral("itm"));
    // The items file is the items document's: a name not yet taken is where
    // the document will be written.
    openItems_->AcceptNewNames();
    // Unlike the items dialog, this one takes existing files only, since AcceptNewNames is not
    // called.
    openMesh_ =
        NewOpenDialog(dialogOwner, "OpenDialog4", QStringLiteral("Open MSH file"),
                      {QStringLiteral("Mesh File (*.Msh)"), QStringLiteral("All files (*)")},
                      QStringLiteral("msh"));
    saveLevel_ = NewSaveDialog(dialogOwner, "SaveDialog2", QString(),
                               {QStringLiteral("All Tomb Raider files (*.phd *.tub *.tr2)"),
                                QStringLiteral("Tomb Raider 1 (*.Phd)"),
                                QStringLiteral("Tomb Raider 1 Gold (*.tub)"),
                                QStringLiteral("Tomb Raider 2 & 3 (*.tr2)")},
                               QString());
}

// The six texts, each with its label and, for a file, its browse button.
QGroupBox* TForm5::FilesGroup() {
    auto* group = new QGroupBox(QStringLiteral("Pliki Pomocnicze"), this);
    group->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(group);
    QFont labelFont = font();
    labelFont.setPixelSize(13);

    for (int field = FieldDescription; field <= FieldMesh; ++field) {
        // A reference to the array slot, so the assignment below fills edits_. Fields count from 1
        // and slots from 0: field 6 is edits_[5].
        QLineEdit*& edit = edits_[field - 1];
        edit = new QLineEdit(group);
        edit->setObjectName(QStringLiteral("Edit%1").arg(field));
        edit->setMinimumWidth(360);
    }
    // What each project field holds, in the order of the fields.
    const int capacities[6] = {
        ProjectFieldCapacity(&Project::Description), ProjectFieldCapacity(&Project::Comment),
        ProjectFieldCapacity(&Project::BaseLevelPath), ProjectFieldCapacity(&Project::OutputPath),
        ProjectFieldCapacity(&Project::ItemsPath), ProjectFieldCapacity(&Project::MeshPath)};
    // Capacities are looked up by field number, so their list follows the field order and not the
    // order of the rows on screen.
    for (int field = FieldDescription; field <= FieldMesh; ++field)
        LimitToProjectField(Edit(field), capacities[field - 1]);

    // One line of the form. A null button marks a plain text without a browse button; its dialog
    // is null too.
    struct Row {
        QString label;
        int field;
        const char* button;
        FileDialogOnDemand* dialog;
    };
    // Screen order, which differs from field order: the output file is field 4 but stands last.
    // Each row names its field, so rows can be moved without touching the numbering.
    const Row rows[6] = {
        {QStringLiteral("Opis levelu"), FieldDescription, nullptr, nullptr},
        {QStringLiteral("Komentarz"), FieldComment, nullptr, nullptr},
        {QStringLiteral("Level bazowy"), FieldBaseLevel, "Button1", openBase_},
        {QStringLiteral("Ust. przedmiotów"), FieldItems, "Button5", openItems_},
        {QStringLiteral("Ust. świateł/textur"), FieldMesh, "Button6", openMesh_},
        {QStringLiteral("Nazwa pliku"), FieldOutput, "Button2", saveLevel_},
    };
    for (int r = 0; r < 6; ++r) {
        auto* label = new QLabel(rows[r].label, group);
        label->setFont(labelFont);
        grid->addWidget(label, r, 0);
        grid->addWidget(Edit(rows[r].field), r, 1);
        if (rows[r].button) {
            auto* browse = new QPushButton(QStringLiteral("Szukaj"), group);
            browse->setObjectName(rows[r].button);
            // Enter in a text field must not open a file dialog.
            browse->setAutoDefault(false);
            // Copied to locals because rows is gone when the function returns, while the lambda
            // runs on later clicks and keeps the pointers by value.
            FileDialogOnDemand* dialog = rows[r].dialog;
            QLineEdit* edit = Edit(rows[r].field);
            connect(browse, &QPushButton::clicked, this,
                    [this, dialog, edit] { Browse(dialog, edit); });
            grid->addWidget(browse, r, 2);
        }
    }
    navigation_ = new QCheckBox(QStringLiteral("Nawigacja przeciwników"), group);
    navigation_->setObjectName("NavigationCheckBox");
    navigation_->setToolTip(QStringLiteral(
        "Buduje strefy i pola ruchu, po których przeciwnicy szukają drogi do Lary"));
    // Row 6 is the first one free below the six file rows.
    grid->addWidget(navigation_, 6, 1);
    return group;
}

// Does no range check: field must be 1 to 6. Text and SetText test it before calling.
QLineEdit* TForm5::Edit(int field) const {
    return edits_[field - 1];
}

// Returns the field as UTF-8; a number outside the fields gives an empty string.
std::string TForm5::Text(int field) const {
    if (field < FieldDescription || field > FieldMesh) {
        return {};
    }
    return Edit(field)->text().toStdString();
}

// Takes UTF-8; a number outside the fields is ignored.
void TForm5::SetText(int field, const std::string& text) {
    if (field >= FieldDescription && field <= FieldMesh) {
        Edit(field)->setText(QString::fromStdString(text));
    }
}

bool TForm5::Navigation() const {
    return navigation_->isChecked();
}

void TForm5::SetNavigation(bool on) {
    navigation_->setChecked(on);
}

// Cancelling yields an empty path, which leaves the text typed so far in place.
void TForm5::Browse(FileDialogOnDemand* dialog, QLineEdit* edit) {
    const QString path = RunFileDialog(dialog);
    if (!path.isEmpty()) {
        edit->setText(path);
    }
}

void TForm5::BuildClicked() {
    // Without a file to write there is nothing to build; the dialog stays.
    if (Edit(FieldOutput)->text().trimmed().isEmpty()) {
        // A name made only of spaces counts as empty. Trimming serves this test alone; the field
        // keeps its text as typed.
        return;
    }
    // The six texts go into a Windows-1250 project file after the build: a
    // character it cannot hold is refused while the user can still change it.
    for (QLineEdit* edit : edits_) {
        // Fields are tested in order and the first refusal ends the check. Polish letters pass,
        // while a Cyrillic one brings up the warning and puts the focus in its field.
        const std::string refused = FirstCharacterOutsideWindows1250(edit->text().toStdString());
        if (!refused.empty()) {
            QMessageBox::warning(this, windowTitle(),
                                 QString::fromStdString(CharacterRefusedMessage(refused)));
            edit->setFocus();
            return;
        }
    }
    // Reached only with an output name present and six texts that fit the code page.
    accept();
}
