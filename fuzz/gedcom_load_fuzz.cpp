// Fuzzes a whole file load: the input is written as a GEDCOM file and read by the file loader
// as the app reads one (sniffing, decoding, lines, records, the GEDCOM 1.0, 2.0 and FTW TEXT
// conversions, links and the link checks at the end), into a fresh session each time.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/support/TestHost.h"
#include "app/Session.h"
#include "gedcom/Loader.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"

namespace {

// A folder of this process's own, so runs side by side do not read each other's input.
const std::filesystem::path& InputFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("kinlet-gedcom-load-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kinlet;
    // Where the text is looked for depends on the extension: try both.
    const std::string path = (InputFolder() / (size % 7 == 0 ? "input.txt" : "input.ged")).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }

    testing::TestHost host;
    Session session(host);
    OpenLogToMemory(session.log);
    if (!AddGedcom(session.organize.GedcomElTree, path)) std::abort();
    UpdateGedcomNumbers(session.organize, session.texts);
    OpenLog(session.log, session.organize, session.host.Now());
    const FileLoadResult loaded = LoadGedcomFile(FileLoadOf(session), path, 1);
    // Whatever was read, every link points into the model.
    const Model& model = session.model;
    for (const TFC& link : model.FCs)
        if (link.Child >= static_cast<int>(model.Indis.size()) ||
            link.Parents >= static_cast<int>(model.Fams.size()))
            std::abort();
    for (const TFS& link : model.FSs)
        if (link.Spouse >= static_cast<int>(model.Indis.size()) ||
            link.Family >= static_cast<int>(model.Fams.size()))
            std::abort();
    // The loader turns an exception into a notice for the user: for the fuzzer it is a finding.
    // (An empty file gives "Cannot open", as it should.)
    if (loaded.notice.starts_with("Error while reading")) std::abort();
    return 0;
}
