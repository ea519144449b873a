#include "file_io.h"
#include "level_io.h"
#include "level_layout.h"
#include "level_parse.h"
#include "memory.h"

#include <memory>
#include <utility>
#include <string>

namespace {

// The checks and the one change the writer makes to the image, shared by the
// sizing pass and the writing pass.
struct WriteChecks {
    void TileBytes(LevelTables& t) {
        if (static_cast<int64_t>(t.TileBytes) != int64_t(t.TileCount) * int64_t(TilePageBytes8))
            throw IoError("Texture page bytes " + std::to_string(t.TileBytes) + " do not match " +
                          std::to_string(t.TileCount) + " pages");
    }
    void Block(const ByteBlock& block, std::size_t n) {
        // Never read past an owned block, whatever its count says.
        if (block.size() < n)
            throw IoError("Level block holds " + std::to_string(block.size()) + " bytes, " +
                          std::to_string(n) + " to write");
    }
    // Never read past a table either: its count must not promise more
    // records than it holds.
    template <typename R> void CheckTable(const std::vector<R>& table, std::size_t count) {
        if (table.size() < count)
            throw IoError("Level table holds " + std::to_string(table.size()) + " records, " +
                          std::to_string(count) + " to write");
    }
    template <typename R> void Shadow(std::vector<R>&, std::size_t) {}
    void Rooms(std::vector<LevelRoom>& rooms, std::size_t count) { CheckTable(rooms, count); }
    void BeginRoom(LevelRoom& r) {
        // The header's size counts the four counts and the records of the
        // vertex, rectangle, triangle and sprite tables, in 16-bit words.
        const uint32_t vertexWords = Tr2 ? 6 : 4;
        r.DataWords = vertexWords * r.VertexCount + 5u * r.RectangleCount + 4u * r.TriangleCount +
                      2u * r.SpriteCount + 4u;
    }
    void VerticesDone(LevelRoom&, const LevelLayout&) {}
    void ItemsDone(LevelTables&, const LevelLayout&) {}

    bool Tr2 = false;
};

struct SizeIo : WriteChecks {
    std::size_t Size = 0;

    template <typename T> void Value(T&) { Size += sizeof(T); }
    void Bytes(void*, std::size_t n) { Size += n; }
    template <typename R> void Records(std::vector<R>& table, std::size_t count) {
        CheckTable(table, count);
        Size += count * sizeof(R);
    }
    void Trailing(ByteBlock& bytes) { Size += bytes.size(); }
    void Block(ByteBlock& block, std::size_t n) {
        WriteChecks::Block(block, n);
        Size += n;
    }
};

struct WriteIo : WriteChecks {
    uint8_t* Out = nullptr;

    template <typename T> void Value(T& v) { Bytes(&v, sizeof v); }
    void Bytes(const void* p, std::size_t n) {
        if (n)
            std::memcpy(Out, p, n);
        Out += n;
    }
    template <typename R> void Records(std::vector<R>& table, std::size_t count) {
        Bytes(table.data(), count * sizeof(R));
    }
    void Block(ByteBlock& block, std::size_t n) { Bytes(std::as_const(block).data(), n); }
    void Trailing(ByteBlock& bytes) { Bytes(std::as_const(bytes).data(), bytes.size()); }
};

// The file as pieces for a gathered write: the large blocks and tables stay
// where they are, the small fields between them are copied into one buffer.
struct GatherIo : WriteChecks {
    // A piece this large goes to the file from where it stands.
    static constexpr std::size_t LargePiece = 16384;

    std::vector<uint8_t> Small;
    // Offsets into Small for its pieces, the data's own address otherwise.
    struct Piece {
        const uint8_t* Data;
        std::size_t Offset, Size;
    };
    std::vector<Piece> Pieces;

    template <typename T> void Value(T& v) { Bytes(&v, sizeof v); }
    void Bytes(const void* p, std::size_t n) {
        if (n == 0)
            return;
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
    template <typename R> void Records(std::vector<R>& table, std::size_t count) {
        Bytes(table.data(), count * sizeof(R));
    }
    void Block(ByteBlock& block, std::size_t n) { Bytes(std::as_const(block).data(), n); }
    void Trailing(ByteBlock& bytes) { Bytes(std::as_const(bytes).data(), bytes.size()); }

    std::vector<BytePiece> Resolved() const {
        std::vector<BytePiece> out;
        out.reserve(Pieces.size());
        for (const Piece& p : Pieces)
            out.push_back(BytePiece{p.Data ? p.Data : Small.data() + p.Offset, p.Size});
        return out;
    }
};

} // namespace

namespace {

// Sizes the file, checking every count against its table before a byte is
// assembled, so the writing pass can trust them.
std::size_t SizeLevel(LevelImage& image, const LevelLayout& layout) {
    SizeIo size;
    size.Tr2 = layout.Tr2Form;
    size.Size = sizeof image.VersionWord;
    WalkLevel(size, image, layout);
    return size.Size;
}

void AssembleInto(LevelImage& image, const LevelLayout& layout, uint8_t* out) {
    WriteIo io;
    io.Tr2 = layout.Tr2Form;
    io.Out = out;
    io.Value(image.VersionWord);
    WalkLevel(io, image, layout);
}

} // namespace

uint8_t AssembleLevel(LevelImage& image, const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int32_t version = TellLevelVersion(image.VersionWord, path);
    if (version == LevelVersionNone) {
        image.VersionWord = 0;
        return 2;
    }
    const LevelLayout layout = LayoutOf(version);
    std::vector<uint8_t> out(SizeLevel(image, layout));
    AssembleInto(image, layout, out.data());
    bytes = std::move(out);
    return 0;
}

uint8_t SaveLevel(LevelImage& image, const std::string& path) {
    const int32_t version = TellLevelVersion(image.VersionWord, path);
    if (version == LevelVersionNone) {
        image.VersionWord = 0;
        return 2;
    }
    const LevelLayout layout = LayoutOf(version);
    // Sized first: every count is checked against its table before a piece
    // points into it.
    const std::size_t size = SizeLevel(image, layout);
    GatherIo io;
    io.Tr2 = layout.Tr2Form;
    // Reserved, not touched: the small fields take a fraction of it.
    io.Small.reserve(size);
    io.Value(image.VersionWord);
    WalkLevel(io, image, layout);
    WriteFileAtomically(path, io.Resolved());
    return 0;
}
