#pragma once

// The editor speaks Polish: Qt's own dialogs and buttons (file dialogs,
// message box buttons, context menus of text fields) take their texts from
// Qt's Polish catalogue, which Debian ships in qt6-translations-l10n.

#include <QString>

class QCoreApplication;

// Loads Qt's Polish catalogue from Qt's translations folder and installs it
// in the application. Returns an empty text when it was installed, otherwise
// why not (the editor then goes on with Qt's English texts).
QString InstallQtPolish(QCoreApplication& application);
