// Streaming export files through a temporary file and a rename.
#include "export/ExportFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace kinlet {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Creates a file that did not exist, named path + suffix + a number, and opens it for writing;
// answers its name, empty (with the reason in error) when that failed.
std::string OpenUniqueFile(const std::string& path, std::string_view suffix, std::ofstream& stream,
                           std::string* error) {
    std::random_device random;
    // "x": the temporary name must not be a file that exists already.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string candidate =
            path + std::string(suffix) + std::to_string(random() % 1000000);
        std::FILE* file = std::fopen(candidate.c_str(), "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            SetError(error, path + ": " + std::strerror(errno));
            return {};
        }
        std::fclose(file);
        stream.open(candidate, std::ios::binary | std::ios::trunc);
        if (!stream) {
            SetError(error, path + ": cannot write the temporary file");
            std::error_code ignored;
            std::filesystem::remove(candidate, ignored);
            return {};
        }
        return candidate;
    }
    SetError(error, path + ": cannot create a temporary file");
    return {};
}

} // namespace

ExportFile::~ExportFile() {
    Discard();
}

void ExportFile::Discard() {
    if (stream_.is_open()) stream_.close();
    if (!tempPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(tempPath_, ignored);
        tempPath_.clear();
    }
}

bool ExportFile::Open(const std::string& path, std::string* error) {
    Discard();
    path_ = path;
    tempPath_ = OpenUniqueFile(path, ".tmp", stream_, error);
    return !tempPath_.empty();
}

bool ExportFile::Commit(std::string* error) {
    if (tempPath_.empty()) {
        SetError(error, path_ + ": the file was not opened");
        return false;
    }
    stream_.flush();
    const bool written = static_cast<bool>(stream_);
    stream_.close();
    if (!written || stream_.fail()) {
        SetError(error, path_ + ": writing failed");
        Discard();
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(tempPath_, path_, renameError);
    if (renameError) {
        SetError(error, path_ + ": " + renameError.message());
        Discard();
        return false;
    }
    tempPath_.clear();
    return true;
}

} // namespace kinlet
