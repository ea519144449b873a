#pragma once

// The editor's open and save dialogs. They are made once, keep their folder
// between uses, and are Qt's own dialogs so they look and behave alike on
// every platform.

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

QFileDialog* NewOpenDialog(QWidget* owner, const char* name, const QString& title,
                           const QStringList& filters, const QString& defaultSuffix);

// Asks before replacing an existing file; a read-only file is refused.
QFileDialog* NewSaveDialog(QWidget* owner, const char* name, const QString& title,
                           const QStringList& filters, const QString& defaultSuffix);

// Shows the dialog modally: the chosen path, or empty when cancelled.
QString RunFileDialog(QFileDialog* dialog);
