// The loader's readings of GEDCOM 7.0 lines, kept apart from the loader's own line placing,
// which every file's lines go through.
#include "gedcom/Gedcom7Reading.h"

#include "core/CustomTexts.h"
#include "core/TagCatalogue.h"
#include "dates/Gedcom7Date.h"
#include "gedcom/Grammar.h"

namespace kinlet {

void StartGedcom7File(Grammar& grammar7, TagCatalogue& tags, CustomTexts& texts) {
    if (!grammar7.built) BuildGedcom7Grammar(grammar7);
    DefineGedcom7Tags(tags);
    DefineGedcom7Texts(texts);
}

bool ReadGedcom7Line(std::string& tag, std::string& pointer) {
    const bool voidPointer = pointer == "@VOID@";
    if (voidPointer) pointer.clear();
    if (tag == "SNOTE") tag = "NOTE";
    return voidPointer;
}

void NoteDateLine(PendingDatePhrase& pending, std::string& text, int level, std::string_view tag,
                  std::size_t valueSize) {
    if (tag != "DATE") return;
    pending.text = &text;
    pending.level = level;
    pending.valueEnd = text.size();
    pending.valueAt = pending.valueEnd - valueSize;
}

bool JoinDatePhrase(PendingDatePhrase& pending, int level, std::string_view tag,
                    std::string_view value) {
    if (level <= pending.level) {
        pending.text = nullptr;
        return false;
    }
    if (level != pending.level + 1 || tag != "PHRASE") return false;
    std::string& text = *pending.text;
    std::string date = text.substr(pending.valueAt, pending.valueEnd - pending.valueAt);
    if (!AddDatePhrase(date, value)) return false;
    if (pending.valueAt == pending.valueEnd) date.insert(0, 1, ' '); // the DATE had no value
    text.replace(pending.valueAt, pending.valueEnd - pending.valueAt, date);
    pending.text = nullptr; // one phrase to a date
    return true;
}

} // namespace kinlet
