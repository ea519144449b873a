#pragma once

// The level checker's findings in Polish, for the editor. The checker words
// them in English for the console programs; the editor translates the
// wording by its form (finding_forms_pl.h). A finding whose form it does not
// know is shown in English rather than lost.

#include "sourced_finding.h"

#include <optional>
#include <string>
#include <vector>

// The finding's own words ("leads into room 3, ...") in Polish; nothing when
// no form fits them.
std::optional<std::string> FindingWhatPl(const std::string& what);

// "pomieszczenie 3, sektor 17 (x 2, z 5), czworokąt 4: wskazuje wierzchołek
// 9, a pomieszczenie ma 4 wierzchołki".
std::string FindingTextPl(const LevelFault& finding);

// A line of the build's warnings: the input it comes from, then the finding.
// The project's own rooms need no name: "level bazowy: ...",
// "plik przedmiotów a.itm: ...", "pomieszczenie 2: ...".
std::string BuildWarningTextPl(const SourcedFinding& warning);

// The message of a build stopped by faults: the level not written, then the
// first twenty faults, each named with its input ("projekt: ...").
std::string FaultReportPl(const std::string& outputPath, const std::vector<SourcedFinding>& faults);

// The message of a build refused for the faults of its base level:
// "Poziom bazowy ma błędy: PATH", then the first twenty faults.
std::string BaseLevelFaultsPl(const std::string& path, const std::vector<SourcedFinding>& faults);

// What a build left out of an items file whose rooms the level no longer has
// ("item 3 is in room 5, which the level does not have: skipped"), under the
// file's name; `path` is empty for the editor's items while in no file.
std::string ItemsLeftOutPl(const std::string& path, const std::vector<std::string>& leftOut);

// A message of the build in Polish, line by line; a line no form knows (a
// text the editor has always shown as it is, or a system's reason) stays.
std::string BuildMessagePl(const std::string& message);
