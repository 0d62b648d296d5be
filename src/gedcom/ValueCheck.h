// Checks a line's value against the value type its grammar node names: its length, and for
// some types its content (a list of allowed values, a date, a place name). Dates are rewritten
// into sort dates and place names into their normal layout; every finding is a coded message.
#pragma once

#include <string>
#include <string_view>

#include "gedcom/Grammar.h"
#include "gedcom/LineMessages.h"

namespace kinlet {

struct CustomTexts;

// The value type named kind ("DATE_VALUE", "SEX_VALUE", ...); an unknown name is reported
// as an internal error. The value may be rewritten; date is a buffer for the date parser,
// reused from call to call.
void CheckValue(const Grammar& grammar, const CustomTexts& texts, LineMessages& messages,
                std::string_view kind, std::string& value, ParsedDate& date);
// The same for a value type already looked up (a node's ValueTypeIndex).
void CheckValue(const CustomTexts& texts, LineMessages& messages, const ValueType& type,
                std::string& value, ParsedDate& date);

// "Toronto,Ontario , Canada" -> "Toronto, Ontario, Canada": the first part as it stands, every
// further part trimmed, joined by ", ". Answers whether the place changed; with report set a
// change is logged.
bool NormalizePlaceName(std::string& place, LineMessages* report);

} // namespace kinlet
