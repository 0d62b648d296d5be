// What reading a file of the GEDCOM 7.0 standard adds to the loader's placing of lines: a void
// pointer points to nothing, a shared note is a note, the phrase of a date joins the date;
// and what starting such a file needs (its grammar, its tags and texts).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kinlet {

struct CustomTexts;
struct Grammar;
struct TagCatalogue;

// Builds the grammar of the GEDCOM 7.0 standard when it has not been built yet, and defines the
// tags and texts only that standard has (kept out of the catalogues until such a file is read,
// so that files of other versions show what they always showed).
void StartGedcom7File(Grammar& grammar7, TagCatalogue& tags, CustomTexts& texts);

// The line as the loader places it: a void pointer ("@VOID@") is no pointer (the line stays,
// with its sub-lines), and a shared note ("SNOTE"), record or pointer, is read as a note.
// Answers whether the pointer was void.
bool ReadGedcom7Line(std::string& tag, std::string& pointer);

// The last DATE line placed, whose PHRASE line joins its value.
struct PendingDatePhrase {
    std::string* text = nullptr; // the stored text it stands in; null when there is none
    int level = 0;
    std::size_t valueAt = 0, valueEnd = 0;
};

// Remembers a DATE line (tag) just appended at the end of text, its value of valueSize bytes
// ending the text; any other tag leaves pending as it is.
void NoteDateLine(PendingDatePhrase& pending, std::string& text, int level, std::string_view tag,
                  std::size_t valueSize);
// A line at `level`: a PHRASE line one level under the pending DATE joins its sort date ("8 JAN
// 1699" and "8 January 1698/99" are kept as the sort date with "(8 January 1698/99)" after it)
// and answers true: it is not placed itself. A line at the DATE's level or above ends the wait.
bool JoinDatePhrase(PendingDatePhrase& pending, int level, std::string_view tag,
                    std::string_view value);

} // namespace kinlet
