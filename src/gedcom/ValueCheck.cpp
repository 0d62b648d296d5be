// The value types of the grammar's lines as data (length ranges, content checks) and the
// checks of one value: length, list, date, period, LDS date, exact date, place name.
#include "gedcom/ValueCheck.h"

#include <array>

#include "core/CustomTexts.h"
#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "dates/Gedcom7Date.h"
#include "gedcom/Gedcom7Values.h"

namespace kinlet {

namespace {

// clang-format off
constexpr ValueTypeRow kValueTypeRows[] = {
    {"Y|NULL", 0, 1},
    {"EVENT_DESCRIPTOR|NULL", 0, 90},
    {"SUBMITTER_TEXT|NULL", 0, 248},
    {"ADDRESS_CITY", 1, 60},
    {"ADDRESS_COUNTRY", 1, 60},
    {"ADDRESS_EMAIL", 5, 120},
    {"ADDRESS_FAX", 5, 60},
    {"ADDRESS_LINE", 1, 60},
    {"ADDRESS_LINE1", 1, 60},
    {"ADDRESS_LINE2", 1, 60},
    {"ADDRESS_LINE3", 1, 60},
    {"ADDRESS_POSTAL_CODE", 1, 10},
    {"ADDRESS_STATE", 1, 60},
    {"ADDRESS_WEB_PAGE", 5, 120},
    {"ADOPTED_BY_WHICH_PARENT", 1, 4},
    {"AGE_AT_EVENT", 1, 12},
    {"ANCESTRAL_FILE_NUMBER", 1, 12},
    {"APPROVED_SYSTEM_ID", 1, 20},
    {"ATTRIBUTE_DESCRIPTOR", 1, 90},
    {"AUTOMATED_RECORD_ID", 1, 12},
    {"CASTE_NAME", 1, 90},
    {"CAUSE_OF_EVENT", 1, 90},
    {"CERTAINTY_ASSESSMENT", 1, 1},
    {"CHANGE_DATE", 10, 11},
    {"CHARACTER_SET", 1, 8},
    {"CHILD_LINKAGE_STATUS", 1, 15},
    {"COPYRIGHT_GEDCOM_FILE", 1, 90},
    {"COPYRIGHT_SOURCE_DATA", 1, 90},
    {"COUNT_OF_CHILDREN", 1, 3},
    {"COUNT_OF_MARRIAGES", 1, 3},
    {"DATE_LDS_ORD", 4, 35},
    {"DATE_PERIOD", 7, 35},
    {"DATE_VALUE", 1, 35},
    {"DESCRIPTIVE_TITLE", 1, 248},
    {"ENTRY_RECORDING_DATE", 1, 90},
    {"EVENT_OR_FACT_CLASSIFICATION", 1, 90},
    {"EVENT_TYPE_CITED_FROM", 1, 15},
    {"EVENTS_RECORDED", 1, 90},
    {"FILE_NAME", 1, 90},
    {"GEDCOM_CONTENT_DESCRIPTION", 1, 248},
    {"GEDCOM_FORM", 4, 20},
    {"GENERATIONS_OF_ANCESTORS", 1, 4},
    {"GENERATIONS_OF_DESCENDANTS", 1, 4},
    {"LANGUAGE_OF_TEXT", 1, 15},
    {"LANGUAGE_PREFERENCE", 1, 90},
    {"LDS_BAPTISM_DATE_STATUS", 5, 10},
    {"LDS_CHILD_SEALING_DATE_STATUS", 5, 10},
    {"LDS_ENDOWMENT_DATE_STATUS", 5, 10},
    {"LDS_SPOUSE_SEALING_DATE_STATUS", 3, 10},
    {"MULTIMEDIA_FILE_REFERENCE", 1, 30},
    {"MULTIMEDIA_FORMAT", 3, 4},
    {"NAME_OF_BUSINESS", 1, 90},
    {"NAME_OF_FAMILY_FILE", 1, 120},
    {"NAME_OF_PRODUCT", 1, 90},
    {"NAME_OF_REPOSITORY", 1, 90},
    {"NAME_OF_SOURCE_DATA", 1, 90},
    {"NAME_PERSONAL", 1, 120},
    {"NAME_PHONETIC_VARIATION", 1, 120},
    {"NAME_PIECE_GIVEN", 1, 120},
    {"NAME_PIECE_NICKNAME", 1, 30},
    {"NAME_PIECE_PREFIX", 1, 30},
    {"NAME_PIECE_SUFFIX", 1, 30},
    {"NAME_PIECE_SURNAME", 1, 120},
    {"NAME_PIECE_SURNAME_PREFIX", 1, 30},
    {"NAME_ROMANIZED_VARIATION", 1, 120},
    {"NAME_TEXT", 1, 120},
    {"NAME_TYPE", 3, 30},
    {"NATIONAL_ID_NUMBER", 1, 30},
    {"NATIONAL_OR_TRIBAL_ORIGIN", 1, 120},
    {"NOBILITY_TYPE_TITLE", 1, 120},
    {"OCCUPATION", 1, 90},
    {"ORDINANCE_PROCESS_FLAG", 2, 3},
    {"PEDIGREE_LINKAGE_TYPE", 5, 7},
    {"PERMANENT_RECORD_FILE_NUMBER", 1, 90},
    {"PHONE_NUMBER", 1, 25},
    {"PHONETIC_TYPE", 5, 30},
    {"PHYSICAL_DESCRIPTION", 1, 248},
    {"PLACE_HIERARCHY", 1, 120},
    {"PLACE_LATITUDE", 5, 10},
    {"PLACE_LIVING_ORDINANCE", 1, 120},
    {"PLACE_LONGITUDE", 5, 10},
    {"PLACE_NAME", 1, 120},
    {"PLACE_PHONETIC_VARIATION", 1, 120},
    {"PLACE_ROMANIZED_VARIATION", 1, 120},
    {"POSSESSIONS", 1, 248},
    {"PUBLICATION_DATE", 10, 11},
    {"RECEIVING_SYSTEM_NAME", 1, 20},
    {"RELATION_IS_DESCRIPTOR", 1, 25},
    {"RELIGIOUS_AFFILIATION", 1, 90},
    {"RESPONSIBLE_AGENCY", 1, 120},
    {"RESTRICTION_NOTICE", 6, 12},
    {"ROLE_IN_EVENT", 1, 25},
    {"ROMANIZED_TYPE", 5, 30},
    {"SCHOLASTIC_ACHIEVEMENT", 1, 248},
    {"SEX_VALUE", 1, 1},
    {"SOCIAL_SECURITY_NUMBER", 9, 11},
    {"SOURCE_CALL_NUMBER", 1, 120},
    {"SOURCE_DESCRIPTION", 1, 248},
    {"SOURCE_DESCRIPTIVE_TITLE", 1, 248},
    {"SOURCE_FILED_BY_ENTRY", 1, 60},
    {"SOURCE_JURISDICTION_PLACE", 1, 120},
    {"SOURCE_MEDIA_TYPE", 1, 15},
    {"SOURCE_ORIGINATOR", 1, 248},
    {"SOURCE_PUBLICATION_FACTS", 1, 248},
    {"SUBMITTER_NAME", 1, 60},
    {"SUBMITTER_REGISTERED_RFN", 1, 30},
    {"SUBMITTER_TEXT", 1, 248},
    {"TEMPLE_CODE", 4, 5},
    {"TEXT_FROM_SOURCE", 1, 248},
    {"TIME_VALUE", 1, 12},
    {"TRANSMISSION_DATE", 10, 11},
    {"USER_REFERENCE_NUMBER", 1, 20},
    {"USER_REFERENCE_TYPE", 1, 40},
    {"VERSION_NUMBER", 1, 15},
    {"WHERE_WITHIN_SOURCE", 1, 248},
};

// One comma-separated list serves both LANGUAGE_OF_TEXT and LANGUAGE_PREFERENCE; CheckValueList
// matches its entries ignoring case, so "english" passes as well as "English".
constexpr std::string_view kLanguages =
    "Afrikaans,Albanian,Anglo-Saxon,Catalan,Catalan_Spn,Czech,Danish,Dutch,English,Esperanto,"
    "Estonian,Faroese,Finnish,French,German,Hawaiian,Hungarian,Icelandic,Indonesian,Italian,"
    "Latvian,Lithuanian,Navaho,Norwegian,Polish,Portuguese,Romanian,Serbo_Croa,Slovak,Slovene,"
    "Spanish,Swedish,Turkish,Wendic";

// Value types not named here get the length check only.
constexpr ValueContentRow kValueContentRows[] = {
    {"ADOPTED_BY_WHICH_PARENT", ValueContent::List, "HUSB,WIFE,BOTH"},
    {"CERTAINTY_ASSESSMENT", ValueContent::List, "0,1,2,3"},
    {"CHARACTER_SET", ValueContent::List, "ANSEL,UTF-8,UNICODE,ASCII"},
    {"CHILD_LINKAGE_STATUS", ValueContent::List, "challenged,disproven,proven"},
    {"EVENT_TYPE_CITED_FROM", ValueContent::List,
     "ADOP,BIRT,BAPM,BARM,BASM,BLES,BURI,CENS,CHR,CHRA,CONF,CREM,DEAT,EMIG,FCOM,GRAD,IMMI,NATU,"
     "ORDN,RETI,PROB,WILL,EVEN,ANUL,CENS,DIV,DIVF,ENGA,MARR,MARB,MARC,MARL,MARS,EVEN,CAST,EDUC,"
     "NATI,OCCU,PROP,RELI,RESI,TITL,FACT"},
    {"GEDCOM_FORM", ValueContent::List, "LINEAGE-LINKED"},
    {"LANGUAGE_OF_TEXT", ValueContent::List, kLanguages},
    {"LANGUAGE_PREFERENCE", ValueContent::List, kLanguages},
    {"LDS_BAPTISM_DATE_STATUS", ValueContent::List,
     "CHILD,COMPLETED,EXCLUDED,PRE-1970,STILLBORN,SUBMITTED,UNCLEARED"},
    {"LDS_CHILD_SEALING_DATE_STATUS", ValueContent::List,
     "BIC,COMPLETED,EXCLUDED,DNS,PRE-1970,STILLBORN,SUBMITTED,UNCLEARED"},
    {"LDS_ENDOWMENT_DATE_STATUS", ValueContent::List,
     "CHILD,COMPLETED,EXCLUDED,INFANT,PRE-1970,STILLBORN,SUBMITTED,UNCLEARED"},
    {"LDS_SPOUSE_SEALING_DATE_STATUS", ValueContent::List,
     "CANCELED,COMPLETED,EXCLUDED,DNS,DNS/CAN,PRE-1970,SUBMITTED,UNCLEARED"},
    {"MULTIMEDIA_FORMAT", ValueContent::List, "bmp,gif,jpg,ole,pcx,tif,wav"},
    {"ORDINANCE_PROCESS_FLAG", ValueContent::List, "yes,no"},
    {"PEDIGREE_LINKAGE_TYPE", ValueContent::List, "adopted,birth,foster,sealing"},
    {"RESTRICTION_NOTICE", ValueContent::List, "confidential,locked,privacy"},
    {"SEX_VALUE", ValueContent::List, "M,F,U"},
    {"SOURCE_MEDIA_TYPE", ValueContent::List,
     "audio,book,card,electronic,fiche,film,magazine,manuscript,map,newspaper,photo,tombstone,"
     "video"},
    {"DATE_VALUE", ValueContent::DateValue, ""},
    {"ENTRY_RECORDING_DATE", ValueContent::DateValue, ""},
    {"DATE_PERIOD", ValueContent::DatePeriod, ""},
    {"DATE_LDS_ORD", ValueContent::LdsDate, ""},
    {"CHANGE_DATE", ValueContent::ExactDate, ""},
    {"PUBLICATION_DATE", ValueContent::ExactDate, ""},
    {"TRANSMISSION_DATE", ValueContent::ExactDate, ""},
    {"PLACE_NAME", ValueContent::PlaceName, ""},
    {"Y|NULL", ValueContent::YOrNull, ""},
};
// clang-format on

char UpperAscii(char c) {
    // Only 'a' to 'z' change, by the 32 between ASCII lower and upper case; every other byte,
    // UTF-8 lead and continuation bytes included, comes back as it is.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Equal in upper case. ASCII text, by far the common case, is compared without copies.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The copy-free path needs both sides to be ASCII; when either holds other bytes, both are
    // upper-cased through ToUpper and the copies are compared.
    if (IsAscii(a) && IsAscii(b)) {
        // In ASCII, upper-casing keeps one byte per character, so different sizes can never
        // compare equal.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
        return true;
    }
    return ToUpper(a) == ToUpper(b);
}

// Reports ~MVALLIST, with the whole list as its text, when the value equals no entry; a match
// returns without any message.
void CheckValueList(LineMessages& messages, std::string_view value, std::string_view list) {
    // Walks the list one entry at a time: for "HUSB,WIFE,BOTH" and the value "wife", "HUSB" fails,
    // rest becomes "WIFE,BOTH", and "WIFE" matches.
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        // An empty entry (a leading comma or ",,") ends the walk, so entries after it are never
        // compared and the value is reported.
        if (entry.empty()) break;
        if (EqualsIgnoringCase(value, entry)) return;
        // The entry just compared was the last, since no comma followed it.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    messages.ReportMessage(list, "~MVALLIST");
}

// The value becomes its sort date; corrections are logged together, each reason why it
// could not be read on its own.
void CheckDateValue(const CustomTexts& texts, LineMessages& messages, std::string& value,
                    ParsedDate& date) {
    // After the swap, value holds the sort date and date.sortDate holds the text as written, so
    // callers and the checks after this one read the sort date.
    ParseDate(value, texts, date);
    value.swap(date.sortDate);
    // All corrections go out in one ~MDATUSE message, given a final period.
    if (!date.messages.empty())
        messages.ReportMessage(EnsureFinalPeriod(date.messages), "~MDATUSE");
    // date.problems is comma-separated; each trimmed problem gets its own ~MDATINV, and an empty
    // one stops the walk.
    for (std::string_view rest = date.problems; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view problem = TrimSpaces(rest.substr(0, comma));
        if (problem.empty()) break;
        messages.ReportMessage(problem, "~MDATINV");
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

void CheckDatePeriod(const CustomTexts& texts, LineMessages& messages, std::string& value,
                     ParsedDate& date) {
    // From here on, value is the sort date, so the index below reads the sort date's layout and
    // not the written text.
    CheckDateValue(texts, messages, value, date);
    // The first point's prefix code: FROM is "9", TO is "2".
    constexpr std::size_t kPrefix = 9;
    // Only a real date whose sort date is longer than nine bytes is checked; a shorter or unreal
    // one passes without ~MDATPER.
    if (IsRealDate(value) && value.size() > kPrefix && value[kPrefix] != '9' &&
        value[kPrefix] != '2')
        messages.ReportMessage("", "~MDATPER");
}

void CheckLdsDate(const CustomTexts& texts, LineMessages& messages, std::string& value,
                  ParsedDate& date) {
    CheckDateValue(texts, messages, value, date);
    // The test runs on the sort date that CheckDateValue left in value, not on the written text.
    if (!value.starts_with('/')) messages.ReportMessage("", "~MLDSGREG");
}

// "5 JAN 2001" or "15 Jan 2001": a day without leading zero, a month, a four-digit year.
bool IsExactDateForm(std::string_view value) {
    // Worked through for "15 Jan 2001": '1' starts the day, '5' is a second digit (i=2), a space
    // (i=3), "JAN" matches (i=6), a space (i=7), 11 bytes equal 7+4, '2' is not zero and "001" are
    // digits, so true; "05 JAN 2001" fails at its first byte, and a year "0999" fails too.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    if (i >= value.size() || value[i] < '1' || value[i] > '9') return false;
    ++i;
    if (i < value.size() && digit(value[i])) ++i;
    if (i >= value.size() || value[i++] != ' ') return false;
    // Three bytes must remain before the month letters are read, so a short value never reads past
    // its end.
    if (value.size() < i + 3) return false;
    const char month[3] = {UpperAscii(value[i]), UpperAscii(value[i + 1]),
                           UpperAscii(value[i + 2])};
    constexpr std::string_view kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    bool found = false;
    // Steps through kMonths three letters at a time and stops at the first match.
    for (std::size_t m = 0; m < kMonths.size() && !found; m += 3)
        found = kMonths.substr(m, 3) == std::string_view(month, 3);
    if (!found) return false;
    i += 3;
    if (i >= value.size() || value[i++] != ' ') return false;
    // Exactly four bytes must remain, so any text after the year fails the form.
    if (value.size() != i + 4 || value[i] < '1' || value[i] > '9') return false;
    return digit(value[i + 1]) && digit(value[i + 2]) && digit(value[i + 3]);
}

void CheckExactDate(const CustomTexts& texts, LineMessages& messages, std::string& value,
                    ParsedDate& date) {
    // A value not of the form is reported and left as written, and date is not filled.
    if (!IsExactDateForm(value)) {
        messages.ReportMessage("", "~MDATEXINV");
        return;
    }
    // Unlike CheckDateValue, this reports no date.problems, only the corrections.
    ParseDate(value, texts, date);
    value.swap(date.sortDate);
    if (!date.messages.empty())
        messages.ReportMessage(EnsureFinalPeriod(date.messages), "~MDATUSE");
}

// A date of the GEDCOM 7.0 standard becomes its sort date; one that is no date of its kind is
// reported as the GEDCOM 5.5.1 checks report theirs.
void CheckGedcom7Date(const CustomTexts& texts, LineMessages& messages, ValueContent content,
                      std::string& value, ParsedDate& date) {
    // DateExact7 and DatePeriod7 map to their own kinds; any other content, DateValue7 in
    // CheckValue's use, is read as a date value.
    const Gedcom7DateKind kind = content == ValueContent::DateExact7    ? Gedcom7DateKind::Exact
                                 : content == ValueContent::DatePeriod7 ? Gedcom7DateKind::Period
                                                                        : Gedcom7DateKind::Value;
    // ReadGedcom7Date writes the sort date into date.sortDate; the swap then moves it into value,
    // leaving the written text in date.sortDate.
    const Gedcom7DateReading reading = ReadGedcom7Date(value, kind, texts, date.sortDate);
    value.swap(date.sortDate);
    if (reading.problem.empty()) {
        // A date that reads without a problem but as a date of another kind gets ~MDATPER.
        if (reading.otherKind) messages.ReportMessage("", "~MDATPER");
    } else if (kind == Gedcom7DateKind::Exact) {
        // An exact date reports only ~MDATEXINV and not the problem text; other kinds pass the
        // problem through CustomText into ~MDATINV.
        messages.ReportMessage("", "~MDATEXINV");
    } else {
        messages.ReportMessage(CustomText(texts, reading.problem), "~MDATINV");
    }
}

} // namespace

// Both spans cover constexpr tables of static storage, so they stay valid for the whole run.
std::span<const ValueTypeRow> ValueTypeRows() {
    return kValueTypeRows;
}
std::span<const ValueContentRow> ValueContentRows() {
    return kValueContentRows;
}

// Returns true only when the place was rebuilt; with report null nothing is logged, as CheckValue
// does for PlaceList7.
bool NormalizePlaceName(std::string& place, LineMessages* report) {
    // The place is already normal when every part after the first is one space and a
    // trimmed text; only a place that is not gets rebuilt.
    const auto isNormalPart = [](std::string_view part) {
        // Trimming must remove exactly one byte, the leading space: so two leading spaces, a
        // trailing space or an empty part (",,") make the place not normal.
        return !part.empty() && part.front() == ' ' && TrimSpaces(part).size() == part.size() - 1;
    };
    bool normal = true;
    // The part before the first comma is never checked, and a place without commas is always
    // normal: "Paris , France" stays as it is, while "Paris,France" is rebuilt.
    std::size_t comma = place.find(',');
    for (std::size_t from = comma; normal && from != std::string::npos; from = comma) {
        comma = place.find(',', from + 1);
        const std::string_view view(place);
        normal = isNormalPart(view.substr(from + 1, comma == std::string::npos ? std::string::npos
                                                                               : comma - from - 1));
    }
    // Returning before any copy leaves a normal place untouched and unreported.
    if (normal) return false;

    const std::string_view view(place);
    comma = view.find(',');
    // The first part is copied as it stands, untrimmed, matching the check above that never looked
    // at it.
    std::string result(view.substr(0, comma));
    while (comma != std::string_view::npos) {
        const std::size_t next = view.find(',', comma + 1);
        // Each later part is trimmed and joined after ", ": "Paris,  France " becomes "Paris,
        // France", and "A,,B" becomes "A, , B", since empty parts are kept.
        result += ", ";
        result += TrimSpaces(view.substr(
            comma + 1, next == std::string_view::npos ? std::string_view::npos : next - comma - 1));
        comma = next;
    }
    place = std::move(result);
    if (report) report->ReportMessage("", "~MPLACNAM");
    return true;
}

// The order is missing value, then length, then content: a length failure returns first, so an
// over-long date is never parsed and value is left as written.
void CheckValue(const CustomTexts& texts, LineMessages& messages, const ValueType& type,
                std::string& value, ParsedDate& date) {
    const std::int32_t minLen = type.Elem.MinLen;
    const std::int32_t maxLen = type.Elem.MaxLen;
    // An empty value passes on when the minimum is zero, as for "Y|NULL", and reaches the content
    // check.
    if (value.empty() && minLen > 0) {
        messages.ReportMessage("", "~MMISSVAL");
        return;
    }
    // A character takes at least one byte: a value no longer in bytes than the maximum, and
    // not empty where one character is the minimum, fits without being counted.
    const bool fits = static_cast<std::int64_t>(value.size()) <= maxLen &&
                      (minLen <= 0 || (minLen == 1 && !value.empty()));
    // Otherwise the length is counted in UTF-16 units: 130 two-byte characters (260 bytes) against
    // a maximum of 120 count 130 and get ~MVALLONG, and a character outside the basic plane counts
    // two.
    const auto n = fits ? std::int64_t{minLen} : static_cast<std::int64_t>(Utf16Length(value));
    if (n < minLen) {
        messages.ReportMessage("Has " + CountText(n, "character") + " but requires " +
                                   std::to_string(minLen),
                               "~MVALSHORT");
        return;
    }
    if (n > maxLen) {
        messages.ReportMessage("Has " + CountText(n, "character") + " but only allowed " +
                                   std::to_string(maxLen),
                               "~MVALLONG");
        return;
    }
    // Each content kind from the tables picks one check; kinds with only a length range stop at
    // None.
    switch (type.Content) {
    case ValueContent::None:
        break;
    case ValueContent::List:
        CheckValueList(messages, value, type.List);
        break;
    case ValueContent::DateValue:
        CheckDateValue(texts, messages, value, date);
        break;
    case ValueContent::DatePeriod:
        CheckDatePeriod(texts, messages, value, date);
        break;
    case ValueContent::LdsDate:
        CheckLdsDate(texts, messages, value, date);
        break;
    case ValueContent::ExactDate:
        CheckExactDate(texts, messages, value, date);
        break;
    case ValueContent::PlaceName:
        // A 5.5.1 place name is normalized and reported with ~MPLACNAM; a 7.0 place list below is
        // normalized without a message.
        NormalizePlaceName(value, &messages);
        break;
    case ValueContent::YOrNull:
        // Only an empty value or exactly "Y", compared case-sensitively, passes.
        if (!value.empty() && value != "Y") messages.ReportMessage("", "~MYORNULL");
        break;
    case ValueContent::DateValue7:
    case ValueContent::DatePeriod7:
    case ValueContent::DateExact7:
        CheckGedcom7Date(texts, messages, type.Content, value, date);
        break;
    case ValueContent::PlaceList7:
        NormalizePlaceName(value, nullptr);
        break;
    case ValueContent::Enum7:
    case ValueContent::EnumList7:
        // Enumerations report their allowed list through ~MVALLIST, as the 5.5.1 lists do.
        if (!HasGedcom7Form(type.Content, value, type.List))
            messages.ReportMessage(type.List, "~MVALLIST");
        break;
    default:
        // Every other content kind is checked by HasGedcom7Form and, on failure, reported with an
        // example of its form in ~M7VALUE.
        if (!HasGedcom7Form(type.Content, value, type.List))
            messages.ReportMessage(Gedcom7FormExample(type.Content), "~M7VALUE");
        break;
    }
}

void CheckValue(const Grammar& grammar, const CustomTexts& texts, LineMessages& messages,
                std::string_view kind, std::string& value, ParsedDate& date) {
    // ValueTypeIndex maps a type name to its index in ValueTypes.
    auto it = grammar.ValueTypeIndex.find(kind);
    if (it == grammar.ValueTypeIndex.end()) {
        // An unknown kind is reported with its name and the value is left unchecked and unchanged.
        messages.ReportMessage("L4, Element=" + std::string(kind), "~MINTPARS");
        return;
    }
    CheckValue(texts, messages, grammar.ValueTypes[it->second], value, date);
}

} // namespace kinlet
