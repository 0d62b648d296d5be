// Support of the report writers' tests: small GEDCOM texts read by the file loader, report
// appearances planned by hand, and the written document rendered one paragraph per line.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Session.h"
#include "support/TestHost.h"

namespace kinlet::testing {

// Reads gedcom with the file loader as file fileNumber named fileName (the GEDCOM table gets
// rows up to that number when it has fewer).
void LoadFixture(Session& session, std::string_view gedcom, int fileNumber = 1,
                 std::string_view fileName = "test.ged");

// One appearance of a person in a hand-made plan.
struct Appearance {
    std::string personKey;
    int depth = 0;
    int spouseNum = 0;
    int childNum = 0;
    std::string familyKey; // the family the appearance belongs to, if any
};

// Appends a report section of the given type and id with these appearances (DesNum 1, 2, ...
// within the section); the first appearance of each person is its primary one. Answers the
// index of the first appearance added.
int PlanSection(Session& session, std::string_view sectionType, std::string_view sectionId,
                const std::vector<Appearance>& appearances);
// Sets the report's section list (and positions) to these codes.
void SetSectionList(Session& session, const std::vector<std::string>& codes);

// The structure with this key; -1 when there is none.
int StructureOf(const Session& session, std::string_view key);

// The document from item `from` on, one string per paragraph: "p<style>|" and the runs; a run
// in style 0 without a link is its text, any other run "{style:text}", a link
// "{style>target:text}". Rules are "RULE", tables "TABLE[cell|cell]", tabs "\t".
std::vector<std::string> Paragraphs(const Session& session, int from = 0);

// A session with today fixed (13 Dec 2026) and the run's custom-text cache filled, for tests
// of the report writers.
class WriterTest : public ::testing::Test {
protected:
    WriterTest();

    // What write puts into an emptied document, one string per paragraph (see Paragraphs).
    std::vector<std::string> Written(const std::function<void()>& write);
    // Index of the person or family with the key in file 1 ("I1" gives 1@I1@).
    int Person(std::string_view id) const;
    int Family(std::string_view id) const;
    void SetText(std::string_view code, std::string_view text);
    void SetPrint(std::string_view code, bool print);

    TestHost host;
    Session session{host};
};

} // namespace kinlet::testing
