/*
 * Moves a block between viewing shared bytes and owning a vector. Keep decides which: while it is
 * set, size() and data() use the view fields, otherwise Owned, so Keep and those fields must
 * change together.
 */
#include "byte_block.h"
#include "memory.h"

#include <algorithm>
#include <cstring>

ByteBlock ByteBlock::View(std::shared_ptr<const void> keep, const uint8_t* data, std::size_t size) {
    ByteBlock block;
    if (!keep || size == 0)
        return block;
    block.Keep = std::move(keep);
    block.ViewData = data;
    block.ViewSize = size;
    return block;
}

std::vector<uint8_t>& ByteBlock::Own() {
    if (Keep) {
        // Copied before Keep is released, since letting go may free the viewed bytes.
        Owned.assign(ViewData, ViewData + ViewSize);
        Keep.reset();
        ViewData = nullptr;
        ViewSize = 0;
    }
    return Owned;
}

void ByteBlock::assign(std::size_t n, uint8_t value) {
    clear();
    Owned.assign(n, value);
}

void ByteBlock::assign(const uint8_t* first, const uint8_t* last) {
    clear();
    const auto n = static_cast<std::size_t>(last - first);
    // The old buffer goes before the larger one is reserved, so both are not held at once.
    if (Owned.capacity() < n) {
        // Fresh memory comes in with one call, not a fault a page.
        Owned = std::vector<uint8_t>();
        Owned.reserve(n);
        Prefault(Owned.data(), n);
    }
    Owned.assign(first, last);
}

void ByteBlock::clear() {
    Keep.reset();
    ViewData = nullptr;
    ViewSize = 0;
    Owned.clear();
}

void ByteBlock::swap(ByteBlock& other) noexcept {
    Owned.swap(other.Owned);
    Keep.swap(other.Keep);
    std::swap(ViewData, other.ViewData);
    std::swap(ViewSize, other.ViewSize);
}

bool ByteBlock::operator==(const ByteBlock& other) const {
    // An empty block's data() may be null, so memcmp is skipped at size 0.
    return size() == other.size() && (size() == 0 || std::memcmp(data(), other.data(), size()) == 0);
}
