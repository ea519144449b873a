#include "read_place.h"

#include <gtest/gtest.h>

#include <string>

// Numbers in messages are grouped by thousands, as people read them.
TEST(ReadPlace, NumbersAreGroupedByThousands) {
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1,000"},
        {780000, "780,000"}, {1204512, "1,204,512"}, {4294967295ull, "4,294,967,295"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(GroupedNumber(n), text);
}

// A path from a damaged project is shown up to its first NUL, where the
// system stops reading it too, with control bytes and DEL written out.
TEST(ReadPlace, PathsAreShownPrintable) {
    const std::pair<std::string, std::string> cases[] = {
        {"levels/a.itm", "levels/a.itm"},
        {std::string("a.msh\0\0\0\0junk", 13), "a.msh"},
        {std::string(100, '\0'), ""},
        {"a\tb\x1b[31m\x7f.itm", "a\\x09b\\x1B[31m\\x7F.itm"},
        {"zażółć.itm", "zażółć.itm"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(PrintablePath(path), shown);
}

// A short read's message keeps its first line as it always was and adds the
// place on a line of its own, each after the file's name.
TEST(ReadPlace, TheShortReadKeepsItsLineAndAddsThePlace) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    ByteReader r{bytes.data(), bytes.size(), 1, "Kingdom.tr2"};
    try {
        SkipTable(r, {"vertices", 11}, 65000, 12);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Kingdom.tr2: Read beyond end of file\n"
                               "Kingdom.tr2: room 12 vertices: count 65000 needs 780,000 bytes at "
                               "byte 1, the file ends at 3");
    }
    EXPECT_EQ(r.Pos, 1u);
    try {
        ReadField<uint32_t>(r, {"link entry", SIZE_MAX, 4});
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Kingdom.tr2: Read beyond end of file\n"
                               "Kingdom.tr2: link entry 4 needs 4 bytes at byte 1, the file ends at 3");
    }
}
