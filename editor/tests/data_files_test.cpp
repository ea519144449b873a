// The start-up check of the editor's palette: a missing or unreadable
// paleta.bmp is named together with the folder where it was looked for; the
// tile strips are the room editor's own business.

#include "data_files.h"
#include "gui_test_support.h"

#include <QFile>
#include <QTest>

class DataFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void allPresentPasses() {
        ProgramFolder folder;
        QCOMPARE(QString::fromStdString(CheckDataFiles(folder.Path())), QString());
    }

    void missingTileStripsDoNotStopTheStart() {
        ProgramFolder folder({QStringLiteral("shapes1.bmp"), QStringLiteral("shapes2.bmp")});
        QCOMPARE(QString::fromStdString(CheckDataFiles(folder.Path())), QString());
    }

    void aMissingOrBrokenPaletteIsNamedWithItsFolder_data() {
        QTest::addColumn<bool>("broken"); // present but not a BMP
        QTest::newRow("missing") << false;
        QTest::newRow("broken") << true;
    }
    void aMissingOrBrokenPaletteIsNamedWithItsFolder() {
        QFETCH(bool, broken);
        const QString file = QStringLiteral("paleta.bmp");
        ProgramFolder folder({file});
        if (broken) {
            QFile bad(folder.File(file));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("BM not really a picture");
        }
        const QString message = QString::fromStdString(CheckDataFiles(folder.Path()));
        QVERIFY2(message.contains(file), qPrintable(message));
        QVERIFY2(message.contains(QString::fromStdString(folder.Path())), qPrintable(message));
        QVERIFY2(message.contains(broken ? QStringLiteral("Nie można odczytać")
                                         : QStringLiteral("Nie znaleziono")),
                 qPrintable(message));
    }

    // floor.dat as the build made it passes, a missing one is the build's to
    // name; one changed word is named in Polish with the slope list it
    // belongs to.
    void anAlteredFloorDatIsNamedAtStart() {
        ProgramFolder folder;
        QCOMPARE(QString::fromStdString(FloorDatProblem(folder.Path())), QString());
        ProgramFolder without({QStringLiteral("floor.dat")});
        QCOMPARE(QString::fromStdString(FloorDatProblem(without.Path())), QString());

        QFile file(folder.File(QStringLiteral("floor.dat")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[2 * 4] = char(bytes[2 * 4] ^ 0xFF); // the slant of floor slope 2
        file.seek(0);
        file.write(bytes);
        file.close();
        const QString message = QString::fromStdString(FloorDatProblem(folder.Path()));
        QVERIFY2(message.startsWith(QStringLiteral("Plik danych podłogi ") +
                                    QString::fromStdString(folder.Path()) +
                                    QStringLiteral("floor.dat: słowo 4 ma wartość 0x")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("na liście spadku podłogi 2 i spadku sufitu 0")),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("Budowa poziomu go odrzuci.")), qPrintable(message));
    }

    // The pictures as the tools drew them pass; one byte changed in any of
    // them is named with the file and the byte.
    void anAlteredPictureIsNamedAtStart() {
        ProgramFolder folder;
        QCOMPARE(QString::fromStdString(PicturesProblem(folder.Path())), QString());
        for (const QString name : {QStringLiteral("paleta.bmp"), QStringLiteral("shapes1.bmp"),
                                   QStringLiteral("shapes2.bmp")}) {
            ProgramFolder changed;
            QFile file(changed.File(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            bytes[1100] = char(bytes[1100] ^ 0x01);
            file.seek(0);
            file.write(bytes);
            file.close();
            const QString message = QString::fromStdString(PicturesProblem(changed.Path()));
            QVERIFY2(message.startsWith(QStringLiteral("Plik ") + name + QStringLiteral(" w folderze ") +
                                        QString::fromStdString(changed.Path())),
                     qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("bajt 1100 ma wartość")), qPrintable(message));
        }
    }
};

QTEST_MAIN(DataFilesTest)
#include "data_files_test.moc"
