// The build's own messages as the editor shows them: each made by the real
// build step, then worded in Polish. The texts the editor has always shown as
// they are stay so.

#include "builder/build_driver.h"
#include "builder/floor_dat.h"
#include "builder/project_check.h"

#include "editor/model/finding_text_pl.h"
#include "level/io_error.h"
#include "level/items_file.h"
#include "level/items_links.h"
#include "level/mesh_file.h"
#include "level/sector_helpers.h"
#include "room_fixture.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The message of the IoError a step raises; empty when it raises none.
std::string Raised(const std::function<void()>& step) {
    // Only IoError is turned into text. An exception of another type passes through Raised and
    // fails the running test instead of being taken for a build message.
    try {
        step();
    } catch (const IoError& e) {
        return e.what();
    }
    return {};
}

} // namespace

// The table pairs a lambda that yields the English text with the exact Polish expected. The Polish
// strings are built with the table, so the folder and base path must exist before it; the lambdas
// run later, one per pass of the loop, and share the same room and image.
TEST(BuildMessagesPl, WordsWhyABuildStops) {
    TempFolder folder(CurrentTestName());
    const std::string base = folder.File("base.tr2");
    WriteBytes(base, {1, 2, 3});
    const auto room = std::make_unique<Room>();
    const auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr2;
    // ConvertPortalViews is handed Rooms[1] below, so the level needs at least two rooms.
    image->Rooms.resize(2);
    const struct {
        const char* Name;
        std::function<std::string()> English;
        std::string Polish;
    } cases[] = {
        {"a room wider than 32 sectors",
         [&] {
             // Only the first size breaks the limit, by one sector; 4 is well within 32.
             MakeWalledRoom(*room, 33, 4);
             return Raised([&] { PlaceRoom(*image, *room, 1); });
         },
         "Pomieszczenie 1: 33 x 4 sektorów, więcej niż 32 x 32"},
        {"a room past the generator's vertices",
         [&] {
             // 30 x 30 fits within 32 x 32, so the size check lets the room through and the limit
             // of 2000 vertices is the one that stops it.
             MakeWalledRoom(*room, 30, 30);
             return Raised([&] { PlaceRoom(*image, *room, 1); });
         },
         "Pomieszczenie 1: więcej niż 2000 wierzchołków"},
        {"a room off the map's coordinates",
         [&] {
             MakeWalledRoom(*room, 4, 4);
             // The room is small enough for the two earlier limits, which leaves its map position
             // as the only reason to refuse it. The value still fits a 32-bit int.
             room->MapX = 2000000000;
             return Raised([&] { PlaceRoom(*image, *room, 2); });
         },
         "Pomieszczenie 2: jego położenie na mapie 2000000000, 0 wychodzi poza zakres "
         "współrzędnych "
         "poziomu"},
        {"too many portal views",
         [&] {
             MakeWalledRoom(*room, 4, 4);
             // Besides exceeding 20, the count 22 tests the Polish plural: numbers ending in 2,
             // except 12 and its like, take "portale", where 25 would take "portali".
             room->PortalCount = 22;
             return Raised([&] { ConvertPortalViews(image->Rooms[1], *room, 2); });
         },
         "Pomieszczenie 2: 22 portale, więcej niż 20"},
        {"a current room the level lacks",
         [&] { return Raised([&] { PlaceStartItem(*image, 0); }); },
         "Bieżące pomieszczenie 0 nie jest pomieszczeniem poziomu"},
        {"an output that is the base level",
         [&] {
             // This check returns its message instead of throwing, so it needs no Raised.
             return OutputReplacesAnInput(base, {{"base level", base}});
         },
         "Plik wynikowy " + base + " jest levelem bazowym " + base + ": niczego nie zapisano"},
        {"a room's fault after the project's name",
         [&] {
             MakeWalledRoom(*room, 33, 4);
             // The project name is put in front by hand. The wording must keep that prefix and
             // still recognise the room message after it.
             return "demo.vdl: " + Raised([&] { PlaceRoom(*image, *room, 1); });
         },
         "demo.vdl: Pomieszczenie 1: 33 x 4 sektorów, więcej niż 32 x 32"},
        {"an output that is the program's own",
         [&] {
             // The file starts with the ELF magic bytes of a Linux executable, and the temporary
             // folder itself is passed as the last argument.
             WriteBytes(folder.File("vorandel"), {0x7F, 'E', 'L', 'F'});
             return OutputReplacesAProtectedFile("output level", folder.File("vorandel"), {},
                                                 folder.File(""));
         },
         "Plik wynikowy " + folder.File("vorandel") + " jest plikiem samego programu " +
             folder.File("vorandel") + ": niczego nie zapisano"},
        {"a named items file that is missing",
         [&] { return "Items file a.itm not found\nThe level was not written."; },
         "Items file a.itm not found\nPoziom nie został zapisany."},
        {"a short items file, with its place",
         [&] {
             const std::string cut = folder.File("cut.itm");
             // The 12 bytes are a 7, seven letters and a four-byte little-endian count of 2: 1 + 7
             // + 4 = 12. Two records of 24 bytes would need 48 more from byte 12, exactly where
             // the file ends.
             WriteBytes(cut, {7, 'Q', 'U', 'I', 'L', 'L', 'A', 'N', 2, 0, 0, 0});
             return Raised([&] { LoadItems(*image, cut); });
         },
         folder.File("cut.itm") + ": Read beyond end of file\n" + folder.File("cut.itm") +
             ": items: liczba 2 wymaga 48 bajtów od bajtu 12, a plik kończy się na 12"},
        {"a mesh file of another version",
         [&] {
             return "Meshes file m.msh was made for another level version; the level was not "
                    "written\n" +
                    MeshVersionText("m.msh", 1, LevelVersionTr2);
         },
         "Plik świateł i tekstur m.msh powstał dla innej wersji poziomu; poziom nie został "
         "zapisany\nm.msh: powstał dla wersji poziomu 1 (TR1), a poziom ma wersję 3 (TR2)"},
        {"the editor's own texts stay as they are",
         [&] {
             // The expected text is identical, down to the space after the line break and the one
             // at the end.
             return "Base Level file " + base + " not found\n Please type the Base Level name ";
         },
         "Base Level file " + base + " not found\n Please type the Base Level name "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string english = c.English();
        // Raised gives an empty string when the step did not throw. ASSERT then ends the whole
        // test, so the cases after it do not run.
        ASSERT_FALSE(english.empty());
        EXPECT_EQ(BuildMessagePl(english), c.Polish) << english;
    }
}

// The inputs a build refuses before using them, each message made by the
// real check, then worded in Polish.
TEST(BuildMessagesPl, WordsTheInputsABuildRefuses) {
    auto project = std::make_unique<Project>();
    project->RoomCount = 1;
    Room& room = project->Rooms[0];
    MakeWalledRoom(room, 3, 3);
    // Sector heights grow downwards, so adding 4 puts the ceiling below the floor. Index 4 is the
    // middle of the 3 x 3 grid, reported counting from one as x 2, z 2.
    room.Grid.Sectors[4].Ceiling = int8_t(room.Grid.Sectors[4].Floor + 4);
    // The defaults grow upwards instead, so here the ceiling goes below by subtraction. This holds
    // only while DefaultFloor is at least 7; a smaller one would wrap round to a high ceiling.
    room.DefaultCeiling = uint8_t(room.DefaultFloor - 7);
    room.PortalCount = 1;
    // One portal earns four complaints: side 0 is outside 1 to 6, room 2 is not in a project of
    // one room, 0 x 1 sectors is no opening, and x 2, z 9 lies outside 3 x 3.
    room.Portals[0] = PortalView{0, 2, 0, 1, 9, 2};
    std::vector<uint16_t> floorDat = FloorDatWords();
    // Flipping the low eight bits changes word 4 whatever it held.
    floorDat[4] ^= 0x00FF;
    const std::vector<uint16_t> added = {0x8004, 0x3E00, 0x8001};
    const std::vector<std::string> english = [&] {
        std::vector<std::string> lines = ProjectDamage(*project, "a.vdl");
        lines.push_back(Raised([&] { RefuseAlteredFloorDat(floorDat.data(), floorDat.size(), "floor.dat"); }));
        lines.push_back(Raised([&] {
            RefuseMisplacedLinks(added, {{1, 1, 0}, {1, 2, 1}}, LevelVersionTr2, "a.itm");
        }));
        // Three added words have the indices 0 to 2, so 3 is the first one past the end.
        lines.push_back(Raised([&] { RefuseMisplacedLinks(added, {{1, 1, 3}}, LevelVersionTr2, "a.itm"); }));
        return lines;
    }();
    // The order must follow that of the english list: six lines from ProjectDamage, then the floor
    // data, then the two link messages.
    const std::vector<std::string> polish = {
        "Plik projektu a.vdl: pomieszczenie 1: jego domyślny sufit (" +
            std::to_string(room.DefaultCeiling) + ") jest poniżej domyślnej podłogi (" +
            std::to_string(room.DefaultFloor) + ")",
        "Plik projektu a.vdl: pomieszczenie 1, sektor (x 2, z 2): jego sufit (" +
            std::to_string(ToEditorHeight(room.Grid.Sectors[4].Ceiling)) +
            ") jest poniżej podłogi (" + std::to_string(ToEditorHeight(room.Grid.Sectors[4].Floor)) +
            ")",
        "Plik projektu a.vdl: pomieszczenie 1, portal 1: strona 0 nie jest żadną ze stron od 1 do "
        "6, więc portal nie jest zwrócony w żadną stronę",
        "Plik projektu a.vdl: pomieszczenie 1, portal 1: prowadzi do pomieszczenia 2, a nie do "
        "innego z pomieszczeń projektu od 1 do 1",
        "Plik projektu a.vdl: pomieszczenie 1, portal 1: 0 x 1 sektorów, to nie jest portal",
        "Plik projektu a.vdl: pomieszczenie 1, portal 1: stoi na sektorze (x 2, z 9), poza "
        "sektorami pomieszczenia (3 x 3)",
        "Plik danych podłogi floor.dat: słowo 4 ma wartość 0x" , // the rest checked below
        "Nieprawidłowy plik przedmiotów a.itm: wpis powiązania 2 (pomieszczenie 1, sektor 2) "
        "wskazuje słowo 1 dodanych danych podłogi, wewnątrz wpisu listy, którą wpis powiązania 1 "
        "(pomieszczenie 1, sektor 1) zaczyna od słowa 0",
        "Nieprawidłowy plik przedmiotów a.itm: wpis powiązania 1 (pomieszczenie 1, sektor 1) "
        "wskazuje słowo 3 dodanych danych podłogi, które mają 3 słowa",
    };
    // The loop indexes both lists by the size of one, so unequal sizes must stop the test here.
    ASSERT_EQ(english.size(), polish.size()) << ::testing::PrintToString(english);
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i]);
        const std::string said = BuildMessagePl(english[i]);
        // A match at position 0 means the text starts with the expected one. Full equality would
        // not do, because the floor data entry breaks off after "0x".
        EXPECT_EQ(said.rfind(polish[i], 0), 0u) << said;
    }
    // Index 6 is the floor data message. Its ending is checked here, leaving the hexadecimal
    // values in between uncompared; the list it names starts at word 3, so altered word 4 is the
    // next one in it.
    EXPECT_NE(BuildMessagePl(english[6]).find(", na liście spadku podłogi 2 i spadku sufitu 0 od "
                                              "słowa 3"),
              std::string::npos);
}
