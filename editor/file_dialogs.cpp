#include "file_dialogs.h"

#include <QFileDialog>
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
