// Cheap checks the fuzz targets share: the links of a loaded model stay inside it and every
// chain of them ends; each person has at most one primary appearance in the report; the whole
// report written as an HTML page links only to sections of the report.
#pragma once

#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/Session.h"
#include "core/Model.h"
#include "export/ExportReport.h"
#include "export/HtmlWriter.h"
#include "export/LinkTargets.h"
#include "output/Output.h"
#include "output/ReportData.h"
#include "report/SectionWriter.h"

namespace kinlet::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// An index into an array of count items, or -1 for none.
inline bool IndexOrNone(int index, std::size_t count) {
    return index >= -1 && index < static_cast<int>(count);
}

// Follows the chain of links of one record from first through next: each link names the record
// as its owner, and a chain longer than the array it runs through has a circle in it.
template <class Link>
void CheckChain(const std::vector<Link>& links, int first, int Link::*next, int Link::*owner,
                int record) {
    std::size_t steps = 0;
    for (int i = first; i >= 0; i = links[static_cast<std::size_t>(i)].*next) {
        Check(i < static_cast<int>(links.size()) && ++steps <= links.size());
        Check(links[static_cast<std::size_t>(i)].*owner == record);
    }
}

// The chains that start at each record of one kind: its references to other records, its
// child links (FAMC of a person, CHIL of a family) and its spouse links (FAMS, HUSB and WIFE).
struct RecordChains {
    int TFC::*childNext;
    int TFC::*childOwner;
    int TFS::*spouseNext;
    int TFS::*spouseOwner;
};
template <class Record>
void CheckRecordChains(const Model& model, const std::vector<Record>& records,
                       int Record::*firstChild, int Record::*firstSpouse, RecordChains chains) {
    for (std::size_t r = 0; r < records.size(); ++r) {
        const Record& record = records[r];
        const int index = static_cast<int>(r);
        CheckChain(model.XRefs, record.FirstFromXRef, &TXRef::NextFromXRef, &TXRef::FromIndex,
                   index);
        CheckChain(model.FCs, record.*firstChild, chains.childNext, chains.childOwner, index);
        CheckChain(model.FSs, record.*firstSpouse, chains.spouseNext, chains.spouseOwner, index);
    }
}

inline void CheckModelLinks(const Model& model) {
    const std::size_t people = model.Indis.size(), families = model.Fams.size();
    const std::size_t structures = model.Structures.size(), xrefs = model.XRefs.size();
    for (const TFC& link : model.FCs)
        Check(IndexOrNone(link.Child, people) && IndexOrNone(link.Parents, families) &&
              IndexOrNone(link.NextCHIL, model.FCs.size()) &&
              IndexOrNone(link.NextFAMC, model.FCs.size()));
    for (const TFS& link : model.FSs)
        Check(IndexOrNone(link.Spouse, people) && IndexOrNone(link.Family, families) &&
              IndexOrNone(link.NextSPOU, model.FSs.size()) &&
              IndexOrNone(link.NextFAMS, model.FSs.size()));
    for (const TXRef& xref : model.XRefs) {
        const std::size_t from = xref.FromType == 'I'   ? people
                                 : xref.FromType == 'F' ? families
                                                        : structures;
        Check(IndexOrNone(xref.FromIndex, from) && IndexOrNone(xref.ToStructCite, structures) &&
              IndexOrNone(xref.NextFromXRef, xrefs) && IndexOrNone(xref.NextToXRef, xrefs));
    }
    CheckRecordChains(model, model.Indis, &TIndi::FirstFAMC, &TIndi::FirstFAMS,
                      {&TFC::NextFAMC, &TFC::Child, &TFS::NextFAMS, &TFS::Spouse});
    CheckRecordChains(model, model.Fams, &TFam::FirstCHIL, &TFam::FirstSPOU,
                      {&TFC::NextCHIL, &TFC::Parents, &TFS::NextSPOU, &TFS::Family});
    for (std::size_t s = 0; s < structures; ++s) {
        const TStructure0& structure = model.Structures[s];
        Check(IndexOrNone(structure.ContainingSIndex, structures));
        CheckChain(model.XRefs, structure.FirstToXRef, &TXRef::NextToXRef, &TXRef::ToStructCite,
                   static_cast<int>(s));
        CheckChain(model.XRefs, structure.FirstFromXRef, &TXRef::NextFromXRef, &TXRef::FromIndex,
                   static_cast<int>(s));
    }
}

// Each person's chain of appearances ends and holds at most one primary appearance.
inline void CheckAppearances(const Model& model, const ReportData& report) {
    for (const TIndi& person : model.Indis) {
        int primaries = 0;
        std::size_t steps = 0;
        for (int n = person.FirstReportIndi; n >= 0; n = report.ReportIndis[n].NextIndiReportIndi) {
            Check(n < static_cast<int>(report.ReportIndis.size()));
            primaries += report.ReportIndis[n].PrimaryRef;
            Check(++steps <= report.ReportIndis.size());
        }
        Check(primaries <= 1);
    }
}

// Keeps the page for the link check.
class PageBuffer : public std::streambuf {
public:
    std::string page;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        page.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int overflow(int c) override {
        page.push_back(static_cast<char>(c));
        return c;
    }
};

// Writes the whole report as an HTML page, as the export does, and checks that every internal
// link leads to a section of the report.
inline void CheckHtmlReport(Session& session) {
    PageBuffer buffer;
    std::ostream out(&buffer);
    const StyleSheet styles = session.document.Styles();
    HtmlWriter writer(out, styles, "Fuzz",
                      JumpTargets{&session.report.LocJumps, [&session](std::string_view code) {
                                      return SectionPosition(ReportPartsOf(session), code);
                                  }});
    WriteReport(ReportPartsOf(session), writer, omHtml);
    const std::string& page = buffer.page;
    for (std::size_t at = page.find("href=\"#A"); at != std::string::npos;
         at = page.find("href=\"#A", at + 1)) {
        const long target = std::strtol(page.c_str() + at + 8, nullptr, 10);
        Check(target >= 0 && target < static_cast<long>(session.report.Sections.size()));
    }
}

} // namespace kinlet::fuzz
