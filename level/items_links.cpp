#include "items_links.h"

#include "floor_data_list.h"
#include "io_error.h"

#include <algorithm>
#include <cstddef>

namespace {

// What a word of the added floor data is to the linked list that reaches it
// first.
enum : uint8_t { Unread = 0, ListStart, LaterEntry, InsideEntry };

std::string LinkText(std::size_t entry, const ItemsLink& link) {
    return "link entry " + std::to_string(entry + 1) + " (room " + std::to_string(link.Room) +
           ", sector " + std::to_string(link.Sector) + ")";
}

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw IoError("Invalid items file " + path + ": " + what);
}

} // namespace

void RefuseMisplacedLinks(const std::vector<uint16_t>& added, const std::vector<ItemsLink>& links,
                          int32_t levelVersion, const std::string& path) {
    const std::size_t words = added.size();
    // The first link entry of each list start, counted from 1 (0: none).
    std::vector<uint32_t> firstLink(words, 0);
    for (std::size_t e = 0; e < links.size(); ++e) {
        const std::size_t at = links[e].Offset;
        if (at >= words)
            Refuse(path, LinkText(e, links[e]) + " points at word " + std::to_string(at) +
                             " of the added floor data, which has " + std::to_string(words) +
                             (words == 1 ? " word" : " words"));
        if (added[at] != 0 && firstLink[at] == 0)
            firstLink[at] = uint32_t(e + 1);
    }
    // Lists only run forward: by the time a start is reached in order, every
    // list that could cover it has been read.
    std::vector<uint8_t> role(words, Unread);
    std::vector<uint16_t> owner(words, 0); // the list's start, for the message
    FloorDataList list;
    for (std::size_t start = 0; start < words; ++start) {
        if (firstLink[start] == 0)
            continue;
        if (role[start] == LaterEntry || role[start] == InsideEntry) {
            const std::size_t e = firstLink[start] - 1, other = firstLink[owner[start]] - 1;
            Refuse(path, LinkText(e, links[e]) + " points at word " + std::to_string(start) +
                             " of the added floor data, " +
                             (role[start] == InsideEntry ? "inside an entry" : "at a later entry") +
                             " of the list that " + LinkText(other, links[other]) +
                             " starts at word " + std::to_string(owner[start]));
        }
        // A list the games cannot read is the checker's to name; its entries
        // up to the fault still cover their words.
        ReadFloorDataList(added.data(), words, start, levelVersion, list);
        for (std::size_t k = 0; k < list.Entries.size(); ++k) {
            const FloorDataEntry& entry = list.Entries[k];
            for (std::size_t w = entry.At; w < entry.At + entry.Words && w < words; ++w) {
                if (role[w] != Unread)
                    continue;
                role[w] = w > entry.At ? InsideEntry : k == 0 ? ListStart : LaterEntry;
                owner[w] = uint16_t(start);
            }
        }
    }
}
