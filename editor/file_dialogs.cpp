#include "file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

FileDialogOnDemand::FileDialogOnDemand(QWidget* owner, const char* name, const QString& title,
                                       const QStringList& filters, const QString& defaultSuffix,
                                       bool save)
    : QObject(owner), owner_(owner), title_(title), filters_(filters),
      defaultSuffix_(defaultSuffix), save_(save) {
    setObjectName(name);
}

QFileDialog* FileDialogOnDemand::Dialog() {
    if (dialog_)
        return dialog_;
    dialog_ = new QFileDialog(owner_, title_);
    dialog_->setObjectName(objectName());
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setNameFilters(filters_);
    dialog_->setDefaultSuffix(defaultSuffix_);
    dialog_->setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog_->setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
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
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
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
