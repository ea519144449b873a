// The start-up check of the editor's picture files: each missing or unreadable
// file is named together with the folder where it was looked for.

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

    void aMissingOrBrokenFileIsNamedWithItsFolder_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("broken"); // present but not a BMP
        for (const char* name : {"paleta.bmp", "shapes1.bmp", "shapes2.bmp"}) {
            QTest::newRow((std::string(name) + " missing").c_str()) << QString(name) << false;
            QTest::newRow((std::string(name) + " broken").c_str()) << QString(name) << true;
        }
    }
    void aMissingOrBrokenFileIsNamedWithItsFolder() {
        QFETCH(QString, file);
        QFETCH(bool, broken);
        ProgramFolder folder({file});
        if (broken) {
            QFile bad(folder.File(file));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("BM not really a picture");
        }
        const QString message = QString::fromStdString(CheckDataFiles(folder.Path()));
        QVERIFY2(message.contains(file), qPrintable(message));
        QVERIFY2(message.contains(QString::fromStdString(folder.Path())), qPrintable(message));
    }
};

QTEST_MAIN(DataFilesTest)
#include "data_files_test.moc"
