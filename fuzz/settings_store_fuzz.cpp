// Reads arbitrary bytes as an organize, language or settings file. Reading never fails, and
// what the store writes reads back to the same store: writing it again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kinlet::SettingsStore store;
    store.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& section : store.Sections())
        for (const auto& entry : section.entries)
            (void)store.ReadBool(section.name, entry.name, false);
    const std::string written = store.Serialize({"; comment"});
    kinlet::SettingsStore again;
    again.Parse(written);
    if (again.Serialize({"; comment"}) != written) std::abort();
    return 0;
}
