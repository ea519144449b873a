/*
 * Supplies the Polish wording for findings about rooms, from faces and portals through sectors and
 * floor data to triggers and the places of items. The dictionary starts with this table, so a form
 * here that fits too much also hides narrower ones in the tables after it. Many findings are
 * nested, with {1^} standing for an inner message that has its own entry. "the list at word 12: a
 * portal to room 9, the level has rooms 1 to 4" passes through three entries and becomes "lista od
 * słowa 12: portal do pomieszczenia 9, a poziom ma pomieszczenia od 1 do 4".
 */
#include "finding_forms_pl.h"

// The first form that fits a message is taken: a narrower form stands before
// a wider one that would also fit ("leads into room 3, which has no portal
// back" before "leads into room 3, <the rooms the level has>").

const std::vector<MessageForm>& RoomFindingFormsPl() {
    // Repeated numbers are captured separately, so the long doorway forms run to {9}. "portal from
    // room 2 to room 5 leads outside room 5: its corner at x 9, z 3 lies beyond room 5's floor
    // plan (x 1 to 8, z 0 to 6)" gives {0} = 2, {1}, {2} and {5} = 5, {3} = 9, {4} = 3, and 1, 8,
    // 0, 6 for {6} to {9}. Adding or removing a placeholder in the English shifts the number of
    // each one after it.
    static const std::vector<MessageForm> forms = {
        // A table's count, and what the level has when a finding names too
        // much ("..., the level has rooms 1 to 4").
        {"{s} count {n} does not fit the table, which holds {n} entries",
         "liczba pozycji tabeli „{0@}” ({1}) przekracza jej pojemność: "
         "{2:pozycja|pozycje|pozycji}"},
        {"the level has rooms 1 to {n}", "poziom ma pomieszczenia od 1 do {0}"},
        {"the level has no rooms", "poziom nie ma pomieszczeń"},

        // Faces, sprites and portals of a room.
        {"names vertex {n}, the room has {n} vertices",
         "wskazuje wierzchołek {0}, a pomieszczenie ma {1:wierzchołek|wierzchołki|wierzchołków}"},
        {"texture word {n} sets bit 15, which only TR3 reads as double-sided",
         "słowo tekstury {0} ma ustawiony bit 15, który tylko TR3 odczytuje jako dwustronność"},
        {"uses object texture {n}, the level has {n}",
         "używa tekstury obiektu {0}, a poziom ma {1:teksturę obiektu|tekstury obiektów|tekstur "
         "obiektów}"},
        {"names sprite texture {n}, the level has {n}",
         "wskazuje teksturę sprite'a {0}, a poziom ma {1:teksturę sprite'a|tekstury "
         "sprite'ów|tekstur sprite'ów}"},
        {"leads into room {n}, which has no portal back: a one-way portal",
         "prowadzi do pomieszczenia {0}, które nie ma portalu z powrotem: to portal "
         "jednokierunkowy"},
        {"leads into room {n}, {s}", "prowadzi do pomieszczenia {0}, a {1^}"},
        {"leads into its own room", "prowadzi do własnego pomieszczenia"},
        {"its alternate room is room {n}, its own room",
         "jego pomieszczeniem alternatywnym jest pomieszczenie {0}, czyli ono samo"},
        {"its alternate room is room {n}, {s}",
         "jego pomieszczeniem alternatywnym jest pomieszczenie {0}, a {1^}"},
        {"shows static mesh {n}, which the level does not have",
         "pokazuje siatkę statyczną {0}, której poziom nie ma"},

        // Sectors and their floor data.
        {"the room has no sectors ({n} x {n})", "pomieszczenie nie ma sektorów ({0} x {1})"},
        {"{n} x {n} sectors, beyond the {n} a room holds",
         "{0} x {1} sektorów to więcej niż {2:sektor|sektory|sektorów}, które mieści "
         "pomieszczenie"},
        {"floor data index {n} is beyond the {n} words of floor data",
         "indeks danych podłogi {0} wykracza poza {1:słowo|słowa|słów} danych podłogi"},
        // Doorways torn by a map drag or a resize.
        {"portal from room {n} to room {n} leads outside room {n}: its corner at x {n}, z {n} "
         "lies beyond room {n}'s floor plan (x {n} to {n}, z {n} to {n})",
         "przejście z pomieszczenia {0} do {1} prowadzi poza pomieszczenie {2}: jego narożnik w "
         "punkcie x {3}, z {4} leży poza obrysem pomieszczenia {5} (x od {6} do {7}, z od {8} do "
         "{9})"},
        {"wall link from room {n} to room {n} leads outside room {n}: the sector's middle at x "
         "{n}, z {n} lies beyond room {n}'s floor plan (x {n} to {n}, z {n} to {n})",
         "połączenie ścienne z pomieszczenia {0} do {1} prowadzi poza pomieszczenie {2}: środek "
         "sektora w punkcie x {3}, z {4} leży poza obrysem pomieszczenia {5} (x od {6} do {7}, z "
         "od {8} do {9})"},
        {"its room below is its own room",
         "jego pomieszczeniem poniżej jest jego własne pomieszczenie"},
        {"its room above is its own room",
         "jego pomieszczeniem powyżej jest jego własne pomieszczenie"},
        {"its room below is room {n}, {s}",
         "jego pomieszczeniem poniżej jest pomieszczenie {0}, a {1^}"},
        {"its room above is room {n}, {s}",
         "jego pomieszczeniem powyżej jest pomieszczenie {0}, a {1^}"},
        {"box index {n} names no box, the level has {n} boxes",
         "indeks pola ruchu {0} nie wskazuje żadnego pola, a poziom ma {1:pole ruchu|pola "
         "ruchu|pól ruchu}"},
        {"the list at word {n}: {s}", "lista od słowa {0}: {1^}"},
        {"the list runs past the end of the floor data ({n} words) before its last entry",
         "lista wychodzi poza koniec danych podłogi ({0:słowo|słowa|słów}) przed swoim ostatnim "
         "wpisem"},
        {"unknown floor data function {n} in setup word {s}",
         "nieznana funkcja danych podłogi {0} w słowie {1}"},
        {"a portal to room {n}, {s}", "portal do pomieszczenia {0}, a {1^}"},
        {"floor data function {n} in setup word {s}, which the game does not have: it reads "
         "bits 0 to 7 as the function",
         "funkcja danych podłogi {0} w słowie {1}, której gra nie zna: czyta bity 0–7 jako "
         "funkcję"},
        {"a trigger names item {n}, the level has {n} items",
         "wyzwalacz wskazuje przedmiot {0}, a poziom ma {1:przedmiot|przedmioty|przedmiotów}"},
        {"a trigger names camera {n}, the level has {n} cameras",
         "wyzwalacz wskazuje kamerę {0}, a poziom ma {1:kamerę|kamery|kamer}"},

        // Triggers.
        {"a switch trigger belongs to item {n} of type {n}, which is no switch",
         "wyzwalacz przełącznika należy do przedmiotu {0} typu {1}, który nie jest przełącznikiem"},
        {"a key trigger belongs to item {n} of type {n}, which is no key hole",
         "wyzwalacz klucza należy do przedmiotu {0} typu {1}, który nie jest zamkiem"},
        {"a pickup trigger belongs to item {n} of type {n}, which is no pickup",
         "wyzwalacz podniesienia należy do przedmiotu {0} typu {1}, którego nie da się podnieść"},
        {"trigger type {n}, which {s} does not have (its types are 0 to {n})",
         "typ wyzwalacza {0}, którego nie ma {1} (ta gra ma typy od 0 do {2})"},
        {"action 31, which TR3 does not have: the game passes it by",
         "akcja 31, której nie ma TR3: gra ją pomija"},
        {"action {n}, which {s} does not have (its actions are 0 to {n})",
         "akcja {0}, której nie ma {1} (ta gra ma akcje od 0 do {2})"},
        {"a switch trigger's item word {s} is an action word: its item word is missing",
         "słowo przedmiotu wyzwalacza przełącznika {0} jest słowem akcji: brakuje słowa "
         "przedmiotu"},
        {"a key trigger's item word {s} is an action word: its item word is missing",
         "słowo przedmiotu wyzwalacza klucza {0} jest słowem akcji: brakuje słowa przedmiotu"},
        {"a pickup trigger's item word {s} is an action word: its item word is missing",
         "słowo przedmiotu wyzwalacza podniesienia {0} jest słowem akcji: brakuje słowa "
         "przedmiotu"},
        {"a switch trigger has no action after its item word: the games read on into the words "
         "after the list",
         "wyzwalacz przełącznika nie ma akcji po słowie przedmiotu: gra czyta dalej słowa za "
         "listą"},
        {"a key trigger has no action after its item word: the games read on into the words "
         "after the list",
         "wyzwalacz klucza nie ma akcji po słowie przedmiotu: gra czyta dalej słowa za listą"},
        {"a pickup trigger has no action after its item word: the games read on into the words "
         "after the list",
         "wyzwalacz podniesienia nie ma akcji po słowie przedmiotu: gra czyta dalej słowa za "
         "listą"},
        {"an enemy (type {n}) that no trigger names never wakes: only a trigger gives a creature "
         "its AI",
         "przeciwnik (typ {0}), którego nie wskazuje żaden wyzwalacz, nigdy się nie obudzi: "
         "tylko wyzwalacz uruchamia sztuczną inteligencję stworzenia"},
        {"a trigger stands on a wall sector, where it can never fire",
         "wyzwalacz stoi na sektorze ściany, gdzie nigdy nie zadziała"},
        {"its trigger is never tested: the games read the triggers of the sector in the room below",
         "jego wyzwalacz nigdy nie jest sprawdzany: gra czyta wyzwalacze sektora w pomieszczeniu "
         "poniżej"},
        {"no trigger ends the level: the player can only leave it the way the game's script allows",
         "żaden wyzwalacz nie kończy poziomu: gracz opuści go tylko tak, jak pozwala skrypt gry"},

        // Items and cameras in their rooms, and rooms that play badly.
        {"is in room {n}, {s}", "jest w pomieszczeniu {0}, a {1^}"},
        {"stands at x {n}, z {n}, outside room {n}'s floor plan (x {n} to {n}, z {n} to {n})",
         "stoi w punkcie x {0}, z {1}, poza obrysem pomieszczenia {2} (x od {3} do {4}, z od {5} "
         "do {6})"},
        {"stands at x {n}, y {n}, z {n}, outside every room",
         "stoi w punkcie x {0}, y {1}, z {2}, poza wszystkimi pomieszczeniami"},
        {"no portal of another room leads into it, so it is never seen from outside",
         "nie prowadzi do niego żaden portal innego pomieszczenia, więc nigdy nie widać go z "
         "zewnątrz"},
        {"overlaps room {n}; the game shows both rooms in the same place",
         "nakłada się na pomieszczenie {0}; gra pokaże oba pomieszczenia w tym samym miejscu"},
    };
    // Switch, key and pickup triggers have separate entries although their English differs in one
    // word. Polish puts that word in the genitive ("przełącznika", "klucza", "podniesienia"),
    // which a captured English word would not supply. Order counts here for "its alternate room is
    // room {n}, its own room": placed after the form ending in {s}, it would lose its text to that
    // form, with "its own room" left as an inner message that has no entry.
    return forms;
}
