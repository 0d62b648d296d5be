// The file a fuzz target hands its input to the loader through, named after the target and the
// process so that runs side by side do not read each other's input, on /dev/shm where there is
// one: rewriting a file on a disk costs milliseconds per input (freeing its blocks), more than
// most loads; in memory it costs microseconds. The file goes when the input's run ends, so that
// nothing stays behind when libFuzzer ends the process without running destructors.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace kinlet::fuzz {

class InputFile {
public:
    // extension (".ged", ".txt") is what the loader reads the kind of file from.
    InputFile(std::string_view target, std::string_view extension, std::string_view bytes) {
        path_ = (Folder() /
                 (std::string(target) + "-" + std::to_string(getpid()) + std::string(extension)))
                    .string();
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }

    const std::string& path() const { return path_; }

private:
    static const std::filesystem::path& Folder() {
        static const std::filesystem::path folder = [] {
            std::error_code error;
            return std::filesystem::is_directory("/dev/shm", error)
                       ? std::filesystem::path("/dev/shm")
                       : std::filesystem::temp_directory_path();
        }();
        return folder;
    }

    std::string path_;
};

} // namespace kinlet::fuzz
