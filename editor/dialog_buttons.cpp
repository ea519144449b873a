/*
 * Builds the confirm and cancel buttons of a dialog and returns them with their row. The row has
 * no parent yet, so the caller must add it to a layout.
 */
#include "dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons NewDialogButtons(QDialog* dialog, const char* confirmName, const QString& confirmText,
                               const char* cancelName, const QString& cancelText,
                               const std::function<void()>& confirm) {
    auto* ok = new QPushButton(confirmText, dialog);
    ok->setObjectName(confirmName);
    auto* cancel = new QPushButton(cancelText, dialog);
    cancel->setObjectName(cancelName);
    // Confirming only runs the callback; closing the dialog is left to that callback.
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {row, ok, cancel};
}
