#pragma once

// Messages put into another language by their form: an English message with
// its numbers and words left open, and the same message in the other
// language that takes them up. The checker writes its findings in English for
// the console; the editor shows them in Polish through tables of such forms.
//
// An English form is literal text with two kinds of gaps:
//   {n}  a whole number, with its minus sign
//   {s}  any text (as little as makes the rest match)
// A translation names the gaps by their place, counted from 0:
//   {0}              the gap's text as it is
//   {0:one|few|many} the number and the noun in the form its count takes
//   {0^}             the gap translated as a message of its own
//   {0@}             the gap translated as a name (a table, a list of faces)
//   {0#1}            the number of gap 0 and the counted noun of gap 1
// A translation whose gap cannot be translated does not apply: the message
// is then tried against the next form, and shown in English when none fits.

#include <optional>
#include <string>
#include <vector>

struct MessageForm {
    const char* English;
    const char* Translated;
};

// A name and the three forms a counted noun takes in Polish: after 1, after
// 2-4 (22-24, ...), and after every other number.
struct CountedNoun {
    const char* English;
    const char* One;
    const char* Few;
    const char* Many;
};

// What a translation draws on: the message forms, in the order they are
// tried, the names of tables and lists, and the counted nouns.
struct MessageDictionary {
    std::vector<MessageForm> Forms;
    std::vector<MessageForm> Names;
    std::vector<CountedNoun> Nouns;
};

// The message translated by the first form that fits it; nothing when none
// does.
std::optional<std::string> TranslateMessage(const MessageDictionary& dictionary,
                                            const std::string& message);

// The Polish form of a noun counted `count` times: 1 pomieszczenie,
// 2 pomieszczenia, 5 pomieszczeń, 22 pomieszczenia, 12 pomieszczeń.
const char* PolishPlural(long long count, const char* one, const char* few, const char* many);
