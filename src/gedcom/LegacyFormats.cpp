// GEDCOM 1.0 and GEDCOM 2.0 conversions.
#include "gedcom/LegacyFormats.h"

#include "gedcom/Sniff.h"

namespace kinlet {

std::unique_ptr<LegacyFormat> MakeLegacyFormat(const SniffResult&, std::string_view) {
    return nullptr;
}

} // namespace kinlet
