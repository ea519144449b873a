/*
 * Turns the checker's findings and the build's messages into Polish text for the editor. A finding
 * passes through FindingTextPl, which joins its place to its translated wording, and the reports
 * add the input it came from and a heading. All wording goes through FindingWhatPl and one shared
 * dictionary built from the form, name and noun tables. Where no form fits, each caller puts the
 * English text in its place, so nothing drops out of a report.
 */
#include "finding_text_pl.h"

#include "finding_forms_pl.h"

namespace {

const MessageDictionary& Dictionary() {
    // The lambda runs once, on the first call, and later calls share the finished dictionary. It
    // works on copies, so the tables behind it stay unchanged. The tables are joined in the order
    // given, and each keeps its own inner order, on which its narrow and wide forms depend.
    static const MessageDictionary dictionary = [] {
        MessageDictionary d;
        d.Forms = RoomFindingFormsPl();
        // The build's table ends with the form that takes any message after a
        // file's name, so it goes last: every other form is tried first.
        for (const std::vector<MessageForm>* more :
             {&ObjectFindingFormsPl(), &ItemsLeftOutFormsPl(), &InputRefusalFormsPl(),
              &BuildMessageFormsPl()})
            d.Forms.insert(d.Forms.end(), more->begin(), more->end());
        d.Names = FindingNamesPl();
        d.Nouns = LimitNounsPl();
        const std::vector<MessageForm>& flip = FlipFindingFormsPl();
        d.Forms.insert(d.Forms.end(), flip.begin(), flip.end());
        return d;
    }();
    return dictionary;
}

// Returns an unlisted table name as it came, so a place still tells which table is meant.
std::string TableNamePl(const std::string& table) {
    for (const MessageForm& name : Dictionary().Names)
        if (table == name.English)
            return name.Translated;
    return table;
}

std::string Num(long long n) {
    return std::to_string(n);
}

// Where the finding is: its room, its sector (or only the sector's column
// and row, where a build's warning names no sector index), its table entry.
std::string PlacePl(const LevelFault& f) {
    // A negative Room, Sector or Index means that part is unknown and is left out; with all three
    // negative the result is empty. Rooms and sectors are stored from 0 and shown from 1, while a
    // table entry keeps its stored number: Room 2, Sector 16, Index 4 reads as room 3, sector 17,
    // entry 4.
    std::string text;
    const auto part = [&](const std::string& p) { text += (text.empty() ? "" : ", ") + p; };
    const std::string columnRow = "(x " + Num(f.SectorX) + ", z " + Num(f.SectorZ) + ")";
    if (f.Room >= 0)
        part("pomieszczenie " + Num(f.Room + 1) +
             (f.Sector < 0 && f.SectorX > 0 ? " " + columnRow : ""));
    if (f.Sector >= 0)
        part("sektor " + Num(f.Sector + 1) + " " + columnRow);
    if (f.Index >= 0)
        part(TableNamePl(f.Table) + " " + Num(f.Index));
    return text;
}

// The prefix ends in ": " so callers can put the finding straight after it. For an items file an
// empty path means the editor's unsaved items, and for a project it gives the bare word.
std::string SourcePl(const SourcedFinding& f) {
    switch (f.Source) {
    case FindingSource::BaseLevel:
        return "level bazowy: ";
    case FindingSource::ItemsFile:
        return f.Path.empty() ? "niezapisane przedmioty edytora: "
                              : "plik przedmiotów " + f.Path + ": ";
    case FindingSource::MeshFile:
        return "plik świateł i tekstur " + f.Path + ": ";
    // Breaks out to the return below, which the compiler also needs as an end for values outside
    // the enumeration.
    case FindingSource::Project:
        break;
    }
    return f.Path.empty() ? "projekt: " : "projekt " + f.Path + ": ";
}

} // namespace

std::optional<std::string> FindingWhatPl(const std::string& what) {
    return TranslateMessage(Dictionary(), what);
}

std::string FindingTextPl(const LevelFault& finding) {
    const std::string place = PlacePl(finding);
    // The English wording is the fallback, so a finding can read half Polish: a translated place
    // followed by the checker's own words.
    const std::string what = FindingWhatPl(finding.What).value_or(finding.What);
    return place.empty() ? what : place + ": " + what;
}

std::string BuildWarningTextPl(const SourcedFinding& warning) {
    // The project is the input the user is editing, so its warnings start right at the place;
    // SourcePl would put "projekt: " before each one.
    const std::string source =
        warning.Source == FindingSource::Project ? std::string() : SourcePl(warning);
    return source + FindingTextPl(warning.Finding);
}

std::string FaultReportPl(const std::string& outputPath,
                          const std::vector<SourcedFinding>& faults) {
    constexpr std::size_t shown = 20;
    std::string text =
        "Plik poziomu " + outputPath + " nie został zapisany: gra nie wczytałaby tego poziomu";
    for (std::size_t i = 0; i < faults.size() && i < shown; ++i)
        text += "\n" + SourcePl(faults[i]) + FindingTextPl(faults[i].Finding);
    // The heading and list stop at twenty so the message box stays readable, and the rest is
    // counted. With 23 faults the last line is "... i jeszcze 3 błędy", with 25 it is "... i
    // jeszcze 5 błędów"; with exactly 20 there is no such line.
    if (faults.size() > shown) {
        const long long more = static_cast<long long>(faults.size() - shown);
        text +=
            "\n... i jeszcze " + Num(more) + " " + PolishPlural(more, "błąd", "błędy", "błędów");
    }
    return text;
}

std::string BaseLevelFaultsPl(const std::string& path, const std::vector<SourcedFinding>& faults) {
    constexpr std::size_t shown = 20;
    std::string text = "Poziom bazowy ma błędy: " + path;
    // SourcePl is not used here: the heading already names the one file that these faults belong
    // to.
    for (std::size_t i = 0; i < faults.size() && i < shown; ++i)
        text += "\n" + FindingTextPl(faults[i].Finding);
    if (faults.size() > shown) {
        const long long more = static_cast<long long>(faults.size() - shown);
        text +=
            "\n... i jeszcze " + Num(more) + " " + PolishPlural(more, "błąd", "błędy", "błędów");
    }
    return text;
}

std::string ItemsLeftOutPl(const std::string& path, const std::vector<std::string>& leftOut) {
    std::string text =
        path.empty() ? "Niezapisane przedmioty edytora:" : "Plik przedmiotów " + path + ":";
    for (const std::string& line : leftOut)
        text += "\n" + FindingWhatPl(line).value_or(line);
    return text;
}

std::string BuildMessagePl(const std::string& message) {
    std::string text;
    std::size_t from = 0;
    for (;;) {
        // Forms describe single lines, so the message is cut at its newlines and each piece is
        // translated alone. For the last piece `end` is npos, and the length npos - from is simply
        // cut off at the end of the string.
        const std::size_t end = message.find('\n', from);
        const std::string line = message.substr(from, end - from);
        text += FindingWhatPl(line).value_or(line);
        if (end == std::string::npos)
            return text;
        // Newlines are put back one for one, so blank lines and a newline at the end survive. For
        // "a\n" the second round starts at 2, equal to the size, where substr still gives an empty
        // string.
        text += '\n';
        from = end + 1;
    }
}
