#pragma once

// The editor's open and save dialogs. They are made the first time they are
// needed (making Qt's dialog loads its icons, a fifth of the editor's start),
// keep their folder between uses, and are Qt's own dialogs so they look and
// behave alike on every platform.

#include <QObject>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// Stands for one dialog of its owner until the dialog is first asked for;
// holder and dialog both carry the dialog's object name.
class FileDialogOnDemand : public QObject {
    Q_OBJECT
  public:
    FileDialogOnDemand(QWidget* owner, const char* name, const QString& title,
                       const QStringList& filters, const QString& defaultSuffix, bool save);

    // The dialog, made on the first call.
    QFileDialog* Dialog();
    // An open dialog that also takes the name of a file not yet there.
    void AcceptNewNames() { newNames_ = true; }

  private:
    QWidget* owner_;
    QString title_;
    QStringList filters_;
    QString defaultSuffix_;
    bool save_;
    bool newNames_ = false;
    QFileDialog* dialog_ = nullptr;
};

FileDialogOnDemand* NewOpenDialog(QWidget* owner, const char* name, const QString& title,
                                  const QStringList& filters, const QString& defaultSuffix);

// Asks before replacing an existing file; a read-only file is refused.
FileDialogOnDemand* NewSaveDialog(QWidget* owner, const char* name, const QString& title,
                                  const QStringList& filters, const QString& defaultSuffix);

// Shows the dialog modally: the chosen path, or empty when cancelled.
QString RunFileDialog(FileDialogOnDemand* dialog);
