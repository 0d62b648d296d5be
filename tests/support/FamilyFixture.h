// A small family built straight into the model through the linking functions, for the tests
// of planning, indexes, section codes and export: three generations, a second and third
// marriage, a spouse's other family, notes, sources with a citation, a place and a note
// nobody refers to. The GEDCOM table holds its file as number 1 and the families table can
// put people first.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "dates/DateParser.h"
#include "gedcom/Linking.h"
#include "organize/OrganizeTables.h"
#include "support/MessageList.h"

namespace kinlet::testing {

class FamilyBuilder {
public:
    explicit FamilyBuilder(Session& session) : session_(session), model_(session.model) {}

    // A person with a name, sex and birth year (0: none); died marks the person dead.
    int Person(std::string_view id, std::string_view name, char sex, int born, bool died = true) {
        const int person = RegisterIndi(model_, Key(id), true, messages_);
        AddIndiName(model_, person, name);
        SetSex(model_, person, std::string(1, sex));
        if (born > 0)
            SetBirthdate(model_, person, SortDateOf(std::to_string(born), session_.texts));
        if (died) SetDied(model_, person);
        return person;
    }

    // A family with its husband and wife (either may be empty) linked both ways, married.
    int Family(std::string_view id, std::string_view husband, std::string_view wife) {
        const int family = RegisterFam(model_, Key(id), true, messages_);
        SetUseMarriedName(model_, family, true);
        SetMarried(model_, family, true);
        if (!husband.empty()) Spouse(family, TIndiFamLink::HUSB, husband);
        if (!wife.empty()) Spouse(family, TIndiFamLink::WIFE, wife);
        return family;
    }

    void Child(int family, std::string_view child) {
        LinkFamCHIL(session_.model, family, Key(child), messages_);
        LinkIndiFAMC(session_.model, session_.texts, FindIndi(model_, Key(child)),
                     model_.Fams[family].FamKey, messages_);
    }

    // A record (NOTE, SOUR, ...) with its title.
    int Record(std::string_view id, std::string_view type, std::string_view title) {
        const int record = RegisterStructure(model_, Key(id), type, messages_);
        SetStructureTitle(model_, record, std::string(title));
        return record;
    }

    // A citation of a source with a page.
    int Citation(std::string_view sourceId, std::string_view page) {
        std::string lines;
        AppendSubordinateLine(lines, 3, "PAGE", page);
        return RegisterPointerStructure(
            model_, MakePointerKey("1", "SOUR", "@" + std::string(sourceId) + "@", lines), "",
            messages_);
    }

    int Place(std::string_view text) {
        return RegisterPointerStructure(model_, MakePointerKey("1", "PLAC", text, ""), "PLAC",
                                        messages_);
    }

    // A reference from a person's fact (or a family's: fromType 'F') to a structure.
    void Reference(char fromType, int from, std::string_view tag, int target,
                   std::string_view fromTag = "BIRT") {
        AddXRef(model_, target, tag, fromType, from, fromTag, "", -1);
    }

    // The file header record and header lines of file 1.
    void Header(std::string_view fileName) {
        const int header = RegisterStructure(model_, "1@HEAD@", "HEAD", messages_);
        SetStructureTitle(model_, header, std::string(fileName));
        model_.HeadLineFiles.emplace("1", static_cast<int>(model_.HeadLines.size()));
        model_.HeadLines.push_back("0 HEAD 1 " + std::string(fileName));
        model_.HeadLines.push_back("1 HEAD.SOUR Kinlet tests");
    }

    static std::string Key(std::string_view id) { return "1@" + std::string(id) + "@"; }

private:
    void Spouse(int family, TIndiFamLink side, std::string_view id) {
        LinkFamSpouse(session_.model, side, family, Key(id), messages_);
        LinkIndiFAMS(session_.model, session_.texts, FindIndi(model_, Key(id)),
                     model_.Fams[family].FamKey, messages_);
    }

    Session& session_;
    Model& model_;
    MessageList messages_;
};

// Puts file 1 into the GEDCOM table as a loaded file, as a full load leaves it.
inline void AddLoadedFile(Session& session,
                          std::string_view path = "/tmp/kinlet-tests/family.ged") {
    AddGedcom(session.organize.GedcomElTree, path);
    UpdateGedcomNumbers(session.organize, session.texts);
    TreeRow& row = session.organize.GedcomElTree.Row(session.organize.GedcomElTree.Count() - 1);
    row.SetCell(kGedPageNum, std::to_string(session.organize.GedcomElTree.Count()));
    row.SetCell(kGedNeedToAutoOrg, "");
}

// Puts the people's families first and plans and writes the report as a run of level 3
// does (the files count as loaded).
inline void PlanReportOf(Session& session, std::initializer_list<int> chosen) {
    for (int person : chosen)
        AddToOrganizeFamiliesList(OrganizePartsOf(session), session.model.Indis[person].IndiKey);
    session.run.HasContent = true;
    RequestProcessing(session, 3);
    RunProcessing(session);
}

// The Smith family:
//   John Smith (1850) m. 1) Mary Jones: William, Anna, Thomas;  2) Sarah Brown: George.
//   William Smith (1875) m. 1) Emma Taylor: Robert;  2) Clara White: Henry;  3) Lucy Green.
//   Emma Taylor also m. Peter Black: Alice Black.
// Notes: "Family bible" (John refers to it) and "Loose page" (nobody does). Sources:
// "Baptisms of Leeds", cited by John's birth with a page, and "Census of 1880", cited by
// William directly. A place "Leeds, Yorkshire, England" is John's birthplace.
struct SmithFamily {
    int john, mary, william, anna, thomas, sarah, george, emma, robert, clara, henry, lucy, peter,
        alice;
    int f1, f2, f3, f4, f5, f6;
    int bible, loosePage, baptisms, census, citation, leeds, header;

    explicit SmithFamily(Session& session) {
        FamilyBuilder b(session);
        b.Header("Family.ged");
        john = b.Person("I1", "John /Smith/", 'M', 1850);
        mary = b.Person("I2", "Mary /Jones/", 'F', 1852);
        william = b.Person("I3", "William /Smith/", 'M', 1875);
        anna = b.Person("I4", "Anna /Smith/", 'F', 1878);
        thomas = b.Person("I5", "Thomas /Smith/", 'M', 1882);
        sarah = b.Person("I6", "Sarah /Brown/", 'F', 1860);
        george = b.Person("I7", "George /Smith/", 'M', 1890);
        emma = b.Person("I8", "Emma /Taylor/", 'F', 1880);
        robert = b.Person("I9", "Robert /Smith/", 'M', 1905);
        clara = b.Person("I10", "Clara /White/", 'F', 1885);
        henry = b.Person("I11", "Henry /Smith/", 'M', 1915);
        lucy = b.Person("I12", "Lucy /Green/", 'F', 1890);
        peter = b.Person("I13", "Peter /Black/", 'M', 1878);
        alice = b.Person("I14", "Alice /Black/", 'F', 1910);

        f1 = b.Family("F1", "I1", "I2");
        b.Child(f1, "I3");
        b.Child(f1, "I4");
        b.Child(f1, "I5");
        f2 = b.Family("F2", "I1", "I6");
        b.Child(f2, "I7");
        f3 = b.Family("F3", "I3", "I8");
        b.Child(f3, "I9");
        f4 = b.Family("F4", "I3", "I10");
        b.Child(f4, "I11");
        f5 = b.Family("F5", "I3", "I12");
        f6 = b.Family("F6", "I13", "I8");
        b.Child(f6, "I14");

        bible = b.Record("N1", "NOTE", "Family bible");
        loosePage = b.Record("N2", "NOTE", "Loose page");
        baptisms = b.Record("S1", "SOUR", "Baptisms of Leeds");
        census = b.Record("S2", "SOUR", "Census of 1880");
        citation = b.Citation("S1", "p. 12");
        leeds = b.Place("Leeds, Yorkshire, England");
        b.Reference('I', john, "NOTE", bible, "NOTE");
        b.Reference('I', john, "SOUR", citation);
        b.Reference('I', john, "PLAC", leeds);
        b.Reference('I', william, "SOUR", census, "SOUR");
        header = FindStructure(session.model, "1@HEAD@");
        AddLoadedFile(session);
    }
};

} // namespace kinlet::testing
