#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString InstallQtPolish(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application: it must outlive every window that uses it.
    auto* translator = new QTranslator(&application);
    // "qtbase" holds the widgets' texts; the "qt" meta catalogue would pull in
    // modules the editor does not use.
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return QStringLiteral("Brak polskiego tłumaczenia Qt (qtbase_pl.qm) w folderze ") + folder;
    }
    application.installTranslator(translator);
    return {};
}
