// The line groups of a person or family in file order, each with the first date found in it,
// packed into one string: per group the date's length, the date, the text's length and the
// text, lengths as 7-bit varints. A record's groups take one allocation, not two per group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

class LineGroups {
public:
    struct Group {
        std::string_view date;
        std::string_view text;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Group;
        using difference_type = std::ptrdiff_t;
        using pointer = const Group*;
        using reference = const Group&;

        Iterator() = default;
        Iterator(std::string_view packed, std::size_t at) : packed_(packed), at_(at) { Read(); }
        const Group& operator*() const { return group_; }
        const Group* operator->() const { return &group_; }
        Iterator& operator++() {
            at_ = next_;
            Read();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Read() {
            if (at_ >= packed_.size()) return;
            std::size_t cursor = at_;
            group_.date = Field(cursor);
            group_.text = Field(cursor);
            next_ = cursor;
        }
        std::string_view Field(std::size_t& cursor) const {
            std::size_t length = 0;
            for (int shift = 0;; shift += 7) {
                const auto byte = static_cast<unsigned char>(packed_[cursor++]);
                length |= static_cast<std::size_t>(byte & 0x7F) << shift;
                if (byte < 0x80) break;
            }
            const std::string_view field = packed_.substr(cursor, length);
            cursor += length;
            return field;
        }

        std::string_view packed_;
        std::size_t at_ = 0;
        std::size_t next_ = 0;
        Group group_;
    };

    void Add(std::string_view date, std::string_view text) {
        AppendField(date);
        AppendField(text);
        ++count_;
    }
    // Appends every group of `other`, growing once.
    void Append(const LineGroups& other) {
        packed_.append(other.packed_);
        count_ += other.count_;
    }
    // Empties the list and keeps its room, for a list reused from record to record.
    void Clear() {
        packed_.clear();
        count_ = 0;
    }

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    Iterator begin() const { return Iterator(packed_, 0); }
    Iterator end() const { return Iterator(packed_, packed_.size()); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Group& group : *this)
            texts.emplace_back(group.text);
        return texts;
    }
    std::vector<std::string> Dates() const {
        std::vector<std::string> dates;
        for (const Group& group : *this)
            dates.emplace_back(group.date);
        return dates;
    }

private:
    void AppendField(std::string_view field) {
        std::size_t length = field.size();
        while (length >= 0x80) {
            packed_.push_back(static_cast<char>(0x80 | (length & 0x7F)));
            length >>= 7;
        }
        packed_.push_back(static_cast<char>(length));
        packed_.append(field);
    }

    std::string packed_;
    std::uint32_t count_ = 0;
};

} // namespace kinlet
