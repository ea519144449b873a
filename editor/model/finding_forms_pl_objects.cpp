/*
 * Supplies the Polish wording for findings about everything in a level besides its rooms: meshes,
 * animations, textures, sounds, navigation and the games' limits. FindingWhatPl reaches the table
 * through the shared dictionary, which appends it after the room forms. Most sentences lack a
 * subject, as "wskazuje bajt 9, ...", because FindingTextPl puts the place in front of them. The
 * tables of names and counted nouns fill the marks {1@} and {0#1}, so a word used there needs an
 * entry in those tables too.
 */
#include "finding_forms_pl.h"

// The English side has to repeat the checker's wording exactly, down to the punctuation; a finding
// reworded there without a change here falls back to English. The three words after a colon are
// the forms for one, a few and many, and they stand in the case their sentence asks for. After
// "poza" that is "animację|animacje|animacji", after "w" it is "teksturze|teksturach|teksturach",
// and after "dla jego" it is "siatki|siatek|siatek". A triple copied from one entry to another
// therefore often needs a new case.
const std::vector<MessageForm>& ObjectFindingFormsPl() {
    // Order matters where two forms fit one text. "the mesh at byte 8: triangle 2 names vertex 9,
    // the mesh has 4 vertices" also fits "the mesh at byte {n}: {s}", so the detailed form comes
    // first. In the same way the texture page limit stands before "{n} {s}, past {s}'s limit of
    // {n}". Values may change places in Polish: "floor 3 is not its box 7's floor 5" gives {0} =
    // 3, {1} = 7, {2} = 5, and the sentence uses them as {0}, {2}, {1}.
    static const std::vector<MessageForm> forms = {
        // Mesh pointers and the object meshes they point at.
        {"points at byte {n}, the mesh data has {n} bytes",
         "wskazuje bajt {0}, a dane siatek mają {1:bajt|bajty|bajtów}"},
        {"the mesh at byte {n} has {n} vertices",
         "siatka od bajtu {0} ma {1:wierzchołek|wierzchołki|wierzchołków}"},
        {"the mesh at byte {n}: {s} {n} names vertex {n}, the mesh has {n} vertices",
         "siatka od bajtu {0}: {1@} {2} wskazuje wierzchołek {3}, a siatka ma "
         "{4:wierzchołek|wierzchołki|wierzchołków}"},
        {"the mesh at byte {n} runs past the end of the {n} bytes of mesh data",
         "siatka od bajtu {0} wychodzi poza koniec danych siatek ({1:bajt|bajty|bajtów})"},
        {"the mesh at byte {n}: {s}", "siatka od bajtu {0}: {1^}"},

        // Animations and models.
        {"frame offset {n} is beyond the {n} bytes of frames",
         "przesunięcie klatki {0} wykracza poza {1:bajt|bajty|bajtów} klatek"},
        {"next animation {n} is beyond the {n} animations",
         "następna animacja {0} wykracza poza {1:animację|animacje|animacji}"},
        {"state changes {n} to {n} is beyond the {n} state changes",
         "zmiany stanu od {0} do {1} wykraczają poza {2:zmianę stanu|zmiany stanu|zmian stanu}"},
        {"first command {n} is beyond the {n} command words",
         "pierwsze polecenie {0} wykracza poza {1:słowo poleceń|słowa poleceń|słów poleceń}"},
        {"dispatches {n} to {n} is beyond the {n} anim dispatches",
         "przejścia od {0} do {1} wykraczają poza "
         "{2:przejście animacji|przejścia animacji|przejść animacji}"},
        {"meshes {n} to {n} is beyond the {n} mesh pointers",
         "siatki od {0} do {1} wykraczają poza {2:wskaźnik siatki|wskaźniki siatek|wskaźników "
         "siatek}"},
        {"mesh tree at {n} is beyond the {n} mesh node words for its {n} meshes",
         "drzewo siatek od {0} wykracza poza {1:słowo węzłów|słowa węzłów|słów węzłów} siatek "
         "dla jego {2:siatki|siatek|siatek}"},
        {"animation {n} is beyond the {n} animations",
         "animacja {0} wykracza poza {1:animację|animacje|animacji}"},
        {"mesh {n} is beyond the {n} mesh pointers",
         "siatka {0} wykracza poza {1:wskaźnik siatki|wskaźniki siatek|wskaźników siatek}"},

        // Textures and the palette.
        {"{n} sprites from {n} do not fit the {n} sprite textures",
         "sekwencja {0:sprite'a|sprite'ów|sprite'ów} od {1} nie mieści się w "
         "{2:teksturze sprite'a|teksturach sprite'ów|teksturach sprite'ów}"},
        {"texture page {n} is beyond the {n} pages",
         "strona tekstur {0} wykracza poza {1:stronę|strony|stron}"},
        {"range {n} runs past the end of the table", "zakres {0} wychodzi poza koniec tabeli"},
        {"names object texture {n}, the level has {n}",
         "wskazuje teksturę obiektu {0}, a poziom ma {1:teksturę obiektu|tekstury obiektów|tekstur "
         "obiektów}"},
        {"colour component {n} is above 63, the most a TR1 palette holds",
         "składowa koloru {0} przekracza 63, najwięcej, ile mieści paleta TR1"},

        // Sounds.
        {"names sound detail {n}, the level has {n}",
         "wskazuje opis dźwięku {0}, a poziom ma {1:opis dźwięku|opisy dźwięków|opisów dźwięków}"},
        {"names sample {n}, the level has {n}",
         "wskazuje próbkę {0}, a poziom ma {1:próbkę|próbki|próbek}"},
        {"points at byte {n}, the samples have {n} bytes",
         "wskazuje bajt {0}, a próbki mają {1:bajt|bajty|bajtów}"},
        {"plays sound {n}, the sound map has {n}",
         "odtwarza dźwięk {0}, a mapa dźwięków ma {1:pozycję|pozycje|pozycji}"},
        {"the level has no sounds ({n} sound details, {n} samples): the game needs at least one of "
         "each",
         "poziom nie ma dźwięków ({0:opis dźwięku|opisy dźwięków|opisów dźwięków}, "
         "{1:próbka|próbki|próbek}): gra potrzebuje co najmniej jednego opisu i jednej próbki"},

        // Navigation: boxes, their overlaps and zones.
        {"is empty: z {n} to {n}, x {n} to {n}", "jest puste: z od {0} do {1}, x od {2} do {3}"},
        {"overlap index {n} is beyond the {n} overlap words",
         "indeks sąsiedztwa {0} wykracza poza {1:słowo|słowa|słów} sąsiedztw"},
        {"the list of box {n} runs past the end of the overlaps without its end bit",
         "lista pola ruchu {0} wychodzi poza koniec sąsiedztw bez bitu końca"},
        {"names box {n}, the level has {n} boxes",
         "wskazuje pole ruchu {0}, a poziom ma {1:pole ruchu|pola ruchu|pól ruchu}"},
        {"{n} zones for {n} boxes: the level needs one per box",
         "{0:strefa|strefy|stref} na {1:pole ruchu|pola ruchu|pól ruchu}: "
         "poziom potrzebuje jednej na każde pole"},
        {"{n} boxes, more than the {n} the game can name",
         "{0:pole ruchu|pola ruchu|pól ruchu}, więcej niż {1}, ile gra potrafi wskazać"},
        {"has bits 11 to 14 set, which TR3 reads as part of the box number",
         "ma ustawione bity 11–14, które TR3 odczytuje jako część numeru pola ruchu"},
        {"is walkable but names no box",
         "da się po nim chodzić, ale nie wskazuje żadnego pola ruchu"},
        {"lies outside its box {n}", "leży poza swoim polem ruchu {0}"},
        {"floor {n} is not its box {n}'s floor {n}",
         "podłoga {0} nie jest podłogą {2} jego pola ruchu {1}"},
        {"lists box {n}, which does not list it", "wymienia pole ruchu {0}, które go nie wymienia"},
        {"lists box {n}, which it does not touch", "wymienia pole ruchu {0}, którego nie dotyka"},
        {"{s}: boxes {n} and {n} lie within its step but in two zones",
         "{0^}: pola ruchu {1} i {2} leżą w zasięgu jej kroku, ale w dwóch strefach"},
        {"{s}: box {n} shares zone {n} with boxes it cannot reach",
         "{0^}: pole ruchu {1} dzieli strefę {2} z polami, do których nie może dojść"},
        {"ground zone {n}", "strefa naziemna {0}"},
        {"fly zone", "strefa lotu"},

        // The game's limits, and what every level needs.
        {"{n} texture pages the game is known to handle, past {s}'s limit of {n}",
         "{0:strona|strony|stron} tekstur, ponad liczbę, którą gra {1} na pewno obsłuży: {2}"},
        {"{n} {s}, past {s}'s limit of {n}", "{0#1}, ponad limit gry {2} wynoszący {3}"},
        {"ID {n} has no slot: {s} has {n} {s} (0 to {n})",
         "identyfikator {0} nie ma miejsca: {1} ma {2#3} (od 0 do {4})"},
        {"its type {n} has no model in the level (no moveable or sprite sequence)",
         "jego typ {0} nie ma w poziomie modelu (ani obiektu ruchomego, ani sekwencji sprite'ów)"},
        {"the level has {n} Laras (items {s}), the game takes one",
         "poziom ma {0:Larę|Lary|Lar} (przedmioty {1}), a gra przyjmuje jedną"},
        {"the level has no Lara (no item of type 0)",
         "poziom nie ma Lary (żadnego przedmiotu typu 0)"},
    };
    // "ground zone {n}" and "fly zone" are entries of their own because they arrive as the {s}
    // part of the two zone findings, where {0^} stands for an inner message that is translated in
    // turn. "ground zone 1: boxes 4 and 9 lie within its step but in two zones" thus needs two
    // entries to come out wholly in Polish. The word "jej" in that sentence agrees with the
    // feminine "strefa" that both of these entries begin with.
    return forms;
}
