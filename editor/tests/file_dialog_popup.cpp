// A project opened with F3 by typing its name into the file dialog: no
// completion list of the dialog is left on screen over the map.

#include "editor1.h"
#include "gui_test_support.h"
#include "model/project.h"
#include "model/project_global.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {

// Every completion list on screen.
QList<QWidget*> VisiblePopups() {
    QList<QWidget*> popups;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::Popup) == Qt::Popup)
            popups << w;
    return popups;
}

} // namespace

class FileDialogPopupTest : public QObject {
    Q_OBJECT

  private slots:
    void noCompletionListOutlivesTheDialog() {
        ProgramFolder folder;
        const QString project = folder.File(QStringLiteral("level.vdl"));
        {
            TForm1 first(folder.Path());
            ModalScript script;
            script.Then([](QWidget* d) {
                QMetaObject::invokeMethod(Child<QPushButton>(d, "Button1"), "click",
                                          Qt::QueuedConnection);
            });
            Child<QToolButton>(&first, "SpeedButton1")->click();
            QVERIFY(QTest::qWaitFor([&] { return script.Finished(); }));
            ModalScript save;
            save.Then(ModalScript::ChooseFile(project));
            Child<QAction>(&first, "Save1")->trigger();
            QVERIFY(save.Finished());
        }
        TForm1 w(folder.Path());
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        std::unique_ptr<QSignalSpy> loaded;
        ModalScript open;
        open.Then([&](QWidget* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            loaded = std::make_unique<QSignalSpy>(dialog->findChild<QFileSystemModel*>(),
                                                  &QFileSystemModel::directoryLoaded);
            dialog->setDirectory(folder.dir.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            // Typed as a person types it: the dialog offers completions.
            QTest::keyClicks(name, QStringLiteral("lev"));
            // Enter before the folder is read, as a quick typist does.
            QTest::keyClicks(name, QStringLiteral("el.vdl"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY(open.Finished());
        QCOMPARE(TheProject().RoomCount, 1);
        // The folder's reading, ending after the dialog closed, brings no
        // list back.
        QVERIFY(loaded->count() > 0 || loaded->wait(10000));
        QCoreApplication::processEvents();
        QVERIFY2(VisiblePopups().isEmpty(), "a completion list is left on screen");
    }
};

QTEST_MAIN(FileDialogPopupTest)
#include "file_dialog_popup.moc"
