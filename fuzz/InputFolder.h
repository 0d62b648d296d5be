// The file a fuzz target hands its input to the loader through: in a folder of the process's
// own, so runs side by side do not read each other's input, on /dev/shm where there is one.
// Rewriting a file on a disk costs milliseconds per input (freeing its blocks on truncation),
// more than most loads; in memory it costs microseconds. The folder goes when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace kinlet::fuzz {

class InputFolder {
public:
    InputFolder(std::string_view target) {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm, error)
                                               ? shm
                                               : std::filesystem::temp_directory_path();
        path_ = base / ("kinlet-" + std::string(target) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
    }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;
    ~InputFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    // Writes the bytes as the file of this name in the folder and answers its path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        std::string path = (path_ / name).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
        return path;
    }

private:
    std::filesystem::path path_;
};

} // namespace kinlet::fuzz
