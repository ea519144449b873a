/*
 * Checks saving, loading and opening of project files by comparing real files in a temporary
 * folder with byte images built separately from VdlHeader and VdlRoom records. A typical test
 * fills the fixture's Project or writes such an image, runs the command on State.ProjectPath or a
 * given path, then compares the file, the Project, the editor state and the recorded window calls.
 * FailedOpen snapshots an open project in SetUp, and its tests compare against that after every
 * refused open. The later tests cover saves that must leave earlier files alone, the recent list
 * in config.cnf, and the navigation byte.
 */
#include "model_fixture.h"
#include "vdl_bytes.h"

#include "editor/model/project_commands.h"
#include "editor/model/project_file.h"
#include "editor/model/room_operations.h"
#include "level/io_error.h"
#include "level/read_place.h"

#include <cstring>
#include <filesystem>

namespace {

// The Project's bytes, to show that a failed load changed nothing at all.
std::vector<uint8_t> Snapshot(const Project& project) {
    // Copies the object's raw memory, so pointers held inside it are compared by address and the
    // data behind them is not looked at. That is why ExpectUntouched also asks whether a thumbnail
    // is still valid.
    const auto* p = reinterpret_cast<const uint8_t*>(&project);
    return std::vector<uint8_t>(p, p + sizeof(Project));
}

// The room NewRoom makes at 10 x 10 with floor 127, ceiling 139, lights 16
// and the dialog's textures 0, 2, 3, ..., 10 (stored minus one).
VdlRoom NewTenByTenRoom() {
    // Written out by hand instead of being read from a Project, so an error in the save code can't
    // also slip into the expected bytes.
    VdlRoom r;
    r.MapX = 0;
    r.MapZ = 860;
    r.Name = "Room #1";
    // The dialog's 0 becomes -1, which is 0xFFFF in a 16-bit field, and 2 to 10 become 1 to 9.
    const int stored[10] = {0xFFFF, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::copy(stored, stored + 10, r.Textures);
    r.SectorsZ = r.SectorsX = 10;
    for (int i = 0; i < 100; ++i) {
        const int x = i / 10, z = i % 10;
        // The outermost sectors are wall: floor and ceiling meet at -12, leaving no height.
        // Inside, the floor is 0 and the ceiling -12, which is the 12 steps between 127 and 139.
        // For example i = 37 gives x 3, z 7 and is open, while i = 39 gives z 9 and is wall.
        const bool ring = x == 0 || x == 9 || z == 0 || z == 9;
        VdlSector s;
        s.Floor = ring ? -12 : 0;
        s.Ceiling = -12;
        r.Sectors.push_back(s);
        VdlRoomSector rs;
        // The ten defaults run front, back, left, right, top for the floor, but a sector record
        // puts the top third. So default 4 lands in slot 2, and defaults 2 and 3 move to slots 3
        // and 4. The untextured front is a full -1 here, not 0xFFFF.
        const int32_t floorTex[5] = {-1, 1, 4, 2, 3};  // front, back, top, left, right
        // Same reordering for the ceiling: defaults 5 to 9 are front, back, left, right, bottom,
        // and the bottom one, 9, is stored third.
        const int32_t ceilingTex[5] = {5, 6, 9, 7, 8}; // front, back, bottom, left, right
        std::copy(floorTex, floorTex + 5, rs.FloorTex);
        std::copy(ceilingTex, ceilingTex + 5, rs.CeilingTex);
        std::fill(rs.FloorLights, rs.FloorLights + 5, 16);
        std::fill(rs.CeilingLights, rs.CeilingLights + 5, 16);
        r.RoomSectors.push_back(rs);
    }
    return r;
}

// Two small rooms with contents in every part of the record.
std::vector<VdlRoom> TwoRooms() {
    VdlRoom a;
    a.Name = "Hall";
    a.MapX = 40;
    a.MapZ = 500;
    a.Water = 1;
    // Wind and swamp are kept from layout 2 on and sky from layout 3 on, so setting all three
    // shows what loading an older layout leaves at zero.
    a.WindRain = 1;
    a.Swamp = 1;
    a.Sky = 1;
    a.Textures[0] = 0xFFFF;
    // Does not fit in one byte: if it were cut to 8 bits it would come back as 44.
    a.Textures[9] = 300;
    // The sides differ on purpose in both rooms (3 by 4 here, 5 by 3 below), so swapping z and x
    // on load or save fails the comparison.
    a.SectorsZ = 3;
    a.SectorsX = 4;
    a.Sectors.resize(12);
    a.Sectors[5] = VdlSector{33, 0xFFFF, 1, -4, 255, -20};
    a.RoomSectors.resize(12);
    a.RoomSectors[5].FloorShape = 5;
    a.RoomSectors[5].FloorSlope = 1;
    a.RoomSectors[5].LinkKind = 1;
    a.Portals = {VdlPortal{4, 2, 2, 3, 1, 4}};
    VdlRoom b;
    b.Name = "Cellar";
    // As current room 2, this room's position is what the loading test expects in DragX and DragZ.
    b.MapX = 200;
    b.MapZ = 300;
    b.SectorsZ = 5;
    b.SectorsX = 3;
    return {a, b};
}

// Sets all six texts whatever the version is. Layout 1 has no output path, and layouts 1 and 2
// have no items or mesh paths, so the tests expect those to load empty.
VdlHeader TextHeader(int version) {
    VdlHeader h;
    h.Version = version;
    h.Description = "A test level";
    h.Comment = "comment";
    h.BaseLevel = "C:\\TR2\\wall.tr2";
    h.Items = "items.itm";
    h.Mesh = "meshes.msh";
    h.Output = "out.tr2";
    return h;
}

} // namespace

using ProjectFile = ModelTest;

// With no rooms the file is 776 bytes of header followed by 40 closing bytes, 816 in all.
TEST_F(ProjectFile, EmptyProjectIs816BytesOfHeaderAndPadding) {
    SetShortString(P.Description, "A test level");
    SetShortString(P.Comment, "comment");
    SetShortString(P.BaseLevelPath, "C:\\TR2\\wall.tr2");
    SetShortString(P.ItemsPath, "items.itm");
    SetShortString(P.MeshPath, "meshes.msh");
    SetShortString(P.OutputPath, "out.tr2");
    State.ProjectPath = PathIn("empty.vdl");
    SaveProject(Ed);
    const auto bytes = ReadFile(State.ProjectPath);
    EXPECT_EQ(bytes.size(), 816u);
    EXPECT_EQ(bytes, VdlFile(TextHeader(3), {}));
    EXPECT_EQ(Ui.Progress, 0);
}

// A room takes 66 + 44 fixed bytes plus 110 for each sector, when it has no portals: 110 + 100 *
// 110 = 11110.
TEST_F(ProjectFile, NewTenByTenRoomTakes11110BytesAndReadsBack) {
    for (int i = 0; i < 10; ++i)
        Ui.RoomValues.Textures[i] = i == 0 ? 0 : i + 1; // the first: no texture
    AddRoom(10, 10);
    State.ProjectPath = PathIn("room.vdl");
    SaveProject(Ed);
    const auto bytes = ReadFile(State.ProjectPath);
    EXPECT_EQ(bytes.size(), 816u + 11110u);
    EXPECT_EQ(bytes, VdlFile(VdlHeader{}, {NewTenByTenRoom()}));

    // The room must now come from the file. The path is set again because LoadProject reads from
    // State.ProjectPath and must not depend on what clearing did to it.
    ClearProject(Ed);
    State.ProjectPath = PathIn("room.vdl");
    ASSERT_TRUE(LoadProject(Ed));
    const Room& room = P.Rooms[0];
    EXPECT_EQ(room.DefaultTextures[0], 65535); // only the low 16 bits are stored
    EXPECT_EQ(room.DefaultTextures[1], 1);
    // The sector record keeps the full -1, unlike the room's 16-bit defaults above. The plus hands
    // EXPECT_EQ a promoted copy, since the macro takes its arguments by reference.
    EXPECT_EQ(+room.RoomSectors[0].FloorTextures[TexFront], -1);
    // Fits ten pixels for each of the 10 sectors plus 2. The 5 sectors along z in the next test
    // likewise give a height of 52.
    EXPECT_EQ(room.Thumbnail.Width, 102u);
    // Saving what was just loaded must give the same bytes, which shows that the round trip loses
    // nothing.
    SaveProject(Ed);
    auto expected = NewTenByTenRoom();
    EXPECT_EQ(ReadFile(State.ProjectPath), VdlFile(VdlHeader{}, {expected}));
}

TEST_F(ProjectFile, OlderVersionsLoadWithTheirMissingFieldsZeroAndSaveAsVersion3) {
    struct Case {
        int Version;
        int Layout; // the version the byte reads as
    };
    // Version 0 reads as layout 1 and version 9 as layout 3, so numbers outside 1 to 3 go to the
    // nearest known layout. The project of one round stays open for the next, so from the second
    // round on the load must also replace two existing rooms.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.Version);
        VdlHeader header = TextHeader(c.Layout);
        header.Version = c.Version;
        header.CurrentRoom = 2;
        WriteFile(PathIn("old.vdl"), VdlFile(header, TwoRooms()));
        State.ProjectPath = PathIn("old.vdl");
        ASSERT_TRUE(LoadProject(Ed));

        EXPECT_EQ(ToStdString(P.Description), "A test level");
        EXPECT_EQ(ToStdString(P.BaseLevelPath), "C:\\TR2\\wall.tr2");
        EXPECT_EQ(ToStdString(P.ItemsPath), c.Layout >= 3 ? "items.itm" : "");
        EXPECT_EQ(ToStdString(P.MeshPath), c.Layout >= 3 ? "meshes.msh" : "");
        EXPECT_EQ(ToStdString(P.OutputPath), c.Layout >= 2 ? "out.tr2" : "");
        ASSERT_EQ(P.RoomCount, 2);
        EXPECT_EQ(P.CurrentRoom, 2);
        const Room& hall = P.Rooms[0];
        EXPECT_EQ(ToStdString(hall.Name), "Hall");
        EXPECT_EQ(hall.Water, 1);
        EXPECT_EQ(hall.WindRain, c.Layout >= 2 ? 1 : 0);
        EXPECT_EQ(hall.Swamp, c.Layout >= 2 ? 1 : 0);
        EXPECT_EQ(hall.Sky, c.Layout >= 3 ? 1 : 0);
        EXPECT_EQ(hall.DefaultTextures[9], 300);
        EXPECT_EQ(hall.Grid.SectorsZ, 3);
        EXPECT_EQ(hall.Grid.SectorsX, 4);
        EXPECT_EQ(hall.Grid.Sectors[5].FloorDataIndex, 33);
        EXPECT_EQ(hall.Grid.Sectors[5].RoomBelow, 1);
        EXPECT_EQ(hall.Grid.Sectors[5].Floor, -4);
        EXPECT_EQ(hall.Grid.Sectors[5].Ceiling, -20);
        EXPECT_EQ(+hall.RoomSectors[5].FloorShape, 5);
        EXPECT_EQ(+hall.RoomSectors[5].LinkKind, 1);
        ASSERT_EQ(hall.PortalCount, 1);
        EXPECT_EQ(+hall.Portals[0].Side, 4);
        EXPECT_EQ(+hall.Portals[0].TargetRoom, 2);
        EXPECT_EQ(+hall.Portals[0].AnchorX, 4);
        EXPECT_EQ(P.Rooms[1].Grid.SectorsZ, 5);
        EXPECT_EQ(P.Rooms[1].Thumbnail.Height, 52u);

        // Written again, the same project in version 3 form.
        SaveProject(Ed);
        // The expected file is always in layout 3, with the fields that the source layout lacked
        // blanked to match what loading put there.
        VdlHeader v3 = TextHeader(3);
        v3.CurrentRoom = 2;
        if (c.Layout < 3)
            v3.Items = v3.Mesh = "";
        if (c.Layout < 2)
            v3.Output = "";
        std::vector<VdlRoom> rooms = TwoRooms();
        if (c.Layout < 2)
            rooms[0].WindRain = rooms[0].Swamp = 0;
        if (c.Layout < 3)
            rooms[0].Sky = 0;
        EXPECT_EQ(ReadFile(PathIn("old.vdl")), VdlFile(v3, rooms));
    }
}

TEST_F(ProjectFile, LoadingTwoRoomsTalksToTheWindowsInOrder) {
    VdlHeader header = TextHeader(3);
    header.CurrentRoom = 2;
    const std::string path = PathIn("two.vdl");
    WriteFile(path, VdlFile(header, TwoRooms()));
    State.ProjectPath = path;
    ASSERT_TRUE(LoadProject(Ed));
    // The whole call list is compared, so the order counts as well as the content. The list is
    // cleared before the rooms are appended, and a room is selected after that. RoomListSelect
    // counts from 0, so current room 2 is entry 1.
    EXPECT_EQ(Ui.Calls, (std::vector<std::string>{
                            "SetProgress 10",
                            "SetProgress 30",
                            "RoomListClear",
                            "SetCaption Quillan's Vorandel ",
                            "RoomListAppend Hall",
                            "RoomListAppend Cellar",
                            "SetProgress 90",
                            "RedrawMap",
                            "RoomListSelect 1",
                            "SetCaption Quillan's Vorandel - " + path,
                            "SetBuildFilesText 1 A test level",
                            "SetBuildFilesText 2 comment",
                            "SetBuildFilesText 3 C:\\TR2\\wall.tr2",
                            "SetBuildFilesText 4 out.tr2",
                            "SetBuildFilesText 5 items.itm",
                            "SetBuildFilesText 6 meshes.msh",
                            "SetProgress 100",
                            "SetProgress 0",
                        }));
    EXPECT_EQ(State.ProjectPath, path);
    EXPECT_TRUE(State.IgnoreNextMove);
    EXPECT_EQ(State.DragX, 200);
    EXPECT_EQ(State.DragZ, 300);
    EXPECT_TRUE(ImageIsValid(P.Rooms[0].Thumbnail));
    EXPECT_TRUE(ImageIsValid(P.Rooms[1].Thumbnail));
}

// A project open under "open.vdl", to show that failed opens leave it be:
// two rooms, or none (a file is then read straight into the open project,
// so every failure must put it back).
class FailedOpen : public ModelTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Taken at the end of SetUp, after the last change to the project. Anything set later would be
    // reported as damage by ExpectUntouched.
    std::vector<uint8_t> Before;
    std::vector<std::string> ListBefore;

    bool OpenHasRooms() const { return GetParam(); }

    void SetUp() override {
        // Must come first: it sets the current room and the program folder that the steps below
        // and the commands work with.
        ModelTest::SetUp();
        if (OpenHasRooms()) {
            AddRoom(4, 4);
            AddRoom(5, 3);
            P.Rooms[0].PortalCount = 1;
        }
        SetShortString(P.Comment, "keep me");
        SetShortString(P.BaseLevelPath, "base.tr2");
        P.Navigation = 1;
        State.ProjectPath = PathIn("open.vdl");
        Before = Snapshot(P);
        ListBefore = Ui.RoomList;
    }

    // Call after each refused open. The progress bar must be back at 0 too, even when the open
    // ended in an exception.
    void ExpectUntouched() {
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not every
        // byte of the Project.
        EXPECT_TRUE(Snapshot(P) == Before) << "the open project changed";
        EXPECT_EQ(State.ProjectPath, PathIn("open.vdl"));
        EXPECT_EQ(Ui.RoomList, ListBefore);
        EXPECT_EQ(Ui.Progress, 0);
        if (OpenHasRooms()) {
            // An unchanged snapshot shows the same image fields, but not that the image wasn't
            // freed during the failed load.
            EXPECT_TRUE(ImageIsValid(P.Rooms[0].Thumbnail));
        }
    }
};

INSTANTIATE_TEST_SUITE_P(OpenProject, FailedOpen, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "WithRooms" : "WithoutRooms";
                         });

// A file with a wrong signature is reported in a message box and doesn't throw, unlike the
// truncated files in the next test.
TEST_P(FailedOpen, WrongMagicIsRefused) {
    auto bytes = VdlFile(TextHeader(3), TwoRooms());
    bytes[5] = 'X';
    WriteFile(PathIn("bad.vdl"), bytes);
    OpenProjectPath(Ed, PathIn("bad.vdl"));
    EXPECT_EQ(Ui.Messages, (std::vector<std::string>{"Error Opening the file!"}));
    EXPECT_TRUE(State.IgnoreNextMove);
    ExpectUntouched();
}

TEST_P(FailedOpen, ShortFileRaisesAndKeepsTheOpenProject) {
    const auto whole = VdlFile(TextHeader(3), TwoRooms());
    // Where each part starts: the header, the two rooms, the closing bytes.
    const std::size_t room1 = HeaderBytes(TextHeader(3)).Bytes.size();
    // RoomBytes gives the length of Hall in layout 3, so the expected offsets follow the test
    // records and needn't be updated by hand when TwoRooms changes.
    const std::size_t room2 = room1 + RoomBytes(TwoRooms()[0], 3).Bytes.size();
    const std::size_t closing = whole.size() - 40;
    const struct {
        std::size_t Size;
        std::string Part;
    } cases[] = {
        {10, "the signature and version (from byte 0)"},
        {700, "the header (from byte 18)"},
        {room1 + 3, "room 1 (from byte " + GroupedNumber(room1) + ")"},
        {whole.size() - 300, "room 2 (from byte " + GroupedNumber(room2) + ")"},
        {whole.size() - 1,
         "the choices after the rooms (from byte " + GroupedNumber(closing) + ")"},
    };
    // The cuts fall in successive parts: 10 is before byte 18, 700 is before the header's end at
    // 776, and 3 bytes past room1 is inside Hall. 300 from the end is inside Cellar, which takes
    // 110 + 15 * 110 = 1760 bytes before the 40 closing ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        WriteFile(PathIn("short.vdl"),
                  std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(c.Size)));
        // Caught by hand because the wording is checked as well as the type; ADD_FAILURE reports
        // an open that returned normally.
        try {
            OpenProjectPath(Ed, PathIn("short.vdl"));
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            // The message, then the part the file ends in, where it starts
            // and where the file ends.
            EXPECT_EQ(std::string(e.what()), PathIn("short.vdl") + ": Read beyond end of file\n" +
                                                 PathIn("short.vdl") + ": " + c.Part +
                                                 ": the file ends at " + GroupedNumber(c.Size));
        }
        ExpectUntouched();
    }
    // A file that is not there at all.
    EXPECT_THROW(OpenProjectPath(Ed, PathIn("missing.vdl")), IoError);
    ExpectUntouched();
}

// These files must be refused with the message and without an exception, so a count has to be
// checked before it is used to read or store that many records.
TEST_P(FailedOpen, CountsBeyondTheProjectsCapacitiesAreRefused) {
    struct Case {
        const char* What;
        VdlHeader Header;
        std::vector<VdlRoom> Rooms;
    };
    std::vector<Case> cases;
    {
        VdlHeader h;
        h.RoomCount = 81;
        // All 81 rooms are really supplied, so the refusal comes from the count and not from a
        // file that ends early.
        cases.push_back({"81 rooms", h, std::vector<VdlRoom>(81)});
    }
    {
        VdlRoom r;
        r.SectorsZ = 33;
        r.SectorsX = 3;
        cases.push_back({"33 sectors along z", VdlHeader{}, {r}});
        // Turns 33 by 3 into 3 by 33, so each side is tested alone. Both have just 99 sectors, so
        // the total is not what gets them refused.
        std::swap(r.SectorsZ, r.SectorsX);
        cases.push_back({"33 sectors along x", VdlHeader{}, {r}});
    }
    {
        VdlRoom r;
        r.Portals.resize(21);
        cases.push_back({"21 portal views", VdlHeader{}, {r}});
        r.Portals.clear();
        // Overrides the stored count with the largest signed 32-bit value while no portals follow.
        r.PortalCountOverride = 0x7FFFFFFF;
        cases.push_back({"a negative-looking portal count", VdlHeader{}, {r}});
    }
    {
        VdlHeader h;
        // Rooms count from 1, so 0 is refused when the file has a room. A file without rooms may
        // hold 0, as FileWithoutRoomsLoadsAsAnEmptyProject shows.
        h.CurrentRoom = 0;
        cases.push_back({"current room 0", h, {VdlRoom{}}});
        h.CurrentRoom = 3;
        cases.push_back({"current room past the rooms", h, {VdlRoom{}, VdlRoom{}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Messages pile up across rounds, and the check below wants exactly one.
        Ui.Messages.clear();
        WriteFile(PathIn("big.vdl"), VdlFile(c.Header, c.Rooms));
        OpenProjectPath(Ed, PathIn("big.vdl"));
        EXPECT_EQ(Ui.Messages, (std::vector<std::string>{"Error Opening the file!"}));
        ExpectUntouched();
    }
}

TEST_F(ProjectFile, FileWithoutRoomsLoadsAsAnEmptyProject) {
    VdlHeader h;
    h.CurrentRoom = 0;
    WriteFile(PathIn("none.vdl"), VdlFile(h, {}));
    // Gives the open project a room, so the load has to remove it to reach a count of 0.
    AddRoom();
    OpenProjectPath(Ed, PathIn("none.vdl"));
    EXPECT_TRUE(Ui.Messages.empty());
    EXPECT_EQ(P.RoomCount, 0);
    // The 0 in the file becomes 1, the same current room the fixture starts an empty project with.
    EXPECT_EQ(P.CurrentRoom, 1);
    EXPECT_EQ(State.DragX, 0);
    EXPECT_EQ(State.DragZ, 0);
    // A project without rooms puts its first room in the map's corner.
    AddRoom();
    EXPECT_EQ(P.Rooms[0].MapX, 0);
    EXPECT_EQ(P.Rooms[0].MapZ, 860);
}

TEST_F(ProjectFile, FailedSaveKeepsTheFileTheListAndThePath) {
    AddRoom(3, 3);
    const std::string good = PathIn("good.vdl");
    // One good save first, so there is a path, a recent list and a config.cnf that the failed
    // saves could spoil.
    State.ProjectPath = good;
    SaveProject(Ed);
    const auto goodBytes = ReadFile(good);
    const auto config = ReadFile(PathIn("config.cnf"));

    const std::string other = PathIn("other.vdl");
    // Stands for a file already at the target. It must keep its three bytes, so a room that can't
    // be saved must not cost the old content.
    WriteFile(other, {1, 2, 3});
    P.Rooms[0].PortalCount = 25; // a room the file cannot hold
    EXPECT_THROW(SaveProjectTo(Ed, other), IoError);
    EXPECT_EQ(ReadFile(other), (std::vector<uint8_t>{1, 2, 3}));
    P.Rooms[0].PortalCount = 0;
    // 33 x 3 sectors fit the 1024 records, but the reader refuses a side
    // over 32: such a file could never be opened again.
    P.Rooms[0].Grid.SectorsZ = 33;
    EXPECT_THROW(SaveProjectTo(Ed, other), IoError);
    EXPECT_EQ(ReadFile(other), (std::vector<uint8_t>{1, 2, 3}));
    // Restored so that the missing folder is the only reason left for the next save to fail.
    P.Rooms[0].Grid.SectorsZ = 3;
    EXPECT_THROW(SaveProjectTo(Ed, PathIn("no/such/folder/x.vdl")), IoError);

    EXPECT_EQ(State.ProjectPath, good);
    EXPECT_EQ(State.RecentFiles, (std::vector<std::string>{good}));
    EXPECT_EQ(ReadFile(PathIn("config.cnf")), config);
    EXPECT_EQ(ReadFile(good), goodBytes);
    EXPECT_EQ(Ui.Progress, 0);
}

// Saving never writes over what the editor or the project reads: the
// editor's data files, the base level, items and mesh files.
TEST_F(ProjectFile, SavingOverAnInputIsRefused) {
    AddRoom(3, 3);
    const std::string base = PathIn("base.phd");
    SetShortString(P.BaseLevelPath, base);
    // The first two are protected because they lie in State.ProgramDir, the third because
    // BaseLevelPath names it. All three exist beforehand, so the check below can show their bytes
    // were kept.
    for (const char* name : {"floor.dat", "shapes2.bmp", "base.phd"})
        WriteFile(PathIn(name), {1, 2, 3});
    const struct {
        std::string Path, Message;
    } cases[] = {
        {PathIn("floor.dat"), "The project file " + PathIn("floor.dat") +
                                  " is the editor's data file " + State.ProgramDir +
                                  "floor.dat: nothing written"},
        {PathIn("shapes2.bmp"), "is the editor's data file " + State.ProgramDir + "shapes2.bmp"},
        {PathIn("base.phd"), "is the base level " + base + ": nothing written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        try {
            SaveProjectTo(Ed, c.Path);
            ADD_FAILURE() << "saved";
        } catch (const IoError& e) {
            // Searches for a part of the text, as two of the cases list just the piece that names
            // the protected file.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(c.Path), (std::vector<uint8_t>{1, 2, 3}));
    }
    // No save succeeded, so the project must not take on any of the refused paths.
    EXPECT_TRUE(State.ProjectPath.empty());
}

TEST_F(ProjectFile, SavingTalksToTheWindowsInOrder) {
    AddRoom(3, 3);
    State.ProjectPath = PathIn("order.vdl");
    // Leaves out the calls that AddRoom made.
    const std::size_t before = Ui.Calls.size();
    SaveProject(Ed);
    EXPECT_EQ(Ui.CallsSince(before),
              (std::vector<std::string>{"SetProgress 10", "SetProgress 30", "SetProgress 100",
                                        "RefreshRecentMenu", "SetProgress 0"}));
    // The list in config.cnf is plain text, with a carriage return and line feed after the path.
    const std::string line = State.ProjectPath + "\r\n";
    EXPECT_EQ(ReadFile(PathIn("config.cnf")), std::vector<uint8_t>(line.begin(), line.end()));
}

// config.cnf cannot be replaced (a folder stands in its place): the project
// file is written all the same, and the editor goes on naming it.
TEST_F(ProjectFile, AFailedConfigWriteKeepsTheSavedProjectsPath) {
    AddRoom(3, 3);
    std::filesystem::create_directories(PathIn("config.cnf"));
    State.ProjectPath = PathIn("old.vdl");
    const std::string saved = PathIn("saved.vdl");
    EXPECT_THROW(SaveProjectTo(Ed, saved), RecentFilesNotSaved);
    // One room of 3 by 3 sectors: 816 + 66 + 990 + 44 = 1916 bytes, so the project was written in
    // full before the exception.
    EXPECT_EQ(ReadFile(saved).size(), 816u + 66 + 9 * 110 + 44);
    EXPECT_EQ(State.ProjectPath, saved);
    EXPECT_EQ(Ui.Caption, "Quillan's Vorandel - " + saved);
    // The menu shows the list the editor now holds.
    EXPECT_EQ(State.RecentFiles, (std::vector<std::string>{saved}));
    EXPECT_EQ(Ui.RecentMenuRefreshes, 1);
    EXPECT_EQ(Ui.Progress, 0);
}

TEST_F(ProjectFile, NavigationChoiceIsTheFirstByteOfTheEndPadding) {
    // Older editors skip the padding unread: they open such a file, and a
    // project without the choice keeps the bytes it always had.
    const std::vector<uint8_t> plain = VdlFile(VdlHeader{}, {});
    State.ProjectPath = PathIn("nav.vdl");
    P.Navigation = 1;
    SaveProject(Ed);
    std::vector<uint8_t> expected = plain;
    // The 40 closing bytes of an 816-byte file start at 776. With rooms they would start later,
    // after the last one.
    expected[776] = 0x01;
    EXPECT_EQ(ReadFile(State.ProjectPath), expected);

    ClearProject(Ed);
    State.ProjectPath = PathIn("nav.vdl");
    ASSERT_TRUE(LoadProject(Ed));
    EXPECT_EQ(P.Navigation, 1);
    // Turning the choice off must bring back the exact bytes of a file that never had it.
    P.Navigation = 0;
    SaveProject(Ed);
    EXPECT_EQ(ReadFile(State.ProjectPath), plain);
}
