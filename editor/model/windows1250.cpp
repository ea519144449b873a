/*
 * Converts text between Windows-1250 and UTF-8 through one table of code points. Bytes below 0x80
 * stand for themselves; the others index the table in one direction and are found by searching it
 * in the other. FirstCharacterOutsideWindows1250 and Utf8ToWindows1250 share NextCharacter and
 * ByteOf, so what the first one reports is what the second one turns into a question mark.
 */
#include "windows1250.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::array<char32_t, 128> UpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Four UTF-8 bytes carry at most 21 bits, so no decoded character can equal this value.
constexpr char32_t Malformed = 0xFFFFFFFF;

// Three bytes are enough, since the largest code point in the table is 0x2122. U+0141 becomes C5
// 81.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the character at `at` and moves past it; Malformed for a broken
// sequence (one byte is then taken).
char32_t NextCharacter(std::string_view s, std::size_t& at) {
    // `at` must be inside the text; the loops of both callers see to it.
    const auto lead = static_cast<uint8_t>(s[at]);
    // A length of 0 marks a byte that cannot start a character, such as a follower on its own.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                                              : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > s.size()) {
        ++at;
        return Malformed;
    }
    // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(s[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Just the lead byte is taken, so the byte that broke the sequence is read again as a
            // start and is not lost.
            ++at;
            return Malformed;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += length;
    return c;
}

// The byte for a code point, or -1.
int ByteOf(char32_t c) {
    if (c < 0x80)
        return static_cast<int>(c);
    // U+0141 is found at position 35, which gives byte 0xA3.
    const auto found = std::find(UpperHalf.begin(), UpperHalf.end(), c);
    return found == UpperHalf.end() ? -1 : 0x80 + static_cast<int>(found - UpperHalf.begin());
}

} // namespace

std::string Windows1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const auto b = static_cast<uint8_t>(byte);
        AppendUtf8(out, b < 0x80 ? char32_t{b} : UpperHalf[b - 0x80]);
    }
    return out;
}

std::string FirstCharacterOutsideWindows1250(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t c = NextCharacter(utf8, at);
        // By now `at` is past the character, so the piece returned is the whole sequence, or one
        // byte if it was malformed.
        if (c == Malformed || ByteOf(c) < 0)
            return std::string(utf8.substr(start, at - start));
    }
    return {};
}

std::string Utf8ToWindows1250(std::string_view utf8) {
    std::string out;
    // Each character or broken byte gives one byte, so the result is never longer than the input.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = NextCharacter(utf8, at);
        const int byte = c == Malformed ? -1 : ByteOf(c);
        out += static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}

std::string CharacterRefusedMessage(const std::string& character) {
    return "Znaku \u201E" + character +
           "\u201D nie da się zapisać w pliku projektu, który przechowuje tekst w kodowaniu "
           "Windows-1250.";
}
