// The build files dialog's choices take effect when it closes: the base
// level is the project's at once, and "Szukaj" can name an items file that
// does not exist yet, where the items are then saved; the status bar says
// what a save wrote.

#include "editor1.h"
#include "gui_test_support.h"
#include "level_fixture.h"
#include "model/project.h"
#include "model/project_global.h"
#include "model/windows1250.h"
#include "texture_window.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include <fstream>
#include <memory>

class BuildFilesNowTest : public QObject {
    Q_OBJECT

  private slots:
    void theDialogsChoicesTakeEffectWhenItCloses() {
        ProgramFolder folder;
        TForm1 w(folder.Path());
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            ModalScript room;
            room.Then([](QWidget* d) {
                QMetaObject::invokeMethod(Child<QPushButton>(d, "Button1"), "click",
                                          Qt::QueuedConnection);
            });
            Child<QToolButton>(&w, "SpeedButton1")->click();
            QVERIFY(QTest::qWaitFor([&] { return room.Finished(); }));
        }
        const QString base = folder.File(QStringLiteral("base.tr2"));
        {
            const std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr2));
            std::ofstream(base.toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        const QString items = folder.File(QStringLiteral("wolves.itm"));
        QString itemsDialogTitle;
        ModalScript script;
        script
            .Then([&](QWidget* d) {
                Child<QLineEdit>(d, "Edit3")->setText(base);
                QMetaObject::invokeMethod(Child<QPushButton>(d, "Button5"), "click",
                                          Qt::QueuedConnection);
            })
            .Then([&](QWidget* d) {
                itemsDialogTitle = d->windowTitle();
                ModalScript::ChooseFile(items)(d); // a file not there yet
            })
            .Then([&](QWidget* d) {
                QCOMPARE(Child<QLineEdit>(d, "Edit5")->text(), items);
                Child<QPushButton>(d, "Button4")->click(); // Odwołaj
            });
        Child<QAction>(&w, "MakePHD1")->trigger();
        QVERIFY(script.Finished());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join('|')));
        QCOMPARE(itemsDialogTitle, QStringLiteral("Open ITM file"));
        // No build ran, and still the project names both.
        QCOMPARE(QString::fromStdString(ProjectText(TheProject().BaseLevelPath)), base);
        QCOMPARE(QString::fromStdString(ProjectText(TheProject().ItemsPath)), items);
        QVERIFY(w.ProjectChanged());
        // The room editor reads the base level's textures without a build
        // (the fixture level holds three).
        int tiles = 0;
        {
            ModalScript edit;
            edit.Then([&](QWidget* d) {
                const TextureWindow* textures = d->findChild<TextureWindow*>();
                if (textures && textures->SharedTextures())
                    tiles = int(textures->SharedTextures()->Textures.size());
                qobject_cast<QDialog*>(d)->reject();
            });
            Child<QToolButton>(&w, "SpeedButton3")->click();
            QVERIFY(edit.Finished());
        }
        QCOMPARE(tiles, 3);

        const QString project = folder.File(QStringLiteral("level.vdl"));
        ModalScript save;
        save.Then(ModalScript::ChooseFile(project));
        QVERIFY(WaitUntilActive(&w));
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(save.Finished());
        QVERIFY(QFile::exists(items));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Zapisano projekt i plik obiektów: ") + project +
                     QStringLiteral(", ") + items);
    }
};

QTEST_MAIN(BuildFilesNowTest)
#include "build_files_now.moc"
