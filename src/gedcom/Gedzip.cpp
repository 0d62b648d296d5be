// Reading GEDZIP archives through libzip: the entry gedcom.ged read in chunks, up to a limit
// that keeps a small archive from unpacking into more memory than any GEDCOM file needs, and
// the names of the other files entries.
#include "gedcom/Gedzip.h"

#include <zip.h>

#include <cstdint>
#include <memory>

#include "core/Utils.h"

namespace kinlet {

namespace {

// A GEDCOM file inside an archive is read into memory whole, as a file on disk is; an entry
// that unpacks to more than this is refused rather than read (a zip can compress a great deal).
constexpr std::uint64_t kLargestDataset = std::uint64_t{4} << 30;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

bool IsGedzipPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return false;
    return ToUpperAscii(path.substr(dot)) == ".GDZ";
}

GedzipContents ReadGedzip(const std::string& path, std::size_t limit,
                          const std::function<void()>& between) {
    GedzipContents out;
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        out.problem = "it is not a zip archive that can be read";
        return out;
    }
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    zip_int64_t dataset = -1;
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name) continue;
        const std::string_view entry(name);
        if (entry == kGedzipDataset)
            dataset = i;
        else if (!entry.empty() && !entry.ends_with('/'))
            out.media.emplace_back(entry);
    }
    if (dataset < 0) {
        out.problem = "the archive holds no gedcom.ged";
        return out;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(dataset), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size > kLargestDataset && limit == 0) {
        out.problem = "its gedcom.ged is larger than Kinlet reads";
        return out;
    }
    std::unique_ptr<zip_file_t, EntryCloser> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(dataset), 0));
    if (!file) {
        out.problem = "its gedcom.ged cannot be read (it may be encrypted)";
        return out;
    }
    if ((stat.valid & ZIP_STAT_SIZE) && limit == 0)
        out.gedcom.reserve(static_cast<std::size_t>(stat.size));
    char buffer[1 << 16];
    while (limit == 0 || out.gedcom.size() < limit) {
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            out.problem = "its gedcom.ged cannot be read";
            out.gedcom.clear();
            return out;
        }
        if (got == 0) break;
        const std::size_t before = out.gedcom.size();
        out.gedcom.append(buffer, static_cast<std::size_t>(got));
        if (between && (before >> 24) != (out.gedcom.size() >> 24)) between(); // every 16 MB
        if (out.gedcom.size() > kLargestDataset) {
            out.problem = "its gedcom.ged is larger than Kinlet reads";
            out.gedcom.clear();
            return out;
        }
    }
    if (limit != 0 && out.gedcom.size() > limit) out.gedcom.resize(limit);
    return out;
}

} // namespace kinlet
