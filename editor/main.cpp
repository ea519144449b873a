// vorandel: the level editor. With --build it builds a level from a project,
// with --check it checks level files, with --help it prints its command
// lines: all without any window (and without a display).

#include "data_files.h"
#include "editor1.h"
#include "headless_render.h"
#include "quit_when_shown.h"
#include "translations.h"

#include "../builder/command_table.h"
#include "../builder/console_commands.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Every command of the editor's own windows catches its errors and shows
// them; this is the net below them, so an error that escapes an event
// handler still ends in a message instead of ending the program.
class EditorApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QMessageBox::warning(activeWindow(), QStringLiteral("Quillan's Vorandel"),
                                 QString::fromLocal8Bit(error.what()));
        }
        return false;
    }
};

} // namespace

// Called by the launcher (launcher.cpp), which loads this module only when a
// run needs Qt.
extern "C" int VorandelEditorMain(int argc, char** argv) {
    // Every command but the windows runs before any QApplication: none needs
    // a display (the render draws without one).
    const CommandSpec& command = CommandOfLine(argc, argv);
    if (command.Id == CommandId::Render) {
        return RunHeadlessRender(argc, argv);
    }
    if (!command.NeedsQt) {
        return RunCommandWithoutQt(command, argc, argv);
    }
    EditorApplication app(argc, argv);
    // Without the catalogue Qt's own buttons stay English; the editor works.
    const QString noPolish = InstallQtPolish(app);
    if (!noPolish.isEmpty())
        std::cerr << noPolish.toLocal8Bit().constData() << std::endl;
    const QString title = QStringLiteral("Quillan's Vorandel");
    const std::string programDir =
        (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toLocal8Bit().toStdString();

    // Without its palette the editor can draw nothing; say where it was
    // looked for, then stop. Missing tile strips are reported by the window.
    const std::string problem = CheckDataFiles(programDir);
    if (!problem.empty()) {
        QMessageBox::critical(nullptr, title, QString::fromLocal8Bit(problem));
        return 1;
    }

    // Only the first argument counts (Qt has taken its own options out).
    std::optional<std::string> firstArgument;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        firstArgument = arguments[1].toLocal8Bit().toStdString();
    }

    try {
        TForm1 window(programDir, firstArgument);
        window.showMaximized();
        QuitWhenShownIfAsked(&window);
        window.ReportStartupMessages();
        return app.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, title, QString::fromLocal8Bit(error.what()));
        return 1;
    }
}
