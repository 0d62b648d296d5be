// The scaling benchmark's file writer (bench/shape_tool): every shape gives the same bytes for
// the same count, about twice the bytes for twice the count, and a file that `kinlet-cli check`
// reads with the people and families the shape is made of.
#include <gtest/gtest.h>

#include "support/GeneratedFiles.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

struct ShapeCase {
    const char* shape;
    int checkExit; // 1 for the shapes that are faulty by design
    int people;    // at kCount
    int families;
};

constexpr int kCount = 100;

constexpr ShapeCase kShapes[] = {
    {"children", 0, kCount + 2, 1},
    {"marriages", 0, kCount + 1, kCount},
    {"spouses", 1, kCount, 1},
    {"conc", 0, 1, 0},
    {"generations", 0, kCount, kCount},
    {"intermarriage", 0, 96, 48}, // 3 generations of 16 couples
    {"duplicates", 1, kCount, 1},
    {"longlines", 1, kCount / 10, 0},
    {"references", 0, 1, 0},
};

int RunShapeTool(const std::string& shape, int count, const std::filesystem::path& ged) {
    return RunProcess(ShapeToolPath(),
                      {"--shape", shape, "--count", std::to_string(count), "-o", ged.string()})
        .exitCode;
}

class ShapeToolTest : public GeneratedFilesTest {};

TEST_F(ShapeToolTest, EachShapeIsSteadyGrowsLinearlyAndLoads) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.shape);
        TempFolder dir;
        const auto ged = dir / "shape.ged";
        ASSERT_EQ(RunShapeTool(c.shape, kCount, ged), 0);
        ASSERT_EQ(RunShapeTool(c.shape, kCount, dir / "again.ged"), 0);
        ASSERT_EQ(RunShapeTool(c.shape, 2 * kCount, dir / "double.ged"), 0);
        const std::string bytes = ReadFileBytes(ged);
        EXPECT_TRUE(bytes == ReadFileBytes(dir / "again.ged"));
        EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"
                                      "0 HEAD\r\n"));
        EXPECT_TRUE(bytes.ends_with("\r\n0 TRLR\r\n"));
        const double growth =
            static_cast<double>(ReadFileBytes(dir / "double.ged").size()) / bytes.size();
        EXPECT_GT(growth, 1.8);
        EXPECT_LT(growth, 2.2);

        const ProcessResult check =
            RunProcess(KINLET_CLI_PATH,
                       {"check", "--quiet", "--log", (dir / "shape.log").string(), ged.string()});
        EXPECT_EQ(check.exitCode, c.checkExit) << check.out;
        const std::string counts =
            '\t' + std::to_string(c.people) + (c.people == 1 ? " person\t" : " people\t") +
            std::to_string(c.families) + (c.families == 1 ? " family\n" : " families\n");
        EXPECT_TRUE(check.out.ends_with(counts)) << check.out;
    }
}

} // namespace
} // namespace kinlet::testing
