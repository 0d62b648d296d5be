// A file an export is streamed into: written to a temporary file in the target folder and
// renamed into place only when complete, so a failed export leaves the old file as it was.
#pragma once

#include <fstream>
#include <string>

namespace kinlet {

class ExportFile {
public:
    ExportFile() = default;
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;
    // Removes the temporary file when the export was not committed.
    ~ExportFile();

    // Creates the temporary file beside path; false with the reason in error.
    [[nodiscard]] bool Open(const std::string& path, std::string* error = nullptr);
    // The stream to write into (valid after a successful Open).
    std::ostream& Stream() { return stream_; }
    // Closes the temporary file and renames it to the path; false with the reason when any
    // write failed or the rename did (the temporary file is removed then).
    [[nodiscard]] bool Commit(std::string* error = nullptr);

private:
    void Discard();

    std::string path_;
    std::string tempPath_;
    std::ofstream stream_;
};

} // namespace kinlet
