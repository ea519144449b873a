/*
 * Pairs the English lines a build writes about things left out of an items file, or dropped along
 * with them, with their Polish sentences. The English side is a pattern matched against the whole
 * line, and the Polish side is filled with the captured values, numbered from 0 in the order they
 * stand in the English.
 */
#include "finding_forms_pl.h"

// Whatever is left out ends in "pominięto" (or "usunięto"), said of no one in
// particular: a line may be about an item, a camera, a light or a static,
// whose names differ in gender.

const std::vector<MessageForm>& ItemsLeftOutFormsPl() {
    // The link entry that names an unknown room captures four values and uses three. In "(it has 4
    // rooms)" value 3 is the English noun, which Polish does not need because the triple after
    // {2:} already turns 4 into "4 pomieszczenia". A capture that goes unused still takes its
    // number, so any value after it would be {4}.
    static const std::vector<MessageForm> forms = {
        {"{s} {n} is in room {n}, which the level does not have: skipped",
         "{0@} {1} jest w pomieszczeniu {2}, którego poziom nie ma: pominięto"},
        {"{s} {n} stands at x {n}, z {n}, outside room {n}'s floor plan: skipped",
         "{0@} {1} stoi w punkcie x {2}, z {3}, poza obrysem pomieszczenia {4}: pominięto"},
        {"{s} {n} of room {n}, which the level does not have: skipped",
         "{0@} {1} pomieszczenia {2}, którego poziom nie ma: pominięto"},
        {"link entry {n} names room {n}, which the level does not have (it has {n} {s}): skipped",
         "wpis powiązania {0} wskazuje pomieszczenie {1}, którego poziom nie ma (ma "
         "{2:pomieszczenie|pomieszczenia|pomieszczeń}): pominięto"},
        {"link entry {n} names sector {n} of room {n}, which has {n} sectors: skipped",
         "wpis powiązania {0} wskazuje sektor {1} pomieszczenia {2}, które ma "
         "{3:sektor|sektory|sektorów}: pominięto"},
        {"the trigger at word {n} of the added floor data leads to a skipped room, item or camera: "
         "dropped",
         "wyzwalacz od słowa {0} dodanych danych podłogi prowadzi do pominiętego pomieszczenia, "
         "przedmiotu lub kamery: usunięto"},
        {"the portal at word {n} of the added floor data leads to a skipped room, item or camera: "
         "dropped",
         "portal od słowa {0} dodanych danych podłogi prowadzi do pominiętego pomieszczenia, "
         "przedmiotu lub kamery: usunięto"},
        {"the link of sector {n} of room {n} leads to no floor data left: skipped",
         "powiązanie sektora {0} pomieszczenia {1} nie prowadzi już do żadnych danych podłogi: "
         "pominięto"},
    };
    return forms;
}
