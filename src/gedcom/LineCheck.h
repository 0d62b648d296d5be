// The check every line of a GEDCOM file goes through between the lexer and the loader: its
// tag against the file's GEDCOM version, its place in the grammar, how often it occurs, its
// value; then the line is normalized for the loader and its tag counted in the catalogue.
#pragma once

#include <string>
#include <string_view>

#include "gedcom/Grammar.h"
#include "gedcom/LineMessages.h"

namespace kinlet {

struct CustomTexts;
struct TagCatalogue;

// The parts of a session that checking lines reads and counts in: the grammar (its occurrence
// counts), the tag catalogue (tag counts, and entries for unknown tags) and the custom texts.
struct LineCheckParts {
    Grammar& grammar;
    TagCatalogue& tags;
    const CustomTexts& texts;
};

// Checks one line delivered by the lexer and normalizes it in place. Nothing is rejected:
// problems go to messages and the line always goes on to the loader.
//
// nextLevel is the level of the line that follows (PeekNextLevel; -1 at the end of the text).
// On return:
// - tag: an FTW TEXT name is replaced by its GEDCOM tag; a tag under the header (other than
//   CONC and CONT) reads "HEAD." + tag;
// - value: a date is its sort date, a place name its normal form, a "Y" on CHR, MARR, DEAT
//   with sub-lines or on BIRT is removed, a CONC value gets the file's lost space back;
// - pointer: a level-2-or-deeper PLAC value becomes the place pointer "@" + place; a SOUR
//   description outside the header becomes the inline-source pointer "@Inline:" + text + "@";
// - the tag has a catalogue entry (unknown tags get one) and one of its counts has grown.
void CheckLine(const LineCheckParts& parts, LineCheckState& state, LineMessages& messages,
               int level, std::string_view xref, std::string& tag, std::string& value,
               std::string& pointer, int nextLevel);

} // namespace kinlet
