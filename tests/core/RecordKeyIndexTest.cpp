// The flat record-key dictionary: look-ups through the records' own keys, across growth.
#include "core/RecordKeyIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlet {
namespace {

TEST(RecordKeyIndexTest, FindsEveryKeyAcrossGrowthAndNothingElse) {
    std::vector<std::string> keys;
    RecordKeyIndex index;
    const auto keyOf = [&](int i) -> const std::string& { return keys[static_cast<std::size_t>(i)]; };
    EXPECT_EQ(index.Find("@I1@", keyOf), -1); // empty table

    // Enough keys for several doublings; keys that differ only in their last characters and
    // long citation-like keys sharing a prefix.
    for (int i = 0; i < 50000; ++i) {
        keys.push_back(i % 2 ? "@I" + std::to_string(i) + "@"
                             : "1@S1@\r2 PAGE Page " + std::to_string(i) + "\r2 QUAY 3");
        ASSERT_EQ(index.Find(keys.back(), keyOf), -1) << keys.back();
        index.Add(keys.back(), i);
    }
    EXPECT_EQ(index.Size(), keys.size());
    for (int i = 0; i < 50000; ++i)
        ASSERT_EQ(index.Find(keys[static_cast<std::size_t>(i)], keyOf), i) << keys[i];
    for (const char* absent : {"", "@I0@", "@I50001@", "1@S1@\r2 PAGE Page 1\r2 QUAY 3", "@i1@"})
        EXPECT_EQ(index.Find(absent, keyOf), -1) << absent;

    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(keys[1], keyOf), -1);
    index.Add(keys[1], 1);
    EXPECT_EQ(index.Find(keys[1], keyOf), 1);
}

} // namespace
} // namespace kinlet
