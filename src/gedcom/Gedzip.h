// GEDZIP archives (.gdz), the GEDCOM 7.0 standard's way of passing on a file with its media: a
// zip archive whose entry "gedcom.ged" holds the GEDCOM file and whose other entries are the
// files it refers to. Kinlet reads the GEDCOM file from the archive as it stands and lists the
// other entries; nothing is unpacked to disk.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

// The name of the archive's entry that holds the GEDCOM file.
inline constexpr std::string_view kGedzipDataset = "gedcom.ged";

// Whether path names a GEDZIP archive: its extension is ".gdz", in any case.
bool IsGedzipPath(std::string_view path);

struct GedzipContents {
    std::string gedcom;             // the bytes of gedcom.ged
    std::vector<std::string> media; // the other files, in the archive's order
    std::string problem;            // why the archive could not be read; empty when it was
};

// Reads the archive at path: all of gedcom.ged when limit is 0, else its first `limit` bytes
// (enough for a sniff); between, when given, runs after every 16 MB read. An archive that cannot be
// opened, holds no gedcom.ged, or whose gedcom.ged cannot be read or would be larger than Kinlet
// reads into memory gives a problem.
GedzipContents ReadGedzip(const std::string& path, std::size_t limit = 0,
                          const std::function<void()>& between = {});

} // namespace kinlet
