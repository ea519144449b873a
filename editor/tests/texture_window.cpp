// The base level's textures beside the room editor: the tiles, a click that
// fills the texture field last focused, the swatches, and a missing base level.
// Also: without OpenGL the 3D view says so and the editor goes on.

#include "../room_view_3d.h"
#include "../texture_window.h"
#include "level_fixture.h"
#include "room_editor_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QOpenGLContext>

namespace {

// A TR1 base level of one page with three object textures, each an 8 x 8
// square of its own colour (palette 1, 2, 3 = red, green, blue).
std::string WriteBaseLevel() {
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr1);
    level.TileCount = 1;
    level.Tiles8.assign(65536, 0);
    level.Palette8.assign(768, 0);
    level.ObjectTextures.clear();
    for (int t = 0; t < 3; ++t) {
        level.Palette8[3 * (t + 1) + t] = 63;
        const uint8_t x0 = static_cast<uint8_t>(16 * t), x1 = static_cast<uint8_t>(x0 + 7);
        for (int y = 0; y < 8; ++y)
            for (int x = x0; x <= x1; ++x)
                level.Tiles8[y * 256 + x] = static_cast<uint8_t>(t + 1);
        level.ObjectTextures.insert(level.ObjectTextures.end(),
                                    {0, 0, 0, 0, 1, x0, 1, 0, 255, x1, 1, 0, 255, x1, 255, 7, 1,
                                     x0, 255, 7});
    }
    return WriteFixtureFile(LevelFileBytes(level), "textures.PHD");
}

QListWidgetItem* Tile(QListWidget* list, int number) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == QString::number(number))
            return list->item(i);
    return nullptr;
}

void ClickTile(QListWidget* list, int number) {
    QListWidgetItem* item = Tile(list, number);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

} // namespace

class TextureWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void everyObjectTextureIsATileWithItsNumber() {
        RoomEditorFixture f;
        SetShortString(f.project->BaseLevelPath, WriteBaseLevel());
        QVERIFY(f.Open());
        auto* list = f.find<QListWidget>("TextureList");
        QCOMPARE(list->count(), 3);
        for (int number = 1; number <= 3; ++number) {
            QListWidgetItem* tile = Tile(list, number);
            QVERIFY(tile);
            const QImage icon = tile->icon().pixmap(QSize(8, 8)).toImage();
            const QRgb colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
            QCOMPARE(icon.pixel(4, 4), colours[number - 1]);
        }
        QVERIFY(!f.find<QLabel>("TextureMessage")->isVisible());
    }

    void tilesStandOnARegularGridWithTheirNumberOnABandBelow() {
        RoomEditorFixture f;
        SetShortString(f.project->BaseLevelPath, WriteBaseLevel());
        QVERIFY(f.Open());
        auto* list = f.find<QListWidget>("TextureList");
        list->resize(400, 300); // room for the three tiles in one row
        list->doItemsLayout();
        QRect cells[3];
        for (int i = 0; i < 3; ++i)
            cells[i] = list->visualItemRect(Tile(list, i + 1));
        // Same size, same row, the same step, and a gap between neighbours.
        QCOMPARE(cells[1].size(), cells[0].size());
        QCOMPARE(cells[2].size(), cells[0].size());
        QCOMPARE(cells[1].top(), cells[0].top());
        QCOMPARE(cells[2].left() - cells[1].left(), cells[1].left() - cells[0].left());
        QVERIFY(cells[1].left() > cells[0].right() + 1);
        QVERIFY(cells[0].height() > cells[0].width()); // the band under the square

        // The picture fills the square; the band below it is a colour of its
        // own, not the picture's.
        const QImage shot = list->viewport()->grab().toImage();
        const QPoint middle(cells[0].left() + cells[0].width() / 2,
                            cells[0].top() + cells[0].width() / 2);
        QCOMPARE(shot.pixel(middle), 0xFFFF0000u);
        const QRgb band = shot.pixel(cells[0].left() + 1, cells[0].bottom() - 1);
        QCOMPARE(band, list->palette().dark().color().rgb());
    }

    void aClickOnATileSetsTheFocusedFieldAndTheNextEditStoresIt() {
        RoomEditorFixture f;
        SetShortString(f.project->BaseLevelPath, WriteBaseLevel());
        QVERIFY(f.Open());
        auto* list = f.find<QListWidget>("TextureList");
        // The left/right view's floor texture "Góra" (the floor surface).
        f.find<QTabWidget>("PageControl1")->setCurrentIndex(2);
        QSpinBox* surface = f.spin(7);
        surface->setFocus();
        QTRY_COMPARE(f.find<TextureWindow>("TextureWindow")->TargetField(), surface);
        ClickTile(list, 3);
        QCOMPARE(surface->value(), 3);
        // Focus moved on to another field: the tiles now fill that one.
        QSpinBox* front = f.spin(3);
        front->setFocus();
        QTRY_COMPARE(f.find<TextureWindow>("TextureWindow")->TargetField(), front);
        ClickTile(list, 2);
        QCOMPARE(front->value(), 2);
        QCOMPARE(surface->value(), 3);

        // A floor click in column 5 stores them in the face as typed values do.
        f.set(1, 5);
        f.click("Image2", 162 - 16 * 4 - 8, 1018 - 16 * 31);
        QCOMPARE(Value(f.shapes(5, 5).FloorTextures[TexSurface]), 2);
        QCOMPARE(Value(f.shapes(5, 5).FloorTextures[TexFront]), 1);
    }

    void textureFieldsShowASwatchOfTheirTexture() {
        RoomEditorFixture f;
        SetShortString(f.project->BaseLevelPath, WriteBaseLevel());
        QVERIFY(f.Open());
        auto* swatch = f.find<QLabel>("SpinEdit29Swatch");
        f.set(29, 2); // green
        QCOMPARE(swatch->pixmap().toImage().pixel(8, 8), 0xFF00FF00u);
        f.set(29, 7); // no such texture: the number alone
        QVERIFY(swatch->pixmap().isNull());
    }

    void aMissingBaseLevelIsNamedAndTheEditorWorksWithNumbers() {
        RoomEditorFixture f;
        const std::string missing = FixtureFolder() + "/no_such_level.PHD";
        SetShortString(f.project->BaseLevelPath, missing);
        QVERIFY(f.Open());
        auto* message = f.find<QLabel>("TextureMessage");
        QVERIFY(message->isVisibleTo(f.form.get()));
        QVERIFY2(message->text().contains(QString::fromStdString(missing)),
                 qPrintable(message->text()));
        QCOMPARE(f.find<QListWidget>("TextureList")->count(), 0);
        QVERIFY(f.ui.Messages.empty()); // no box in the way of editing
        f.set(29, 5);
        f.click("Image3", 16 * 4 + 8, 1018 - 16 * 31);
        QCOMPARE(Value(f.shapes(5, 1).FloorTextures[TexSurface]), 4);
    }

    void theBaseLevelIsReadAgainWhenItsPathChanges() {
        RoomEditorFixture f;
        QVERIFY(f.Open());
        auto* list = f.find<QListWidget>("TextureList");
        QCOMPARE(list->count(), 0);
        f.form->hide();
        SetShortString(f.project->BaseLevelPath, WriteBaseLevel());
        QVERIFY(f.Open());
        QCOMPARE(list->count(), 3);
    }

    void withoutOpenGlTheViewSaysSoAndTheEditorGoesOn() {
        QOpenGLContext probe;
        if (probe.create())
            QSKIP("this platform has OpenGL; the view itself is tested under Xvfb");
        RoomEditorFixture f;
        QVERIFY(f.Open());
        auto* panel = f.find<View3DPanel>("View3DPanel");
        QVERIFY(panel->View() == nullptr);
        QVERIFY(panel->Message().startsWith(QStringLiteral("Brak widoku 3D")));
        QCOMPARE(f.sector(1, 1).Floor, int8_t(-12)); // a wall
        f.click("Image1", 5, 195, Qt::RightButton);   // the top view still edits
        QCOMPARE(f.sector(1, 1).Floor, int8_t(0));
    }
};

QTEST_MAIN(TextureWindowTest)
#include "texture_window.moc"
