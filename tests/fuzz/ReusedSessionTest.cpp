// The fuzz targets' reused session: restored after a run, it is the session as built, and the
// next input runs in it exactly as in a freshly built session, whatever the run before left
// behind (unknown tags and codes in the catalogues, counts, the model, the log, the organize
// tables, the settings, the report).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "../../fuzz/ReusedSession.h"
#include "app/Session.h"
#include "export/ExportReport.h"
#include "export/TextWriter.h"
#include "output/Output.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

using testing::TempFolder;

constexpr LocalDateTime kToday{2026, 12, 13, 12, 0, 0};

// Unknown tags, errors, children out of birth order, a missing child, a citation and a note: a
// run over it adds to the tag catalogue and changes the counts, the model, the log, the tables
// and the settings (WriteWhatOtherRunsMay below writes the rest).
constexpr std::string_view kBusyFile =
    "0 HEAD\n1 SOUR OTHER\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 BIRT\n2 DATE 1902\n"
    "1 _ZZMILK Yes\n2 _ZZCOW Daisy\n1 FAMS @F1@\n"
    "1 SOUR @S1@\n2 PAGE p. 4\n1 NOTE Long\n2 CONC er\n"
    "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 BIRT\n2 DATE 1930\n"
    "1 FAMC @F1@\n0 @I4@ INDI\n1 NAME Di /Lee/\n1 BIRT\n"
    "2 DATE 1925\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I2@\n"
    "1 WIFE @I1@\n1 CHIL @I3@\n1 CHIL @I4@\n1 CHIL @I9@\n"
    "1 _ZZFARM Hill\n0 @S1@ SOUR\n1 TITL Register\n"
    "2 BADTAG x\n0 @X1@ _ZZRECORD\n0 TRLR\n";

constexpr std::string_view kPlainFile = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                                        "0 @P1@ INDI\n1 NAME Eve /Moss/\n1 FAMS @G1@\n"
                                        "0 @P2@ INDI\n1 NAME Fay /Moss/\n1 FAMC @G1@\n"
                                        "1 _ZZOTHER x\n0 @G1@ FAM\n1 WIFE @P1@\n1 CHIL @P2@\n"
                                        "0 TRLR\n";

// "0" and "1" for each flag.
std::string Bits(std::initializer_list<bool> flags) {
    std::string bits;
    for (bool flag : flags)
        bits += flag ? '1' : '0';
    return bits;
}

std::string Counts(std::initializer_list<std::int32_t> counts) {
    std::string text;
    for (std::int32_t count : counts)
        text += " " + std::to_string(count);
    return text;
}

void AddTable(std::string& out, const char* name, const TreeList& table) {
    out += std::string(name) + ":\n";
    for (const TreeRow& row : table.Rows()) {
        for (const std::string& cell : row.cells)
            out += cell + "|";
        out += std::to_string(row.tag) + " " +
               Bits({row.checked, row.showCheckBox, row.checkBoxEnabled, row.hidden, row.struckOut,
                     row.ownStyle, row.bold, row.editable, row.expanded}) +
               " " + std::to_string(row.boldCells.size()) + " " +
               std::to_string(row.children.size()) + "\n";
    }
}

// What a run writes in a session, as text: two sessions compare in one line, and a difference
// shows where.
std::string StateOf(const Session& s) {
    std::string out = "tags:\n";
    for (const TTagInfo& e : s.tags.Entries)
        out += e.TagName + "|" + e.TagText + "|" + e.DefaultTagText + "|" + e.TagDescription + "|" +
               Bits({e.KnownTag, e.TagPrint, e.DefaultTagPrint}) + "|" +
               Counts({e.NumRecords, e.NumPointers, e.NumFacts, e.NumData, e.PrevRecords,
                       e.PrevPointers, e.PrevFacts, e.PrevData}) +
               "\n";
    out += "texts:\n";
    for (const TCustomTextInfo& e : s.texts.Entries)
        out += e.CustomTextName + "|" + e.CustomText + "|" + e.DefaultCustomText + "|" +
               e.CustomTextDescription + "|" + Bits({e.CustomTextPrint, e.DefaultCustomTextPrint}) +
               "|" + std::to_string(e.NumMessages) + "\n";
    out += "grammar:";
    for (std::size_t n = 0; n < s.grammar.Counts.size(); ++n)
        if (s.grammar.Counts[n] != 0)
            out += " " + std::to_string(n) + "=" + std::to_string(s.grammar.Counts[n]);
    out += " counted " + std::to_string(s.grammar.Counted.size()) + "\n";
    const Model& m = s.model;
    out += "model: " + std::to_string(m.Indis.size()) + " " + std::to_string(m.Fams.size()) + " " +
           std::to_string(m.FCs.size()) + " " + std::to_string(m.FSs.size()) + " " +
           std::to_string(m.Structures.size()) + " " + std::to_string(m.XRefs.size()) + " " +
           std::to_string(m.HeadLines.size()) + " " + std::to_string(m.GeneratedIdCounter) + "\n";
    const OrganizeSettings& o = s.organize;
    AddTable(out, "gedcoms", o.GedcomElTree);
    AddTable(out, "families", o.FamiliesList);
    AddTable(out, "tag table", o.TagsList);
    AddTable(out, "text table", o.CustomTextList);
    out += "organize: " + std::to_string(o.AncGen) + " " + std::to_string(o.DesGen) + " " +
           o.TagsBasis + " " + o.OrganizeFileName + " " + o.OrganizeSnapshot + " " +
           o.KinletFile.Serialize() +
           Bits({o.IncludeLiving, o.ShowUsedCheckBox, o.ShowUnusedCheckBox, o.AllFactsChecked,
                 o.AllFactsEnabled, o.NoneFactsChecked, o.NoneFactsEnabled, o.ApplyEnabled,
                 o.AddFamilyEnabled}) +
           " " +
           std::to_string(o.BackHistory.size() + o.ForwardHistory.size() +
                          o.InstantOrgHistory.size()) +
           "\n";
    const RunState& r = s.run;
    out += "run: " + std::to_string(r.ProcessLevel) + " " +
           Bits({r.StopRequested, r.Running, r.StoppedWhileLoading, r.LoadOnly, r.HasContent,
                 r.Redline}) +
           " " + std::to_string(r.FilesRead) + " " + std::to_string(r.CharsProcessed) + " " +
           std::to_string(r.LoadedPaths.size()) + " " + std::to_string(r.LoadedFiles.size()) + "\n";
    out += "log: " + Bits({s.log.open, s.log.toMemory}) + " " + s.log.path + "\n" + s.log.memory +
           "\n";
    out += "settings: " + s.settings.Serialize() + "\n";
    out += "recent files: " + std::to_string(s.recentFiles.paths.size()) + "\n";
    out += "options: " + s.options.TodayDate + " " + s.options.TodayText + " " +
           s.options.RefIdText + " " + std::to_string(s.options.WouldHaveBeen) + "\n";
    out += "view: " + s.view.RememberedSection + " " + s.view.CurrentSection + "\n";
    out += "progress: " + s.progress.status + " " + std::to_string(s.progress.bar) + "\n";
    out += "output: " + std::to_string(s.output.OutputMode) + " " + s.output.CurTag + " " +
           std::to_string(s.output.IndentLevel) + "\n";
    const ReportData& d = s.report;
    out += "report: " + std::to_string(d.ReportSections.size()) + " " +
           std::to_string(d.ReportIndis.size()) + " " + std::to_string(d.NameIndex.size()) + " " +
           std::to_string(d.Sections.size()) + " " + std::to_string(d.LocJumps.size()) + " " +
           std::to_string(d.SectionTree.Count()) + "\n";
    out += "section state: " + std::to_string(s.personSection.EventList.Size()) + " " +
           std::to_string(s.personSection.Relatives.RelativeOrder.size()) + "\n";
    out += "document: " + std::to_string(s.document.ItemCount()) + "\n";
    const CommandStates& c = s.commands;
    out += "commands: " +
           Bits({c.stop, c.save, c.saveAs, c.newFile, c.close, c.reload, c.viewGedcoms,
                 c.openLogFile, c.reportCommands, c.findNext, c.organizeAddFamily, c.organizeApply,
                 c.relatedThroughMarriageIndeterminate, c.everyoneElseIndeterminate}) +
           "\n";
    return out;
}

// The whole report as plain text.
std::string ReportTextOf(Session& session) {
    std::ostringstream out;
    TextWriter writer(out);
    WriteReport(ReportPartsOf(session), writer, omHtml);
    return out.str();
}

// How the fuzz targets run an input: the loader alone, or the whole pipeline.
enum class Run { Load, Open };

void RunInput(Run run, Session& session, const std::string& path) {
    if (run == Run::Load)
        fuzz::LoadOneFile(session, path);
    else
        fuzz::OpenOneFile(session, path);
}

class ReusedSessionTest : public ::testing::TestWithParam<Run> {};

// What the targets' runs may write besides what a run over the busy file does: a text and a
// code the catalogues do not know, changed texts and print marks, the view's navigation, a
// notice, the person section's buffers, the output state, the tables and the settings.
void WriteWhatOtherRunsMay(Session& s) {
    SetTagInfo(s.tags, "ADDR", "Where", false, true);
    SetCustomText(s.texts, "~ZZCODE", "A code", false);
    SetCustomText(s.texts, "~TOTREL", "Others", false);
    ++s.texts.Entries.front().NumMessages;
    const ReportOutput out = ReportOutputOf(s);
    SetLocation(out, "I1");
    ReportShowNotice(out, s.host, "A notice");
    s.view.CurrentSection = "I1";
    s.personSection.EventList.Add();
    s.personSection.Relatives.RelativeOrder.push_back(0);
    s.output.OutputMode = omHtml;
    s.output.IndentLevel = 3;
    s.organize.TagsList.Row(0).checked = !s.organize.TagsList.Row(0).checked;
    s.organize.CustomTextList.Row(0).SetCell(0, "changed");
    s.settings.WriteString("File", "OpenSaveDir", "/elsewhere/");
}

TEST_P(ReusedSessionTest, RestoredSessionIsTheBuiltOne) {
    TempFolder dir;
    const std::string busy = dir.Write("busy.ged", kBusyFile);
    fuzz::NoticeHost host(kToday);
    const Session built(host);
    fuzz::ReusedSession reused(kToday);
    ASSERT_EQ(StateOf(reused.session()), StateOf(built));
    {
        fuzz::InputSession scope(reused);
        RunInput(GetParam(), scope.session(), busy);
        ASSERT_NE(StateOf(scope.session()), StateOf(built)) << "the run changed nothing";
        WriteWhatOtherRunsMay(scope.session());
    }
    EXPECT_EQ(StateOf(reused.session()), StateOf(built));
    EXPECT_TRUE(reused.host().notices.empty());
}

// The same two inputs in either order: each runs after the other as it runs alone.
TEST_P(ReusedSessionTest, NextInputRunsAsInAFreshSession) {
    TempFolder dir;
    const std::string files[] = {dir.Write("busy.ged", kBusyFile),
                                 dir.Write("plain.ged", kPlainFile)};
    for (int second = 0; second < 2; ++second) {
        const std::string& first = files[1 - second];
        const std::string& next = files[second];
        fuzz::NoticeHost host(kToday);
        Session fresh(host);
        RunInput(GetParam(), fresh, next);

        fuzz::ReusedSession reused(kToday);
        { // The scope restores the session when it ends.
            fuzz::InputSession scope(reused);
            RunInput(GetParam(), scope.session(), first);
        }
        fuzz::InputSession scope(reused);
        RunInput(GetParam(), scope.session(), next);
        EXPECT_EQ(StateOf(scope.session()), StateOf(fresh)) << next << " after " << first;
        EXPECT_EQ(scope.notices(), host.notices);
        EXPECT_EQ(ReportTextOf(scope.session()), ReportTextOf(fresh));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ReusedSessionTest, ::testing::Values(Run::Load, Run::Open),
                         [](const auto& run) {
                             return run.param == Run::Load ? "Load" : "Open";
                         });

} // namespace
} // namespace kinlet
