// The room editor's section views: floor and ceiling edits over runs of
// slices, shapes, textures and lights, picks, and the room link fields.

#include "room_editor_fixture.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {
// Pixels of the back/front view (Image3, 162 x 1026 for 10 sectors): the
// middle of column x at height row r (1 = lowest).
QPoint BackFront(int x, int r) {
    return QPoint(16 * (x - 1) + 8, 1018 - 16 * (r - 1));
}
// The left/right view (Image2) draws z = 1 at its right edge.
QPoint LeftRight(int z, int r) {
    return QPoint(162 - 16 * (z - 1) - 8, 1018 - 16 * (r - 1));
}

bool SameBytes(const Project& a, const Project& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

class RoomEditorSection : public QObject {
    Q_OBJECT
  private slots:
    void floorClickWithoutLinksStoresHeightsShapeTexturesAndLights();
    void floorAndCeilingHeightsFollowTheShapesSteps_data();
    void floorAndCeilingHeightsFollowTheShapesSteps();
    void aFloorAboveTheCeilingPushesItUpAndViceVersa();
    void sideLinkInTheLeftRightView();
    void linkFieldRule();
    void invalidLinkFieldsStopEveryClick();
    void runsStopAtTheLastSlice();
    void ctrlRewritesOnlyTexturesAndLights();
    void shiftLeftPicksTheSectorIntoThePanel();
    void shapeOfTheBackFrontViewSetsSlopeAndFloorDataIndex();
    void bothButtonsEditFloorThenCeiling();
    void bordersAndSlicesOutsideTheGridTouchNothing();
    void clearedFieldsReadAsTheirMinimum_data();
    void clearedFieldsReadAsTheirMinimum();
    void sectionPicturesShowTheTileRowsAndFollowTheSlice();
};

void RoomEditorSection::floorClickWithoutLinksStoresHeightsShapeTexturesAndLights() {
    RoomEditorFixture f;
    f.sector(5, 5).Ceiling = 2; // below the new floor: pushed up
    f.sector(5, 6).Ceiling = 0; // level with it: stays
    f.sector(5, 5).FloorDataIndex = 44;
    f.sector(5, 5).BoxIndex = 3;
    QVERIFY(f.Open());
    f.set(46, 5);   // row z = 5
    f.set(45, 2);   // two rows: z = 5 and 6
    f.set(30, 20);  // floor light "Przód"
    f.set(29, 100); // floor texture "Góra" (the surface)
    const QPoint p = BackFront(5, 32);
    f.click("Image3", p.x(), p.y());

    const LevelSector s = f.sector(5, 5);
    QCOMPARE(Value(s.Floor), int8_t(0)); // full flat in row 32: height 127
    QCOMPARE(Value(s.Ceiling), int8_t(-4));
    QCOMPARE(Value(s.BoxIndex), uint16_t(0xFFFF));
    QCOMPARE(Value(s.RoomBelow), uint8_t(255));
    QCOMPARE(Value(s.RoomAbove), uint8_t(255));
    QCOMPARE(Value(s.FloorDataIndex), uint16_t(0));
    const RoomSector& r = f.shapes(5, 5);
    QCOMPARE(Value(r.LinkKind), 1);
    QCOMPARE(Value(r.FloorShape), uint8_t(1));
    QCOMPARE(Value(r.FloorSlope), uint8_t(0));
    // Rows front, back, left, right, top shown 11, 12, 13, 14, 100.
    QCOMPARE(Value(r.FloorTextures[TexFront]), 10);
    QCOMPARE(Value(r.FloorTextures[TexBack]), 11);
    QCOMPARE(Value(r.FloorTextures[TexLeft]), 12);
    QCOMPARE(Value(r.FloorTextures[TexRight]), 13);
    QCOMPARE(Value(r.FloorTextures[TexSurface]), 99);
    QCOMPARE(Value(r.FloorLights[LightFront]), uint8_t(20));
    QCOMPARE(Value(r.FloorLights[LightSurface]), uint8_t(16));
    QCOMPARE(Value(r.CeilingTextures[TexFront]), 0); // the ceiling part is not touched
    QCOMPARE(Value(f.sector(5, 6).Ceiling), int8_t(0));
    QCOMPARE(Value(f.sector(5, 6).Floor), int8_t(0));
    QCOMPARE(Value(f.shapes(5, 6).FloorTextures[TexSurface]), 99);
    QCOMPARE(Value(f.sector(5, 7).BoxIndex), uint16_t(0xFFFF)); // untouched: run of 2
    QCOMPARE(Value(f.shapes(5, 7).FloorTextures[TexSurface]), 0);
}

void RoomEditorSection::floorAndCeilingHeightsFollowTheShapesSteps_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("ceiling");
    // Floor height 4r - 5 + steps, ceiling height 4r - 1 - steps, stored as
    // 127 minus the height in 8 bits. The row's sector starts at floor 0,
    // ceiling -12 (heights 127 and 139).
    QTest::newRow("full floor r=30") << "SpeedButton1" << 30 << 8 << -12;
    QTest::newRow("3/4 floor r=30") << "SpeedButton12" << 30 << 9 << -12;
    QTest::newRow("1/2 floor r=30") << "SpeedButton13" << 30 << 10 << -12;
    QTest::newRow("1/4 floor r=30") << "SpeedButton14" << 30 << 11 << -12;
    QTest::newRow("slope 11 (2 steps) r=30") << "SpeedButton15" << 30 << 10 << -12;
    // Row 64 with a full shape: height 255, game -128; the ceiling pushed up
    // above it wraps to 124.
    QTest::newRow("full floor r=64") << "SpeedButton1" << 64 << -128 << 124;
}

void RoomEditorSection::floorAndCeilingHeightsFollowTheShapesSteps() {
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, floor);
    QFETCH(int, ceiling);
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.press(button.toLatin1().constData());
    f.set(46, 4);
    const QPoint p = BackFront(3, row);
    f.click("Image3", p.x(), p.y());
    QCOMPARE(Value(int(f.sector(3, 4).Floor)), floor);
    QCOMPARE(Value(int(f.sector(3, 4).Ceiling)), ceiling);
}

void RoomEditorSection::aFloorAboveTheCeilingPushesItUpAndViceVersa() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.set(46, 4);
    // Full ceiling in the lowest row: height 4 - 1 - 4 = -1, wrapping to 255,
    // game -128, the top of the range; the floor stays.
    QPoint p = BackFront(3, 1);
    f.click("Image3", p.x(), 1025, Qt::RightButton);
    QCOMPARE(Value(f.sector(3, 4).Ceiling), int8_t(-128));
    QCOMPARE(Value(f.sector(3, 4).Floor), int8_t(0));
    QCOMPARE(Value(f.sector(3, 4).BoxIndex), uint16_t(0xFFFF));

    // A ceiling in row 20 (height 75, game 52) lies below the floor (game 0):
    // the floor drops to 56.
    p = BackFront(4, 20);
    f.sector(4, 4).BoxIndex = 9;
    f.click("Image3", p.x(), p.y(), Qt::RightButton);
    QCOMPARE(Value(f.sector(4, 4).Ceiling), int8_t(52));
    QCOMPARE(Value(f.sector(4, 4).Floor), int8_t(56));
    QCOMPARE(Value(f.sector(4, 4).BoxIndex), uint16_t(9));           // a ceiling edit keeps the box
    QCOMPARE(Value(f.shapes(4, 4).CeilingTextures[TexSurface]), 19); // row "Góra" shows 20
}

void RoomEditorSection::sideLinkInTheLeftRightView() {
    RoomEditorFixture f(10, 10, 6);
    QVERIFY(f.Open());
    f.set(1, 3);  // column x = 3
    f.set(52, 5); // side room 5
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 2);
    const QPoint p = LeftRight(4, 32);
    f.click("Image2", p.x(), p.y());
    QVERIFY(f.ui.Messages.empty());
    QCOMPARE(Value(f.sector(3, 4).RoomBelow), uint8_t(255));
    QCOMPARE(Value(f.sector(3, 4).RoomAbove), uint8_t(4));
    QCOMPARE(Value(f.shapes(3, 4).LinkKind), 2);

    // Vertical links in the other view: above 6 and below 2 store 5 and 1.
    f.set(24, 6);
    f.set(48, 2);
    f.set(46, 4);
    const QPoint q = BackFront(3, 32);
    f.click("Image3", q.x(), q.y(), Qt::RightButton);
    QCOMPARE(Value(f.sector(3, 4).RoomAbove), uint8_t(5));
    QCOMPARE(Value(f.sector(3, 4).RoomBelow), uint8_t(1));
    QCOMPARE(Value(f.shapes(3, 4).LinkKind), 1);
}

void RoomEditorSection::linkFieldRule() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.set(53, 3); // above 3
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 1);
    f.set(52, 5); // side 5 clears above and below
    QCOMPARE(f.spin(53)->value(), 0);
    QCOMPARE(f.spin(23)->value(), 0);
    QCOMPARE(f.spin(52)->value(), 5);
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 2);
    f.set(23, 2); // below clears the side field
    QCOMPARE(f.spin(52)->value(), 0);
    QCOMPARE(f.spin(23)->value(), 2);
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 1);
    f.set(52, 4);
    f.set(52, 0); // a side field back at 0 means vertical links
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 1);
    // The views keep their own modes.
    f.set(47, 2);
    QCOMPARE(f.form->LinkMode(SectionView::BackFront), 2);
    QCOMPARE(f.form->LinkMode(SectionView::LeftRight), 1);
}

void RoomEditorSection::invalidLinkFieldsStopEveryClick() {
    struct Case {
        int above, side, below;
        const char* message;
    } cases[] = {{1, 0, 0, "Invalid Room above number!"},
                 {0, 4, 0, "Invalid Room side number!"},
                 {0, 0, 1, "Invalid Room below number!"}};
    for (const Case& c : cases) {
        RoomEditorFixture f;
        f.shapes(3, 5).LinkKind = 2;
        QVERIFY(f.Open());
        f.set(46, 5);
        f.set(24, c.above);
        f.set(47, c.side);
        f.set(48, c.below);
        const auto before = std::make_unique<Project>(*f.project);
        const QPoint p = BackFront(3, 40);
        f.click("Image3", p.x(), p.y());
        f.click("Image3", p.x(), p.y(), Qt::RightButton);
        f.click("Image3", p.x(), p.y(), Qt::LeftButton, Qt::ControlModifier);
        f.click("Image3", p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.ui.Messages, std::vector<std::string>(4, c.message));
        QVERIFY(SameBytes(*before, *f.project));
        // The pick did not run: its link kind 2 would have made the mode 2.
        QCOMPARE(f.form->LinkMode(SectionView::BackFront), 1);
    }
}

void RoomEditorSection::runsStopAtTheLastSlice() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.set(1, 9); // columns 9, 10 and (not present) 11
    f.set(2, 3);
    const auto before = std::make_unique<Project>(*f.project);
    const QPoint p = LeftRight(5, 40);
    f.click("Image2", p.x(), p.y());
    QCOMPARE(Value(f.sector(9, 5).Floor), int8_t(127 - 159));
    QCOMPARE(Value(f.sector(10, 5).Floor), int8_t(127 - 159));
    // Everything but those two sectors is as it was.
    before->Rooms[0].Grid.Sectors[8 * 10 + 4] = f.sector(9, 5);
    before->Rooms[0].Grid.Sectors[9 * 10 + 4] = f.sector(10, 5);
    before->Rooms[0].RoomSectors[8 * 10 + 4] = f.shapes(9, 5);
    before->Rooms[0].RoomSectors[9 * 10 + 4] = f.shapes(10, 5);
    QVERIFY(SameBytes(*before, *f.project));
}

void RoomEditorSection::ctrlRewritesOnlyTexturesAndLights() {
    RoomEditorFixture f;
    f.sector(5, 5) = LevelSector{33, 7, 2, 3, 4, -9};
    f.shapes(5, 5).FloorShape = 6;
    f.shapes(5, 5).FloorSlope = 1;
    f.shapes(5, 5).LinkKind = 2;
    QVERIFY(f.Open());
    f.set(46, 5);
    f.set(24, 2); // an above link that a full edit would store
    for (int number = 25; number <= 29; ++number)
        f.set(number, number); // floor textures shown 25..29
    for (int number = 30; number <= 34; ++number)
        f.set(number, number - 20); // floor lights 10..14
    const QPoint p = BackFront(5, 50);
    f.click("Image3", p.x(), p.y(), Qt::LeftButton, Qt::ControlModifier);
    const LevelSector s = f.sector(5, 5);
    QCOMPARE(Value(s.FloorDataIndex), uint16_t(33));
    QCOMPARE(Value(s.BoxIndex), uint16_t(7));
    QCOMPARE(Value(s.RoomBelow), uint8_t(2));
    QCOMPARE(Value(s.Floor), int8_t(3));
    QCOMPARE(Value(s.RoomAbove), uint8_t(4));
    QCOMPARE(Value(s.Ceiling), int8_t(-9));
    const RoomSector& r = f.shapes(5, 5);
    QCOMPARE(Value(r.FloorShape), uint8_t(6));
    QCOMPARE(Value(r.FloorSlope), uint8_t(1));
    QCOMPARE(Value(r.LinkKind), 2);
    QCOMPARE(Value(r.FloorTextures[TexFront]), 24);
    QCOMPARE(Value(r.FloorTextures[TexSurface]), 28);
    QCOMPARE(Value(r.FloorTextures[TexLeft]), 26);
    QCOMPARE(Value(r.FloorLights[LightFront]), uint8_t(10));
    QCOMPARE(Value(r.FloorLights[LightSurface]), uint8_t(14));
    QCOMPARE(Value(r.CeilingTextures[TexSurface]), 0);

    // Ctrl with the right button: only the ceiling's textures and lights.
    f.set(35, 501); // ceiling texture "Przód"
    f.set(40, 9);   // ceiling light "Góra" (the ceiling surface)
    f.click("Image3", p.x(), p.y(), Qt::RightButton, Qt::ControlModifier);
    QCOMPARE(std::memcmp(&s, &f.sector(5, 5), sizeof s), 0);
    QCOMPARE(Value(r.CeilingShape), uint8_t(1));
    QCOMPARE(Value(r.CeilingSlope), uint8_t(0));
    QCOMPARE(Value(r.LinkKind), 2);
    QCOMPARE(Value(r.CeilingTextures[TexFront]), 500);
    QCOMPARE(Value(r.CeilingTextures[TexSurface]), 19); // "Góra" shows the default 20
    QCOMPARE(Value(r.CeilingLights[LightSurface]), uint8_t(9));
    QCOMPARE(Value(r.FloorTextures[TexFront]), 24);
}

void RoomEditorSection::shiftLeftPicksTheSectorIntoThePanel() {
    RoomEditorFixture f(10, 10, 8);
    f.sector(6, 3) = LevelSector{0, 0xFFFF, 255, 0, 6, -12}; // beside room 7
    RoomSector& side = f.shapes(6, 3);
    side.LinkKind = 2;
    for (int i = 0; i < 5; ++i) {
        side.FloorTextures[i] = 100 + i;
        side.CeilingTextures[i] = -1;
        side.FloorLights[i] = static_cast<uint8_t>(20 + i);
        side.CeilingLights[i] = 3;
    }
    f.sector(2, 3) = LevelSector{0, 0xFFFF, 255, 0, 4, -12}; // room 5 above, none below
    f.shapes(2, 3).LinkKind = 1;
    QVERIFY(f.Open());
    f.set(24, 3);
    f.set(48, 2);
    f.set(46, 3);
    const auto before = std::make_unique<Project>(*f.project);

    QPoint p = BackFront(6, 10); // the height row does not matter
    f.click("Image3", p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(f.spin(47)->value(), 7);
    QCOMPARE(f.spin(24)->value(), 0);
    QCOMPARE(f.spin(48)->value(), 0);
    QCOMPARE(f.form->LinkMode(SectionView::BackFront), 2);
    QCOMPARE(f.spin(25)->value(), 101); // front
    QCOMPARE(f.spin(29)->value(), 103); // top: the surface slot
    QCOMPARE(f.spin(27)->value(), 104); // left
    QCOMPARE(f.spin(30)->value(), 20);
    QCOMPARE(f.spin(34)->value(), 24);
    QCOMPARE(f.spin(35)->value(), 0); // no texture shows 0
    QCOMPARE(f.spin(44)->value(), 3);
    QVERIFY(SameBytes(*before, *f.project));

    p = BackFront(2, 10);
    f.click("Image3", p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(f.spin(47)->value(), 0);
    QCOMPARE(f.spin(24)->value(), 5);
    QCOMPARE(f.spin(48)->value(), 0); // 255 shows as 0
    QCOMPARE(f.form->LinkMode(SectionView::BackFront), 1);
    QVERIFY(SameBytes(*before, *f.project));
}

void RoomEditorSection::shapeOfTheBackFrontViewSetsSlopeAndFloorDataIndex() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.set(46, 6);
    f.press("SpeedButton15"); // shape 11
    QCOMPARE(f.form->SelectedShape(SectionView::BackFront), 11);
    const QPoint p = BackFront(4, 32);
    f.click("Image3", p.x(), p.y());
    QCOMPARE(Value(f.shapes(4, 6).FloorShape), uint8_t(11));
    QCOMPARE(Value(f.shapes(4, 6).FloorSlope), uint8_t(5));
    QCOMPARE(Value(f.sector(4, 6).FloorDataIndex), uint16_t(9));

    f.press("SpeedButton20"); // shape 16, slope 8
    f.click("Image3", p.x(), BackFront(4, 40).y(), Qt::RightButton);
    QCOMPARE(Value(f.shapes(4, 6).CeilingShape), uint8_t(16));
    QCOMPARE(Value(f.shapes(4, 6).CeilingSlope), uint8_t(8));
    QCOMPARE(Value(f.sector(4, 6).FloorDataIndex), uint16_t(189));

    // The left/right view offers shapes 1..10 on SpeedButton2..11.
    f.press("SpeedButton11");
    QCOMPARE(f.form->SelectedShape(SectionView::LeftRight), 10);
    QCOMPARE(f.form->SelectedShape(SectionView::BackFront), 16);
}

void RoomEditorSection::bothButtonsEditFloorThenCeiling() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    f.set(46, 5);
    const QPoint p = BackFront(5, 30);
    RoomViewImage* view = f.find<RoomViewImage>("Image3");
    f.show(view, p.x(), p.y());
    // The right button goes down while the left one is held.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), view->mapToGlobal(QPointF(p)),
                      Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    // Floor: height 119 (game 8); then ceiling: height 115 (game 12), below
    // the floor, which drops to 16.
    QCOMPARE(Value(f.sector(5, 5).Ceiling), int8_t(12));
    QCOMPARE(Value(f.sector(5, 5).Floor), int8_t(16));
    QCOMPARE(Value(f.shapes(5, 5).FloorTextures[TexFront]), 10);
    QCOMPARE(Value(f.shapes(5, 5).CeilingTextures[TexFront]), 15);
}

void RoomEditorSection::bordersAndSlicesOutsideTheGridTouchNothing() {
    RoomEditorFixture f;
    QVERIFY(f.Open());
    const auto before = std::make_unique<Project>(*f.project);
    f.set(46, 5);
    f.set(1, 5);
    // The right border of the back/front view is x = 11, the left border of
    // the left/right view z = 11, the topmost rows r = 65.
    f.click("Image3", 161, 500);
    f.click("Image3", 160, 500, Qt::RightButton);
    f.click("Image2", 0, 500);
    f.click("Image2", 2, 500, Qt::RightButton);
    for (int py : {0, 1, 2}) {
        f.click("Image3", 50, py);
        f.click("Image2", 50, py, Qt::RightButton);
    }
    QVERIFY(SameBytes(*before, *f.project));

    // Typed slices stay within the room: the spin edit keeps its limits.
    QLineEdit* text = f.spin(46)->findChild<QLineEdit*>();
    text->selectAll();
    QTest::keyClicks(text, "99");
    QVERIFY(f.spin(46)->value() <= 10);
    text->selectAll();
    QTest::keyClicks(text, "0");
    QTest::keyClick(text, Qt::Key_Enter);
    QVERIFY(f.spin(46)->value() >= 1);
    f.spin(46)->setValue(-5);
    QCOMPARE(f.spin(46)->value(), 1);
}

namespace {
// Each case sets fields, clears the text of one, then clicks a full flat floor
// in row 40 (game floor -32) at x = 3 of the back/front view.
struct ClearedField {
    const char* name;
    std::vector<std::pair<int, int>> set; // spin edit number, value
    int cleared;
    std::function<void(RoomEditorFixture&)> check;
};

const std::vector<ClearedField>& ClearedFields() {
    static const std::vector<ClearedField> cases = {
        {"above: no room",
         {{46, 4}, {24, 3}},
         24,
         [](RoomEditorFixture& f) {
             QCOMPARE(Value(f.sector(3, 4).RoomAbove), uint8_t(255));
             QCOMPARE(Value(f.shapes(3, 4).LinkKind), 1);
         }},
        {"side: the link rule makes the links vertical",
         {{46, 4}, {47, 5}},
         47,
         [](RoomEditorFixture& f) {
             QCOMPARE(Value(f.sector(3, 4).RoomAbove), uint8_t(255));
             QCOMPARE(Value(f.shapes(3, 4).LinkKind), 1);
         }},
        {"texture 0 stores -1",
         {{46, 4}},
         29,
         [](RoomEditorFixture& f) {
             QCOMPARE(Value(f.shapes(3, 4).FloorTextures[TexSurface]), -1);
         }},
        {"light 0",
         {{46, 4}},
         30,
         [](RoomEditorFixture& f) {
             QCOMPARE(Value(f.shapes(3, 4).FloorLights[LightFront]), uint8_t(0));
         }},
        {"run of 1",
         {{46, 4}, {45, 3}},
         45,
         [](RoomEditorFixture& f) {
             QCOMPARE(Value(f.sector(3, 4).Floor), int8_t(-32));
             QCOMPARE(Value(f.sector(3, 5).Floor), int8_t(0));
         }},
        {"slice 1",
         {{46, 4}},
         46,
         [](RoomEditorFixture& f) {
             QCOMPARE(Value(f.sector(3, 1).Floor), int8_t(-32));
             QCOMPARE(Value(f.sector(3, 4).Floor), int8_t(0));
         }},
    };
    return cases;
}
} // namespace

void RoomEditorSection::clearedFieldsReadAsTheirMinimum_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < ClearedFields().size(); ++i)
        QTest::newRow(ClearedFields()[i].name) << int(i);
}

void RoomEditorSection::clearedFieldsReadAsTheirMinimum() {
    QFETCH(int, index);
    const ClearedField& c = ClearedFields()[index];
    RoomEditorFixture f(10, 10, 6);
    QVERIFY(f.Open());
    for (const auto& [number, value] : c.set)
        f.set(number, value);
    QLineEdit* text = f.spin(c.cleared)->findChild<QLineEdit*>();
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(f.spin(c.cleared)->text(), QString());
    const QPoint p = BackFront(3, 40);
    f.click("Image3", p.x(), p.y());
    QVERIFY(f.ui.Messages.empty());
    c.check(f);
}

void RoomEditorSection::sectionPicturesShowTheTileRowsAndFollowTheSlice() {
    RoomEditorFixture f;
    f.sector(4, 2).Floor = 20; // height 107: 26 solid tiles, the shape tile at row 27
    QVERIFY(f.Open());
    const QImage picture = f.find<RoomViewImage>("Image3")->Picture();
    // Row z = 1 is all walls at -12 (height 139): 34 solid tiles and the shape
    // tile (solid) at Y = 1025 - 35 * 16 = 465; the ceiling -12 gives 28 solid
    // tiles from the top and its shape tile at Y = 449. The strips' solid
    // tiles are 28 (floor) and 204 (ceiling), XOR-ed onto the background.
    const int floorFill = ViewBackground ^ 28;
    const int ceilingFill = ViewBackground ^ 204;
    QCOMPARE(picture.pixelIndex(70, 1020), floorFill);
    QCOMPARE(picture.pixelIndex(70, 470), floorFill);
    QCOMPARE(picture.pixelIndex(70, 453), ceilingFill);
    QCOMPARE(picture.pixelIndex(70, 5), ceilingFill);

    // Row z = 2: open at floor 0 except (4, 2) at 20.
    f.set(46, 2);
    const QImage row2 = f.find<RoomViewImage>("Image3")->Picture();
    QCOMPARE(row2.pixelIndex(40, 513 + 4), floorFill); // x = 3: shape tile at 513
    QCOMPARE(row2.pixelIndex(40, 497 + 4), int(ViewBackground));
    QCOMPARE(row2.pixelIndex(56, 1025 - 27 * 16 + 4), floorFill); // x = 4: row 27
    QCOMPARE(row2.pixelIndex(56, 1025 - 28 * 16 + 4), int(ViewBackground));
    QCOMPARE(row2.pixelIndex(40, 449 + 4), ceilingFill);
    QCOMPARE(row2.pixelIndex(40, 465 + 4), int(ViewBackground));
}

QTEST_MAIN(RoomEditorSection)
#include "room_editor_section.moc"
