// The object catalogue widget: the base level's types under their group
// headings with pictures drawn from the level, a choice emits the type, and
// a base level that cannot be read says so.

#include "../object_catalogue_widget.h"
#include "level_fixture.h"
#include "object_fixture.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// These pick a colour in CountColour and are not compared with pixels: a darkened red still counts
// as Red.
constexpr QRgb Red = 0xFFFF0000u, Green = 0xFF00FF00u;

// A TR1 base level of one page: texels 0..31 red, 32..63 green. A wolf and
// door 1 share a red square seen from both sides; the pistols are a green
// sprite; static 3 is the red square too.
std::string WriteBaseLevel() {
    // The tree test expects exactly one entry under each of four headings, so the objects the
    // fixture level comes with are cleared before the four types are added.
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr1);
    ClearFixtureObjects(level);
    level.TileCount = 1;
    level.Tiles8.assign(65536, 0);
    level.Palette8.assign(768, 0);
    // An entry takes three bytes, so colour n starts at byte 3 * n: byte 3 is the red of colour 1,
    // byte 7 (3 * 2 + 1) the green of colour 2.
    level.Palette8[3] = 63;    // 1: red
    level.Palette8[7] = 63;    // 2: green
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            level.Tiles8[y * 256 + x] = x < 32 ? 1 : 2;
    level.ObjectTextures = {0, 0, 0, 0, 1, 0, 1, 0, 255, 31, 1, 0, 255, 31, 255, 31, 1, 0, 255, 31};
    FixtureMesh square;
    square.Vertices = {{0, 0, 0}, {100, 0, 0}, {100, -100, 0}, {0, -100, 0}};
    // The second face lists the same corners in reverse order, which turns it the other way.
    square.Faces = {{{0, 1, 2, 3}, 0, false}, {{3, 2, 1, 0}, 0, false}};
    // The mesh and the frame come first because the moveables and the static mesh below refer to
    // them by the values returned here.
    const uint16_t mesh = AddFixtureMesh(level, square);
    const uint32_t frame = AddFixtureFrame(level, {0, 0, 0}, {{}});
    AddFixtureMoveable(level, 7, 1, mesh, 0, frame, 0);
    AddFixtureMoveable(level, 57, 1, mesh, 0, frame, 0);
    AddFixtureSpriteSequence(level, 84, 1, AddFixtureSpriteTexture(level, 0, 32, 0, 32, 32, {-64, -128, 64, 0}));
    AddFixtureStaticMesh(level, 3, mesh);
    return WriteFixtureFile(LevelFileBytes(level), "catalogue.phd");
}

// The error text is dropped; the colour counts of the picture test depend on the textures having
// been read.
std::shared_ptr<const BaseTextures> TexturesOf(const std::string& path) {
    std::string error;
    return std::make_shared<BaseTextures>(LoadBaseTextures(path, error));
}

// Counts the fully opaque pixels whose hue is the given one, whatever their brightness above 80:
// (100, 0, 0) counts as Red, (70, 0, 0) does not, nor does a half transparent pixel. Any argument
// other than Red is counted as green.
int CountColour(const QImage& picture, QRgb colour) {
    int n = 0;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // Shading darkens; the hue stays.
            const bool red = qRed(p) > 80 && qGreen(p) < 20 && qBlue(p) < 20;
            const bool green = qGreen(p) > 80 && qRed(p) < 20 && qBlue(p) < 20;
            n += qAlpha(p) == 255 && (colour == Red ? red : green);
        }
    return n;
}

} // namespace

// Each slot writes what level it needs and makes its own widget, so no choice or loaded level
// carries over from one to the next.
class ObjectCatalogueTest : public QObject {
    Q_OBJECT
  private slots:
    void typesStandUnderTheirGroupsWithPictures() {
        const std::string path = WriteBaseLevel();
        ObjectCatalogueWidget catalogue;
        const auto textures = TexturesOf(path);
        // True means that the level was read. The last check of this test repeats the call with
        // the same path and the same shared textures and expects false, so the pointer has to be
        // kept.
        QVERIFY(catalogue.ShowBaseLevel(path, textures));
        QVERIFY(catalogue.Message().isEmpty());
        auto* tree = catalogue.findChild<QTreeWidget*>(QStringLiteral("ObjectCatalogueTree"));
        QVERIFY(tree);
        // Both lists are in tree order and are paired by index. The pistols stand second although
        // the level gets them after the door, so the order of the headings does not follow the
        // order of adding.
        const QStringList groups = {QStringLiteral("Przeciwnicy"), QStringLiteral("Przedmioty do zebrania"),
                                    QStringLiteral("Drzwi"), QStringLiteral("Obiekty statyczne")};
        const QStringList names = {QStringLiteral("Wilk"), QStringLiteral("Pistolety"),
                                   QStringLiteral("Drzwi 1"), QStringLiteral("Obiekt statyczny 3")};
        QCOMPARE(tree->topLevelItemCount(), groups.size());
        for (int g = 0; g < groups.size(); ++g) {
            QCOMPARE(tree->topLevelItem(g)->text(0), groups[g]);
            QCOMPARE(tree->topLevelItem(g)->childCount(), 1);
            QCOMPARE(tree->topLevelItem(g)->child(0)->text(0), names[g]);
            QVERIFY(!tree->topLevelItem(g)->child(0)->icon(0).isNull());
        }
        // The wolf is its red square, the pistols their green sprite.
        const QImage wolf = catalogue.Picture(ObjectKind::Moveable, 7);
        QCOMPARE(wolf.size(), QSize(ObjectCatalogueWidget::PictureSide, ObjectCatalogueWidget::PictureSide));
        // The lower limits are loose because the drawn size is not what is tested; the zero for
        // the other colour shows that no texel came from the neighbouring half of the page.
        QVERIFY(CountColour(wolf, Red) > 100);
        QCOMPARE(CountColour(wolf, Green), 0);
        const QImage pistols = catalogue.Picture(ObjectKind::Sprite, 84);
        QVERIFY(CountColour(pistols, Green) > 1000);
        QCOMPARE(CountColour(pistols, Red), 0);
        // The same level with the same textures is not read again.
        QVERIFY(!catalogue.ShowBaseLevel(path, textures));
    }

    void aClickChoosesTheType() {
        const std::string path = WriteBaseLevel();
        ObjectCatalogueWidget catalogue;
        catalogue.ShowBaseLevel(path, TexturesOf(path));
        catalogue.resize(300, 400);
        catalogue.show();
        // The click below is aimed with visualItemRect, so the tree has to be on screen and laid
        // out first.
        QVERIFY(QTest::qWaitForWindowExposed(&catalogue));
        QList<QPair<ObjectKind, int>> chosen;
        connect(&catalogue, &ObjectCatalogueWidget::TypeChosen, this,
                [&](ObjectKind kind, int id) { chosen.append({kind, id}); });
        auto* tree = catalogue.findChild<QTreeWidget*>(QStringLiteral("ObjectCatalogueTree"));
        QTreeWidgetItem* pistols = tree->topLevelItem(1)->child(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(pistols).center());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].first, ObjectKind::Sprite);
        QCOMPARE(chosen[0].second, 84);
        QCOMPARE(catalogue.Chosen()->Name, std::string("Pistolety"));
        // A group heading is no type.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(tree->topLevelItem(0)).center());
        // Still 1: the click on the heading emitted nothing.
        QCOMPARE(chosen.size(), 1);
        // Choosing from code emits TypeChosen as a click does, which is why the list has a new
        // last entry. An id the level lacks, such as 8, is refused with false.
        QVERIFY(catalogue.Choose(ObjectKind::Moveable, 57));
        QCOMPARE(chosen.last().second, 57);
        QVERIFY(!catalogue.Choose(ObjectKind::Moveable, 8));
    }

    void anUnreadableBaseLevelIsNamed() {
        ObjectCatalogueWidget catalogue;
        // The null textures go with a level that has none to offer; the message must name the
        // path, and neither entries nor headings may appear.
        catalogue.ShowBaseLevel("/nonexistent/base.phd", nullptr);
        QVERIFY(catalogue.Message().contains(QStringLiteral("/nonexistent/base.phd")));
        QVERIFY(catalogue.Entries().empty());
        QCOMPARE(catalogue.findChild<QTreeWidget*>()->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(ObjectCatalogueTest)
#include "object_catalogue.moc"
