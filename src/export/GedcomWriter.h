// The GEDCOM export: the people the report placed, the families whose spouses it placed and
// the records it refers to, written as one new UTF-8 GEDCOM file with every id renumbered
// (@I1@, @F1@, and the report's record numbers @S1@, @N1@ ...). Facts go out from the stored
// lines as they were read; pointers are translated to the new ids, and a line whose pointer
// leads to something that is not exported is left out with its subordinate lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "person/ReportParts.h"

namespace kinlet {

// What the export reads: the model, the report's record numbering, and the date words.
struct GedcomExportParts {
    const Model& model;
    const ReportData& report;
    const CustomTexts& texts;
};

inline GedcomExportParts GedcomExportPartsOf(const ReportParts& parts) {
    return {parts.model, parts.report, parts.texts};
}

// The two export commands.
enum class GedcomExportKind {
    // "Export Gedcom": the first file's header as it was read (its CHAR made UTF-8), values on
    // one line whatever their length.
    AsRead,
    // "Export GEDCOM 5.5.1": the header names Kinlet as the source and GEDCOM 5.5.1
    // LINEAGE-LINKED as the form, and no line is longer than 255 characters: a longer value
    // goes on in CONC lines.
    Gedcom551,
};

// The export's ids, parallel to Indis, Fams and Structures: "@I1@", "@F1@", "@S1@" ...;
// empty for what is not exported. People are numbered in Indis order over those the report
// placed, families in Fams order over those whose first two spouse links lead to placed
// people; a record keeps its number in the report (SNum) unless that would not be a sound
// id of its own (too long, or taken), when it gets "X" + n.
struct GedcomExportIds {
    std::vector<std::string> IndiIDs;
    std::vector<std::string> FamIDs;
    std::vector<std::string> StructIDs;
};
GedcomExportIds BuildExportIds(const GedcomExportParts& parts);

// Writes the whole export to out: byte-order mark, header, SUBM and SUBN records, people,
// families, NOTE, OBJE, SOUR and REPO records, the other record types in the report's order,
// trailer; lines end in CR LF.
void WriteGedcom(const GedcomExportParts& parts, std::ostream& out, GedcomExportKind kind);

// Writes the export to a file, through a temporary file renamed into place; false with the
// reason when it could not be written (the old file is then left as it was).
[[nodiscard]] bool WriteGedcomFile(const GedcomExportParts& parts, const std::string& path,
                                   GedcomExportKind kind, std::string* error = nullptr);

} // namespace kinlet
