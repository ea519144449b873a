// karvelt: saves the items, cameras, lights, statics and added floor data of a
// level into an items file, or restores them from one.

#include "item_tool.h"

#include "../level/memory.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    // A level's many small tables fault in large pages rather than 4 KB ones.
    PreferLargePagesForHeap(std::size_t(64) << 20);
    try {
        return RunItemTool(argc, argv, std::cout);
    } catch (const std::exception& e) {
        // An I/O error ends the run with its message, after what was printed.
        std::cout << e.what() << std::endl;
        return ItemToolFailed;
    }
}
