// The room editor's top view tab at the window sizes people use: the object
// panel, the sector panel and the catalogue are on screen with room to work
// in, and the handle beside them moves.

#include "room_editor_fixture.h"

#include <QSplitter>
#include <QSplitterHandle>

class RoomEditorLayout : public QObject {
    Q_OBJECT
  private slots:
    void panelsHaveAUsableSizeAtEveryWindowSize_data();
    void panelsHaveAUsableSizeAtEveryWindowSize();
    void theHandleBesideThePanelsWidensThem();
};

namespace {

// The part of the widget that is on screen: inside its window and inside
// every scroll area that holds it.
QSize ShownSize(QWidget* widget) {
    if (!widget->isVisible())
        return {};
    QRect shown(QPoint(0, 0), widget->size());
    QWidget* window = widget->window();
    for (QWidget* w = widget; w != window; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        shown = shown.translated(w->pos()).intersected(QRect(QPoint(0, 0), parent->size()));
    }
    return shown.size();
}

bool OpenAt(RoomEditorFixture& f, int width, int height) {
    // A window of that size, as a window manager gives a maximised one on
    // such a screen (the test screen is smaller).
    f.form->setWindowState(Qt::WindowNoState);
    f.form->resize(width, height);
    if (!f.Open())
        return false;
    // The size the window manager would give; the layouts follow it.
    if (!QTest::qWaitFor([&] { return f.form->size() == QSize(width, height); })) {
        qWarning("window %dx%d", f.form->width(), f.form->height());
        return false;
    }
    return true;
}

} // namespace

void RoomEditorLayout::panelsHaveAUsableSizeAtEveryWindowSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1280x800") << 1280 << 800;
    QTest::newRow("1600x1000") << 1600 << 1000;
    QTest::newRow("2560x1440") << 2560 << 1440;
}

void RoomEditorLayout::panelsHaveAUsableSizeAtEveryWindowSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    RoomEditorFixture f(32, 32);
    QVERIFY(OpenAt(f, width, height));
    auto* pages = f.find<QTabWidget>("PageControl1");
    pages->setCurrentIndex(0);
    auto* panels = f.find<QTabWidget>("SidePanels");

    panels->setCurrentIndex(0);
    QTRY_VERIFY(f.find("ObjectPanel")->isVisible());
    const QSize objects = ShownSize(f.find("ObjectPanelScroll"));
    const QSize catalogue = ShownSize(f.find("ObjectCatalogue"));
    const QSize list = ShownSize(f.find("ObjectList"));
    QVERIFY2(objects.width() >= 280 && objects.height() >= 400,
             qPrintable(
                 QStringLiteral("object panel %1x%2").arg(objects.width()).arg(objects.height())));
    QVERIFY2(catalogue.width() >= 250 && catalogue.height() >= 150,
             qPrintable(
                 QStringLiteral("catalogue %1x%2").arg(catalogue.width()).arg(catalogue.height())));
    QVERIFY2(list.width() >= 250 && list.height() >= 60,
             qPrintable(QStringLiteral("object list %1x%2").arg(list.width()).arg(list.height())));

    panels->setCurrentIndex(1);
    QTRY_VERIFY(f.find("SectorPanelScroll")->isVisible());
    const QSize sector = ShownSize(f.find("SectorPanelScroll"));
    QVERIFY2(
        sector.width() >= 280 && sector.height() >= 400,
        qPrintable(QStringLiteral("sector panel %1x%2").arg(sector.width()).arg(sector.height())));

    // The top view and the portal list stay in sight beside them, and the
    // 3D view.
    const QSize view = ShownSize(f.find("ScrollBox1"));
    QVERIFY2(view.width() >= 250 && view.height() >= 300,
             qPrintable(QStringLiteral("top view %1x%2").arg(view.width()).arg(view.height())));
    QVERIFY(ShownSize(f.find("ListBox1")).width() >= 100);
    QVERIFY(ShownSize(f.find("ListBox1")).height() >= 80);
    QVERIFY(ShownSize(f.find("RoomEditorSide")).width() >= 320);
    // Nothing of the tab lies beyond the window's right edge.
    QWidget* column = f.find("SidePanels");
    const QPoint right = column->mapTo(f.form.get(), QPoint(column->width(), 0));
    QVERIFY(right.x() <= f.form->width());
}

void RoomEditorLayout::theHandleBesideThePanelsWidensThem() {
    RoomEditorFixture f(32, 32);
    QVERIFY(OpenAt(f, 1280, 800));
    f.find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    auto* splitter = f.find<QSplitter>("TopSplitter");
    QTRY_VERIFY(splitter->isVisible());
    QWidget* panels = f.find("SidePanels");
    const int before = panels->width();

    // Drag the handle between the view and the panels 80 pixels left.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, grip - QPoint(80, 0),
                     handle->mapToGlobal(grip - QPoint(80, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip - QPoint(80, 0));
    QTRY_VERIFY2(panels->width() >= before + 70,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(panels->width())));
    // And no handle pulls the panels shut.
    QVERIFY(!splitter->childrenCollapsible());
}

QTEST_MAIN(RoomEditorLayout)
#include "room_editor_layout.moc"
