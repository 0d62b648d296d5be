// Record registration and link building: persons, families and structures put into the model
// by key while files are read, in any order; both sides of every person-family link kept
// consistent; pointers with their subordinate lines turned into shared structures (places,
// citations, inline sources); cross-references; the spouse look-ups built on the links.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Model.h"

namespace kinlet {

struct CustomTexts;
class LineMessages;

// ---- Registration ----

// The person with this key. A second definition of a defined person gets a record of its own
// under "n@id_dup_k@" ("~MDUPREC"), while the key keeps reaching the first; a reference
// before the definition makes a placeholder (ToDo false) that the definition completes.
int RegisterIndi(Model& model, std::string_view key, bool defining, LineMessages& messages);
int RegisterFam(Model& model, std::string_view key, bool defining, LineMessages& messages);

// The structure with this key. A type given for a structure that has one already is a
// duplicate definition ("~MDUPREC"), except for places, which are shared. citationAt > 0
// marks a citation: key[0, citationAt) is the key of the structure it points into and the
// rest its subordinate lines, from which its title comes.
int RegisterStructure(Model& model, std::string_view key, std::string_view type,
                      LineMessages& messages, std::size_t citationAt = 0);

void SetStructureTitle(Model& model, int index, std::string text);
// Adds to the end of the title in place (a note's CONC lines), never copying what stands.
void AppendStructureTitle(Model& model, int index, std::string_view text);
const std::string& StructureTitle(const Model& model, int index);

// ---- Keys of the structures that pointer lines make ----

// "0@Boston, MA@": one place record serves every file that writes the same place text.
std::string PlaceKey(std::string_view placeText);
// "2@Inline:Family Bible@"; an empty text is already the "~UNSPEC" text when it gets here.
std::string InlineSourceKey(std::string_view fileNumber, std::string_view text);

// A pointer line's subordinate lines, as they go into its key: each line with its level
// counted from 3 for the first subordinate level, joined by CR.
void AppendSubordinateLine(std::string& lines, int level, std::string_view tag,
                           std::string_view value);
// A subordinate pointer line, already made a structure: "3 NOTE@ 17".
void AppendSubordinatePointer(std::string& lines, int level, std::string_view tag, int index);

// The key of the structure a pointer line makes: the target's key (a place key for PLAC,
// file number + pointer otherwise) followed by the subordinate lines, which make it a
// citation when there are any.
struct PointerKey {
    std::string key;
    std::size_t targetLength = 0;
    bool IsCitation() const { return key.size() > targetLength; }
};
PointerKey MakePointerKey(std::string_view fileNumber, std::string_view tag,
                          std::string_view pointer, std::string_view subordinateLines);
// The same into out, whose buffer is reused.
void MakePointerKey(PointerKey& out, std::string_view fileNumber, std::string_view tag,
                    std::string_view pointer, std::string_view subordinateLines);
// RegisterStructure for such a key; citations are marked as they are built.
int RegisterPointerStructure(Model& model, const PointerKey& key, std::string_view type,
                             LineMessages& messages);

// The title of a citation from its subordinate lines: the best of PAGE, CALN, ROLE, RELA at
// the lowest level (with its CONC lines); a web address gives its last part.
std::string CitationTitle(std::string_view lines);

// ---- Line groups and first values ----

void AddIndiGroup(Model& model, int index, std::string_view firstDate, std::string_view text);
void AddFamGroup(Model& model, int index, std::string_view firstDate, std::string_view text);
void AddStructureGroup(Model& model, int index, std::string_view text);

// Moves a record's groups, gathered while it was read, to the end of the person's or family's
// list, which grows once, and leaves `groups` empty for the next record.
void AddIndiGroups(Model& model, int index, LineGroups& groups);
void AddFamGroups(Model& model, int index, LineGroups& groups);

void AddIndiName(Model& model, int index, std::string_view value);
void SetSex(Model& model, int index, std::string_view value);
void SetBirthdate(Model& model, int index, std::string_view date);
void SetDeathdate(Model& model, int index, std::string_view date);
void SetBirthplace(Model& model, int index, int structure);
void SetDied(Model& model, int index);
// The first date wins, except that a date phrase "(...)" gives way to a later real date.
void SetMarriageDate(Model& model, int index, std::string_view date);
void SetDivorceDate(Model& model, int index, std::string_view date);
void SetMarried(Model& model, int index, bool flag);
void SetUseMarriedName(Model& model, int index, bool flag);

// ---- Links ----
// Each answers the link it made or confirmed, or -1 for a duplicate ("~MDUPLINK"). A link
// the other side made first is confirmed and moved to the tail of the confirming side's
// chain, so each chain keeps the order of its own side's lines. A duplicate is reported with the
// record's id and, for a person, the name the custom texts make of it.

int LinkIndiFAMS(Model& model, const CustomTexts& texts, int person, std::string_view familyKey,
                 LineMessages& messages);
int LinkIndiFAMC(Model& model, const CustomTexts& texts, int person, std::string_view familyKey,
                 LineMessages& messages);
int LinkFamCHIL(Model& model, int family, std::string_view personKey, LineMessages& messages);
// type is HUSB or WIFE.
int LinkFamSpouse(Model& model, TIndiFamLink type, int family, std::string_view personKey,
                  LineMessages& messages);

// ---- Chains ----
// Every link stands on two chains (a family's CHIL chain and the child's FAMC chain; a family's
// SPOU chain and the spouse's FAMS chain). The model's First, Next, Last and Prev fields are
// kept in step here only.

// The link between the child and the family, or -1; found on whichever chain ends first.
int FindChildLink(const Model& model, int child, int family);
// The link between the spouse and the family, or -1.
int FindSpouseLink(const Model& model, int person, int family);
// Threads the family's CHIL chain, or the person's FAMS chain, anew in the order of links
// (every link of the chain, once).
void ReorderChildren(Model& model, int family, const std::vector<int>& links);
void ReorderFamilies(Model& model, int person, const std::vector<int>& links);
// Moves a child link to stand just before another link of the same family's CHIL chain.
void MoveChildBefore(Model& model, int link, int before);

// The subordinate lines of a link line: FAMS, FAMC, CHIL, HUSB or WIFE; a second detail is
// appended after a CR.
void SetLinkDetail(Model& model, std::string_view tag, int link, std::string_view text);

// ---- Cross-references ----

// A new reference, made the head of its origin's and its target's chains.
int AddXRef(Model& model, int target, std::string_view tag, char fromType, int fromIndex,
            std::string_view fromTag, std::string_view fromDate, int fromPlace);

// ---- Spouses ----

// The keys of the person's spouses: each own family in chain order, each spouse other than
// the person, each once.
void SpousesOf(const Model& model, std::string_view personKey, std::vector<std::string>& list);
// Empty in: the first spouse; a spouse: the one after it; after the last: empty.
void NextSpouse(const Model& model, std::string_view personKey, std::string& spouseKey);
// The first spouse of the link's family other than the link's own spouse, or -1.
int OtherSpouse(const Model& model, int link);

} // namespace kinlet
