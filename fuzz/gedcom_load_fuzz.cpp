// Fuzzes a whole file load: the input is written as a GEDCOM file and read by the file loader
// as the app reads one (sniffing, decoding, lines, records, the GEDCOM 1.0, 2.0 and FTW TEXT
// conversions, links and the link checks at the end), each into the session as it was built.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "FuzzChecks.h"
#include "gedcom/Loader.h"
#include "InputFile.h"
#include "ReusedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kinlet;
    static fuzz::ReusedSession reused(LocalDateTime{2026, 12, 13, 12, 0, 0});
    // Where the text is looked for depends on the extension: try both.
    const fuzz::InputFile file("kinlet-gedcom-load-fuzz", size % 7 == 0 ? ".txt" : ".ged",
                               std::string_view(reinterpret_cast<const char*>(data), size));

    fuzz::InputSession scope(reused);
    Session& session = scope.session();
    const FileLoadResult loaded = fuzz::LoadOneFile(session, file.path());
    // Whatever was read, every link points into the model and every chain of links ends.
    fuzz::CheckModelLinks(session.model);
    // The loader turns an exception into a notice for the user: for the fuzzer it is a finding.
    // (An empty file gives "Cannot open", as it should.)
    fuzz::Check(!loaded.notice.starts_with("Error while reading"));
    return 0;
}
