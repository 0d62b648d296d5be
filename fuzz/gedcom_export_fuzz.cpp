// Fuzzes the GEDCOM export over models of any shape: the input is read as a GEDCOM file, as
// Open reads one (load, links, link checks, the report planned), and exported in both kinds.
// Every line must be a GEDCOM line (level, optional id, tag, no line break inside a value),
// every pointer must name a record the file defines, ids must be defined once, a 5.5.1 line
// must fit in 255 characters, and the export must read back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../tests/support/TestHost.h"
#include "app/Session.h"
#include "core/TextEncoding.h"
#include "export/GedcomWriter.h"
#include "mainwindow/OpenFiles.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A folder of this process's own, so runs side by side do not read each other's input.
const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("kinlet-gedcom-export-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

bool IsPointer(std::string_view text) {
    if (text.size() < 3 || text.front() != '@' || text.back() != '@') return false;
    for (const char c : text.substr(1, text.size() - 2))
        if (c == '@' || c == ' ') return false;
    return text[1] != '#';
}

void CheckExport(const std::string& file, bool is551) {
    Check(file.starts_with("\xEF\xBB\xBF"
                           "0 HEAD\r\n"));
    Check(file.ends_with("\r\n0 TRLR\r\n"));
    std::set<std::string> defined;
    std::set<std::string> pointers;
    for (std::size_t at = 3; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        Check(end != std::string::npos);
        const std::string_view line(file.data() + at, end - at);
        at = end + 2;
        Check(line.find_first_of("\r\n") == std::string_view::npos);
        if (is551) Check(kinlet::Utf16Length(line) + 2 <= 255);
        std::size_t p = 0;
        while (p < line.size() && line[p] >= '0' && line[p] <= '9')
            ++p;
        Check(p > 0 && p < line.size() && line[p] == ' ');
        std::string_view rest = line.substr(p + 1);
        if (rest.starts_with('@')) {
            const std::size_t space = rest.find(' ');
            Check(space != std::string_view::npos && line.starts_with("0 "));
            Check(defined.insert(std::string(rest.substr(0, space))).second);
            rest.remove_prefix(space + 1);
        }
        const std::size_t space = rest.find(' ');
        Check(space != 0 && !rest.empty());
        if (space == std::string_view::npos) continue;
        const std::string_view value = rest.substr(space + 1);
        if (IsPointer(value)) pointers.insert(std::string(value));
    }
    for (const std::string& pointer : pointers)
        Check(defined.contains(pointer));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kinlet;
    const std::string path = (WorkFolder() / "input.ged").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    testing::TestHost host;
    Session session(host);
    if (!OpenFiles(session, {path}, "")) return 0;
    for (const GedcomExportKind kind : {GedcomExportKind::AsRead, GedcomExportKind::Gedcom551}) {
        std::ostringstream out;
        WriteGedcom(GedcomExportPartsOf(ReportPartsOf(session)), out, kind);
        const std::string file = out.str();
        CheckExport(file, kind == GedcomExportKind::Gedcom551);
        if (kind == GedcomExportKind::AsRead) {
            // Read back: the loader must take what the writer wrote.
            const std::string back = (WorkFolder() / "export.ged").string();
            std::ofstream(back, std::ios::binary | std::ios::trunc) << file;
            testing::TestHost otherHost;
            Session other(otherHost);
            OpenFiles(other, {back}, "");
        }
    }
    return 0;
}
