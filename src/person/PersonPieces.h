// The pieces that name a person or couple in the report: a name with age and marital status
// as of a date, a couple with the length of their marriage, the context after a dated event,
// the life span after a name, the record ID line and the reference number of a person.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct CustomTexts;
struct ReportParts;
struct Model;

// Bits of the flags of PersonAsOf.
enum PersonAsOfFlags : int {
    kAsOfName = 1,        // the name as a link
    kAsOfAge = 2,         // age (or time since death) at the date
    kAsOfStatus = 4,      // married, divorced or widowed at the date
    kAsOfSpouseGiven = 8, // " to " + the spouse's given name
    kAsOfSpouseFull = 16, // " to " + the spouse's name and reference number
    kAsOfSpouseAge = 32,  // the spouse's age
};

// The person at a date: "John Smith (age 40, married 12y to Mary)". A prefix ending in ":"
// is written before the name with a space; any other prefix with " of ". para starts a
// paragraph with the first text written; -1 continues.
void PersonAsOf(const ReportParts& parts, int person, std::string_view prefix,
                std::string_view date, int flags, int para = -1);
// A couple at a date: "John Smith (age 40) married 12y to Mary Jones (age 38)". spouse -1
// takes the family's first spouse.
void FamilyAsOf(const ReportParts& parts, int spouse, int family, std::string_view prefix,
                std::string_view tag, std::string_view date, int para = -1);
// The other spouse of the person's last family marked as married whose marriage date is a real
// date not after date; -1 when there is none.
int SpouseAsOf(const Model& model, int person, std::string_view date);

// After a dated event of person: the age (or the time after death) and the marital status at
// the event, with the checks of possible data problems. eventSpouse is the other spouse of the
// person's family the event belongs to, or -1; eventFamily that family when it is known.
void EventContext(const ReportParts& parts, int person, std::string_view date, std::string_view tag,
                  int eventSpouse, int eventFamily = -1);

// " (1850-1921, Boston)" after a name; the age as of today for the living.
void LifeSpanPiece(const ReportParts& parts, int person);

// "Person ID is: I17." for the record key; with offset -1 it continues the paragraph after a
// space, otherwise it starts paragraph IndentLevel + offset.
void RecordIDLine(const ReportParts& parts, std::string_view tag, std::string_view key, int offset);

// The role of an appearance before its name: "3. " for the third child; for a spouse the text
// of "~T1M" ("m. "), "~T1R", "~T1S" or "~T1SM" by role, or of "~T1S1" with each "#" the number
// of the marriage ("m3. "), and a space.
std::string RolePrefix(const CustomTexts& texts, int spouseNum, int childNum);

// The section ID and number of the person's first appearance ("A-12"); empty without one.
std::string PrimaryRefText(const ReportParts& parts, int person);
// The same for the person's first appearance in a section whose SectionID is sectionId (the
// family sections of one chosen person share the ID "A-"); empty when there is none.
std::string SectionRefText(const ReportParts& parts, int person, std::string_view sectionId);

// The title a jump to a structure shows: its title, after the title of the record that
// contains it and " - "; the "~NODESC" text for a record without a title.
std::string StructureJumpTitle(const ReportParts& parts, int structure);
// The subordinate lines folded into a citation's key; empty for any other structure.
std::string_view CitationLines(const Model& model, int structure);
// The person or family a pointer structure leads to (through its citation), or -1.
int PointerPerson(const Model& model, int structure);
int PointerFamily(const Model& model, int structure);

} // namespace kinlet
