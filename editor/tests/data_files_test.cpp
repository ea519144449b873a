// The start-up check of the editor's palette: a missing or unreadable
// paleta.bmp is named together with the folder where it was looked for; the
// tile strips are the room editor's own business.

#include "data_files.h"
#include "gui_test_support.h"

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
};

QTEST_MAIN(DataFilesTest)
#include "data_files_test.moc"
