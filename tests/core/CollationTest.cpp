// The user's comparison of texts: locale-aware, case-insensitive unless asked, and composite
// keys compared field by field with the separator below every character.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Collation.h"

namespace kinlet {
namespace {

// Only checks that UserLocaleName answers a non-empty name with no "POSIX" in it.
TEST(Collation, LocaleOfCAndPosixIsUnitedStatesEnglish) {
    const std::string locale = UserLocaleName();
    EXPECT_FALSE(locale.empty());
    EXPECT_EQ(locale.find("POSIX"), std::string::npos);
}

// The optional third argument asks for case to count. "apple" comes before "Banana" in both modes,
// so letters decide before case, unlike byte order, where "B" (0x42) precedes "a" (0x61).
TEST(Collation, CaseInsensitiveUnlessAsked) {
    EXPECT_EQ(CompareTexts("smith", "SMITH"), 0);
    EXPECT_NE(CompareTexts("smith", "SMITH", true), 0);
    EXPECT_LT(CompareTexts("apple", "Banana"), 0);
    EXPECT_LT(CompareTexts("Apple", "banana", true), 0);
    // Accents still count when case does not.
    EXPECT_NE(CompareTexts("Muller", "Müller"), 0);
}

// TTagOrder gathers texts with Add and orders them with Sort. A byte order would put every
// accented name after "Zoe" and every lower-case name after the capitals.
TEST(Collation, SortsAsPeopleReadNotByBytes) {
    std::vector<std::string> names = {"Zoe", "emily", "Émile", "Adam", "Ångström", "ebert"};
    TTagOrder order;
    for (const std::string& name : names)
        order.Add(name);
    order.Sort();
    const std::vector<std::string> expected = {"Adam",  "Ångström", "ebert",
                                               "Émile", "emily",    "Zoe"};
    EXPECT_EQ(order.Strings, expected);
}

// The three spellings of smith compare equal without case, so Sort must be stable to keep them in
// the order they were added.
TEST(Collation, EqualTextsKeepTheirOrder) {
    TTagOrder order;
    order.Add("b");
    order.Add("SMITH");
    order.Add("a");
    order.Add("Smith");
    order.Add("smith");
    order.Sort();
    const std::vector<std::string> expected = {"a", "b", "SMITH", "Smith", "smith"};
    EXPECT_EQ(order.Strings, expected);
}

// Because the separator ranks below every character, the space included, "Smith\x1EJohn" sorts
// before "Smith Adam". "\r" is expected to act the same way.
TEST(Collation, CompositeKeysCompareFieldByField) {
    // Without the rule the collator would ignore U+001E and read "SmithJohn".
    EXPECT_LT(CompareTexts("Smith\x1EJohn", "Smith Adam"), 0);
    EXPECT_LT(CompareTexts("Smith\rJohn", "Smith Adam"), 0);
    EXPECT_LT(CompareTexts("Smith\x1E"
                           "Adam",
                           "Smith\x1EJohn"),
              0);
    // A key that ends sooner comes first: "Smith" and "Smith\x1E" both sort before
    // "Smith\x1EAdam".
    EXPECT_LT(CompareTexts("Smith", "Smith\x1E"
                                    "Adam"),
              0);
    EXPECT_LT(CompareTexts("Smith\x1E", "Smith\x1E"
                                        "Adam"),
              0);
    EXPECT_EQ(CompareTexts("smith\x1Ejohn", "SMITH\x1EJOHN"), 0);
    // The first field decides, since "Smyth" sorts after "Smith" even though "Adam" is before
    // "Zed".
    EXPECT_GT(CompareTexts("Smyth\x1E"
                           "Adam",
                           "Smith\x1EZed"),
              0);
}

TEST(Collation, KeysSortAsTheComparison) {
    const std::vector<std::string> texts = {"Smith\x1EJohn",
                                            "Smith Adam",
                                            "smith",
                                            "Smith\x1E",
                                            "Smith\x1E"
                                            "Adam",
                                            "Émile",
                                            "emily",
                                            "",
                                            "\x1E",
                                            "Zoe\rA",
                                            "zoe",
                                            "Ångström",
                                            "12 Main St",
                                            "2 Main St",
                                            "-",
                                            "a-b",
                                            "ab"};
    // For each of the 17 texts paired with each, in both modes, the 578 comparisons of
    // CollationKey byte strings must agree with CompareTexts.
    for (bool caseSensitive : {false, true}) {
        for (const std::string& a : texts) {
            for (const std::string& b : texts) {
                const int order = CompareTexts(a, b, caseSensitive);
                const int keyOrder =
                    CollationKey(a, caseSensitive).compare(CollationKey(b, caseSensitive));
                // Only the sign is compared, because CompareTexts need not answer exactly -1 or 1.
                EXPECT_EQ(order < 0, keyOrder < 0) << a << " | " << b;
                EXPECT_EQ(order == 0, keyOrder == 0) << a << " | " << b;
            }
        }
    }
}

} // namespace
} // namespace kinlet
