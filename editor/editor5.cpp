#include "editor5.h"

#include "file_dialogs.h"
#include "model/windows1250.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TForm5::TForm5(QWidget* owner) : QDialog(owner) {
    setObjectName("TForm5");
    setWindowTitle(QStringLiteral("Plik Budowy Levelu"));

    QWidget* dialogOwner = owner ? owner : this;
    openBase_ =
        NewOpenDialog(dialogOwner, "OpenDialog2", QStringLiteral("Open TR base file"),
                      {QStringLiteral("All Tomb Raiders Files (*.phd *.tub *.tr2)")}, QString());
    // Qt's own dialogs match the patterns in any letter case, so "*.Itm"
    // shows x.itm and X.ITM alike; "*" rather than "*.*" also shows files
    // without an extension.
    openItems_ = NewOpenDialog(
        dialogOwner, "OpenDialog3", QStringLiteral("Open ITM file"),
        {QStringLiteral("Items table Files (*.Itm)"), QStringLiteral("All files (*)")},
        QStringLiteral("itm"));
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

    auto* group = new QGroupBox(QStringLiteral("Pliki Pomocnicze"), this);
    group->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(group);
    QFont labelFont = font();
    labelFont.setPixelSize(13);

    const char* editNames[6] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    for (int i = 0; i < 6; ++i) {
        edits_[i] = new QLineEdit(group);
        edits_[i]->setObjectName(editNames[i]);
        edits_[i]->setMinimumWidth(360);
    }
    edits_[0]->setMaxLength(100);
    edits_[1]->setMaxLength(250);

    struct Row {
        QString label;
        int edit; // 0-based field
        const char* button;
        QFileDialog* dialog;
    };
    const Row rows[6] = {
        {QStringLiteral("Opis levelu"), 0, nullptr, nullptr},
        {QStringLiteral("Komentarz"), 1, nullptr, nullptr},
        {QStringLiteral("Level bazowy"), 2, "Button1", openBase_},
        {QStringLiteral("Ust. przedmiotów"), 4, "Button5", openItems_},
        {QStringLiteral("Ust. świateł/textur"), 5, "Button6", openMesh_},
        {QStringLiteral("Nazwa pliku"), 3, "Button2", saveLevel_},
    };
    for (int r = 0; r < 6; ++r) {
        auto* label = new QLabel(rows[r].label, group);
        label->setFont(labelFont);
        grid->addWidget(label, r, 0);
        grid->addWidget(edits_[rows[r].edit], r, 1);
        if (rows[r].button) {
            auto* browse = new QPushButton(QStringLiteral("Szukaj"), group);
            browse->setObjectName(rows[r].button);
            // Enter in a text field must not open a file dialog.
            browse->setAutoDefault(false);
            QFileDialog* dialog = rows[r].dialog;
            QLineEdit* edit = edits_[rows[r].edit];
            connect(browse, &QPushButton::clicked, this,
                    [this, dialog, edit] { Browse(dialog, edit); });
            grid->addWidget(browse, r, 2);
        }
    }

    auto* build = new QPushButton(QStringLiteral("Buduj Level"), this);
    build->setObjectName("Button3");
    auto* cancel = new QPushButton(QStringLiteral("Odwołaj"), this);
    cancel->setObjectName("Button4");
    connect(build, &QPushButton::clicked, this, &TForm5::BuildClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(build);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string TForm5::Text(int field) const {
    if (field < 1 || field > 6) {
        return {};
    }
    return edits_[field - 1]->text().toStdString();
}

void TForm5::SetText(int field, const std::string& text) {
    if (field >= 1 && field <= 6) {
        edits_[field - 1]->setText(QString::fromStdString(text));
    }
}

void TForm5::Browse(QFileDialog* dialog, QLineEdit* edit) {
    const QString path = RunFileDialog(dialog);
    if (!path.isEmpty()) {
        edit->setText(path);
    }
}

void TForm5::BuildClicked() {
    // Without a file to write there is nothing to build; the dialog stays.
    if (edits_[3]->text().trimmed().isEmpty()) {
        return;
    }
    // The six texts go into a Windows-1250 project file after the build: a
    // character it cannot hold is refused while the user can still change it.
    for (QLineEdit* edit : edits_) {
        const std::string refused = FirstCharacterOutsideWindows1250(edit->text().toStdString());
        if (!refused.empty()) {
            QMessageBox::warning(this, windowTitle(),
                                 QString::fromStdString(CharacterRefusedMessage(refused)));
            edit->setFocus();
            return;
        }
    }
    accept();
}
