#pragma once

// Assembles 8-bit BMP bytes for the loader's tests by hand, field by field,
// independently of the library's own writer. Header fields can be overridden
// to build the broken files the loader must refuse.

#include "fixture_bytes.h"
#include "temp_files.h"

#include <cstdint>
#include <string>
#include <vector>

struct BmpFixture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<std::vector<uint8_t>> Rows; // top row first, Width bytes each
    std::vector<uint8_t> ColourTable;       // blue, green, red, unused per entry; 256 entries
    uint16_t Bits = 8;
    uint32_t Compression = 0;
    char Signature[2] = {'B', 'M'};
    std::size_t DropBytes = 0; // bytes cut from the end of the file
    uint32_t ColoursUsed = 0;  // 0: a full table of 256 entries

    BmpFixture(int32_t width, int32_t height) : Width(width), Height(height), ColourTable(1024) {
        for (int32_t y = 0; y < height; ++y) {
            std::vector<uint8_t> row;
            for (int32_t x = 0; x < width; ++x)
                row.push_back(static_cast<uint8_t>(10 * y + x + 1));
            Rows.push_back(row);
        }
    }

    void SetColour(int index, uint8_t red, uint8_t green, uint8_t blue) {
        ColourTable[index * 4 + 0] = blue;
        ColourTable[index * 4 + 1] = green;
        ColourTable[index * 4 + 2] = red;
    }

    std::vector<uint8_t> Bytes() const {
        const uint32_t stride = Width > 0 ? (static_cast<uint32_t>(Width) + 3) / 4 * 4 : 0;
        const uint32_t rowCount = Height > 0 ? static_cast<uint32_t>(Height) : 0;
        const uint32_t tableBytes = 4 * (ColoursUsed ? ColoursUsed : 256);
        const uint32_t pixelOffset = 54 + tableBytes;
        FixtureBytes b;
        b.U8(Signature[0]).U8(Signature[1]).U32(pixelOffset + stride * rowCount).U32(0);
        b.U32(pixelOffset).U32(40).I32(Width).I32(Height).U16(1).U16(Bits).U32(Compression);
        b.U32(stride * rowCount).U32(0).U32(0).U32(ColoursUsed).U32(0);
        b.Append({ColourTable.begin(), ColourTable.begin() + tableBytes});
        // Bottom row first; the padding bytes are 0xEE so a loader that keeps
        // them shows up.
        for (auto row = Rows.rbegin(); row != Rows.rend(); ++row) {
            b.Append(*row);
            b.Bytes.insert(b.Bytes.end(), stride - row->size(), 0xEE);
        }
        b.Bytes.resize(b.Bytes.size() - DropBytes);
        return b.Bytes;
    }

    void Save(const std::string& path) const { WriteBytes(path, Bytes()); }
};
