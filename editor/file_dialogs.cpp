#include "file_dialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>

FileDialogOnDemand::FileDialogOnDemand(QWidget* owner, const char* name, const QString& title,
                                       const QStringList& filters, const QString& defaultSuffix,
                                       bool save)
    : QObject(owner), owner_(owner), title_(title), filters_(filters),
      defaultSuffix_(defaultSuffix), save_(save) {
    setObjectName(name);
}

namespace {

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

QFileDialog* FileDialogOnDemand::Dialog() {
    if (dialog_)
        return dialog_;
    dialog_ = new QFileDialog(owner_, title_);
    dialog_->setObjectName(objectName());
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setNameFilters(filters_);
    dialog_->setDefaultSuffix(defaultSuffix_);
    dialog_->setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog_->setFileMode(save_ || newNames_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog_;
}

FileDialogOnDemand* NewOpenDialog(QWidget* owner, const char* name, const QString& title,
                                  const QStringList& filters, const QString& defaultSuffix) {
    return new FileDialogOnDemand(owner, name, title, filters, defaultSuffix, false);
}

FileDialogOnDemand* NewSaveDialog(QWidget* owner, const char* name, const QString& title,
                                  const QStringList& filters, const QString& defaultSuffix) {
    return new FileDialogOnDemand(owner, name, title, filters, defaultSuffix, true);
}

QString RunFileDialog(FileDialogOnDemand* onDemand) {
    QFileDialog* dialog = onDemand->Dialog();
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
