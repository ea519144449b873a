/*
 * Gives the Polish wording for refusals of a project, an items file or floor.dat, as a table of
 * English and Polish pairs. For the project and the items file, a prefix form names the file and
 * leaves the reason to a form of its own; the floor.dat messages are whole sentences with the file
 * name as their first gap. Callers share one constant table, built on the first call.
 */
#include "finding_forms_pl.h"

// The build's inputs refused before they are used: a damaged project, an
// items file whose links miss their floor data, an altered floor.dat. Each
// English form is worded as builder/project_check.cpp, level/items_links.cpp
// and builder/floor_dat.cpp word it.

const std::vector<MessageForm>& InputRefusalFormsPl() {
    // "Project file a.prj: room 2, portal 1: side 7 is none of 1 to 6, so it faces no way" is
    // taken apart in three steps: the file prefix leaves the text from "room 2" on, the portal
    // prefix takes 2 and 1, and the side form takes 7. The link forms come in two, for "words" and
    // "word", because English changes the noun; their Polish sides are equal, as the gap with
    // three wordings already covers a count of 1.
    static const std::vector<MessageForm> forms = {
        // The project's rooms.
        {"Project file {s}: {s}", "Plik projektu {0}: {1^}"},
        {"Project: {s}", "Projekt: {0^}"},
        {"room {n}, sector (x {n}, z {n}): {s}", "pomieszczenie {0}, sektor (x {1}, z {2}): {3^}"},
        {"room {n}, portal {n}: {s}", "pomieszczenie {0}, portal {1}: {2^}"},
        {"room {n}: {s}", "pomieszczenie {0}: {1^}"},
        {"its ceiling ({n}) is below its floor ({n})",
         "jego sufit ({0}) jest poniżej podłogi ({1})"},
        {"its top ({n}) is below its bottom ({n})",
         "jego domyślny sufit ({0}) jest poniżej domyślnej podłogi ({1})"},
        {"{n} x {n} sectors; a room has 1 to 32 along each side",
         "{0} x {1} sektorów; pomieszczenie ma od 1 do 32 sektorów wzdłuż każdego boku"},
        {"side {n} is none of 1 to 6, so it faces no way",
         "strona {0} nie jest żadną ze stron od 1 do 6, więc portal nie jest zwrócony w żadną "
         "stronę"},
        {"leads to room {n}, not another of the project's rooms 1 to {n}",
         "prowadzi do pomieszczenia {0}, a nie do innego z pomieszczeń projektu od 1 do {1}"},
        {"{n} x {n} sectors, not a portal", "{0} x {1} sektorów, to nie jest portal"},
        {"stands on sector (x {n}, z {n}), outside the room's {n} x {n}",
         "stoi na sektorze (x {0}, z {1}), poza sektorami pomieszczenia ({2} x {3})"},

        // The items file's links.
        {"Invalid items file {s}: {s}", "Nieprawidłowy plik przedmiotów {0}: {1^}"},
        {"link entry {n} (room {n}, sector {n}) points at word {n} of the added floor data, "
         "which has {n} words",
         "wpis powiązania {0} (pomieszczenie {1}, sektor {2}) wskazuje słowo {3} dodanych danych "
         "podłogi, które mają {4:słowo|słowa|słów}"},
        {"link entry {n} (room {n}, sector {n}) points at word {n} of the added floor data, "
         "which has {n} word",
         "wpis powiązania {0} (pomieszczenie {1}, sektor {2}) wskazuje słowo {3} dodanych danych "
         "podłogi, które mają {4:słowo|słowa|słów}"},
        {"link entry {n} (room {n}, sector {n}) points at word {n} of the added floor data, "
         "inside an entry of the list that link entry {n} (room {n}, sector {n}) starts at word "
         "{n}",
         "wpis powiązania {0} (pomieszczenie {1}, sektor {2}) wskazuje słowo {3} dodanych danych "
         "podłogi, wewnątrz wpisu listy, którą wpis powiązania {4} (pomieszczenie {5}, sektor {6}) "
         "zaczyna od słowa {7}"},
        {"link entry {n} (room {n}, sector {n}) points at word {n} of the added floor data, "
         "at a later entry of the list that link entry {n} (room {n}, sector {n}) starts at word "
         "{n}",
         "wpis powiązania {0} (pomieszczenie {1}, sektor {2}) wskazuje słowo {3} dodanych danych "
         "podłogi, na dalszy wpis listy, którą wpis powiązania {4} (pomieszczenie {5}, sektor {6}) "
         "zaczyna od słowa {7}"},

        // floor.dat.
        {"Floor data file {s}: word {n} is {s} where the editor's prepared floor data has {s}, "
         "in the list of floor slope {n} and ceiling slope {n} at word {n}",
         "Plik danych podłogi {0}: słowo {1} ma wartość {2}, a przygotowane dane podłogi edytora "
         "mają tam {3}, na liście spadku podłogi {4} i spadku sufitu {5} od słowa {6}"},
        {"Floor data file {s}: word {n} is {s} where the editor's prepared floor data has {s}",
         "Plik danych podłogi {0}: słowo {1} ma wartość {2}, a przygotowane dane podłogi edytora "
         "mają tam {3}"},
        {"Floor data file {s} holds {n} words; the editor's prepared floor data has {n}",
         "Plik danych podłogi {0} ma {1:słowo|słowa|słów}; przygotowane dane podłogi edytora "
         "mają {2}"},
    };
    // Of the two floor.dat forms about a differing word, the one naming the slope list must come
    // first. The shorter form ends in a text gap, so it would fit the longer message too and take
    // ", in the list of floor slope ..." into {3}, leaving that part in English.
    return forms;
}
