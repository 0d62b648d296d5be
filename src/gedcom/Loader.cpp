// The file loader.
#include "gedcom/Loader.h"

#include "core/Session.h"

namespace kinlet {

bool LoadGedcomFile(Session&, const std::string&, int) {
    return false;
}

} // namespace kinlet
