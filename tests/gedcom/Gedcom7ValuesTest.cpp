// The forms of the GEDCOM 7.0 standard's data types: for each type, values that have its form
// and values that come close without having it.
#include <gtest/gtest.h>

#include <ostream>

#include "gedcom/Gedcom7Values.h"

namespace kinlet {
namespace {

// One parameter of the suite: a type's display name, the checker under test, and the strings that
// checker must accept and must reject.
struct FormCase {
    const char* type;
    bool (*check)(std::string_view);
    std::vector<const char*> valid;
    std::vector<const char*> invalid;

    // Lets GoogleTest print a failing case by its type name instead of dumping the struct's bytes.
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.type; }
};

// Each row becomes one test instance. The invalid lists hold near misses, such as "24:00" for Time
// or " 3" with a leading space for Integer. Age is the only type here whose valid list includes
// the empty string.
const FormCase kForms[] = {
    {"Integer", IsGedcom7Integer, {"0", "12", "007"}, {"", "-1", "1.5", "three", " 3"}},
    {"Age",
     IsGedcom7Age,
     {"", "0y", "35y", "> 2y 3m", "< 8w 2d", "99y 11m 4w 30d", "400d", "1y 30m"},
     {"35", ">35y", ">2y", "3m 2y", "2y  3m", "2y 2y", "y", "CHILD", "< ", "2y "}},
    {"Time",
     IsGedcom7Time,
     {"0:00", "9:30", "09:30", "23:59:59", "14:05:30.25Z", "2:50Z"},
     {"24:00", "9", "9:5", "9:60", "12:00:60", "12:00:00.", "12:00 PM", "123:00", "12:00z"}},
    {"Language",
     IsLanguageTag,
     {"en", "de-CH", "zh-Hant-TW", "sgn-BE-FR", "i-klingon", "x-whatever", "und", "cmn",
      "sr-Latn-RS", "de-DE-1901", "en-US-x-twain", "zh-yue", "es-419", "en-a-bbb-x-a-ccc"},
     {"", "English", "e", "en_US", "en-", "-en", "en--US", "x", "en-x", "toolongtag9"}},
    {"MediaType",
     IsMediaType,
     {"image/jpeg", "application/x-mp3", "text/plain; charset=UTF-8", "text/html;charset=\"utf-8\"",
      "text/plain ; a=b ;"},
     {"", "jpg", "image/", "/jpeg", "image jpeg", "text/plain; charset", "text/plain; =x",
      "text/plain; a=\"open"}},
    {"Latitude",
     IsGedcom7Latitude,
     {"N0", "S5", "N18.150944", "N89.9", "N90", "S09"},
     {"", "18.15", "N", "N91", "N100", "E10", "N18.", "n18"}},
    {"Longitude",
     IsGedcom7Longitude,
     {"E0", "W71.0589", "E168.150944", "W180", "E099", "W179.9"},
     {"", "168.15", "E181", "E200", "N10", "E1800", "W71."}},
    {"TagDef",
     IsTagDefinition,
     {"_SKYPEID http://xmlns.com/foaf/0.1/skypeID", "_LOC https://example.org/loc#x"},
     {"SKYPEID http://x", "_SKYPEID", "_SKYPEID  http://x", "_skype http://x", "_ http://x"}},
    {"URI",
     IsUriReference,
     {"https://www.familysearch.org/tree/person/", "urn:isbn:0451450523", "a%20b", "#frag"},
     {"", "not a uri", "a%2", "a%zz", "<x>"}},
    {"FilePath",
     IsFilePath,
     {"media/photo.jpg", "file:///c:/windows/absolute", "https://x.org/a?b=c#d",
      "spaces%20are%20fine", "Fotos/Größe.jpg"},
     {"", "a b.jpg", "C:\\photos\\me.jpg", "a%2.jpg", "<photo>.jpg"}},
    {"PersonalName",
     IsGedcom7PersonalName,
     {"John /Smith/", "Madonna", "/Smith/", "//", "John /Smith/ Jr."},
     {"", "John /Smith", "/A/B/", "John\t/Smith/"}},
    {"ExtensionTag", IsExtensionTag, {"_X", "_SKYPE_ID", "_2"}, {"", "_", "X", "_x", "_A-B"}},
};

class Gedcom7Form : public ::testing::TestWithParam<FormCase> {};

// Loops over every value inside one test and uses EXPECT rather than ASSERT. That way all failing
// values of a type are reported in one run, each named in its message.
TEST_P(Gedcom7Form, AcceptsItsFormOnly) {
    const FormCase& c = GetParam();
    for (const char* value : c.valid)
        EXPECT_TRUE(c.check(value)) << "should have the form: \"" << value << "\"";
    for (const char* value : c.invalid)
        EXPECT_FALSE(c.check(value)) << "should not have the form: \"" << value << "\"";
}

// The name generator turns each type string into the instance suffix, e.g.
// Types/Gedcom7Form.AcceptsItsFormOnly/Integer. This only works because every type string is a
// plain identifier.
INSTANTIATE_TEST_SUITE_P(Types, Gedcom7Form, ::testing::ValuesIn(kForms),
                         [](const auto& test) { return std::string(test.param.type); });

TEST(Gedcom7Values, EnumerationsTakeTheirValuesAndExtensionValues) {
    // The allowed values are given as a comma-separated list with no spaces. Underscore-prefixed
    // extension values like "_NEUTER" pass, but a bare "_" does not. Matching is case-sensitive,
    // so "m" fails, and a single value may not carry a comma, so "F," fails.
    constexpr std::string_view kSex = "F,M,U,X";
    for (const char* value : {"F", "M", "U", "X", "_NEUTER"})
        EXPECT_TRUE(IsEnumerationValue(value, kSex)) << value;
    for (const char* value : {"", "m", "Male", "FM", "F,", "_"})
        EXPECT_FALSE(IsEnumerationValue(value, kSex)) << value;

    constexpr std::string_view kRestrictions = "CONFIDENTIAL,LOCKED,PRIVACY";
    // In lists, spaces around the commas are tolerated and extension values are allowed. A
    // trailing comma, an unlisted word ("SECRET") or a lowercase value is rejected.
    for (const char* value : {"PRIVACY", "LOCKED, PRIVACY", "LOCKED,PRIVACY", "LOCKED ,  _SECRET"})
        EXPECT_TRUE(IsEnumerationList(value, kRestrictions)) << value;
    for (const char* value : {"", "LOCKED,", "LOCKED, SECRET", "locked"})
        EXPECT_FALSE(IsEnumerationList(value, kRestrictions)) << value;
}

} // namespace
} // namespace kinlet
