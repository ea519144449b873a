#pragma once

// Text in project files is Windows-1250, the code page of the Polish Windows
// the format comes from; the windows show and edit it as Unicode (UTF-8 in
// std::string). One byte is one character, so a text cut to a capacity in
// bytes is always cut between characters.

#include "../../level/short_string.h"

#include <string>
#include <string_view>

// Every byte decodes: the five bytes the code page leaves unassigned come
// back as the control characters of the same number, so no text is lost.
std::string Windows1250ToUtf8(std::string_view bytes);

// The first character of the UTF-8 text that Windows-1250 cannot hold (as
// UTF-8, for a message), or empty when it can hold them all. A malformed
// UTF-8 sequence counts as such a character.
std::string FirstCharacterOutsideWindows1250(std::string_view utf8);

// The text in Windows-1250; a character it cannot hold becomes '?'.
std::string Utf8ToWindows1250(std::string_view utf8);

// The message for a text that holds a character Windows-1250 cannot.
std::string CharacterRefusedMessage(const std::string& character);

// A project text for the windows, and a text from the windows stored in a
// project field, cut to the field's capacity.
template <std::size_t N> std::string ProjectText(const ShortString<N>& field) {
    return Windows1250ToUtf8(ToStdString(field));
}
template <std::size_t N> void SetProjectText(ShortString<N>& field, std::string_view utf8) {
    SetShortString(field, Utf8ToWindows1250(utf8));
}
