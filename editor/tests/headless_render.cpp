// The headless render: a synthetic project over a synthetic base level with
// known textures, drawn off screen by Mesa's software renderer, checked pixel
// by pixel.

#include "../../builder/command_table.h"
#include "../../builder/floor_dat.h"
#include "../headless_render.h"
#include "../model/project_file.h"
#include "../scene_renderer.h"
#include "items_fixture.h"
#include "level_fixture.h"
#include "object_fixture.h"
#include "room_editor_fixture.h"

#include <QFile>

#include <filesystem>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Blue = 0xFF0000FFu;

// A TR1 base level of one page: texels 0..63 palette index 1 (red), texels
// 128..191 index 2 (blue). Texture 0 is the red square, texture 1 the blue.
std::string WriteBaseLevel() {
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr1);
    level.TileCount = 1;
    level.Tiles8.assign(65536, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            level.Tiles8[y * 256 + x] = x < 64 && y < 64 ? 1 : (x >= 128 && x < 192 ? 2 : 0);
    level.Palette8.assign(768, 0);
    level.Palette8[3 * 1 + 0] = 63;
    level.Palette8[3 * 2 + 2] = 63;
    level.ObjectTextures.clear();
    auto square = [&](uint8_t from, uint8_t to) {
        const uint8_t corners[4][2] = {{from, 0}, {to, 0}, {to, 63}, {from, 63}};
        level.ObjectTextures.insert(level.ObjectTextures.end(), {0, 0, 0, 0});
        for (const auto& c : corners) {
            const bool farX = c[0] == to, farY = c[1] == 63;
            level.ObjectTextures.insert(level.ObjectTextures.end(),
                                        {uint8_t(farX ? 255 : 1), c[0], uint8_t(farY ? 255 : 1),
                                         c[1]});
        }
    };
    square(0, 63);
    square(128, 191);
    // Type 7: a blue square 1024 wide lying 1024 above its item, facing up.
    ClearFixtureObjects(level);
    FixtureMesh lid;
    lid.Vertices = {{-512, -1024, -512}, {-512, -1024, 512}, {512, -1024, 512}, {512, -1024, -512}};
    lid.Faces = {{{0, 1, 2, 3}, 1, false}};
    AddFixtureMoveable(level, 7, 1, AddFixtureMesh(level, lid), 0,
                       AddFixtureFrame(level, {0, 0, 0}, {{}}), 0);
    return WriteFixtureFile(LevelFileBytes(level), "render_base.PHD");
}

QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class HeadlessRenderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string project_;
    std::string base_;

    std::string Path(const char* name) { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

    int Render(std::vector<std::string> arguments, std::string* output = nullptr) {
        arguments.insert(arguments.begin(), {"vorandel", "--render"});
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        std::ostringstream out;
        const int status = RunHeadlessRender(static_cast<int>(argv.size()), argv.data(),
                                              dir_.path().toStdString() + "/", out);
        if (output)
            *output = out.str();
        return status;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        base_ = WriteBaseLevel();
        // One 5 x 5 room: red floor surfaces, blue walls, light 16 everywhere,
        // its corner at world (10240, 51200), so its middle is at
        // (12800, 53760).
        RoomEditorFixture f(5, 5, 1);
        Room& room = f.room();
        room.MapX = 100;
        room.MapZ = 418;
        for (int i = 0; i < 25; ++i) {
            RoomSector& s = room.RoomSectors[i];
            for (int k = 0; k < 5; ++k) {
                s.FloorTextures[k] = s.CeilingTextures[k] = 1;
                s.FloorLights[k] = s.CeilingLights[k] = 16;
            }
            s.FloorTextures[TexSurface] = 0;
        }
        SetShortString(f.project->BaseLevelPath, base_);
        f.state.ProgramDir = dir_.path().toStdString() + "/";
        project_ = Path("render.vdl");
        f.state.ProjectPath = project_;
        SaveProject(f.editor);
    }

    void FloorSeenFromAboveIsRedInTheMiddleAndTheBackgroundAround() {
        const std::string out = Path("above.png");
        std::string output;
        // The game light shows the textures as painted at light 16.
        QCOMPARE(Render({project_, "--base", base_, "--room", "1", "--out", out, "--size",
                         "200x200", "--camera", "12800,-8000,53760,0,-90", "--light", "game"},
                        &output),
                 0);
        QVERIFY2(output.find("Rendered") != std::string::npos, output.c_str());
        QImage picture(QString::fromStdString(out));
        QCOMPARE(picture.size(), QSize(200, 200));
        QCOMPARE(picture.pixel(100, 100), Red);
        QCOMPARE(picture.pixel(120, 80), Red); // inside the 3 x 3 open sectors
        // The inner faces of the walls rise toward the eye around the floor.
        QCOMPARE(picture.pixel(100 + 44, 100), Blue);
        QCOMPARE(picture.pixel(100, 100 - 44), Blue);
        const QRgb background = 0xFF000000u | SceneBackground;
        for (QPoint p : {QPoint(3, 3), QPoint(196, 3), QPoint(3, 196), QPoint(196, 196)})
            QCOMPARE(picture.pixel(p), background);
        // North is up and east right: the start marker, 1024 units south-west
        // of the middle, shows about 22 pixels left of and below it, and at
        // none of the mirrored places.
        auto greenNear = [&](int cx, int cy) {
            for (int y = cy - 4; y <= cy + 4; ++y)
                for (int x = cx - 4; x <= cx + 4; ++x)
                    if (qGreen(picture.pixel(x, y)) > 200 && qRed(picture.pixel(x, y)) < 100)
                        return true;
            return false;
        };
        QVERIFY(greenNear(100 - 22, 100 + 22));
        QVERIFY(!greenNear(100 + 22, 100 + 22));
        QVERIFY(!greenNear(100 - 22, 100 - 22));
        QVERIFY(!greenNear(100 + 22, 100 - 22));
    }

    void EditorLightShadesWallsOfEachDirectionApart() {
        const std::string out = Path("editor_light.png");
        QCOMPARE(Render({project_, "--base", base_, "--room", "1", "--out", out, "--size",
                         "200x200", "--camera", "12800,-8000,53760,0,-90"}),
                 0);
        const QImage picture(QString::fromStdString(out));
        const QRgb floor = picture.pixel(100, 100), eastWall = picture.pixel(144, 100),
                   northWall = picture.pixel(100, 56);
        // Still the floor's red and the walls' blue, but no longer as painted,
        // and the wall looking west differs from the one looking south.
        QVERIFY(qRed(floor) > 150 && qBlue(floor) == 0 && floor != Red);
        QVERIFY(qBlue(eastWall) > 100 && qRed(eastWall) == 0);
        QVERIFY(qBlue(northWall) > 100 && qRed(northWall) == 0);
        QVERIFY2(std::abs(qBlue(eastWall) - qBlue(northWall)) > 8,
                 qPrintable(QStringLiteral("%1 %2").arg(qBlue(eastWall)).arg(qBlue(northWall))));
    }

    // The items file's type-7 item stands in the middle of the room: its blue
    // lid hides the red floor there, and only there.
    void ItemsOfAnItemsFileAreDrawnAsTheirModels() {
        FixtureBytes items = ItemsFileStart();
        items.I32(1).I16(7).I16(0).I32(12800).I32(0).I32(53760).I16(0).I16(-1).U16(0);
        items.U16(0).I32(0).U16(0);
        const std::string itm = WriteSideFile(items.Bytes, "lid.itm");
        const std::string out = Path("items.png");
        std::string output;
        QCOMPARE(Render({project_, "--base", base_, "--room", "1", "--out", out, "--size",
                         "200x200", "--camera", "12800,-8000,53760,0,-90", "--items", itm},
                        &output),
                 0);
        const QImage picture(QString::fromStdString(out));
        const QRgb middle = picture.pixel(100, 100), aside = picture.pixel(120, 80);
        QVERIFY2(qBlue(middle) > 150 && qRed(middle) == 0, output.c_str());
        QVERIFY(qRed(aside) > 150 && qBlue(aside) == 0);

        QCOMPARE(Render({project_, "--base", base_, "--room", "1", "--out", out, "--items",
                         Path("absent.itm")},
                        &output),
                 0);
        QVERIFY2(output.find("absent.itm") != std::string::npos, output.c_str());
    }

    // The items file's cameras are marked as the 3D view marks them: amber
    // lines around their point.
    void CamerasOfAnItemsFileAreMarked() {
        const auto render = [&](int16_t cameraRoom, int& west, int& east) {
            FixtureBytes items = ItemsFileStart();
            items.I32(0).U16(0);
            // One camera 2048 units east of the room's middle, above its floor.
            items.I32(1).I32(12800 + 2048).I32(-1024).I32(53760).I16(cameraRoom).U16(0);
            items.U16(0);
            const std::string itm = WriteSideFile(items.Bytes, "camera.itm");
            const std::string out = Path("camera.png");
            std::string output;
            if (Render({project_, "--base", base_, "--room", "1", "--out", out, "--size", "200x200",
                        "--camera", "12800,-8000,53760,0,-90", "--items", itm},
                       &output) != 0) {
                qWarning("%s", output.c_str());
                return false;
            }
            const QImage picture(QString::fromStdString(out));
            west = east = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    const bool amber = qRed(p) > 200 && qGreen(p) > 120 && qGreen(p) < 210 &&
                                       qBlue(p) < 80;
                    (x < 100 ? west : east) += amber;
                }
            return true;
        };
        int west = 0, east = 0;
        QVERIFY(render(0, west, east));
        QCOMPARE(west, 0);
        QVERIFY2(east > 10, qPrintable(QString::number(east)));
        // A camera in a room the project does not have is left out, as a
        // restore leaves it out.
        QVERIFY(render(1, west, east));
        QCOMPARE(west + east, 0);
    }

    // With navigation boxes, a door of the items file gets its own box, as
    // in a build.
    void NavigationBoxesTakeTheDoorsOfTheItemsFile() {
        const std::vector<uint16_t> words = FloorDatWords();
        QFile floorDat(QString::fromStdString(Path("floor.dat")));
        QVERIFY(floorDat.open(QIODevice::WriteOnly));
        floorDat.write(reinterpret_cast<const char*>(words.data()), qint64(words.size() * 2));
        floorDat.close();
        FixtureBytes items = ItemsFileStart();
        // A TR1 door in the middle of the room.
        items.I32(1).I16(57).I16(0).I32(12800).I32(0).I32(53760).I16(0).I16(-1).U16(0);
        items.U16(0).I32(0).U16(0);
        const std::string itm = WriteSideFile(items.Bytes, "door.itm");
        const std::string out = Path("boxes.png");
        const auto boxes = [&](std::vector<std::string> arguments) {
            std::string output;
            arguments.insert(arguments.begin(), {project_, "--base", base_, "--room", "all", "--out", out,
                                                 "--size", "64x64", "--boxes"});
            if (Render(arguments, &output) != 0) {
                qWarning("%s", output.c_str());
                return -1;
            }
            const std::size_t at = output.find("Navigation boxes: ");
            if (at == std::string::npos)
                qWarning("%s", output.c_str());
            return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 18);
        };
        QCOMPARE(boxes({"--items", Path("absent.itm")}), 1); // three by three, all flat
        // The door's sector and the one south of it alone; the rest around.
        QVERIFY(boxes({"--items", itm}) > 3);
    }

    void MissingBaseLevelIsNamedAndTheFacesAreStillDrawn() {
        const std::string out = Path("untextured.png");
        const std::string missing = Path("absent.PHD");
        std::string output;
        QCOMPARE(Render({project_, "--base", missing, "--room", "all", "--out", out, "--size",
                         "64x64", "--camera", "12800,-8000,53760,0,-90"},
                        &output),
                 0);
        QVERIFY2(output.find(missing) != std::string::npos, output.c_str());
        const QImage picture(QString::fromStdString(out));
        QVERIFY(picture.pixel(32, 32) != Red);
        QVERIFY(picture.pixel(32, 32) != (0xFF000000u | SceneBackground));
    }

    void WrongArgumentsWriteNoPicture_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("room past the project") << QStringList{"--room", "2"} << 1 << "Room 2";
        QTest::newRow("room not a number") << QStringList{"--room", "x"} << 1 << "Room x";
        QTest::newRow("no room") << QStringList{} << 2 << "--room";
        QTest::newRow("bad size") << QStringList{"--room", "1", "--size", "0x5"} << 2 << "0x5";
        QTest::newRow("bad light") << QStringList{"--room", "1", "--light", "sun"} << 2 << "sun";
        QTest::newRow("bad camera") << QStringList{"--room", "1", "--camera", "1,2,3"} << 2
                                    << "1,2,3";
    }

    void WrongArgumentsWriteNoPicture() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const std::string out = Path("refused.png");
        std::vector<std::string> all = {project_, "--out", out};
        for (const QString& a : arguments)
            all.push_back(a.toStdString());
        std::string output;
        QCOMPARE(Render(all, &output), status);
        QVERIFY2(output.find(message.toStdString()) != std::string::npos, output.c_str());
        QVERIFY(!QFile::exists(QString::fromStdString(out)));
    }

    // Every option of the command table is one the render's parser takes (it
    // goes on to the project, which is missing), and the usage it prints
    // with a complaint is the table's.
    void TheParserTakesEveryOptionOfTheCommandTable() {
        const std::string missing = Path("missing.vdl");
        const std::map<std::string, std::string> values = {
            {"--room", "all"}, {"--size", "8x8"}, {"--camera", "0,0,0,0,0"}, {"--light", "game"}};
        for (const CommandOption& option : CommandOf(CommandId::Render).Options) {
            std::vector<std::string> all = {missing, "--room", "1", "--out", Path("none.png"),
                                            option.Name};
            if (option.Value)
                all.push_back(values.count(option.Name) ? values.at(option.Name) : Path("any"));
            std::string output;
            QCOMPARE(Render(all, &output), 1);
            QVERIFY2(output.find("Project file " + missing + " not found") != std::string::npos,
                     output.c_str());
        }
        std::string output;
        QCOMPARE(Render({missing, "--room", "1", "--out", Path("none.png"), "--mesh", "m"}, &output),
                 2);
        QCOMPARE(QString::fromStdString(output),
                 QString::fromStdString("Unknown option --mesh\n" +
                                        CommandUsage(CommandId::Render) + "\n"));
    }

    // The picture never takes the place of what the render reads: the
    // project, the base level (named by --base or by the project) or one of
    // the editor's data files. Each stays as it was.
    void PictureOverAnInputIsRefused() {
        const std::string floorDat = Path("floor.dat");
        QFile data(QString::fromStdString(floorDat));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("words");
        data.close();
        struct Case {
            std::vector<std::string> Arguments;
            std::string Message;
        };
        const std::string spelt = dir_.path().toStdString() + "/./render.vdl";
        const std::vector<Case> cases = {
            {{"--out", spelt}, "The picture " + spelt + " is the project file " + project_},
            {{"--out", base_}, "The picture " + base_ + " is the base level " + base_},
            {{"--base", base_, "--out", base_}, "is the base level " + base_},
            {{"--out", floorDat}, "is the editor's data file " + floorDat},
            {{"--out", dir_.path().toStdString() + "/"}, ": is a folder"},
        };
        const QByteArray projectBefore = ReadAll(project_), baseBefore = ReadAll(base_);
        for (const Case& c : cases) {
            std::vector<std::string> all = {project_, "--room", "all", "--size", "8x8"};
            all.insert(all.end(), c.Arguments.begin(), c.Arguments.end());
            std::string output;
            QCOMPARE(Render(all, &output), 1);
            QVERIFY2(output.find(c.Message) != std::string::npos, output.c_str());
        }
        QCOMPARE(ReadAll(project_), projectBefore);
        QCOMPARE(ReadAll(base_), baseBefore);
        QCOMPARE(ReadAll(floorDat), QByteArray("words"));
    }

    // A room the render cannot draw is named with the project file it is in.
    void ARoomThatCannotBeDrawnNamesItsProject() {
        RoomEditorFixture f(5, 5, 1);
        SetShortString(f.project->BaseLevelPath, base_);
        f.room().RoomSectors[2 * 5 + 3].FloorShape = 65; // x 3, z 4 (1-based)
        f.state.ProgramDir = dir_.path().toStdString() + "/";
        const std::string damaged = Path("damaged.vdl");
        f.state.ProjectPath = damaged;
        SaveProject(f.editor);
        std::string output;
        Render({damaged, "--room", "all", "--size", "8x8", "--out", Path("damaged.png")}, &output);
        const std::string line =
            "Project file " + damaged + ": room 1, sector (x 3, z 4): floor shape 65 outside 1..16\n";
        QVERIFY2(output.find(line) != std::string::npos, output.c_str());
    }

    // Nor the items file it draws, named by --items or by the project, in
    // any spelling of the picture's path: itself, through a symlink, a hard
    // link, /proc/self/cwd and /proc/self/root.
    void PictureOverTheItemsFileIsRefused() {
        const std::string itm = Path("drawn.itm");
        const QByteArray bytes("not a picture");
        QFile file(QString::fromStdString(itm));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const std::string symlink = Path("drawn-link.png"), hard = Path("drawn-hard.png");
        std::filesystem::remove(symlink);
        std::filesystem::remove(hard);
        std::filesystem::create_symlink(itm, symlink);
        std::filesystem::create_hard_link(itm, hard);
        const std::string viaCwd =
            "/proc/self/cwd/" + std::filesystem::relative(itm, std::filesystem::current_path()).string();
        const std::string viaRoot = "/proc/self/root" + itm;

        // A project that names the items file.
        RoomEditorFixture f(5, 5, 1);
        SetShortString(f.project->BaseLevelPath, base_);
        SetShortString(f.project->ItemsPath, itm);
        f.state.ProgramDir = dir_.path().toStdString() + "/";
        const std::string naming = Path("naming.vdl");
        f.state.ProjectPath = naming;
        SaveProject(f.editor);

        for (const std::string& out : {itm, symlink, hard, viaCwd, viaRoot}) {
            for (const bool given : {true, false}) {
                const std::string project = given ? project_ : naming;
                std::vector<std::string> all = {project, "--room", "all", "--size", "8x8", "--out", out};
                if (given) {
                    all.push_back("--items");
                    all.push_back(itm);
                }
                std::string output;
                QCOMPARE(Render(all, &output), 1);
                const std::string message =
                    "The picture " + out + " is the items file " + itm + ": nothing written";
                QVERIFY2(output.find(message) != std::string::npos, output.c_str());
                QCOMPARE(ReadAll(itm), bytes);
            }
        }
    }
};

QTEST_MAIN(HeadlessRenderTest)
#include "headless_render.moc"
