// Project texts are Windows-1250 bytes in the file and UTF-8 in the windows:
// the code page checked against bytes written out by hand, the capacity cut,
// the characters it cannot hold, and a project file with Polish names.

#include "model_fixture.h"
#include "vdl_bytes.h"

#include "editor/model/project_file.h"
#include "editor/model/windows1250.h"

#include <gtest/gtest.h>

namespace {

const std::string PolishSmall = "ąćęłńóśźż";
const std::string PolishSmallBytes = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
const std::string PolishCapital = "ĄĆĘŁŃÓŚŹŻ";
const std::string PolishCapitalBytes = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";

} // namespace

TEST(Windows1250, PolishLettersHaveTheirCodePageBytes) {
    EXPECT_EQ(Utf8ToWindows1250(PolishSmall), PolishSmallBytes);
    EXPECT_EQ(Utf8ToWindows1250(PolishCapital), PolishCapitalBytes);
    EXPECT_EQ(Windows1250ToUtf8(PolishSmallBytes), PolishSmall);
    EXPECT_EQ(Windows1250ToUtf8(PolishCapitalBytes), PolishCapital);
    // Signs of the upper half that are not letters, and plain ASCII.
    EXPECT_EQ(Windows1250ToUtf8("\x80\x84\x96 C:\\TR2"), "€„– C:\\TR2");
}

TEST(Windows1250, EveryByteComesBackAsItWas) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Windows1250ToUtf8(all);
    EXPECT_EQ(FirstCharacterOutsideWindows1250(text), "");
    EXPECT_EQ(Utf8ToWindows1250(text), all);
}

TEST(Windows1250, CharactersItCannotHoldAreNamed) {
    struct Case {
        std::string Text, Refused;
    } cases[] = {
        {"Łódź", ""},
        {"Sala 中 wschód", "中"},
        {"Ωmega", "Ω"},
        {"Kot 🐈", "🐈"},
        {"zły \xC5 bajt", "\xC5"}, // a lead byte without its follower
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstCharacterOutsideWindows1250(c.Text), c.Refused) << c.Text;
    }
    EXPECT_EQ(Utf8ToWindows1250("a中b"), "a?b");
    EXPECT_NE(CharacterRefusedMessage("中").find("中"), std::string::npos);
}

TEST(Windows1250, ANameIsCutToItsCapacityInCodePageBytes) {
    ShortString<20> name{};
    // Twenty Polish letters take forty UTF-8 bytes but fit the twenty bytes.
    const std::string twenty = PolishSmall + PolishCapital + "żź";
    SetProjectText(name, twenty);
    EXPECT_EQ(name.Length, 20);
    EXPECT_EQ(ProjectText(name), twenty);
    // One more letter is cut off whole.
    SetProjectText(name, twenty + "ó");
    EXPECT_EQ(ProjectText(name), twenty);
}

using PolishProjectFile = ModelTest;

// A project as the Windows program writes it: names and texts in
// Windows-1250 bytes.
TEST_F(PolishProjectFile, ReadsWithTheRightLettersAndWritesTheSameBytes) {
    VdlHeader header;
    header.Description = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"; // Zażółć gęślą jaźń
    header.Comment = "\x8Cwi\xEAty";                                      // Święty
    header.BaseLevel = "C:\\Gry\\\xA3\xF3" "d\x9F.phd";                   // C:\Gry\Łódź.phd
    VdlRoom room;
    room.Name = "\xA3\xF3" "d\x9F"; // Łódź
    room.SectorsZ = room.SectorsX = 3;
    room.Sectors.resize(9);
    room.RoomSectors.resize(9);
    const std::vector<uint8_t> bytes = VdlFile(header, {room});
    const std::string path = PathIn("polski.vdl");
    WriteFile(path, bytes);

    State.ProjectPath = path;
    ASSERT_TRUE(LoadProject(Ed));
    EXPECT_EQ(Ui.RoomList, std::vector<std::string>{"Łódź"});
    EXPECT_EQ(Ui.BuildTexts[0], "Zażółć gęślą jaźń");
    EXPECT_EQ(Ui.BuildTexts[1], "Święty");
    EXPECT_EQ(Ui.BuildTexts[2], "C:\\Gry\\Łódź.phd");

    SaveProject(Ed);
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(PolishProjectFile, ANewRoomsNameIsStoredInCodePageBytes) {
    Ui.RoomDialogOk = true;
    Ui.WhileRoomDialogShown = [](RoomDialogValues& v) { v.Name = "Źródło ąę"; };
    NewRoom(Ed);
    EXPECT_EQ(ToStdString(P.Rooms[0].Name), "\x8Fr\xF3" "d\xB3o \xB9\xEA");
    EXPECT_EQ(Ui.RoomList.back(), "Źródło ąę");
}
