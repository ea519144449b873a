// The map picture marks the rooms over the map's bitmap: a frame in a colour
// of its own for the current room, two alternating ones for the others, and a
// label with each room's number and name.

#include "../map_picture.h"

#include <QtTest>

namespace {

int BrightPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) > 180;
    return count;
}

// A map bitmap of one grey.
QImage GreyMap(int width, int height) {
    QImage bitmap(width, height, QImage::Format_Indexed8);
    bitmap.setColorTable({qRgb(90, 90, 90)});
    bitmap.fill(0);
    return bitmap;
}

} // namespace

class MapPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void roomsAreFramedApartAndLabelled() {
        const QImage bitmap = GreyMap(300, 120);
        MapPicture picture;
        picture.SetBitmap(&bitmap);
        picture.SetRoomMarks({{QRect(0, 0, 92, 102), 1, QStringLiteral("Sala"), false},
                              {QRect(100, 0, 92, 102), 2, QString(), true},
                              {QRect(200, 0, 92, 102), 4, QStringLiteral("Łaźnia"), false}});
        const QImage shown = picture.Composed();
        QCOMPARE(shown.size(), bitmap.size());

        // Each room is framed in its colour: room 2 (current) its own, rooms 1
        // and 4 the two alternating ones; inside and between them, the map.
        const QRgb one = shown.pixel(1, 80), two = shown.pixel(101, 80),
                   three = shown.pixel(290, 80);
        QVERIFY(one != two && two != three && one != three);
        QVERIFY(one != qRgb(90, 90, 90) && three != qRgb(90, 90, 90));
        QVERIFY(qRed(two) > qBlue(two)); // the current one warm
        QCOMPARE(shown.pixel(46, 80), qRgb(90, 90, 90));
        QCOMPARE(shown.pixel(296, 80), qRgb(90, 90, 90));

        // Each label is text in the room's top-left corner, and only there.
        for (int room = 0; room < 3; ++room) {
            const int left = 100 * room;
            QVERIFY2(BrightPixels(shown, QRect(left + 2, 2, 60, 12)) > 5,
                     qPrintable(QString::number(room)));
            QCOMPARE(BrightPixels(shown, QRect(left + 2, 40, 88, 60)), 0);
        }
        // A longer label than the room is wide is cut to it.
        picture.SetRoomMarks({{QRect(0, 0, 32, 32), 4, QStringLiteral("Bardzo długa nazwa"), false}});
        const QImage narrow = picture.Composed();
        QCOMPARE(BrightPixels(narrow, QRect(32, 0, 100, 20)), 0);
    }

    void aDoubleClickReportsThePlaceOfItsFirstPress() {
        const QImage bitmap = GreyMap(100, 100);
        MapPicture picture;
        picture.SetBitmap(&bitmap);
        QSignalSpy spy(&picture, &MapPicture::DoubleClicked);
        QTest::mousePress(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
        QTest::mouseRelease(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
        // The press moved the pointer for a drag: the second click lands
        // elsewhere.
        QTest::mouseDClick(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toPoint(), QPoint(30, 40));
    }
};

QTEST_MAIN(MapPictureTest)
#include "map_picture_test.moc"
