// What GEDCOM 1.0 and 2.0 share: the choice of converter, YYYYMMDD dates, place values, and
// the link helpers their end-of-file passes use. The converters themselves are in
// Gedcom10.cpp and Gedcom20.cpp.
#include "gedcom/LegacyFormats.h"

#include "core/Model.h"
#include "core/RecordKeys.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "gedcom/Lexer.h"
#include "gedcom/LineMessages.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "gedcom/LoadParts.h"
#include "gedcom/Sniff.h"
#include "gedcom/ValueCheck.h"

namespace kinlet {

namespace {

// Three letters per month, so month n starts at offset (n - 1) * 3: month 3 gives offset 6, "MAR".
constexpr std::string_view kMonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// The number in a slice of digits; 0 for an empty slice or one with anything else in it.
int SliceNumber(std::string_view slice) {
    if (slice.empty()) return 0;
    int n = 0;
    for (char c : slice) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The three link kinds that record the family as the person's own family; LinkOwnFamily skips a
// person who already has one of them.
bool OnPersonSide(TIndiFamLink type) {
    return type == TIndiFamLink::FAMS || type == TIndiFamLink::FAMS_HUSB ||
           type == TIndiFamLink::FAMS_WIFE;
}

} // namespace

// GEDCOM 1.0 is tested first; any other kind of file gets no converter, and the caller receives
// null.
std::unique_ptr<LegacyFormat> MakeLegacyFormat(const SniffResult& sniff,
                                               std::string_view fileNumber) {
    if (sniff.IsGedcom10()) return MakeGedcom10Format(fileNumber);
    if (sniff.IsGedcom20()) return MakeGedcom20Format(fileNumber);
    return nullptr;
}

// PeekNextLevel sets peekAt to the first level digit of the next line, so scanning starts there.
// "1 @I1@ BIRT Y" gives "BIRT".
std::string_view PeekNextTag(const LexerState& lexer) {
    if (PeekNextLevel(lexer) < 0) return {};
    const char* t = lexer.text;
    const std::size_t n = lexer.end;
    std::size_t at = lexer.peekAt;
    // Every scan stops at CR or LF, so the tag never runs into the following line.
    const auto lineGoesOn = [&] { return at < n && t[at] != '\r' && t[at] != '\n'; };
    while (lineGoesOn() && t[at] >= '0' && t[at] <= '9')
        ++at;
    while (lineGoesOn() && t[at] == ' ')
        ++at;
    if (lineGoesOn() && t[at] == '@') {
        ++at;
        while (lineGoesOn() && t[at] != '@')
            ++at;
        // An xref left open runs to the line end, so the tag comes back empty.
        if (lineGoesOn()) ++at;
        while (lineGoesOn() && t[at] == ' ')
            ++at;
    }
    const std::size_t start = at;
    // The tag ends at a space or control byte; bytes above 127 stay in it.
    while (lineGoesOn() && static_cast<unsigned char>(t[at]) > ' ')
        ++at;
    return std::string_view(t + start, at - start);
}

// "19010315" slices to year 1901, month 3 and day 15, and the date parser gets "15 MAR 1901". A
// month of 0, 99 or anything other than digits leaves only the year.
std::string LegacyDate(std::string_view value, const CustomTexts& texts) {
    if (value == "99999999") return "(unknown)";
    // Slices of a short value are shorter or empty: nothing is read past its end.
    const auto slice = [value](std::size_t from, std::size_t length) {
        return from < value.size() ? value.substr(from, length) : std::string_view();
    };
    const std::string_view year = slice(0, 4), month = slice(4, 2), day = slice(6, 2);
    const int monthNumber = SliceNumber(month);
    std::string date;
    if (monthNumber >= 1 && monthNumber <= 12) {
        // Day "00" or "99" means no day is known, so only the month and year remain.
        if (!day.empty() && day != "00" && day != "99") {
            date.append(day);
            date += ' ';
        }
        date += kMonthNames.substr(static_cast<std::size_t>(monthNumber - 1) * 3, 3);
        date += ' ';
        date += year;
    } else if (monthNumber >= 13 && monthNumber <= 98) {
        // The day is written as it stands, even when it is empty.
        date.append(day);
        date += " M";
        date += std::to_string(monthNumber);
        date += ' ';
        date += year;
    } else {
        date.assign(year);
    }
    // Only the sort date the parser produces is returned.
    ParsedDate parsed;
    ParseDate(date, texts, parsed);
    return std::move(parsed.sortDate);
}

// With no comma, find gives npos, and substr(0, npos) takes the whole value as the surname. Only
// the surname is trimmed.
std::string Gedcom10Name(std::string_view value) {
    const std::size_t comma = value.find(',');
    std::string name;
    if (comma != std::string_view::npos) name.assign(value.substr(comma + 1));
    name += " /";
    name += TrimWhitespace(value.substr(0, comma));
    name += '/';
    return name;
}

void ConvertLegacyValue(LoaderLine& line, const CustomTexts& texts, LineMessages& messages) {
    // An empty value is left as it is, whatever the tag.
    if (line.value.empty()) return;
    if (line.tag == "DATE")
        line.value = LegacyDate(line.value, texts);
    else if (line.tag == "PLAC")
        NormalizePlaceName(line.value, &messages);
}

void LinkChildBothWays(const LoadParts& parts, int family, int child, LineMessages& messages) {
    Model& model = parts.model;
    const int fc = FindChildLink(model, child, family);
    // An existing link whose type is FAMC exists only on the person's side, so the family's CHIL
    // side is added; a CHIL link gets the person's FAMC side. With no link, both sides are added.
    // Other link types already cover both sides.
    const TIndiFamLink type = fc >= 0 ? model.FCs[fc].LinkType : TIndiFamLink::FAMC_CHIL;
    // Copies: linking may grow the vectors the keys live in.
    const std::string childKey = model.Indis[child].IndiKey;
    const std::string familyKey = model.Fams[family].FamKey;
    if (fc < 0 || type == TIndiFamLink::FAMC) LinkFamCHIL(model, family, childKey, messages);
    if (fc < 0 || type == TIndiFamLink::CHIL)
        LinkIndiFAMC(model, parts.texts, child, familyKey, messages);
}

void LinkOwnFamily(const LoadParts& parts, int person, std::string_view familyKey,
                   LineMessages& messages) {
    Model& model = parts.model;
    const int family = FindFam(model, familyKey);
    // When the family is not found, the link is still made by key.
    if (family >= 0) {
        const int fs = FindSpouseLink(model, person, family);
        if (fs >= 0 && OnPersonSide(model.FSs[fs].LinkType)) return;
    }
    LinkIndiFAMS(model, parts.texts, person, std::string(familyKey), messages);
}

void ReportMissingPerson(const LoadParts& parts, std::string_view personKey) {
    std::string text = "INDI @";
    text += RecordId(personKey);
    text += '@';
    LogMessage(parts.log, parts.texts, 0, {}, text, "~MMISSID");
}

} // namespace kinlet
