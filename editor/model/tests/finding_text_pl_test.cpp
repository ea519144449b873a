// The checker's findings as the editor shows them: the valid fixture level
// broken in one thing, checked by the real checker, and each finding worded
// in Polish. A finding whose English wording changes shows up here as one
// left untranslated.

#include "editor/model/finding_text_pl.h"
#include "editor/model/message_forms.h"

#include "level/items_fit.h"

#include "check_helpers.h"
#include "fixture_bytes.h"
#include "valid_level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fills the table up to n entries with copies of its first one, so a count can pass a game limit
// without the new vertices being faulty in themselves. The table must hold at least one vertex, as
// front() of an empty vector is undefined.
void Grow(std::vector<VertexTr1>& table, std::size_t n) {
    table.resize(n, table.front());
}

// Every line gets its own newline and indent in front, so the result can follow a heading directly
// in a failure message; no lines give an empty string.
std::string Listing(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

} // namespace

// Each case is checked in two ways: every finding the checker returns must have a Polish wording,
// and the case's own lines must be among the results word for word. One break may cause further
// findings; they need no line here, but they still have to be translatable.
TEST(FindingTextPl, WordsTheCheckersFindingsOfEveryArea) {
    const struct {
        const char* Name;
        int32_t Version;
        std::function<void(LevelImage&)> Break;
        // Compared whole, so the location in front and the Polish plural forms are tested along
        // with the sentence. Rooms and sectors are counted from 1 in the text, while Break indexes
        // them from 0: Sectors[4] of a grid with three rows is sector 5, x 2, z 2.
        std::vector<const char*> Lines; // among the findings, in Polish
        // Off unless a case sets it as its last value; only then does the loop below also run
        // CheckNavigationData, whose findings CheckLevel is not relied on to give.
        bool Navigation = false;        // the navigation data's own rules too
    } cases[] = {
        {"a face naming a vertex the room lacks",
         LevelVersionTr1,
         [](LevelImage& l) { l.Rooms[0].Rectangles[0].Vertices[2] = 9; },
         {"pomieszczenie 1, czworokąt 0: wskazuje wierzchołek 9, a pomieszczenie ma 4 "
          "wierzchołki"}},
        {"a table count its table cannot hold",
         LevelVersionTr1,
         [](LevelImage& l) { l.Rooms[0].RectangleCount = 9; },
         {"pomieszczenie 1: liczba pozycji tabeli „czworokąt” (9) przekracza jej pojemność: "
          "1 pozycja"}},
        {"a portal into a room the level lacks",
         LevelVersionTr2,
         [](LevelImage& l) { l.Rooms[0].Portals[0].AdjoiningRoom = 7; },
         {"pomieszczenie 1, portal 0: prowadzi do pomieszczenia 8, a poziom ma pomieszczenia od 1 "
          "do 2",
          "pomieszczenie 2: nie prowadzi do niego żaden portal innego pomieszczenia, więc nigdy "
          "nie widać go z zewnątrz"}},
        {"a one-way portal",
         LevelVersionTr1,
         [](LevelImage& l) { l.Rooms[1].PortalCount = 0; },
         {"pomieszczenie 1, portal 0: prowadzi do pomieszczenia 2, które nie ma portalu z "
          "powrotem: "
          "to portal jednokierunkowy"}},
        {"floor data index past the floor data",
         LevelVersionTr1,
         [](LevelImage& l) { l.Rooms[0].Grid.Sectors[4].FloorDataIndex = 40000; },
         {"pomieszczenie 1, sektor 5 (x 2, z 2): indeks danych podłogi 40000 wykracza poza 16 słów "
          "danych podłogi"}},
        {"a box index naming no box",
         LevelVersionTr1,
         [](LevelImage& l) { l.Rooms[0].Grid.Sectors[4].BoxIndex = 5; },
         {"pomieszczenie 1, sektor 5 (x 2, z 2): indeks pola ruchu 5 nie wskazuje żadnego pola, a "
          "poziom ma 2 pola ruchu"}},
        {"a trigger naming an item the level lacks",
         LevelVersionTr1,
         [](LevelImage& l) { l.FloorData[7] = 7; },
         {"pomieszczenie 1, sektor 8 (x 3, z 2), dane podłogi 7: lista od słowa 3: wyzwalacz "
          "wskazuje przedmiot 7, a poziom ma 2 przedmioty"}},
        {"a doorway torn by moving room 2 north",
         LevelVersionTr1,
         [](LevelImage& l) { l.Rooms[1].Z = 8192; },
         {"pomieszczenie 1, portal 0: przejście z pomieszczenia 1 do 2 prowadzi poza "
          "pomieszczenie 2: jego narożnik w punkcie x 2048, z 1024 leży poza obrysem "
          "pomieszczenia 2 (x od 2048 do 5119, z od 8192 do 11263)",
          "pomieszczenie 1, sektor 8 (x 3, z 2): połączenie ścienne z pomieszczenia 1 do 2 "
          "prowadzi poza pomieszczenie 2: środek sektora w punkcie x 2560, z 1536 leży poza "
          "obrysem pomieszczenia 2 (x od 2048 do 5119, z od 8192 do 11263)"}},
        {"a TR1 action word a later game has",
         LevelVersionTr1,
         [](LevelImage& l) { l.FloorData[7] = 0x3000; },
         {"pomieszczenie 1, sektor 8 (x 3, z 2), dane podłogi 3: lista od słowa 3: akcja 12, "
          "której nie ma TR1 (ta gra ma akcje od 0 do 10)"}},
        {"a trigger type no game has and a TR2 function code with bit 7",
         LevelVersionTr2,
         [](LevelImage& l) {
             // The trigger type sits in bits 8 to 14 and bit 15 ends the list: 0xB004 without
             // 0x8000 is 0x3004, whose high byte 0x30 is type 48. The low byte stays 4, so the
             // word is still read as a trigger.
             l.FloorData[10] = 0xB004;
             // The low byte 0x84 is 132, which is the trigger's 4 with bit 7 added. The finding
             // must name 132, since TR2 takes all of bits 0 to 7 as the function; masking off the
             // high bit would make it an ordinary trigger again.
             l.FloorData[5] = 0x8084;
         },
         {"pomieszczenie 2, sektor 5 (x 2, z 2), dane podłogi 10: lista od słowa 10: typ "
          "wyzwalacza 48, którego nie ma TR2 (ta gra ma typy od 0 do 9)",
          "pomieszczenie 1, sektor 8 (x 3, z 2), dane podłogi 5: lista od słowa 3: funkcja danych "
          "podłogi 132 w słowie 0x8084, której gra nie zna: czyta bity 0–7 jako funkcję"}},
        {"a switch trigger whose item word is an action",
         LevelVersionTr3,
         [](LevelImage& l) { l.FloorData[13] = 0x8204; },
         {"pomieszczenie 2, sektor 9 (x 3, z 3), dane podłogi 13: lista od słowa 13: słowo "
          "przedmiotu wyzwalacza przełącznika 0x9C00 jest słowem akcji: brakuje słowa "
          "przedmiotu"}},
        {"a trigger on a wall sector, and an enemy no trigger wakes",
         LevelVersionTr1,
         [](LevelImage& l) {
             // Index 8 is sector 9 (x 3, z 3), which carries a trigger in the fixture. This floor
             // height turns it into a wall for the checker while its floor data stays, so the
             // trigger is left where nobody can step.
             l.Rooms[1].Grid.Sectors[8].Floor = -8;
             // A second, separate break: no trigger in the fixture names item 1, which matters
             // only once its type is an enemy's. Each of the two breaks has its own expected line.
             l.ItemsTr1[1].Type = 7;
         },
         {"pomieszczenie 2, sektor 9 (x 3, z 3): wyzwalacz stoi na sektorze ściany, gdzie nigdy "
          "nie zadziała",
          "pomieszczenie 2, przedmiot 1: przeciwnik (typ 7), którego nie wskazuje żaden "
          "wyzwalacz, nigdy się nie obudzi: tylko wyzwalacz uruchamia sztuczną inteligencję "
          "stworzenia"}},
        {"no trigger ends the level",
         LevelVersionTr1,
         [](LevelImage& l) { l.FloorData[15] = 0x8000; },
         {"żaden wyzwalacz nie kończy poziomu: gracz opuści go tylko tak, jak pozwala skrypt gry"}},
        {"an item in a room the level lacks",
         LevelVersionTr1,
         [](LevelImage& l) { l.ItemsTr1[1].Room = 4; },
         {"przedmiot 1: jest w pomieszczeniu 5, a poziom ma pomieszczenia od 1 do 2"}},
        {"an item type without a model",
         LevelVersionTr2,
         [](LevelImage& l) { l.ItemsTr2[1].Type = 7; },
         {"przedmiot 1: jego typ 7 nie ma w poziomie modelu (ani obiektu ruchomego, ani sekwencji "
          "sprite'ów)"}},
        {"no Lara",
         LevelVersionTr1,
         [](LevelImage& l) { l.ItemsTr1[0].Type = FixturePickupType; },
         {"poziom nie ma Lary (żadnego przedmiotu typu 0)"}},
        {"two Laras",
         LevelVersionTr1,
         [](LevelImage& l) { l.ItemsTr1[1].Type = 0; },
         {"poziom ma 2 Lary (przedmioty 0, 1), a gra przyjmuje jedną"}},
        {"a room past the game's vertex limit",
         LevelVersionTr1,
         [](LevelImage& l) {
             // The table and its count have to grow together. A count raised alone would give the
             // finding about a table that cannot hold its count, as in the second case, and not
             // the one about the game's limit of 1500.
             Grow(l.Rooms[0].VerticesTr1, 1561);
             l.Rooms[0].VertexCount = 1561;
         },
         {"pomieszczenie 1: 1561 wierzchołków jednego pomieszczenia, ponad limit gry TR1 wynoszący "
          "1500"}},
        {"a level past the game's item limit",
         LevelVersionTr1,
         [](LevelImage& l) {
             // The copies are made from item 1 because item 0 is Lara, and copying her would add
             // the finding about several Laras. The count 302 also tests the plural: it ends in 2
             // but not in 12, so it takes "przedmioty".
             l.ItemsTr1.resize(302, l.ItemsTr1[1]);
             l.ItemCount = 302;
         },
         {"302 przedmioty w poziomie, ponad limit gry TR1 wynoszący 256"}},
        {"an animation's next animation past the animations",
         LevelVersionTr1,
         [](LevelImage& l) { l.Animations[1].Bytes[20] = 9; },
         {"animacja 1: następna animacja 9 wykracza poza 2 animacje"}},
        {"an object mesh face naming a vertex the mesh lacks",
         LevelVersionTr1,
         [](LevelImage& l) { l.MeshData[21] = 7; },
         {"wskaźnik siatki 0: siatka od bajtu 0: trójkąt z teksturą 0 wskazuje wierzchołek 7, a "
          "siatka ma 3 wierzchołki"}},
        {"a TR1 palette byte above 63",
         LevelVersionTr1,
         [](LevelImage& l) { l.Palette8[5] = 64; },
         {"paleta 1: składowa koloru 64 przekracza 63, najwięcej, ile mieści paleta TR1"}},
        {"a sound naming a sample the level lacks",
         LevelVersionTr2,
         [](LevelImage& l) { l.SoundDetails[0].Bytes[0] = 9; },
         {"opis dźwięku 0: wskazuje próbkę 9, a poziom ma 1 próbkę"}},
        {"a box's overlaps past the overlap words",
         LevelVersionTr1,
         [](LevelImage& l) { l.BoxesTr1[0].OverlapIndex = 100; },
         {"pole ruchu 0: indeks sąsiedztwa 100 wykracza poza 2 słowa sąsiedztw"}},
        {"neighbour boxes in two zones",
         LevelVersionTr1,
         [](LevelImage& l) { l.Zones[1] = 5; },
         {"strefa 0: strefa naziemna 1: pola ruchu 0 i 1 leżą w zasięgu jej kroku, ale w dwóch "
          "strefach"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh image for every case, so that the breaks do not add up.
        const auto image = LoadFixtureImage(MakeValidFixtureLevel(c.Version));
        c.Break(*image);
        std::vector<LevelFault> findings = CheckLevel(*image);
        // Appended to the same list, so these findings pass through the same translation check as
        // the others.
        if (c.Navigation) {
            const std::vector<LevelFault> more = CheckNavigationData(*image);
            findings.insert(findings.end(), more.begin(), more.end());
        }
        std::vector<std::string> polish;
        for (const LevelFault& f : findings) {
            // FindingTextPl falls back to the English wording, so an untranslated finding outside
            // the case's lines would go unnoticed without this check. It does not stop the loop:
            // all the missing wordings of a case show up in one run.
            EXPECT_TRUE(FindingWhatPl(f.What)) << "untranslated: " << f.What;
            polish.push_back(FindingTextPl(f));
        }
        for (const char* line : c.Lines)
            EXPECT_TRUE(std::find(polish.begin(), polish.end(), line) != polish.end())
                << line << "\nnot among:" << Listing(polish);
    }
}

// A wording no form knows comes through in English, whole: a form whose gap
// cannot be translated does not leave half a sentence in each language.
TEST(FindingTextPl, ShowsAFindingItDoesNotKnowAsItIs) {
    // The room is counted from 0 here and from 1 in the text, so 2 is shown as "pomieszczenie 3".
    LevelFault unknown;
    unknown.Room = 2;
    unknown.Table = "widget";
    unknown.Index = 4;
    // The first wording resembles no form at all; the second starts like a finding about a portal
    // but ends in words that have no translation.
    for (const char* what :
         {"a finding nobody has worded yet", "leads into room 3, somewhere odd"}) {
        unknown.What = what;
        EXPECT_FALSE(FindingWhatPl(what)) << what;
        // Only the sentence stays in English: the room in front is still given in Polish, and a
        // table name without a translation, such as "widget", is passed through.
        EXPECT_EQ(FindingTextPl(unknown), std::string("pomieszczenie 3, widget 4: ") + what);
    }
}

TEST(FindingTextPl, NamesTheInputOfEachWarningAndFault) {
    // Source keeps its default, Project. A warning about the project gets no prefix, whereas the
    // fault report further down puts "projekt: " before the same kind of finding.
    SourcedFinding overlap;
    overlap.Finding.Room = 0;
    overlap.Finding.SectorX = 4;
    overlap.Finding.SectorZ = 2;
    overlap.Finding.What = "overlaps room 2; the game shows both rooms in the same place";
    EXPECT_EQ(BuildWarningTextPl(overlap), "pomieszczenie 1 (x 4, z 2): nakłada się na "
                                           "pomieszczenie 2; gra pokaże oba pomieszczenia w tym "
                                           "samym miejscu");

    SourcedFinding base;
    base.Source = FindingSource::BaseLevel;
    base.Finding.Table = "animation";
    base.Finding.Index = 3;
    // A count of 1 with an English plural: the Polish has to take the singular "1 animację", and
    // not follow the form of the English word.
    base.Finding.What = "next animation 40 is beyond the 1 animations";
    EXPECT_EQ(BuildWarningTextPl(base),
              "level bazowy: animacja 3: następna animacja 40 wykracza poza 1 animację");

    SourcedFinding items;
    items.Source = FindingSource::ItemsFile;
    items.Path = "a.itm";
    items.Finding.Table = "item";
    items.Finding.Index = 1;
    items.Finding.What = "is in room 5, the level has no rooms";
    // Copied for its room and sector; only the sentence is replaced.
    SourcedFinding project = overlap;
    project.Finding.What = "leads into its own room";
    std::vector<SourcedFinding> faults = {items, project};
    // Adds 21 copies of the project's fault to the two already there. Of the 23, the report writes
    // out 20 and counts the other 3 in its last line.
    faults.resize(23, project);
    std::vector<std::string> lines;
    std::stringstream report(FaultReportPl("out.tr2", faults));
    for (std::string line; std::getline(report, line);)
        lines.push_back(line);
    // Stops the test on a wrong count, because the checks below index up to lines[21].
    ASSERT_EQ(lines.size(), 22u); // the heading, twenty faults, the rest counted
    EXPECT_EQ(lines[0],
              "Plik poziomu out.tr2 nie został zapisany: gra nie wczytałaby tego poziomu");
    EXPECT_EQ(lines[1], "plik przedmiotów a.itm: przedmiot 1: jest w pomieszczeniu 5, a poziom nie "
                        "ma pomieszczeń");
    EXPECT_EQ(lines[2], "projekt: pomieszczenie 1 (x 4, z 2): prowadzi do własnego pomieszczenia");
    EXPECT_EQ(lines[21], "... i jeszcze 3 błędy");
}

// The singular is for exactly 1, so 21 takes the third form. The second form is for a last digit
// of 2 to 4, unless the last two digits are 12 to 14: 22 and 1024 take it, 12 and 112 do not. A
// negative count goes by its size, so -3 is worded as 3.
TEST(PolishPlural, TakesTheFormOfTheLastDigits) {
    const struct {
        long long Count;
        const char* Form;
    } cases[] = {{1, "pomieszczenie"},  {2, "pomieszczenia"}, {4, "pomieszczenia"},
                 {5, "pomieszczeń"},    {0, "pomieszczeń"},   {11, "pomieszczeń"},
                 {12, "pomieszczeń"},   {14, "pomieszczeń"},  {21, "pomieszczeń"},
                 {22, "pomieszczenia"}, {112, "pomieszczeń"}, {1024, "pomieszczenia"},
                 {-3, "pomieszczenia"}};
    for (const auto& c : cases)
        EXPECT_STREQ(PolishPlural(c.Count, "pomieszczenie", "pomieszczenia", "pomieszczeń"), c.Form)
            << c.Count;
}

// What the fitting of an items file to the rebuilt rooms leaves out, each
// kind of line made by the real fitting on the valid level's two rooms.
TEST(FindingTextPl, WordsWhatAnItemsFileLeavesOut) {
    const auto image = LoadFixtureImage(MakeValidFixtureLevel(LevelVersionTr1));
    // TR1 items: type, room, x, y, z, angle, intensity, flags.
    FixtureBytes items;
    // Appends one record of 22 bytes, the ItemSize given below: type and room take 4, the position
    // 12, and angle, intensity and flags 6.
    const auto item = [&](uint16_t room, int32_t x, int32_t z) {
        items.U16(0).U16(room).I32(x).I32(0).I32(z).U16(0).U16(0).U16(0);
    };
    // Rooms are stored from 0, so this is room 5 in the messages; the level has two.
    item(4, 1536, 1536); // in a room the level lacks
    item(0, 99999, 0);   // past its room's floor plan
    // Kept in a named vector because the view holds only a pointer to the bytes, which must live
    // until the fitting is done. The record is 16 bytes, with room 7 reported as 8.
    const std::vector<uint8_t> cameras = FixtureBytes().I32(0).I32(0).I32(0).U16(7).U16(0).Bytes;
    ItemsFileView file;
    // Taken after the last item is appended, as a further append could move the vector's bytes and
    // leave the pointer dangling.
    file.Items = items.Bytes.data();
    file.ItemCount = 2;
    file.ItemSize = 22;
    file.Cameras = cameras.data();
    file.CameraCount = 1;
    // Counts per room: the third entry stands for a room the level lacks, so its two lights give
    // two lines and its one static object below gives one.
    file.RoomLights = {0, 0, 2};
    file.RoomStatics = {0, 0, 1};
    // A portal into room 6, then a trigger on item 0: both go, and the list
    // with them.
    file.Added = {0, 0x0001, 5, 0x8004, 0x3E00, 0x8000};
    // A link is a room and a sector, both from 1, and the word its list starts at. The first fails
    // on room 3, the second on sector 50 of 9. The third is valid, but its list holds only the
    // portal at word 1 and the trigger at word 3; the trigger goes because item 0 was left out for
    // its room, so the link ends up with nothing to lead to.
    file.Links = {{3, 1, 1}, {1, 50, 1}, {1, 5, 1}};
    const ItemsFit fit = FitItemsToLevel(*image, file, "a.itm");

    std::vector<std::string> polish;
    std::stringstream text(ItemsLeftOutPl("a.itm", fit.Skipped));
    for (std::string line; std::getline(text, line);)
        polish.push_back(line);
    // The order is part of the test: bad links, items, cameras, lights, static objects, then the
    // floor data, where the trigger comes before the portal although it follows it in the list.
    // The emptied link is last, since that is known only after both are removed.
    const std::vector<std::string> expected = {
        "Plik przedmiotów a.itm:",
        "wpis powiązania 1 wskazuje pomieszczenie 3, którego poziom nie ma (ma 2 pomieszczenia): "
        "pominięto",
        "wpis powiązania 2 wskazuje sektor 50 pomieszczenia 1, które ma 9 sektorów: pominięto",
        "przedmiot 0 jest w pomieszczeniu 5, którego poziom nie ma: pominięto",
        "przedmiot 1 stoi w punkcie x 99999, z 0, poza obrysem pomieszczenia 1: pominięto",
        "kamera 0 jest w pomieszczeniu 8, którego poziom nie ma: pominięto",
        "światło 0 pomieszczenia 3, którego poziom nie ma: pominięto",
        "światło 1 pomieszczenia 3, którego poziom nie ma: pominięto",
        "obiekt statyczny 0 pomieszczenia 3, którego poziom nie ma: pominięto",
        "wyzwalacz od słowa 3 dodanych danych podłogi prowadzi do pominiętego pomieszczenia, "
        "przedmiotu lub kamery: usunięto",
        "portal od słowa 1 dodanych danych podłogi prowadzi do pominiętego pomieszczenia, "
        "przedmiotu lub kamery: usunięto",
        "powiązanie sektora 5 pomieszczenia 1 nie prowadzi już do żadnych danych podłogi: "
        "pominięto",
    };
    // On a mismatch the English lines are printed too, which shows whether the fitting or its
    // translation differs.
    EXPECT_EQ(polish, expected) << Listing(fit.Skipped);
    // An empty path selects the heading for the editor's own items, and with nothing skipped the
    // heading stands alone, with no newline after it.
    EXPECT_EQ(ItemsLeftOutPl("", {}), "Niezapisane przedmioty edytora:");
}
