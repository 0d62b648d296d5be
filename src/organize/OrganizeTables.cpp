// Table operations of the GEDCOM and families tables. (Being built.)
#include "organize/OrganizeTables.h"

#include "core/Session.h"

namespace kinlet {

bool AddGedcom(Session&, std::string_view) {
    return false;
}
void UpdateGedcomNumbers(Session&) {}
void UpdateFamiliesListNumbers(Session&) {}
std::string GetGedcomID(const Session&, std::string_view) {
    return {};
}
bool IsGCNumChecked(const Session&, std::string_view) {
    return false;
}
int FindGedcomItem(const Session&, std::string_view) {
    return -1;
}
bool AddToOrganizeFamiliesList(Session&, std::string_view) {
    return false;
}
void DeleteFromOrganizeFamiliesList(Session&, int) {}
std::string DefaultGedcomID(const Session&, int, std::string_view) {
    return {};
}
std::string DefaultFamilyID(const Session&, int, std::string_view) {
    return {};
}
void MoveGedcomRow(Session&, int, int) {}
void MoveFamilyRow(Session&, int, int) {}

} // namespace kinlet
