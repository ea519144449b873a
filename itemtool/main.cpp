// karvelt: saves the items, cameras, lights, statics and added floor data of a
// level into an items file, or restores them from one.

#include "item_tool.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        return RunItemTool(argc, argv, std::cout);
    } catch (const std::exception& e) {
        // An I/O error ends the run with its message, after what was printed.
        std::cout << e.what() << std::endl;
        return ItemToolFailed;
    }
}
