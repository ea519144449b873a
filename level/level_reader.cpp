#include "file_io.h"
#include "level_io.h"
#include "level_layout.h"
#include "level_parse.h"
#include "memory.h"
#include "read_place.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace {

// A large table's fresh memory is brought in with one call rather than a
// fault a page.
template <typename R> void Allocate(std::vector<R>& table, std::size_t count) {
    table.clear();
    table.reserve(count);
    Prefault(table.data(), count * sizeof(R));
}

struct ReadIo {
    ByteReader In;
    // What keeps the bytes valid when the blocks may look at them instead of
    // copying them; empty when the bytes are the caller's.
    std::shared_ptr<const void> Source;
    // The part being read, for the messages: a table (counted) or a field, of
    // a room or of the level, and the byte it starts at.
    const char* What = "version word";
    std::size_t Room = level_layout_detail::NoRoom;
    bool Counted = false;
    std::size_t From = 0;

    void At(const char* what, std::size_t room, bool counted) {
        What = what;
        Room = room;
        Counted = counted;
        From = In.Pos;
    }
    std::string Place() const {
        return Room == level_layout_detail::NoRoom
                   ? std::string(What)
                   : "room " + std::to_string(Room + 1) + " " + What;
    }

    // A short read, with the part, what it needed and where the file ends.
    [[noreturn]] void ShortField(std::size_t n) const {
        RaiseShortReadAt(In, ShortFieldText(Counted ? Place() + " count" : Place(), n, In.Pos,
                                            In.Size));
    }
    [[noreturn]] void ShortTable(std::size_t count, std::size_t recordSize) const {
        RaiseShortReadAt(In, ShortTableText(Place(), count,
                                            static_cast<unsigned long long>(count) * recordSize,
                                            In.Pos, In.Size));
    }

    template <typename T> void Value(T& v) {
        if (sizeof v > Remaining(In))
            ShortField(sizeof v);
        ReadBytes(In, &v, sizeof v);
    }
    void Bytes(void* p, std::size_t n) {
        if (n > Remaining(In))
            ShortField(n);
        ReadBytes(In, p, n);
    }
    // Every size is checked against the bytes left before anything is
    // allocated, so a count that promises more than the file holds costs no
    // memory.
    void Need(std::size_t count, std::size_t recordSize) {
        if (count > Remaining(In) / recordSize)
            ShortTable(count, recordSize);
    }
    // The room's data (its four tables) is as long as its word count says:
    // a count past the file's end is refused here, with its place.
    void RoomDataWords(const LevelRoom& r) {
        const unsigned long long bytes = 2ull * r.DataWords;
        if (bytes > Remaining(In))
            RaiseShortReadAt(In, "room " + std::to_string(Room + 1) + " data: word count " +
                                     GroupedNumber(r.DataWords) + " needs " +
                                     GroupedNumber(bytes) + " bytes at byte " +
                                     GroupedNumber(In.Pos) + ", the file ends at " +
                                     GroupedNumber(In.Size));
    }
    template <typename R> void Records(std::vector<R>& table, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<R>);
        Need(count, sizeof(R));
        // Copied straight from the bytes (a byte copy, whatever their
        // alignment), so the table's memory is touched once, not zeroed first.
        const R* first = reinterpret_cast<const R*>(In.Data + In.Pos);
        Allocate(table, count);
        table.assign(first, first + count);
        In.Pos += count * sizeof(R);
    }
    // The other form of a shared count holds as many records, zero until a
    // conversion fills them.
    template <typename R> void Shadow(std::vector<R>& table, std::size_t count) {
        table.assign(count, R{});
    }
    void Rooms(std::vector<LevelRoom>& rooms, std::size_t count) {
        Need(count, level_layout_detail::MinRoomBytes);
        rooms.resize(count);
    }
    void Block(ByteBlock& block, std::size_t n) {
        if (n > Remaining(In))
            RaiseShortReadAt(In, ShortFieldText(Place(), n, In.Pos, In.Size));
        const uint8_t* first = In.Data + In.Pos;
        if (Source) {
            block = ByteBlock::View(Source, first, n);
        } else {
            block.assign(first, first + n);
        }
        In.Pos += n;
    }
    void Trailing(ByteBlock& bytes) { Block(bytes, Remaining(In)); }
    void TileBytes(LevelTables& t) {
        t.TileBytes = t.TileCount * static_cast<int32_t>(TilePageBytes8);
    }
    void BeginRoom(LevelRoom&) {}

    // Both vertex forms are filled, whichever the file carries: the builder
    // and the side files work on either.
    void VerticesDone(LevelRoom& r, const LevelLayout& l) {
        if (l.Tr2Form) {
            for (std::size_t i = 0; i < r.VertexCount; ++i) {
                const VertexTr2& v = r.VerticesTr2[i];
                r.VerticesTr1[i] = VertexTr1{v.X, v.Y, v.Z, v.Light};
            }
        } else {
            // A TR1 vertex carries no attributes or colour; these are the
            // game's neutral values.
            for (std::size_t i = 0; i < r.VertexCount; ++i) {
                const VertexTr1& v = r.VerticesTr1[i];
                r.VerticesTr2[i] = VertexTr2{v.X, v.Y, v.Z, v.Light, 16, 0x3DEF};
            }
        }
    }

    void ItemsDone(LevelTables& t, const LevelLayout& l) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(t.ItemCount); ++i) {
            ItemTr1& a = t.ItemsTr1[i];
            ItemTr2& b = t.ItemsTr2[i];
            if (l.Tr2Form)
                a = ToItemTr1(b);
            else
                b = ToItemTr2(a);
        }
    }
};

// Reads the whole level in the version's layout into an image that is empty.
void ParseAs(LevelImage& image, int32_t version, const uint8_t* data, std::size_t size,
             const std::shared_ptr<const void>& source) {
    ReadIo io{ByteReader{data, size, 0}, source};
    io.Value(image.VersionWord);
    image.LevelVersion = version;
    try {
        WalkLevel(io, image, LayoutOf(version));
    } catch (const IoError& e) {
        // A count refused for its value: the place follows on a line of its
        // own (a short read has said it already).
        const std::string message = e.what();
        if (message.find('\n') != std::string::npos)
            throw;
        throw IoError(message + "\n" + io.Place() + (io.Counted ? " count" : "") + " at byte " +
                      GroupedNumber(io.From));
    }
}

// The TR1 layout the name does not give.
int32_t OtherTr1Layout(int32_t version) {
    return version == LevelVersionTr1 ? LevelVersionTr1Gold : LevelVersionTr1;
}

// Reads into an image that is empty.
uint8_t ParseCleared(LevelImage& image, const uint8_t* data, std::size_t size,
                     const std::string& path, const std::shared_ptr<const void>& source) {
    ReadIo io{ByteReader{data, size, 0}, nullptr};
    io.Value(image.VersionWord);
    const int32_t version = TellLevelVersion(image.VersionWord, path);
    if (version == LevelVersionNone) {
        image.VersionWord = 0;
        return 2;
    }
    if (version != LevelVersionTr1 && version != LevelVersionTr1Gold) {
        ParseAs(image, version, data, size, source);
        return 0;
    }
    // A TR1 file's name tells where its palette stands; a file whose name
    // says otherwise than its content (a TUB saved as .phd) reads in the
    // other layout to its last byte, where the named one comes short or
    // leaves bytes over. The named layout wins whenever the other does not
    // fit better, and its error is the one reported.
    std::optional<IoError> namedError;
    try {
        ParseAs(image, version, data, size, source);
        if (image.Trailing.empty())
            return 0;
    } catch (const IoError& e) {
        namedError = e;
    }
    LevelImage other;
    try {
        ParseAs(other, OtherTr1Layout(version), data, size, source);
    } catch (const IoError&) {
        if (namedError)
            throw *namedError;
        return 0;
    }
    if (other.Trailing.empty()) {
        image = std::move(other);
        return 0;
    }
    if (namedError)
        throw *namedError;
    return 0;
}

} // namespace

uint8_t ParseLevel(LevelImage& image, const uint8_t* data, std::size_t size,
                   const std::string& path) {
    ClearLevelImage(image);
    return ParseCleared(image, data, size, path, nullptr);
}

namespace {

uint8_t ParseFile(LevelImage& image, const std::string& path,
                  const std::shared_ptr<const FileView>& bytes) {
    try {
        return ParseCleared(image, bytes->Data, bytes->Size, path, bytes);
    } catch (const IoError& e) {
        throw IoError(AboutFileEachLine(path, e.what()));
    }
}

} // namespace

uint8_t LoadLevel(LevelImage& image, const std::string& path) {
    ClearLevelImage(image);
    if (!FileExists(path))
        return 1;
    // The large blocks look at the file's bytes, which stay in memory while
    // the image holds them.
    return ParseFile(image, path, std::make_shared<const FileView>(path));
}

uint8_t LoadLevelWithoutTexturePages(LevelImage& image, const std::string& path) {
    ClearLevelImage(image);
    if (!FileExists(path))
        return 1;
    const auto pages = [&](const uint8_t* head, std::size_t size) {
        return TexturePagesSpan(head, size, path);
    };
    const uint8_t result =
        ParseFile(image, path, std::make_shared<const FileView>(path, TexturePagesHead, pages));
    // The blocks would look at bytes never read.
    image.Tiles8.clear();
    image.Tiles16.clear();
    return result;
}
