/*
 * Pairs each English build message with its Polish wording, as a table that is built once and
 * handed out by reference. The English side marks what varies with {s} for text and {n} for a
 * number; the Polish side puts those pieces back by their position, counted from 0 across both
 * kinds. Messages that wrap another message are split into a form for the prefix and forms for
 * what follows it, so one inner form serves behind several prefixes. The order of the entries
 * matters, because some forms fit text that a narrower form is meant for.
 */
#include "finding_forms_pl.h"

// The build's own messages: an input left out, a base level it cannot use,
// and why a build stopped before its check. The texts the build shows word
// for word as the editor always has ("Base Level file ... not found", " Please
// type the Base Level name ") have no form here, so they stay as they are.

const std::vector<MessageForm>& BuildMessageFormsPl() {
    // A gap with three wordings stands for the count together with its noun, in the Polish forms
    // for one, for a few and for many: 1 bajt, 3 bajty, 5 bajtów. After "potrzebuje" the noun is
    // in the genitive, so the last two wordings are the same there. A gap with ^ holds the rest of
    // a message that has forms of its own. "Room 3: sector (x 4, z 5): floor shape 17 outside
    // 1..16" goes through three forms: the room prefix, the sector prefix with gaps 4, 5 and the
    // rest, and the floor shape with gap 17.
    static const std::vector<MessageForm> forms = {
        // Inputs that stop the build, and the base level.
        {"Items file {s} is not an items file; the level was not written",
         "Plik przedmiotów {0} nie jest plikiem przedmiotów; poziom nie został zapisany"},
        {"Meshes file {s} is not a mesh file; the level was not written",
         "Plik świateł i tekstur {0} nie jest takim plikiem; poziom nie został zapisany"},
        {"Meshes file {s} was made for another level version; the level was not written",
         "Plik świateł i tekstur {0} powstał dla innej wersji poziomu; poziom nie został "
         "zapisany"},
        {"The level was not written.", "Poziom nie został zapisany."},
        {"{s}: it starts with the bytes {s}, not with the items file's signature 07 \"QUILLAN\"",
         "{0}: zaczyna się bajtami {1}, a nie podpisem pliku przedmiotów 07 \"QUILLAN\""},
        {"{s}: it starts with the bytes {s}, not with the mesh file's signature 10 \"Quillan MSH "
         "file\"",
         "{0}: zaczyna się bajtami {1}, a nie podpisem pliku świateł i tekstur 10 \"Quillan MSH "
         "file\""},
        {"{s}: its version word (bytes {s}) is none of TR1, TR1 Gold, TR2 or TR3",
         "{0}: jego słowo wersji (bajty {1}) nie oznacza TR1, TR1 Gold, TR2 ani TR3"},
        {"{s}: its {n} bytes are shorter than a level's version word",
         "{0}: jego {1:bajt jest krótszy|bajty są krótsze|bajtów jest krótszych} niż słowo wersji "
         "poziomu"},
        {"{s}: its 1 byte is shorter than a level's version word",
         "{0}: jego 1 bajt jest krótszy niż słowo wersji poziomu"},
        {"{s}: made for level version {s}, the level is version {s}",
         "{0}: powstał dla wersji poziomu {1}, a poziom ma wersję {2}"},
        // Where a read came short or a field was refused (level/read_place.h).
        {"{s}: count {n} needs {s} bytes at byte {s}, the file ends at {s}",
         "{0}: liczba {1} wymaga {2} bajtów od bajtu {3}, a plik kończy się na {4}"},
        {"{s} needs {s} bytes at byte {s}, the file ends at {s}",
         "{0}: potrzeba {1} bajtów od bajtu {2}, a plik kończy się na {3}"},
        {"{s} at byte {s}", "{0} w bajcie {1}"},
        {"Base Level file {s} is not a TR1, TR1 Gold, TR2 or TR3 level",
         "Level bazowy {0} nie jest poziomem TR1, TR1 Gold, TR2 ani TR3"},
        {"Warning: Base Level file {s} has {n} bytes after its last block; the new level leaves "
         "them out",
         "Uwaga: level bazowy {0} ma {1:bajt|bajty|bajtów} za swoim ostatnim blokiem; nowy poziom "
         "ich nie przejmie"},
        {"Level file {s} not written: the base level's version is unknown",
         "Plik poziomu {0} nie został zapisany: wersja levelu bazowego jest nieznana"},

        // An output that would replace one of the build's inputs.
        {"The output level {s} is the base level {s}: nothing written",
         "Plik wynikowy {0} jest levelem bazowym {1}: niczego nie zapisano"},
        {"The output level {s} is the items file {s}: nothing written",
         "Plik wynikowy {0} jest plikiem przedmiotów {1}: niczego nie zapisano"},
        {"The output level {s} is the mesh file {s}: nothing written",
         "Plik wynikowy {0} jest plikiem świateł i tekstur {1}: niczego nie zapisano"},
        {"The output level {s} is the project file {s}: nothing written",
         "Plik wynikowy {0} jest plikiem projektu {1}: niczego nie zapisano"},
        {"The output level {s} is the editor's data file {s}: nothing written",
         "Plik wynikowy {0} jest plikiem danych edytora {1}: niczego nie zapisano"},
        {"The output level {s} is the program's own file {s}: nothing written",
         "Plik wynikowy {0} jest plikiem samego programu {1}: niczego nie zapisano"},

        // What the project cannot be built into.
        {"The project has {n} rooms, more than {n}",
         "Projekt ma {0:pomieszczenie|pomieszczenia|pomieszczeń}, więcej niż {1}"},
        {"The current room {n} is not a room of the level",
         "Bieżące pomieszczenie {0} nie jest pomieszczeniem poziomu"},
        {"The level's navigation needs {n} boxes, more than the {n} the game can use",
         "Nawigacja poziomu potrzebuje {0:pola ruchu|pól ruchu|pól ruchu}, więcej niż {1}, ile gra "
         "obsłuży"},
        {"The level's navigation needs {n} overlap words, more than the {n} the game can use",
         "Nawigacja poziomu potrzebuje {0:słowa|słów|słów} sąsiedztw, więcej niż {1}, ile gra "
         "obsłuży"},
        {"Room {n}: {s}", "Pomieszczenie {0}: {1^}"},
        {"Room {n} lies outside the 0 to 255 sectors that the level's boxes can hold",
         "Pomieszczenie {0} leży poza sektorami od 0 do 255, które mogą objąć pola ruchu poziomu"},
        // After "Room N: ".
        {"more than {n} vertices", "więcej niż {0:wierzchołek|wierzchołki|wierzchołków}"},
        {"more than {n} faces", "więcej niż {0:ściana|ściany|ścian}"},
        {"{n} x {n} sectors, more than 32 x 32", "{0} x {1} sektorów, więcej niż 32 x 32"},
        {"its map position {n}, {n} leaves the level's coordinate range",
         "jego położenie na mapie {0}, {1} wychodzi poza zakres współrzędnych poziomu"},
        {"{n} portals, more than {n}", "{0:portal|portale|portali}, więcej niż {1}"},
        {"portal {n} starts outside the room's sectors",
         "portal {0} zaczyna się poza sektorami pomieszczenia"},
        {"portal {n} leaves the coordinate range -32768 to 32767",
         "portal {0} wychodzi poza zakres współrzędnych od -32768 do 32767"},
        {"the floor data would pass the {n} words that sectors can point to",
         "dane podłogi przekroczyłyby {0:słowo|słowa|słów}, które mogą wskazać sektory"},
        {"the level's boxes would pass {n}", "pola ruchu poziomu przekroczyłyby {0}"},
        {"the level's overlaps would pass {n}", "sąsiedztwa poziomu przekroczyłyby {0}"},
        {"the level's zones would pass {n}", "strefy poziomu przekroczyłyby {0}"},
        {"sector (x {n}, z {n}): {s}", "sektor (x {0}, z {1}): {2^}"},
        {"floor shape {n} outside 1..16", "kształt podłogi {0} spoza zakresu 1..16"},
        {"ceiling shape {n} outside 1..16", "kształt sufitu {0} spoza zakresu 1..16"},

        // Last: a message after the name of the file it is about.
        {"{s}: {s}", "{0}: {1^}"},
    };
    // "{s}: {s}" has to stay at the end: it also fits "Room 3: more than 9 faces", with "Room 3"
    // in the place of a file name. For the same reason the form with "count {n} needs" stands
    // before the one with "needs", and both before "{s} at byte {s}", which would take a whole
    // short read message up to its byte as one text. Limits written out in a form, such as 32 x
    // 32, 1..16 or 0 to 255, are part of the wording to match, so a limit changed where the
    // message is made must change here too. The table lives until the program ends, so the
    // reference stays valid.
    return forms;
}
