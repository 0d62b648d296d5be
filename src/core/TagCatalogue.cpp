// Definition, lookup, counting reset and version notes of the tag catalogue.
#include "core/TagCatalogue.h"

#include "core/Utils.h"

namespace kinlet {

// Clearing both Entries and Index first makes a second call a full reset: every tag added since,
// known or not, is dropped and the built-in rows are defined again in table order.
void InitTagCatalogue(TagCatalogue& tags) {
    tags.Entries.clear();
    tags.Index.clear();
    tags.Index.reserve(600);
    for (const TagRow& row : DefaultTagRows())
        DefineTag(tags, row.tag, row.text, row.print, row.note);
}

TTagInfo* FindTag(TagCatalogue& tags, std::string_view tag) {
    // The position stored in Index becomes a pointer into Entries; because Entries is a deque,
    // that pointer stays valid while later tags are appended.
    auto it = tags.Index.find(tag);
    return it == tags.Index.end() ? nullptr : &tags.Entries[it->second];
}

const TTagInfo* FindTag(const TagCatalogue& tags, std::string_view tag) {
    auto it = tags.Index.find(tag);
    return it == tags.Index.end() ? nullptr : &tags.Entries[it->second];
}

// The new entry's position is Entries.size() taken before the append, which keeps Index and
// Entries in step; both callers reach here only after FindTag found nothing, since emplace would
// leave an existing name's position unchanged.
static TTagInfo& AddTag(TagCatalogue& tags, std::string_view tag) {
    tags.Index.emplace(std::string(tag), static_cast<int>(tags.Entries.size()));
    TTagInfo& entry = tags.Entries.emplace_back();
    entry.TagName = tag;
    return entry;
}

void DefineTag(TagCatalogue& tags, std::string_view tag, std::string_view text, bool print,
               std::string_view description) {
    // Redefining a tag that is already present updates only its defaults and version note; the
    // current text, print flag and KnownTag keep their values.
    if (TTagInfo* entry = FindTag(tags, tag)) {
        entry->DefaultTagText = text;
        entry->DefaultTagPrint = print;
        entry->TagDescription = description;
        return;
    }
    TTagInfo& entry = AddTag(tags, tag);
    entry.KnownTag = true;
    entry.TagText = text;
    entry.DefaultTagText = text;
    entry.TagPrint = print;
    entry.DefaultTagPrint = print;
    entry.TagDescription = description;
}

// An existing entry gets only its current text and print flag. A tag met for the first time is
// stored title-cased ("FOO BAR" becomes "Foo Bar"), with that text as its default too, while its
// default print flag is true whatever print says.
TTagInfo& SetTagInfo(TagCatalogue& tags, std::string_view tag, std::string_view text, bool print,
                     bool known) {
    if (TTagInfo* entry = FindTag(tags, tag)) {
        entry->TagText = text;
        entry->TagPrint = print;
        return *entry;
    }
    TTagInfo& entry = AddTag(tags, tag);
    entry.KnownTag = known;
    entry.TagText = TitleCase(text);
    entry.DefaultTagText = entry.TagText;
    entry.TagPrint = print;
    entry.DefaultTagPrint = true;
    return entry;
}

std::string TagText(const TagCatalogue& tags, std::string_view tag) {
    const TTagInfo* entry = FindTag(tags, tag);
    return entry ? entry->TagText : std::string(tag);
}

std::string DefaultTagText(const TagCatalogue& tags, std::string_view tag) {
    const TTagInfo* entry = FindTag(tags, tag);
    return entry ? entry->DefaultTagText : std::string();
}

bool TagPrint(const TagCatalogue& tags, std::string_view tag) {
    const TTagInfo* entry = FindTag(tags, tag);
    return entry ? entry->TagPrint : true;
}

void ResetTagCounts(TagCatalogue& tags) {
    for (TTagInfo& e : tags.Entries) {
        e.PrevRecords = e.PrevPointers = e.PrevFacts = e.PrevData = 0;
        e.NumRecords = e.NumPointers = e.NumFacts = e.NumData = 0;
    }
}

namespace {

enum class VersionTest { AtOrAbove, Below, Above };

struct VersionRule {
    std::string_view note;
    VersionTest test;
    std::string_view version;
    std::string_view message;
};

// First matching row wins. Versions compare as plain text, so "5.5.1" is above "5.5".
constexpr VersionRule kVersionRules[] = {
    {"R53", VersionTest::AtOrAbove, "5.3", "~MREM53"},
    {"R54", VersionTest::AtOrAbove, "5.4", "~MREM54"},
    {"A54", VersionTest::Below, "5.4", "~MADD54"},
    {"A54R55", VersionTest::Below, "5.4", "~MADD54"},
    {"A54R55", VersionTest::AtOrAbove, "5.5", "~MREM55"},
    {"A54R551", VersionTest::Below, "5.4", "~MADD54"},
    {"A54R551", VersionTest::AtOrAbove, "5.5.1", "~MREM551"},
    {"A55", VersionTest::Below, "5.5", "~MADD55"},
    {"A551", VersionTest::Below, "5.5.1", "~MADD551"},
    {"R21", VersionTest::Above, "2.1", "~MREM21"},
};

} // namespace

// Rows are tried in table order, and only rows whose note equals this one count. For note "A54R55"
// and version "5.5.1", the Below "5.4" row fails because '5' sorts after '4' at the third
// character, then AtOrAbove "5.5" holds and gives "~MREM55"; version "5.3" stops at the first row
// with "~MADD54".
std::string_view VersionCheckMessage(std::string_view note, std::string_view version) {
    if (note.empty()) return {};
    for (const VersionRule& rule : kVersionRules) {
        if (rule.note != note) continue;
        const int order = version.compare(rule.version);
        const bool matches = rule.test == VersionTest::AtOrAbove ? order >= 0
                             : rule.test == VersionTest::Below   ? order < 0
                                                                 : order > 0;
        if (matches) return rule.message;
    }
    return {};
}

} // namespace kinlet
