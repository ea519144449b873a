// Qt's own buttons and dialogs speak Polish once the catalogue is installed.

#include "../translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QtTest>

class TranslationsTest : public QObject {
    Q_OBJECT
  private slots:
    void qtsOwnButtonsAndFileDialogArePolish() {
        QDialogButtonBox english(QDialogButtonBox::Cancel);
        QVERIFY(english.button(QDialogButtonBox::Cancel)->text() != QStringLiteral("Anuluj"));

        QCOMPARE(InstallQtPolish(*qApp), QString());
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));

        // The editor's file dialogs are Qt's own widgets: their labels too.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QVERIFY(!dialog.labelText(QFileDialog::FileName).contains(QStringLiteral("File name")));
        QVERIFY(!dialog.labelText(QFileDialog::LookIn).contains(QStringLiteral("Look in")));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
