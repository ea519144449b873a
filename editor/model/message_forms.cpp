/*
 * Translates a message by trying each form of the dictionary in order. Match compares the message
 * with the English form and collects the gap texts, then Render copies the translation and lets
 * Fill write out each gap. A gap can itself be a message, so Fill may call TranslateMessage again.
 * A failure anywhere in rendering rejects the whole form, and the search goes on with the next
 * one.
 */
#include "message_forms.h"

#include <charconv>
#include <string_view>

namespace {

// 0 for one, 1 for 2-4 (but not 12-14) in the last digits, 2 for the rest.
int PluralForm(long long count) {
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    if (n == 1)
        return 0;
    const unsigned long long units = n % 10, tens = n % 100;
    // Here tens holds the last two digits: 22 gives form 1, while 12 and 112 give form 2. So do 0
    // and 21, since only exactly 1 takes form 0.
    return units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? 1 : 2;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Matches the English form from `pi` against the text from `ti`, collecting
// the gaps. A text gap takes as little as lets the rest match.
bool Match(std::string_view form, std::size_t pi, std::string_view text, std::size_t ti,
           std::vector<std::string>& gaps) {
    while (pi < form.size()) {
        // Takes the whole run of digits and never retries with fewer. A minus sign without a digit
        // after it does not match.
        if (form.compare(pi, 3, "{n}") == 0) {
            std::size_t end = ti;
            if (end < text.size() && text[end] == '-')
                ++end;
            const std::size_t digits = end;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            if (end == digits)
                return false;
            gaps.emplace_back(text.substr(ti, end - ti));
            if (Match(form, pi + 3, text, end, gaps))
                return true;
            // Each failed attempt removes its own gap, so a failing Match leaves the list as it
            // found it.
            gaps.pop_back();
            return false;
        }
        if (form.compare(pi, 3, "{s}") == 0) {
            const bool last = pi + 3 == form.size();
            // A final gap takes all the remaining text at once; others grow from one character.
            // For "{s} in room {n}" and "Door in room 5", the first gap grows until it holds
            // "Door".
            for (std::size_t end = last ? text.size() : ti + 1; end <= text.size(); ++end) {
                // Only a final gap with no text left gets here; a text gap may not be empty.
                if (end == ti)
                    break;
                gaps.emplace_back(text.substr(ti, end - ti));
                if (Match(form, pi + 3, text, end, gaps))
                    return true;
                gaps.pop_back();
            }
            return false;
        }
        if (ti >= text.size() || form[pi] != text[ti])
            return false;
        ++pi, ++ti;
    }
    // The form must use up the whole message, not just its beginning.
    return ti == text.size();
}

long long CountOf(const std::string& gap) {
    long long n = 0;
    // A gap that does not start with a number fails here as well and is counted as 5.
    const auto [end, error] = std::from_chars(gap.data(), gap.data() + gap.size(), n);
    // A count too long to read takes the form of most numbers.
    return error == std::errc() ? n : 5;
}

const CountedNoun* FindNoun(const MessageDictionary& d, const std::string& english) {
    for (const CountedNoun& noun : d.Nouns)
        if (english == noun.English)
            return &noun;
    return nullptr;
}

std::optional<std::string> FindName(const MessageDictionary& d, const std::string& english) {
    for (const MessageForm& name : d.Names)
        if (english == name.English)
            return std::string(name.Translated);
    return std::nullopt;
}

// One gap of a translation, "{0}", "{0:a|b|c}", "{0^}", "{0@}" or "{0#1}",
// written out; false when it cannot be.
bool Fill(const MessageDictionary& d, std::string_view spec, const std::vector<std::string>& gaps,
          std::string& out) {
    std::size_t at = 0, gap = 0;
    while (at < spec.size() && IsDigit(spec[at]))
        gap = gap * 10 + std::size_t(spec[at++] - '0');
    // Rejects a gap without a leading number, or one numbered beyond those the English form
    // collected.
    if (at == 0 || gap >= gaps.size())
        return false;
    const std::string& text = gaps[gap];
    const std::string_view rest = spec.substr(at);
    if (rest.empty()) {
        out += text;
    } else if (rest == "^") {
        const std::optional<std::string> inner = TranslateMessage(d, text);
        if (!inner)
            return false;
        out += *inner;
    } else if (rest == "@") {
        const std::optional<std::string> name = FindName(d, text);
        if (!name)
            return false;
        out += *name;
    } else if (rest[0] == '#') {
        std::size_t nounGap = 0;
        const auto [end, error] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), nounGap);
        // The parse result is checked before nounGap is used. With gaps "3" and a noun, "0#1"
        // writes 3 and the noun's Few form.
        const CountedNoun* noun =
            error == std::errc() && nounGap < gaps.size() ? FindNoun(d, gaps[nounGap]) : nullptr;
        if (!noun)
            return false;
        out += text + " " + PolishPlural(CountOf(text), noun->One, noun->Few, noun->Many);
    } else if (rest[0] == ':') {
        std::string_view forms[3];
        std::string_view left = rest.substr(1);
        // Forms that are not given stay empty. For a gap of 22, "0:a|b|c" writes "22 b".
        for (int k = 0; k < 3; ++k) {
            const std::size_t bar = left.find('|');
            forms[k] = left.substr(0, bar);
            left = bar == std::string_view::npos ? std::string_view() : left.substr(bar + 1);
        }
        out += text + " ";
        out += forms[PluralForm(CountOf(text))];
    } else {
        return false;
    }
    return true;
}

std::optional<std::string> Render(const MessageDictionary& d, std::string_view translated,
                                  const std::vector<std::string>& gaps) {
    std::string out;
    for (std::size_t at = 0; at < translated.size();) {
        if (translated[at] != '{') {
            out += translated[at++];
            continue;
        }
        const std::size_t close = translated.find('}', at);
        // An unclosed brace or a gap that cannot be filled discards the text built so far, so no
        // half-translated message comes out.
        if (close == std::string_view::npos ||
            !Fill(d, translated.substr(at + 1, close - at - 1), gaps, out))
            return std::nullopt;
        at = close + 1;
    }
    return out;
}

} // namespace

const char* PolishPlural(long long count, const char* one, const char* few, const char* many) {
    const char* const forms[] = {one, few, many};
    return forms[PluralForm(count)];
}

std::optional<std::string> TranslateMessage(const MessageDictionary& dictionary,
                                            const std::string& message) {
    std::vector<std::string> gaps;
    for (const MessageForm& form : dictionary.Forms) {
        // Needed because a form that matched but failed to render leaves its gaps behind.
        gaps.clear();
        if (!Match(form.English, 0, message, 0, gaps))
            continue;
        if (std::optional<std::string> translated = Render(dictionary, form.Translated, gaps))
            return translated;
    }
    return std::nullopt;
}
