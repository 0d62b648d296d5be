// The user's comparison on arbitrary bytes: never crashes, is antisymmetric, and the binary
// collation keys order texts exactly as the comparison does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Collation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t half = input.find('\n');
    const std::string a = input.substr(0, half);
    const std::string b = half == std::string::npos ? std::string() : input.substr(half + 1);
    for (bool caseSensitive : {false, true}) {
        const int ab = kinlet::CompareTexts(a, b, caseSensitive);
        const int ba = kinlet::CompareTexts(b, a, caseSensitive);
        if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0)) std::abort();
        const int keys =
            kinlet::CollationKey(a, caseSensitive).compare(kinlet::CollationKey(b, caseSensitive));
        if ((ab < 0) != (keys < 0) || (ab == 0) != (keys == 0)) std::abort();
    }
    return 0;
}
