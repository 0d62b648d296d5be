// The settings store. (Being built.)
#include "platform/SettingsStore.h"

namespace kinlet {

bool SettingsStore::ReadBool(std::string_view, std::string_view, bool fallback) const {
    return fallback;
}
std::int64_t SettingsStore::ReadInteger(std::string_view, std::string_view,
                                        std::int64_t fallback) const {
    return fallback;
}
double SettingsStore::ReadFloat(std::string_view, std::string_view, double fallback) const {
    return fallback;
}
std::string SettingsStore::ReadString(std::string_view, std::string_view,
                                      std::string_view fallback) const {
    return std::string(fallback);
}
bool SettingsStore::HasValue(std::string_view, std::string_view) const {
    return false;
}
const SettingsStore::Value* SettingsStore::Find(std::string_view, std::string_view) const {
    return nullptr;
}
void SettingsStore::WriteBool(std::string_view, std::string_view, bool) {}
void SettingsStore::WriteInteger(std::string_view, std::string_view, std::int64_t) {}
void SettingsStore::WriteFloat(std::string_view, std::string_view, double) {}
void SettingsStore::WriteString(std::string_view, std::string_view, std::string_view) {}
void SettingsStore::DeleteSection(std::string_view) {}
void SettingsStore::DeleteValue(std::string_view, std::string_view) {}
void SettingsStore::Clear() {
    sections_.clear();
}
void SettingsStore::Parse(std::string_view) {}
std::string SettingsStore::Serialize(const std::vector<std::string>&) const {
    return {};
}
bool SettingsStore::LoadFile(const std::string&, std::string*) {
    return true;
}
bool SettingsStore::SaveFile(const std::string&, const std::vector<std::string>&,
                             std::string*) const {
    return false;
}
bool WriteFileAtomically(const std::string&, std::string_view, std::string*) {
    return false;
}
std::string UserSettingsFolder() {
    return {};
}
std::string UserSettingsPath() {
    return {};
}

} // namespace kinlet
