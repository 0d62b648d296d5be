// The parts of a record key. Kinlet keys every record by its file's number and its id as the
// file writes it: "1@I7@" is the record @I7@ of file 1; places are keyed under file 0
// ("0@Boston, MA@").
#pragma once

#include <string_view>

namespace kinlet {

// "1@I7@" gives "1": the text before the first "@" (the whole key when there is none).
inline std::string_view FileNumberOf(std::string_view key) {
    return key.substr(0, key.find('@'));
}

// "1@I7@" gives "I7@": what follows the file number (the whole key when there is no "@").
inline std::string_view AfterFileNumber(std::string_view key) {
    const std::size_t at = key.find('@');
    return at == std::string_view::npos ? key : key.substr(at + 1);
}

// "1@I7@" gives "I7": the id as the file writes it, without file number and at signs.
inline std::string_view RecordId(std::string_view key) {
    std::string_view id = AfterFileNumber(key);
    if (id.ends_with('@')) id.remove_suffix(1);
    return id;
}

} // namespace kinlet
