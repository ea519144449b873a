#include "file_dialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QFileDialog* NewDialog(QWidget* owner, const char* name, const QString& title,
                       const QStringList& filters, const QString& defaultSuffix) {
    auto* dialog = new QFileDialog(owner, title);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(defaultSuffix);
    return dialog;
}

// The name field completes what is typed from a file system model that
// reads folders in the background. A completion that found nothing while the
// folder was still being read is started again when the reading ends, even
// after the dialog closed, and the list is a window of its own: it then stays
// on screen over the main window. The completer is attached to the field
// only while the dialog is open.
void AttachCompleters(QFileDialog* dialog, bool attach) {
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
        QCompleter* completer = field->completer();
        if (completer == nullptr)
            continue;
        completer->setWidget(attach ? field : nullptr);
        if (!attach && completer->popup() != nullptr)
            completer->popup()->hide();
    }
}

} // namespace

QFileDialog* NewOpenDialog(QWidget* owner, const char* name, const QString& title,
                           const QStringList& filters, const QString& defaultSuffix) {
    QFileDialog* dialog = NewDialog(owner, name, title, filters, defaultSuffix);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

QFileDialog* NewSaveDialog(QWidget* owner, const char* name, const QString& title,
                           const QStringList& filters, const QString& defaultSuffix) {
    QFileDialog* dialog = NewDialog(owner, name, title, filters, defaultSuffix);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

QString RunFileDialog(QFileDialog* dialog) {
    for (;;) {
        AttachCompleters(dialog, true);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        AttachCompleters(dialog, false);
        if (!accepted || dialog->selectedFiles().isEmpty()) {
            return {};
        }
        const QString path = dialog->selectedFiles().first();
        const QFileInfo info(path);
        if (dialog->acceptMode() == QFileDialog::AcceptSave && info.exists() &&
            !info.isWritable()) {
            QMessageBox::warning(dialog->parentWidget(), dialog->windowTitle(),
                                 QStringLiteral("Plik %1 jest tylko do odczytu.").arg(path));
            continue;
        }
        return path;
    }
}
