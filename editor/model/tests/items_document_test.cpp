// The items document: read from hand-assembled items files of both forms,
// written back byte for byte; files it cannot use are named with their fault.

#include "editor/model/items_document.h"

#include "items_fixture.h"

#include <gtest/gtest.h>

namespace {

// An items file with something in every part: two items, three added floor
// data words, a camera, two rooms (lights and statics in the first, nothing
// in the second) and two sector links.
std::vector<uint8_t> FullFile(bool tr2) {
    // The parts follow in a fixed order: items, floor data words, cameras, rooms, links. Item and
    // camera counts take 4 bytes, word and room counts 2, and the links have no count: they run to
    // the end of the file.
    FixtureBytes f = ItemsFileStart();
    f.I32(2);
    for (int16_t i = 0; i < 2; ++i) {
        // A TR1 record is 22 bytes: four 2-byte and three 4-byte values, then the flags. TR2 adds
        // a second 2-byte value before the flags, making 24.
        f.I16(int16_t(7 + i)).I16(i).I32(1536 + i).I32(-256).I32(2560).I16(0x4000).I16(-1);
        if (tr2)
            f.I16(4096);
        f.U16(0x3E00);
    }
    f.U16(3).U16(0x8004).U16(0x3E00).U16(0x8001);
    f.I32(1).I32(100).I32(-200).I32(300).I16(1).U16(0);
    f.U16(2);
    f.U16(1).I32(1000).I32(-512).I32(2000).I16(6000);
    // Lights get two extra values in the TR2 form, one of 2 bytes and one of 4; statics get one of
    // 2 bytes.
    if (tr2)
        f.I16(6001);
    f.I32(4096);
    if (tr2)
        f.I32(4097);
    f.U16(1).I32(3000).I32(0).I32(4000).U16(0x8000).U16(100);
    if (tr2)
        f.U16(101);
    f.U16(5);
    // An empty room still writes both of its counts.
    f.U16(0).U16(0);
    // Links name rooms from 1, while the items above name them from 0.
    f.U16(1).U16(12).U16(0);
    f.U16(2).U16(3).U16(0);
    return f.Bytes;
}

class ItemsRoundTrip : public ::testing::TestWithParam<ItemsForm> {};

TEST_P(ItemsRoundTrip, ReadsEveryPartAndWritesTheSameBytes) {
    const bool tr2 = GetParam() == ItemsForm::Tr2;
    const std::vector<uint8_t> bytes = FullFile(tr2);
    const ItemsReadResult read = ReadItemsFile(bytes.data(), bytes.size(), GetParam());
    ASSERT_EQ(read.Problem, "");
    const ItemsDocument& doc = read.Document;
    ASSERT_EQ(doc.Items.size(), 2u);
    EXPECT_EQ(doc.Items[1].Type, 8);
    EXPECT_EQ(doc.Items[1].Room, 1);
    EXPECT_EQ(doc.Items[1].X, 1537);
    EXPECT_EQ(doc.Items[1].Y, -256);
    EXPECT_EQ(doc.Items[1].Angle, 0x4000);
    // TR1 has no second value, so the reader fills it from the first, here -1. Lights and statics
    // do the same below.
    EXPECT_EQ(doc.Items[1].Intensity2, tr2 ? 4096 : -1);
    EXPECT_EQ(doc.Items[1].Flags, 0x3E00);
    EXPECT_EQ(doc.AddedFloorData, (std::vector<uint16_t>{0x8004, 0x3E00, 0x8001}));
    ASSERT_EQ(doc.Cameras.size(), 1u);
    EXPECT_EQ(doc.Cameras[0].Z, 300);
    EXPECT_EQ(doc.Cameras[0].Room, 1);
    ASSERT_EQ(doc.Rooms.size(), 2u);
    ASSERT_EQ(doc.Rooms[0].Lights.size(), 1u);
    EXPECT_EQ(doc.Rooms[0].Lights[0].Fade2, tr2 ? 4097 : 4096);
    ASSERT_EQ(doc.Rooms[0].Statics.size(), 1u);
    EXPECT_EQ(doc.Rooms[0].Statics[0].Mesh, 5);
    EXPECT_EQ(doc.Rooms[0].Statics[0].Intensity2, tr2 ? 101 : 100);
    EXPECT_TRUE(doc.Rooms[1].Lights.empty() && doc.Rooms[1].Statics.empty());
    ASSERT_EQ(doc.Links.size(), 2u);
    EXPECT_EQ(doc.Links[1].Room, 2);
    EXPECT_EQ(doc.Links[1].Sector, 3);

    // The writer is given no form, so the document must remember which one it was read in.
    EXPECT_EQ(ItemsFileBytes(doc), bytes);
}

INSTANTIATE_TEST_SUITE_P(Forms, ItemsRoundTrip, ::testing::Values(ItemsForm::Tr1, ItemsForm::Tr2),
                         [](const auto& info) {
                             // Names the two runs Tr1 and Tr2 in the test output instead of 0 and
                             // 1.
                             return std::string(info.param == ItemsForm::Tr2 ? "Tr2" : "Tr1");
                         });

TEST(ItemsRead, TheSmallestFileRoundTrips) {
    // Four zero counts after the 8-byte start make 20 bytes, and no links follow.
    const std::vector<uint8_t> bytes = FixtureBytes(ItemsFileStart()).I32(0).U16(0).I32(0).U16(0).Bytes;
    const ItemsReadResult read = ReadItemsFile(bytes.data(), bytes.size(), ItemsForm::Tr1);
    ASSERT_EQ(read.Problem, "");
    EXPECT_EQ(ItemsFileBytes(read.Document), bytes);
}

TEST(ItemsRead, AFileOfTheOtherFormIsNamedAsSuch) {
    for (const bool tr2 : {false, true}) {
        const std::vector<uint8_t> bytes = FullFile(tr2);
        const ItemsReadResult read =
            ReadItemsFile(bytes.data(), bytes.size(), tr2 ? ItemsForm::Tr1 : ItemsForm::Tr2);
        // The message names the form the file really has, not the one asked for.
        EXPECT_NE(read.Problem.find(tr2 ? "rekordy TR2" : "rekordy TR1"), std::string::npos)
            << read.Problem;
        EXPECT_TRUE(read.Document.Items.empty());
        // The guess works from the bytes alone, with no form given.
        EXPECT_EQ(GuessItemsForm(bytes.data(), bytes.size()), tr2 ? ItemsForm::Tr2 : ItemsForm::Tr1);
    }
}

TEST(ItemsRead, DamagedFilesAreRefusedWithTheirFault) {
    const std::vector<uint8_t> good = FullFile(false);
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Fault;
    };
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'X';
    std::vector<uint8_t> halfLink = good;
    // A link is three 2-byte words, so cutting 2 bytes leaves 4 of the last 6.
    halfLink.resize(halfLink.size() - 2);
    std::vector<uint8_t> negative = good;
    // The count is little-endian at bytes 8 to 11, so 0x80 in byte 11 sets the sign bit.
    negative[8 + 3] = 0x80; // item count's high byte
    const std::vector<uint8_t> onlySignature = ItemsFileStart().Bytes;
    std::vector<uint8_t> linkToRoom0 = good;
    // Clears the low byte of the room number 2; the high byte is already 0.
    linkToRoom0[linkToRoom0.size() - 6] = 0; // the last link's room
    // The faults quote exact positions. For the items past the end, 24 records of 22 bytes need
    // 528 bytes from byte 12, but the one record present ends the file at 12 + 22 = 34.
    const Case cases[] = {
        {"signature", badSignature, "podpisu"},
        {"half a link", halfLink, "niepełnym wpisem"},
        {"negative count", negative, "ujemna"},
        {"signature only", onlySignature,
         "liczba (obiekty): wymaga 4 bajtów od bajtu 8, a plik kończy się na 8"},
        {"items past the end", ItemsFileStart().I32(24).Records(1, 22, 1).Bytes,
         "obiekty: liczba 24 wymaga 528 bajtów od bajtu 12, a plik kończy się na 34"},
        {"link to room 0", linkToRoom0, "pomieszczenie 0"},
    };
    for (const Case& c : cases) {
        const ItemsReadResult read = ReadItemsFile(c.Bytes.data(), c.Bytes.size(), ItemsForm::Tr1);
        // Each fault is only a part of the message, so the wording around it can change without
        // failing the test.
        EXPECT_NE(read.Problem.find(c.Fault), std::string::npos) << c.Name << ": " << read.Problem;
    }
}

} // namespace
