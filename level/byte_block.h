#pragma once

// The bytes of one of a level's large blocks (texture pages, samples, what
// follows the last block). A block either owns its bytes or looks at the
// bytes of the file it was read from, which then stays mapped for as long as
// any block looks at it. A level that only passes through a build or a save
// thus never copies its texture pages; the first change to a block gives it
// its own copy.
//
// Reading goes through the const members; the non-const data() and
// operator[] take a copy first, so call them only to change the bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ByteBlock {
public:
    ByteBlock() = default;
    ByteBlock(std::vector<uint8_t> bytes) : Owned(std::move(bytes)) {}

    // A block looking at [data, data + size), kept valid by `keep`.
    static ByteBlock View(std::shared_ptr<const void> keep, const uint8_t* data, std::size_t size);

    std::size_t size() const { return Keep ? ViewSize : Owned.size(); }
    bool empty() const { return size() == 0; }
    bool IsView() const { return Keep != nullptr; }

    const uint8_t* data() const { return Keep ? ViewData : Owned.data(); }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size(); }
    uint8_t operator[](std::size_t i) const { return data()[i]; }

    uint8_t* data() { return Own().data(); }
    uint8_t& operator[](std::size_t i) { return Own()[i]; }

    void assign(std::size_t n, uint8_t value);
    void assign(const uint8_t* first, const uint8_t* last);
    void resize(std::size_t n) { Own().resize(n); }
    // Empty; an owned block keeps its memory for the next bytes.
    void clear();
    void swap(ByteBlock& other) noexcept;

    bool operator==(const ByteBlock& other) const;

private:
    std::vector<uint8_t>& Own();

    std::vector<uint8_t> Owned;
    std::shared_ptr<const void> Keep;
    const uint8_t* ViewData = nullptr;
    std::size_t ViewSize = 0;
};
