// The FTW TEXT tag table and the renaming of an FTW TEXT file's tags with its counts.
#include "gedcom/FtwText.h"

#include <unordered_map>

#include "core/TagCatalogue.h"
#include "gedcom/LineMessages.h"

namespace kinlet {

namespace {

// FTW TEXT name, GEDCOM tag. EMAIL keeps its name (EMAIL is the GEDCOM tag) and LEGATEE
// becomes LEGA, the GEDCOM tag for a legatee.
constexpr FtwTagRow kFtwTags[] = {
    {"AFN", "AFN"},
    {"AGE", "AGE"},
    {"BLOB", "BLOB"},
    {"CITY", "CITY"},
    {"DATA", "DATA"},
    {"DATE", "DATE"},
    {"FACT", "FACT"},
    {"FAX", "FAX"},
    {"FILE", "FILE"},
    {"FORM", "FORM"},
    {"HEIR", "HEIR"},
    {"ISSUE", "ISSUE"},
    {"ITEM", "ITEM"},
    {"MAP", "MAP"},
    {"NAME", "NAME"},
    {"NICK", "NICK"},
    {"NOTE", "NOTE"},
    {"PAGE", "PAGE"},
    {"PHOTO", "PHOTO"},
    {"PORT", "PORT"},
    {"ROLE", "ROLE"},
    {"SCHEMA", "SCHEMA"},
    {"SEX", "SEX"},
    {"SITE", "SITE"},
    {"SOUND", "SOUND"},
    {"TEXT", "TEXT"},
    {"TIME", "TIME"},
    {"TYPE", "TYPE"},
    {"WIFE", "WIFE"},
    {"WILL", "WILL"},
    {"ADDRESS", "ADDR"},
    {"ADDRESS1", "ADR1"},
    {"ADDRESS2", "ADR2"},
    {"ADDRESS3", "ADR3"},
    {"ADOPTION", "ADOP"},
    {"ADULT_CHRISTENING", "CHRA"},
    {"AGENCY", "AGNC"},
    {"ALIAS", "AKA"},
    {"ANCES_INTEREST", "ANCI"},
    {"ANNULMENT", "ANUL"},
    {"ARRIVAL", "ARVL"},
    {"ASSOCIATES", "ASSO"},
    {"AUTHOR", "AUTH"},
    {"BAPTISM", "BAPM"},
    {"BAPTISM-LDS", "BAPL"},
    {"BAR_MITZVAH", "BARM"},
    {"BAS_MITZVAH", "BASM"},
    {"BIRTH", "BIRT"},
    {"BLESSING", "BLES"},
    {"BROTHER", "BROT"},
    {"BURIAL", "BURI"},
    {"BUYER", "BUYR"},
    {"CALL_NUMBER", "CALN"},
    {"CASTE", "CAST"},
    {"CAUSE", "CAUS"},
    {"CEMETERY", "CEME"},
    {"CENSUS", "CENS"},
    {"CHANGE", "CHAN"},
    {"CHARACTER", "CHAR"},
    {"CHILD", "CHIL"},
    {"CHILDREN_COUNT", "NCHI"},
    {"CHRISTENING", "CHR"},
    {"CLASSIFICATION", "CLAS"},
    {"COMPILER", "CPLR"},
    {"CONCATENATION", "CONC"},
    {"CONFIRMATION", "CONF"},
    {"CONFIRMATION_L", "CONL"},
    {"CONTACT_PERSON", "CNTC"},
    {"CONTINUATION", "CONT"},
    {"CONTINUED", "CONT"},
    {"COPYRIGHT", "COPR"},
    {"CORPORATE", "CORP"},
    {"CORPORATION", "CORP"},
    {"COUNTRY", "CTRY"},
    {"DEATH", "DEAT"},
    {"DEFINITION", "DEFN"},
    {"DEPARTURE", "DPRT"},
    {"DESCENDANT_INT", "DESI"},
    {"DESTINATION", "DEST"},
    {"DIVORCE", "DIV"},
    {"DIVORCE_FILED", "DIVF"},
    {"EDITOR", "EDTR"},
    {"EDUCATION", "EDUC"},
    {"EMAIL", "EMAIL"},
    {"EMIGRATION", "EMIG"},
    {"ENDOWMENT", "ENDL"},
    {"ENGAMENT", "ENGA"},
    {"EVENT", "EVEN"},
    {"FAMILY", "FAM"},
    {"FAMILY_CHILD", "FAMC"},
    {"FAMILY_SPOUSE", "FAMS"},
    {"FATHER", "FATH"},
    {"FIDELITY", "FIDE"},
    {"FILM_NUMBER", "FILM"},
    {"FIRST_COMMUNION", "FCOM"},
    {"FORMAT", "FORM"},
    {"GEDCOM", "GEDC"},
    {"GODPARENT", "GODP"},
    {"GRADUATION", "GRAD"},
    {"HEADER", "HEAD"},
    {"HEAD_HOUSEHOLD", "HDOH"},
    {"HUSBAND", "HUSB"},
    {"HUSB_FATHER", "HFAT"},
    {"HUSB_MOTHER", "HMOT"},
    {"IDENT_NUMBER", "IDNO"},
    {"IMMIGRATION", "IMMI"},
    {"INDEXED", "INDX"},
    {"INDIVIDUAL", "INDI"},
    {"INFORMANT", "INFT"},
    {"INTERVIEWER", "INTV"},
    {"IS_A_KIND_OF", "ISA"},
    {"LABEL", "LABL"},
    {"LANGUAGE", "LANG"},
    {"LATITUDE", "LATI"},
    {"LEGATEE", "LEGA"},
    {"LIB_CONGRS_CALL", "LCCN"},
    {"LONGITUDE", "LONG"},
    {"MARRIAGE", "MARR"},
    {"MARRIAGE_BANN", "MARB"},
    {"MARRIAGE_COUNT", "NMR"},
    {"MARR_CONTRACT", "MARC"},
    {"MARR_LICENSE", "MARL"},
    {"MARR_SETTLEMENT", "MARS"},
    {"MEDIA", "MEDI"},
    {"MEMBER", "MBR"},
    {"MOTHER", "MOTH"},
    {"NAME_RELIGIOUS", "NAMR"},
    {"NAME_SAKE", "NAMS"},
    {"NATIONALITY", "NATI"},
    {"NATURAL", "NATU"},
    {"NATURALIZATION", "NATU"},
    {"OCCUPATION", "OCCU"},
    {"OFFICIATOR", "OFFI"},
    {"ORDINATION", "ORDN"},
    {"ORIGINATION", "ORIG"},
    {"OWNER", "OWNR"},
    {"PERIOD", "PERI"},
    {"PHONE", "PHON"},
    {"PHONETIC", "FONE"},
    {"PHONE_NUMBER", "PHON"},
    {"PHY_DESCRIPTION", "DSCR"},
    {"PLACE", "PLAC"},
    {"POSTAL_CODE", "POST"},
    {"PREV_HUSB", "PHUS"},
    {"PREV_WIFE", "PWIF"},
    {"PROBATE", "PROB"},
    {"PROPERTY", "PROP"},
    {"PUBLICATION", "PUBL"},
    {"PUBLISHER", "PUBR"},
    {"QUALITY_OF_DATA", "QUAY"},
    {"RECORDER", "RECO"},
    {"REC_FILE_NUMBER", "RFN"},
    {"REFERENCE", "REFN"},
    {"REFERENCED_SOUR", "REFS"},
    {"RELIGION", "RELI"},
    {"REPOSITORY", "REPO"},
    {"RESIDENCE", "RESI"},
    {"RETIREMENT", "RETI"},
    {"ROMANIZED", "ROMN"},
    {"SEALING_CHILD", "SLGC"},
    {"SEALING_SPOUSE", "SLGS"},
    {"SELLER", "SELR"},
    {"SEQUENCE", "SEQU"},
    {"SERIES", "SERS"},
    {"SIBLING", "SIBL"},
    {"SIGNATURE", "SIGN"},
    {"SISTER", "SIST"},
    {"SOC_SEC_NUMBER", "SSN"},
    {"SOURCE", "SOUR"},
    {"SPOUSE", "SPOU"},
    {"STATE", "STAE"},
    {"STATUS", "STAT"},
    {"SUBMITTER", "SUBM"},
    {"TAXPAYER", "TXPY"},
    {"TEMPLE", "TEMP"},
    {"TITLE", "TITL"},
    {"TRAILER", "TRLR"},
    {"TRANSLATOR", "XLTR"},
    {"VERSION", "VERS"},
    {"WIFE_FATHER", "WFAT"},
    {"WIFE_MOTHER", "WMOT"},
    {"WITNESS", "WITN"},
    {"WORLDWIDEWEB", "WWW"},
};

// Renames the tags of an FTW TEXT file from the kFtwTags table and counts each tag the file used.
// FindFtwTag looks a name up exactly, through a hash index that is built on its first call. The
// index's keys view the table's constant strings, so they stay valid for the program's life.
// MapTag counts a tag as read, then renames it by the table, keeps one beginning "_", and reports
// any other, choosing the message by whether the catalogue knows it as a GEDCOM tag. TagChanges
// later turns the counts into log lines and uses the same lookup, so each line shows the change
// MapTag made.
const FtwTagRow* FindFtwTag(std::string_view tag) {
    static const std::unordered_map<std::string_view, const FtwTagRow*> index = [] {
        std::unordered_map<std::string_view, const FtwTagRow*> map;
        for (const FtwTagRow& row : kFtwTags)
            map.emplace(row.ftw, &row);
        return map;
    }();
    const auto it = index.find(tag);
    return it == index.end() ? nullptr : it->second;
}

} // namespace

// The span views the static table itself in its written order.
std::span<const FtwTagRow> FtwTagRows() {
    return kFtwTags;
}

void FtwTagCounter::MapTag(std::string& tag) {
    // An empty tag is not counted, renamed or reported.
    if (tag.empty()) return;
    // The count is kept under the tag as read, before any renaming, so "BIRTH" and "BIRT" are
    // counted apart even though both leave here as BIRT.
    const auto counted = counts_.find(std::string_view(tag));
    if (counted != counts_.end())
        ++counted->second;
    else
        counts_.emplace(tag, 1);

    // The table is checked first: "ADDRESS" becomes "ADDR", and a name that maps to itself such as
    // "NAME" is assigned its own text and not reported.
    if (const FtwTagRow* row = FindFtwTag(tag)) {
        tag.assign(row->gedcom);
        return;
    }
    // A user-defined tag stays as it is and is not reported; it was still counted above.
    if (tag.starts_with('_')) return;
    // A tag the catalogue knows from the GEDCOM standard: the file used the GEDCOM name.
    const TTagInfo* entry = FindTag(tags_, tag);
    // A tag counts as GEDCOM only when the catalogue has an entry that is a known tag and whose
    // description is not "XXX". For example, "BIRT" written directly in an FTW file is not in the
    // table, which has BIRTH, but the catalogue knows it, so it gets "~MINVFTY".
    const bool gedcomTag = entry && entry->KnownTag && entry->TagDescription != "XXX";
    // The tag is reported in quotes and left unchanged, so the loader goes on with the name the
    // file used.
    messages_.ReportMessage("\"" + tag + "\"", gedcomTag ? "~MINVFTY" : "~MINVFTN");
}

std::vector<std::pair<std::string, std::int64_t>> FtwTagCounter::TagChanges() const {
    // There is one line per distinct tag as read, in the order counts_ iterates, which the header
    // leaves unspecified.
    std::vector<std::pair<std::string, std::int64_t>> changes;
    changes.reserve(counts_.size());
    for (const auto& [tag, count] : counts_) {
        std::string text = tag;
        // These are the same three cases as in MapTag, checked in the same order, so the log line
        // matches what was done to the tag.
        if (const FtwTagRow* row = FindFtwTag(tag)) {
            text += " -> ";
            text += row->gedcom;
        } else if (tag.starts_with('_')) {
            text += " (user-defined)";
        } else {
            // An invalid tag names itself as its target, because MapTag left it unchanged.
            text += " (invalid) -> ";
            text += tag;
        }
        changes.emplace_back(std::move(text), count);
    }
    return changes;
}

} // namespace kinlet
