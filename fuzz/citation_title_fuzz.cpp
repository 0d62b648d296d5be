// A citation's title from arbitrary subordinate lines, and the citation and place keys made
// from them: nothing read outside the text, whatever the lines hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gedcom/Linking.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view lines(reinterpret_cast<const char*>(data), size);
    (void)kinlet::CitationTitle(lines);
    const kinlet::PointerKey key = kinlet::MakePointerKey("1", "SOUR", "@S1@", lines);
    if (key.IsCitation())
        (void)kinlet::CitationTitle(std::string_view(key.key).substr(key.targetLength));
    (void)kinlet::MakePointerKey("1", "PLAC", lines, "");
    return 0;
}
