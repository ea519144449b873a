/*
 * Puts a short read or a wrong file type into words for an error message. SkipTable compares a
 * table's size with the bytes left before it moves the reader; when the table does not fit, the
 * place is worded and thrown as an IoError with a fixed first line and the place on a second.
 * Names of parts stay as numbers until PartName::Text is called for a message. The texts about a
 * wrong signature or version word read the start of the file again by its path, so they need no
 * reader.
 */
#include "read_place.h"

#include <cstdio>

std::string GroupedNumber(unsigned long long n) {
    std::string digits = std::to_string(n);
    // Works from the right, so an inserted comma never shifts a position still to be used. For
    // 1204512, i = 7 inserts at 4 and i = 4 inserts at 1, giving 1,204,512; i = 1 stops. The
    // strict comparison keeps 780 from becoming ",780".
    for (std::size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, 1, ',');
    return digits;
}

std::string ShortTableText(std::string_view what, unsigned long long count,
                           unsigned long long bytes, std::size_t at, std::size_t fileSize) {
    return std::string(what) + ": count " + std::to_string(count) + " needs " +
           GroupedNumber(bytes) + (bytes == 1 ? " byte" : " bytes") + " at byte " +
           GroupedNumber(at) + ", the file ends at " + GroupedNumber(fileSize);
}

std::string ShortFieldText(std::string_view what, unsigned long long bytes, std::size_t at,
                           std::size_t fileSize) {
    return std::string(what) + " needs " + GroupedNumber(bytes) +
           (bytes == 1 ? " byte" : " bytes") + " at byte " + GroupedNumber(at) +
           ", the file ends at " + GroupedNumber(fileSize);
}

std::string ShortReadMessage(std::string_view name, const std::string& detail) {
    const std::string first = "Read beyond end of file";
    if (name.empty())
        return first + "\n" + detail;
    return AboutFile(name, first) + "\n" + AboutFile(name, detail);
}

std::string AboutFileEachLine(std::string_view path, const std::string& message) {
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = message.find('\n', from);
        // On the last line `end` is npos, and substr cuts the oversized count to what is left.
        // After a closing newline `from` equals the size, which substr still accepts, so an empty
        // last line goes through AboutFile too.
        out += AboutFile(path, message.substr(from, end - from));
        if (end == std::string::npos)
            return out;
        out += '\n';
        from = end + 1;
    }
}

void RaiseShortReadAt(const ByteReader& r, const std::string& detail) {
    throw IoError(ShortReadMessage(r.Name, detail));
}

std::string PartName::Text() const {
    // SIZE_MAX has to be tested before the 1 is added, since the sum would wrap to room 0.
    std::string text = Room == SIZE_MAX ? std::string() : "room " + std::to_string(Room + 1) + " ";
    text += What;
    if (Entry != SIZE_MAX)
        text += " " + std::to_string(Entry);
    return text;
}

std::size_t SkipTable(ByteReader& r, const PartName& what, std::size_t count,
                      std::size_t recordSize) {
    // Taken before the reader moves: both the message and the result need the table's start.
    const std::size_t at = r.Pos;
    // Dividing the rest instead of multiplying the count avoids overflow; `recordSize` must not be
    // 0. With 10 bytes left and records of 4, 10 / 4 = 2, so a count of 3 is refused. Past this
    // check the product below cannot exceed the bytes left.
    if (count > Remaining(r) / recordSize)
        RaiseShortReadAt(r, ShortTableText(what.Text(), count, static_cast<unsigned long long>(count) *
                                                            recordSize,
                                           at, r.Size));
    r.Pos += count * recordSize;
    return at;
}

std::string PrintablePath(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes;
        // unsigned, the bytes of UTF-8 letters are copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            break;
        if (byte < 0x20 || byte == 0x7F) {
            // Backslash, x, two digits and the closing NUL. A newline in a path becomes \x0A and
            // cannot break the message's line.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

namespace {

// The file's first `n` bytes as hexadecimal, or why they cannot be read.
std::string FirstBytesText(const std::string& path, std::size_t n, std::size_t& got) {
    std::vector<uint8_t> head;
    try {
        head = ReadFileStart(path, n);
    } catch (const IoError& e) {
        got = 0;
        return e.what();
    }
    got = head.size();
    std::string text;
    for (const uint8_t byte : head) {
        // Room for a separating space, two digits and the closing NUL; the first byte goes without
        // the space.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%s%02X", text.empty() ? "" : " ", byte);
        text += hex;
    }
    return text;
}

} // namespace

std::string NotALevelText(const std::string& path) {
    std::size_t got = 0;
    const std::string head = FirstBytesText(path, 4, got);
    if (got < 4)
        return AboutFile(PrintablePath(path), "its " + std::to_string(got) +
                                   (got == 1 ? " byte is" : " bytes are") +
                                   " shorter than a level's version word");
    // The bytes appear in file order, so a little-endian 32 reads 20 00 00 00.
    return AboutFile(PrintablePath(path), "its version word (bytes " + head +
                               ") is none of TR1, TR1 Gold, TR2 or TR3");
}

std::string NotAnItemsFileText(const std::string& path) {
    std::size_t got = 0;
    // Eight bytes cover the signature: its length byte 07 and seven letters.
    const std::string head = FirstBytesText(path, 8, got);
    return AboutFile(PrintablePath(path), "it starts with the bytes " + head +
                                              ", not with the items file's signature 07 "
                                              "\"QUILLAN\"");
}

std::string NotAMeshFileText(const std::string& path) {
    std::size_t got = 0;
    // Seventeen bytes: the length byte, hexadecimal 10, and the sixteen characters it counts.
    const std::string head = FirstBytesText(path, 17, got);
    return AboutFile(PrintablePath(path), "it starts with the bytes " + head +
                                              ", not with the mesh file's signature 10 "
                                              "\"Quillan MSH file\"");
}
