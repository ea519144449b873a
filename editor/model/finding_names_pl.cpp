/*
 * Gives the dictionary its vocabulary: names of the level's tables and parts, and nouns that
 * follow a count. The names are looked up by their English singular, both by TableNamePl for the
 * place of a finding and by the marks such as {0@} inside a form. The nouns are looked up by the
 * English plural phrase of a limit and serve marks such as {0#1}, which join a number and a
 * phrase. Unlike message forms, these keys are fixed words without placeholders.
 */
#include "finding_forms_pl.h"

// The boxes of the navigation data are "pola ruchu" and their zones "strefy",
// as the editor's navigation switch and overlay call them; rectangles are
// "czworokąty", as the room dialog's limits call them.

const std::vector<MessageForm>& FindingNamesPl() {
    // The Polish side is the nominative singular, since the name is set before an entry number, as
    // in "czworokąt 4", or stands in quotes as the name of a table. Keys are compared whole, so
    // "zone" does not catch "zone word" and "sprite" does not catch "sprite texture"; the order of
    // the entries has no effect on them. A table the checker newly reports needs a line here, or
    // its English name shows in the middle of a Polish sentence.
    static const std::vector<MessageForm> names = {
        {"room", "pomieszczenie"},
        {"sector", "sektor"},
        {"floor data", "dane podłogi"},
        {"vertex", "wierzchołek"},
        {"rectangle", "czworokąt"},
        {"triangle", "trójkąt"},
        {"sprite", "sprite"},
        {"portal", "portal"},
        {"alternate room", "pomieszczenie alternatywne"},
        {"static", "obiekt statyczny"},
        {"light", "światło"},
        {"item", "przedmiot"},
        {"camera", "kamera"},
        {"box", "pole ruchu"},
        {"overlap", "sąsiedztwo"},
        {"zone", "strefa"},
        {"zone word", "słowo stref"},
        {"mesh data", "dane siatek"},
        {"mesh pointer", "wskaźnik siatki"},
        {"frame", "klatka"},
        {"animation", "animacja"},
        {"state change", "zmiana stanu"},
        {"anim dispatch", "przejście animacji"},
        {"anim command", "polecenie animacji"},
        {"mesh node", "węzeł siatki"},
        {"moveable", "obiekt ruchomy"},
        {"static mesh", "siatka statyczna"},
        {"sprite sequence", "sekwencja sprite'ów"},
        {"object texture", "tekstura obiektu"},
        {"sprite texture", "tekstura sprite'a"},
        {"animated texture", "tekstura animowana"},
        {"texture page", "strona tekstur"},
        {"palette", "paleta"},
        {"sound map", "mapa dźwięków"},
        {"sound detail", "opis dźwięku"},
        {"sample index", "indeks próbki"},
        {"sound source", "źródło dźwięku"},
        {"demo data", "dane demo"},
        // The face lists of an object mesh.
        {"textured rectangle", "czworokąt z teksturą"},
        {"textured triangle", "trójkąt z teksturą"},
        {"coloured rectangle", "czworokąt kolorowy"},
        {"coloured triangle", "trójkąt kolorowy"},
    };
    return names;
}

// Each entry holds the English key and then the Polish for one, for a few and for many. Polish
// takes the second form for numbers ending in 2, 3 or 4 except 12, 13 and 14, and the third for
// the rest above 1: 22 pomieszczenia, but 12, 21 and 25 pomieszczeń. The key has to equal the
// checker's name of the limit letter for letter.
const std::vector<CountedNoun>& LimitNounsPl() {
    // Whole phrases are spelled out in all three forms because more than the first noun can
    // change. In "ściana ... rysowana" the participle follows the noun to "ściany ... rysowane"
    // and "ścian ... rysowanych", and "tekstura obiektu" turns its second noun plural too, as
    // "tekstury obiektów". A tail such as "w poziomie" stays the same.
    static const std::vector<CountedNoun> nouns = {
        {"items in a level", "przedmiot w poziomie", "przedmioty w poziomie",
         "przedmiotów w poziomie"},
        {"rooms", "pomieszczenie", "pomieszczenia", "pomieszczeń"},
        {"vertices of one room", "wierzchołek jednego pomieszczenia",
         "wierzchołki jednego pomieszczenia", "wierzchołków jednego pomieszczenia"},
        {"vertices of one object mesh", "wierzchołek jednej siatki obiektu",
         "wierzchołki jednej siatki obiektu", "wierzchołków jednej siatki obiektu"},
        {"rectangles of one room", "czworokąt jednego pomieszczenia",
         "czworokąty jednego pomieszczenia", "czworokątów jednego pomieszczenia"},
        {"triangles of one room", "trójkąt jednego pomieszczenia", "trójkąty jednego pomieszczenia",
         "trójkątów jednego pomieszczenia"},
        {"faces of one room drawn in a frame", "ściana jednego pomieszczenia rysowana w klatce",
         "ściany jednego pomieszczenia rysowane w klatce",
         "ścian jednego pomieszczenia rysowanych w klatce"},
        {"portals of one room", "portal jednego pomieszczenia", "portale jednego pomieszczenia",
         "portali jednego pomieszczenia"},
        {"object textures", "tekstura obiektu", "tekstury obiektów", "tekstur obiektów"},
        {"texture pages", "strona tekstur", "strony tekstur", "stron tekstur"},
        {"sprite textures", "tekstura sprite'a", "tekstury sprite'ów", "tekstur sprite'ów"},
        {"moveable object IDs", "identyfikator obiektu ruchomego",
         "identyfikatory obiektów ruchomych", "identyfikatorów obiektów ruchomych"},
        {"static mesh IDs", "identyfikator siatki statycznej", "identyfikatory siatek statycznych",
         "identyfikatorów siatek statycznych"},
        {"boxes", "pole ruchu", "pola ruchu", "pól ruchu"},
        {"sample indices", "indeks próbki", "indeksy próbek", "indeksów próbek"},
        {"bytes of demo data", "bajt danych demo", "bajty danych demo", "bajtów danych demo"},
    };
    // The sentence that uses a noun has to suit the case given here, nominative for one and a few:
    // "{0#1}, ponad limit gry ..." opens with the count, and "{1} ma {2#3}" takes an accusative,
    // which for these nouns matches the nominative except in feminine singulars.
    return nouns;
}
