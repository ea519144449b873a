/*
 * Holds the Polish wording for findings about rooms that trade places when the map flips, in a
 * constant table made on the first call. Some forms continue a sentence about one room ("its
 * alternate room ..."), while others speak of the whole level or name both rooms themselves. All
 * of them are complete messages: none has a gap for a nested finding.
 */
#include "finding_forms_pl.h"

// Flip rooms: the checker's findings about pairs and flip slots
// (level/check_flip.cpp) and the build's warnings about the project's pairs
// (flip_rooms.cpp).

const std::vector<MessageForm>& FlipFindingFormsPl() {
    // Adjacent string pieces join with nothing between them, so the space at the end of a piece
    // belongs to the text; losing one stops the English side from matching. Gaps count from 0 in
    // the order of the English text: in the form with two room names, {0} and {1} are the
    // alternate's number and name, {2} and {3} those of its base room.
    static const std::vector<MessageForm> forms = {
        {"its alternate room {n} has an alternate room of its own ({n}): the game's swap would "
         "carry rooms out of their places",
         "jego pomieszczenie alternatywne {0} ma własne pomieszczenie alternatywne ({1}): "
         "zamiana w grze przeniosłaby pomieszczenia z ich miejsc"},
        {"its alternate room {n} is the alternate of room {n} as well",
         "jego pomieszczenie alternatywne {0} jest też pomieszczeniem alternatywnym "
         "pomieszczenia {1}"},
        {"its alternate room {n} does not lie in its place with its size: the room moves when "
         "the map flips",
         "jego pomieszczenie alternatywne {0} nie leży na jego miejscu lub ma inny rozmiar: po "
         "przełączeniu mapy pomieszczenie się przesuwa"},
        {"with the map flipped, its portal into room {n} is not answered by that room's "
         "alternate room {n}: the doorway shows one way only",
         "po przełączeniu mapy jego portal do pomieszczenia {0} nie ma odpowiedzi w "
         "pomieszczeniu alternatywnym {1}: przejście widać tylko z jednej strony"},
        {"with the map flipped, its portal into room {n} is not answered by that room: the "
         "doorway shows one way only",
         "po przełączeniu mapy jego portal do pomieszczenia {0} nie ma odpowiedzi w tamtym "
         "pomieszczeniu: przejście widać tylko z jednej strony"},
        {"the list at word {n} flips slot {n}; the game has flip slots 0 to 9",
         "lista od słowa {0} przełącza przełącznik {1}, a gra ma przełączniki od 0 do 9"},
        {"rooms have alternate rooms, but no trigger flips the map (flip effects may)",
         "pomieszczenia mają pomieszczenia alternatywne, ale żaden wyzwalacz nie przełącza "
         "mapy (mogą to robić efekty)"},
        {"triggers flip the map, but no room has an alternate room",
         "wyzwalacze przełączają mapę, ale żadne pomieszczenie nie ma pomieszczenia "
         "alternatywnego"},
        {"played as a cutscene, the level would draw its {n} rooms that are no flip partners "
         "in every frame, more than the 100 the game can list",
         "odtwarzany jako przerywnik poziom rysowałby w każdej klatce wszystkie pomieszczenia "
         "niebędące wersjami alternatywnymi (jest ich {0}), więcej niż 100, które gra mieści na "
         "liście"},
        {"flip slot {s} is used by alternate rooms but by no trigger: they never flip",
         "przełącznika {0} używają wersje alternatywne, ale żaden wyzwalacz: nigdy się nie "
         "przełączą"},
        {"flip slot {s} is used by triggers but by no alternate room",
         "przełącznika {0} używają wyzwalacze, ale żadna wersja alternatywna"},
        {"alternate rooms use flip slots {s}; the game swaps every pair whichever slot completes",
         "wersje alternatywne używają przełączników {0}; gra zamienia wszystkie pary naraz, "
         "którykolwiek przełącznik się dopełni"},
        {"room {n} \"{s}\" is the alternate of room {n} \"{s}\" but does not take its place and "
         "size",
         "pomieszczenie {0} „{1}” jest wersją alternatywną pomieszczenia {2} „{3}”, ale nie "
         "zajmuje jego miejsca lub nie ma jego rozmiaru"},
    };
    // No form here inflects a noun by its count. The cutscene finding avoids the need by moving
    // its number into brackets, "jest ich {0}", which reads correctly for 101 and for 122 alike.
    // Its limit of 100 is fixed text on both sides, not a gap.
    return forms;
}
