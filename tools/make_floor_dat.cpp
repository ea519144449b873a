// Writes floor.dat, the prepared floor data the editor's build reads from its
// program directory: make_floor_dat OUTPUT
#include "../builder/floor_dat.h"
#include "../level/file_io.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_floor_dat OUTPUT\n");
        return 2;
    }
    try {
        ByteWriter out;
        for (uint16_t word : FloorDatWords()) {
            const uint8_t bytes[2] = {uint8_t(word & 0xFF), uint8_t(word >> 8)};
            WriteBytes(out, bytes, 2);
        }
        WriteFileAtomically(argv[1], out.Bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_floor_dat: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
