// libFuzzer target for the editor's items document: any bytes must read as a
// document or be refused with a reason; never crash. A document that was read
// writes back the very bytes it came from, and a refused file leaves an empty
// document.

#include "editor/model/items_document.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The last byte picks the form the base level asks for.
    const ItemsForm form = size > 0 && (data[size - 1] & 1) ? ItemsForm::Tr2 : ItemsForm::Tr1;
    const ItemsReadResult read = ReadItemsFile(data, size, form);
    if (!read.Problem.empty()) {
        if (!(read.Document == ItemsDocument{}))
            std::abort(); // a refused file must leave nothing behind
    } else {
        if (read.Document.Form != form)
            std::abort();
        if (ItemsFileBytes(read.Document) != std::vector<uint8_t>(data, data + size))
            std::abort(); // an unchanged document writes the bytes it was read from
    }
    // Whichever form it guesses, the file reads in it or in neither.
    const ItemsForm guessed = GuessItemsForm(data, size);
    if (read.Problem.empty() && form == ItemsForm::Tr1 && guessed != ItemsForm::Tr1)
        std::abort();
    return 0;
}
