// The test-file generator: the same file for the same seed, clean files whose links all have
// both sides, and a manifest whose every entry points at the fault it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "support/GeneratedFiles.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

// The records of a generated file by id ("I12"), each as its lines.
struct Records {
    // Maps each id to its record's lines, from the level-0 head up to the next level-0 line. A
    // second head with the same id appends to the same entry, because operator[] returns the
    // vector that is already there.
    std::map<std::string, std::vector<std::string>> byId;
    // Holds the tag that follows the id on the head line. If an id repeats, the last head's tag
    // wins.
    std::map<std::string, std::string> typeOf; // "I12" -> "INDI"
};

// Makes one pass, keeping a pointer to the record being filled. Lines before the first headed
// record are dropped, and so is every level-0 line without an @id@, such as HEAD or TRLR. For
// example, "0 @F3@ FAM", "1 HUSB @I1@", "0 TRLR" gives byId["F3"] = {"0 @F3@ FAM", "1 HUSB @I1@"}.
Records ReadRecords(const std::vector<std::string>& lines) {
    // This pattern allows underscores in ids, which the pointer and headId patterns below do not.
    static const std::regex head(R"(^0 @([A-Za-z0-9_]+)@ ([A-Z_]+))");
    Records records;
    // The pointer into a map value stays valid as later ids are inserted, because std::map nodes
    // never move.
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : lines) {
        std::smatch m;
        if (line.starts_with("0 @") && std::regex_search(line, m, head)) {
            current = &records.byId[m[1]];
            records.typeOf[m[1]] = m[2];
        } else if (line.starts_with("0 ")) {
            // A level-0 line without an id ends the current record, so the lines that follow it
            // are not filed under the record before.
            current = nullptr;
        }
        // A head line lands in its own record because current is set before this push.
        if (current) current->push_back(line);
    }
    return records;
}

// Compares whole lines exactly, so "1 FAMS @F1@" does not match "1 FAMS @F10@". An unknown id
// gives false.
bool Has(const Records& records, const std::string& id, const std::string& line) {
    const auto it = records.byId.find(id);
    if (it == records.byId.end()) return false;
    for (const std::string& l : it->second)
        if (l == line) return true;
    return false;
}

// Gives -1 for an empty line or one that does not start with a digit. Otherwise stoi reads the
// leading digits, so "12 NOTE x" gives 12.
int LevelOf(const std::string& line) {
    if (line.empty() || line[0] < '0' || line[0] > '9') return -1;
    return std::stoi(line);
}

class GenerateToolTest : public GeneratedFilesTest {};

TEST_F(GenerateToolTest, SameSeedGivesTheSameFile) {
    TempFolder a("a"), b("b");
    // Both runs use identical arguments but write to separate folders, so any difference can only
    // come from the generator itself.
    ASSERT_EQ(RunGenerator(3000, 5, 1, a / "family.ged", a / "faults.tsv"), 0);
    ASSERT_EQ(RunGenerator(3000, 5, 1, b / "family.ged", b / "faults.tsv"), 0);
    const std::string first = ReadFileBytes(a / "family.ged");
    // The file must exceed 300 bytes per person, which is 900,000 bytes for 3000 people.
    EXPECT_GT(first.size(), 3000u * 300);
    // The comparison uses == rather than EXPECT_EQ, so a failure does not print two files of this
    // size.
    EXPECT_TRUE(first == ReadFileBytes(b / "family.ged"));
    EXPECT_EQ(ReadFileBytes(a / "faults.tsv"), ReadFileBytes(b / "faults.tsv"));

    // Only the second argument changes (5 to 6), and b's files are overwritten. The text must then
    // differ from a's.
    ASSERT_EQ(RunGenerator(3000, 6, 1, b / "family.ged", b / "faults.tsv"), 0);
    EXPECT_FALSE(first == ReadFileBytes(b / "family.ged"));
}

TEST_F(GenerateToolTest, CleanFileHasOnlyWellFormedLinesAndTwoSidedLinks) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(3000, 9, 0, dir / "clean.ged", dir / "clean.tsv"), 0);
    EXPECT_TRUE(ReadManifest(dir / "clean.tsv").empty());
    const std::string text = ReadFileBytes(dir / "clean.ged");
    // The file must open with the UTF-8 byte order mark, then "0 HEAD" ended by CR LF.
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"
                                 "0 HEAD\r\n"));
    EXPECT_TRUE(text.ends_with("0 TRLR\r\n"));

    const std::vector<std::string> lines = ReadLines(dir / "clean.ged");
    // Requires a one-digit level, an optional @id@, an uppercase tag, and an optional value that
    // does not begin with a space. So "1 NAME  Ann" and "10 NOTE x" both fail.
    static const std::regex syntax(R"(^(\d) (@[A-Za-z0-9]+@ )?[A-Z_]+( [^ ].*)?$)");
    // Matches lines whose whole value is a single @id@; the id is captured.
    static const std::regex pointer(R"(^\d (?:[A-Z_]+) @([A-Za-z0-9]+)@$)");
    int previous = -1;
    std::set<std::string> referenced;
    for (const std::string& line : lines) {
        ASSERT_TRUE(std::regex_match(line, syntax)) << line;
        // Since previous starts at -1, the first line must be level 0. After that, each line may
        // rise at most one level above the line before it.
        ASSERT_LE(LevelOf(line), previous + 1) << line;
        // The +2 counts the CR LF that ends each line in the file.
        ASSERT_LT(line.size() + 2, 256u) << line;
        ASSERT_FALSE(line.ends_with(" ")) << line;
        ASSERT_EQ(line.find(" CONC  "), std::string::npos) << line;
        previous = LevelOf(line);
        std::smatch m;
        if (std::regex_match(line, m, pointer)) referenced.insert(m[1]);
    }
    const Records records = ReadRecords(lines);
    // Every id that a pointer line names must have a record of its own.
    for (const std::string& id : referenced)
        EXPECT_TRUE(records.byId.contains(id)) << id;

    // Every link has its back-link, in both directions.
    int links = 0;
    // Checks that each link has its back-link. For example, I4's "1 FAMS @F2@" requires F2 to hold
    // "1 HUSB @I4@" or "1 WIFE @I4@".
    for (const auto& [id, recordLines] : records.byId) {
        for (const std::string& line : recordLines) {
            std::smatch m;
            if (!std::regex_match(line, m, pointer)) continue;
            // Takes the four characters after the one-digit level, so "1 HUSB @I4@" gives "HUSB".
            // This relies on the syntax check limiting levels to one digit.
            const std::string tag = line.substr(2, 4);
            const std::string target = m[1];
            if (tag == "FAMS") {
                ++links;
                EXPECT_TRUE(Has(records, target, "1 HUSB @" + id + "@") ||
                            Has(records, target, "1 WIFE @" + id + "@"))
                    << id << " " << line;
            } else if (tag == "FAMC") {
                ++links;
                EXPECT_TRUE(Has(records, target, "1 CHIL @" + id + "@")) << id << " " << line;
            } else if (tag == "HUSB" || tag == "WIFE") {
                EXPECT_TRUE(Has(records, target, "1 FAMS @" + id + "@")) << id << " " << line;
            } else if (tag == "CHIL") {
                EXPECT_TRUE(Has(records, target, "1 FAMC @" + id + "@")) << id << " " << line;
            }
        }
    }
    // Only FAMS and FAMC lines are counted, so 3000 people must yield more than 3000
    // person-to-family links.
    EXPECT_GT(links, 3000);
}

TEST_F(GenerateToolTest, ManifestPointsAtEveryPlantedFault) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(5000, 11, 2, dir / "faulty.ged", dir / "faulty.tsv"), 0);
    const std::vector<std::string> lines = ReadLines(dir / "faulty.ged");
    const std::vector<PlantedFault> faults = ReadManifest(dir / "faulty.tsv");
    const Records records = ReadRecords(lines);

    // About 2% of the lines are faulty.
    EXPECT_GT(faults.size(), lines.size() * 14 / 1000);
    EXPECT_LT(faults.size(), lines.size() * 26 / 1000);

    // Lists each manifest kind and the codes it may carry. The loop at the end requires every kind
    // to have been planted at least once.
    static const std::map<std::string, std::set<std::string>> kCodes = {
        {"bad_date", {"~MDATINV", "~MDATUSE", "~MDATEXINV"}},
        {"bad_value", {"~MVALLIST", "~MVALLONG", "~MMISSVAL", "~MPLACNAM"}},
        {"unknown_tag", {"~MGEDSTR"}},
        {"level_jump", {"~MLEVINC"}},
        {"no_level", {"~MLEVSPAC"}},
        {"missing_record", {"~MMISSID"}},
        {"one_sided_fams", {"~MFAMS"}},
        {"one_sided_husbwife", {"~MHUSBWIFE"}},
        {"one_sided_famc", {"~MFAMC"}},
        {"one_sided_chil", {"~MCHIL"}}};
    std::map<std::string, int> kinds;
    // The record that holds each fault: one fault per record, so none hides another.
    std::map<std::string, std::string> faultOfRecord;
    // Records that a record holds a fault. A second fault in the same record fails the test and
    // names both kinds.
    const auto claim = [&](const std::string& record, const std::string& what) {
        const auto [it, added] = faultOfRecord.emplace(record, what);
        EXPECT_TRUE(added) << record << " holds two faults: " << it->second << " and " << what;
    };
    static const std::regex headId(R"(^0 @([A-Za-z0-9]+)@ )");

    for (const PlantedFault& f : faults) {
        SCOPED_TRACE(f.kind + " " + f.code + " line " + std::to_string(f.line) + " " + f.text);
        ++kinds[f.kind];
        ASSERT_TRUE(kCodes.contains(f.kind));
        EXPECT_TRUE(kCodes.at(f.kind).contains(f.code));
        // A positive line number is a 1-based index. The line's text must equal the manifest text,
        // and such a fault carries no ids.
        if (f.line > 0) {
            ASSERT_LE(f.line, static_cast<long long>(lines.size()));
            const size_t at = static_cast<size_t>(f.line - 1);
            EXPECT_EQ(lines[at], f.text);
            EXPECT_TRUE(f.ids.empty());
            // Walks back to the level-0 head of the record holding the faulty line. It stops at
            // index 0 at worst, which is HEAD; HEAD has no id, so the assertion below fails there.
            size_t head = at;
            while (head > 0 && !lines[head].starts_with("0 "))
                --head;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(lines[head], m, headId)) << lines[head];
            claim(m[1], f.kind);
            if (f.kind == "no_level") {
                EXPECT_EQ(LevelOf(f.text), -1);
            } else if (f.kind == "level_jump") {
                // Finds the nearest earlier line that has a level, skipping lines with none. The
                // fault's level must exceed that level by two or more, e.g. a level-3 line after a
                // level-1 line.
                size_t before = at - 1;
                while (LevelOf(lines[before]) < 0)
                    --before;
                EXPECT_GT(LevelOf(f.text), LevelOf(lines[before]) + 1);
            } else if (f.kind == "unknown_tag") {
                EXPECT_TRUE(
                    std::regex_match(f.text, std::regex("^1 (DATE|PLAC|MILT|AKA|CITN) .+")));
            } else if (f.kind == "bad_date") {
                EXPECT_TRUE(std::regex_match(f.text, std::regex(R"(^\d DATE .+)")));
            } else {
                EXPECT_TRUE(std::regex_match(
                    f.text, std::regex(R"(^\d (SEX|QUAY|PLAC|MEDI|PEDI) .+|^\d CONT$)")));
            }
            continue;
        }
        // A fault without a line sits between records and is named by ids instead.
        ASSERT_FALSE(f.ids.empty());
        // The id must have no record. The first line whose text matches exactly must point at it,
        // and the record holding that line is claimed.
        if (f.kind == "missing_record") {
            ASSERT_EQ(f.ids.size(), 1u);
            EXPECT_FALSE(records.byId.contains(f.ids[0]));
            const auto it = std::find(lines.begin(), lines.end(), f.text);
            ASSERT_NE(it, lines.end());
            EXPECT_NE(f.text.find("@" + f.ids[0] + "@"), std::string::npos);
            size_t head = static_cast<size_t>(it - lines.begin());
            while (head > 0 && !lines[head].starts_with("0 "))
                --head;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(lines[head], m, headId));
            claim(m[1], f.kind);
            continue;
        }
        // ids[0] must be a FAM and ids[1] an INDI; at() throws if either has no record. Both
        // records are claimed, so neither may hold another fault.
        ASSERT_EQ(f.ids.size(), 2u);
        const std::string& fam = f.ids[0];
        const std::string& indi = f.ids[1];
        ASSERT_EQ(records.typeOf.at(fam), "FAM");
        ASSERT_EQ(records.typeOf.at(indi), "INDI");
        claim(fam, f.kind);
        claim(indi, f.kind);
        const std::string famRef = " @" + fam + "@";
        const std::string indiRef = " @" + indi + "@";
        // For each kind, one side holds the link and the other side lacks the back-link.
        if (f.kind == "one_sided_fams") {
            EXPECT_TRUE(Has(records, indi, "1 FAMS" + famRef));
            EXPECT_FALSE(Has(records, fam, "1 HUSB" + indiRef) ||
                         Has(records, fam, "1 WIFE" + indiRef));
        } else if (f.kind == "one_sided_husbwife") {
            EXPECT_TRUE(Has(records, fam, "1 HUSB" + indiRef) ||
                        Has(records, fam, "1 WIFE" + indiRef));
            EXPECT_FALSE(Has(records, indi, "1 FAMS" + famRef));
        } else if (f.kind == "one_sided_famc") {
            EXPECT_TRUE(Has(records, indi, "1 FAMC" + famRef));
            EXPECT_FALSE(Has(records, fam, "1 CHIL" + indiRef));
        } else {
            EXPECT_TRUE(Has(records, fam, "1 CHIL" + indiRef));
            EXPECT_FALSE(Has(records, indi, "1 FAMC" + famRef));
        }
    }
    // kinds[kind] inserts 0 for a kind that was never planted, so that kind fails here.
    for (const auto& [kind, codes] : kCodes)
        EXPECT_GT(kinds[kind], 0) << kind;
}

TEST_F(GenerateToolTest, RefusesBadArguments) {
    const std::string tool = ShellQuote(GeneratorPath());
    // Usage errors, namely a missing -o, a non-numeric count and --faults 101, must all exit 2,
    // while --help must exit 0.
    EXPECT_EQ(RunCommand(tool + " --people 10 2>/dev/null"), 2); // no output file
    EXPECT_EQ(RunCommand(tool + " --people ten -o /dev/null 2>/dev/null"), 2);
    EXPECT_EQ(RunCommand(tool + " --faults 101 -o /dev/null 2>/dev/null"), 2);
    EXPECT_EQ(RunCommand(tool + " --help >/dev/null"), 0);
}

} // namespace
} // namespace kinlet::testing
