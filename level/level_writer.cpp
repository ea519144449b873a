#include "file_io.h"
#include "level_io.h"
#include "level_layout.h"
#include "level_parse.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The level as pieces for one gathered write: the large blocks and tables
// stay where they are, the small fields between them are copied into one
// buffer. Every count is checked against its table on the way, and nothing
// is written before the walk is done, so a refused image writes nothing.
struct GatherIo {
    // A piece this large goes to the file from where it stands. Rooms' tables
    // are mostly a few kilobytes: copied, they made the buffer of small pieces
    // grow, and be copied again, megabytes at a time.
    static constexpr std::size_t LargePiece = 512;

    bool Tr2 = false;
    std::vector<uint8_t> Small;
    // Offsets into Small for its pieces, the data's own address otherwise.
    struct Piece {
        const uint8_t* Data;
        std::size_t Offset, Size;
    };
    std::vector<Piece> Pieces;
    std::size_t Total = 0;

    template <typename T> void Value(T& v) { Bytes(&v, sizeof v); }
    void Bytes(const void* p, std::size_t n) {
        if (n == 0)
            return;
        Total += n;
        if (n >= LargePiece) {
            Pieces.push_back(Piece{static_cast<const uint8_t*>(p), 0, n});
            return;
        }
        const auto* bytes = static_cast<const uint8_t*>(p);
        if (Pieces.empty() || Pieces.back().Data)
            Pieces.push_back(Piece{nullptr, Small.size(), 0});
        Small.insert(Small.end(), bytes, bytes + n);
        Pieces.back().Size += n;
    }
    // Never read past a table: its count must not promise more records than
    // it holds.
    template <typename R> static void CheckTable(const std::vector<R>& table, std::size_t count) {
        if (table.size() < count)
            throw IoError("Level table holds " + std::to_string(table.size()) + " records, " +
                          std::to_string(count) + " to write");
    }
    template <typename R> void Records(std::vector<R>& table, std::size_t count) {
        CheckTable(table, count);
        Bytes(table.data(), count * sizeof(R));
    }
    template <typename R> void Shadow(std::vector<R>&, std::size_t) {}
    void Rooms(std::vector<LevelRoom>& rooms, std::size_t count) { CheckTable(rooms, count); }
    // Nor past a block, whatever its count says.
    void Block(ByteBlock& block, std::size_t n) {
        if (block.size() < n)
            throw IoError("Level block holds " + std::to_string(block.size()) + " bytes, " +
                          std::to_string(n) + " to write");
        Bytes(std::as_const(block).data(), n);
    }
    void Trailing(ByteBlock& bytes) { Bytes(std::as_const(bytes).data(), bytes.size()); }
    void TileBytes(LevelTables& t) {
        if (static_cast<int64_t>(t.TileBytes) != int64_t(t.TileCount) * int64_t(TilePageBytes8))
            throw IoError("Texture page bytes " + std::to_string(t.TileBytes) + " do not match " +
                          std::to_string(t.TileCount) + " pages");
    }
    // The one change the writer makes to the image: a room header's size
    // counts the four counts and the records of the vertex, rectangle,
    // triangle and sprite tables, in 16-bit words.
    void BeginRoom(LevelRoom& r) {
        const uint32_t vertexWords = Tr2 ? 6 : 4;
        r.DataWords = vertexWords * r.VertexCount + 5u * r.RectangleCount + 4u * r.TriangleCount +
                      2u * r.SpriteCount + 4u;
    }
    void VerticesDone(LevelRoom&, const LevelLayout&) {}
    void ItemsDone(LevelTables&, const LevelLayout&) {}

    std::vector<BytePiece> Resolved() const {
        std::vector<BytePiece> out;
        out.reserve(Pieces.size());
        for (const Piece& p : Pieces)
            out.push_back(BytePiece{p.Data ? p.Data : Small.data() + p.Offset, p.Size});
        return out;
    }
};

// The image's pieces in the layout `path` names; false (the version word
// cleared) when the image's version word is none of the games'.
bool GatherLevel(LevelImage& image, const std::string& path, GatherIo& io,
                 bool layoutAsRead = false) {
    int32_t version = TellLevelVersion(image.VersionWord, path);
    // A TR1 file read in the layout its name does not give keeps that layout.
    if (layoutAsRead && (version == LevelVersionTr1 || version == LevelVersionTr1Gold) &&
        (image.LevelVersion == LevelVersionTr1 || image.LevelVersion == LevelVersionTr1Gold))
        version = image.LevelVersion;
    if (version == LevelVersionNone) {
        image.VersionWord = 0;
        return false;
    }
    const LevelLayout layout = LayoutOf(version);
    io.Tr2 = layout.Tr2Form;
    io.Value(image.VersionWord);
    WalkLevel(io, image, layout);
    return true;
}

} // namespace

uint8_t AssembleLevel(LevelImage& image, const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    GatherIo io;
    if (!GatherLevel(image, path, io))
        return 2;
    std::vector<uint8_t> out;
    out.reserve(io.Total);
    for (const BytePiece& piece : io.Resolved()) {
        const auto* first = static_cast<const uint8_t*>(piece.Data);
        out.insert(out.end(), first, first + piece.Size);
    }
    bytes = std::move(out);
    return 0;
}

uint8_t SaveLevel(LevelImage& image, const std::string& path) {
    GatherIo io;
    if (!GatherLevel(image, path, io))
        return 2;
    WriteFileAtomically(path, io.Resolved());
    return 0;
}

uint8_t SaveLevelAsRead(LevelImage& image, const std::string& path) {
    GatherIo io;
    if (!GatherLevel(image, path, io, true))
        return 2;
    WriteFileAtomically(path, io.Resolved());
    return 0;
}
