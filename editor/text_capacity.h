#pragma once

// Text fields whose text goes into a fixed-capacity project field take no
// more than the field holds, counted in Windows-1250 bytes (one byte a
// character), so nothing is cut off later without a word. Typing or pasting
// past the capacity is refused with a tooltip saying how much the field
// holds; a character the code page lacks counts as one byte here and is
// refused by the dialog when it is confirmed.

#include "../level/short_string.h"

#include <QString>

#include <cstddef>

class QLineEdit;

void LimitToProjectField(QLineEdit* edit, int capacity);

// The capacity of a fixed-capacity text field of a record, in bytes.
template <typename Record, std::size_t N>
constexpr int ProjectFieldCapacity(ShortString<N> Record::*) {
    return static_cast<int>(N);
}

// The tooltip shown when input is refused.
QString CapacityHint(int capacity);
