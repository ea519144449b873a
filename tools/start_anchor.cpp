// start_anchor: the least a Qt Widgets program does to show a window, the
// anchor tools/bench_start.sh times the editor's start against. A main window
// with a menu bar and a label, shown maximised like the editor's.

#include "../editor/quit_when_shown.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Plik"));
    window.setCentralWidget(new QLabel(QStringLiteral("Quillan's Vorandel")));
    window.showMaximized();
    QuitWhenShownIfAsked(&window);
    return app.exec();
}
