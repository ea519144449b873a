// Screenshots of the editor's real windows for the guide (docs/guide.md):
// the main window with a project open, the room properties dialog, the build
// files dialog, the question a drag that parts a doorway asks, and the room
// editor. Run on an X display (tools/guide_pictures.sh makes a virtual one).
//
//   guide_pictures PROGRAM_DIR PROJECT.vdl OUT_DIR

#include "editor1.h"
#include "model/project_commands.h"
#include "model/project_global.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

QString outDir;

void Save(QWidget* widget, const char* name) {
    widget->grab().toImage().save(outDir + QLatin1Char('/') + QLatin1String(name) + ".png");
}

// Once the modal window the next command opens is up (after `ms`), hands it over.
void WhenModal(int ms, std::function<void(QWidget*)> then) {
    QTimer::singleShot(ms, [then] {
        if (QWidget* modal = QApplication::activeModalWidget())
            then(modal);
        else
            std::fprintf(stderr, "guide_pictures: no window came up\n");
    });
}

void Mouse(QWidget* map, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(map->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(map, &event);
}

void TakePictures(TForm1& window) {
    Save(&window, "okno_glowne");
    WhenModal(300, [](QWidget* d) {
        Save(d, "wlasciwosci_pomieszczenia");
        qobject_cast<QDialog*>(d)->reject();
    });
    window.findChild<QToolButton*>("SpeedButton1")->click();
    WhenModal(300, [](QWidget* d) {
        Save(d, "pliki_budowy");
        qobject_cast<QDialog*>(d)->reject();
    });
    window.findChild<QDialog*>("TForm5")->exec();
    // Room 2 dragged three sectors east, off its doorway with room 1.
    QWidget* map = window.findChild<QWidget*>("Image1");
    const Room& side = TheProject().Rooms[1];
    const QPoint press(side.MapX + 25, side.MapZ + 35);
    Mouse(map, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    Mouse(map, QEvent::MouseMove, press + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    WhenModal(300, [](QWidget* d) {
        Save(d, "pytanie_przejscie");
        for (QAbstractButton* button : qobject_cast<QMessageBox*>(d)->buttons())
            if (button->text() == QStringLiteral("Anuluj"))
                button->click();
    });
    Mouse(map, QEvent::MouseButtonRelease, press + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    // The room editor on room 1, its top view in front; the 3D view takes
    // a moment to draw.
    Mouse(map, QEvent::MouseButtonPress, QPoint(5, 955), Qt::RightButton, Qt::RightButton);
    WhenModal(1000, [](QWidget* d) {
        d->findChildren<QTabWidget*>().first()->setCurrentIndex(0);
        QTimer::singleShot(1500, [d] {
            Save(d, "edytor_pomieszczenia");
            qobject_cast<QDialog*>(d)->reject();
        });
    });
    window.findChild<QToolButton*>("SpeedButton3")->click();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: guide_pictures PROGRAM_DIR PROJECT.vdl OUT_DIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    outDir = QString::fromLocal8Bit(argv[3]);
    TForm1 window(argv[1]);
    window.resize(1280, 800);
    window.show();
    OpenProjectPath(window.EditorContext(), argv[2]);
    window.State().IgnoreNextMove = false;
    QTimer::singleShot(500, [&] {
        TakePictures(window);
        application.quit();
    });
    return application.exec();
}
