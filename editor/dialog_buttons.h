#pragma once

// The row of buttons at the foot of a dialog: the one that confirms, then the
// one that cancels (which rejects the dialog), both to the right.

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct DialogButtons {
    QHBoxLayout* Row;
    QPushButton* Confirm;
    QPushButton* Cancel;
};

DialogButtons NewDialogButtons(QDialog* dialog, const char* confirmName, const QString& confirmText,
                               const char* cancelName, const QString& cancelText,
                               const std::function<void()>& confirm);
