// Line messages for tests: every coded message a check reports, kept in order, so a test can
// say exactly which messages a case gives.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "gedcom/LineMessages.h"

namespace kinlet::testing {

class MessageList : public LineMessages {
public:
    struct Message {
        std::string code;
        std::string extra;
        bool operator==(const Message&) const = default;
        friend void PrintTo(const Message& m, std::ostream* os) {
            *os << m.code << " \"" << m.extra << "\"";
        }
    };

    std::vector<Message> messages;

    void ReportMessage(std::string_view extra, std::string_view code) override {
        messages.push_back({std::string(code), std::string(extra)});
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const Message& m : messages)
            codes.push_back(m.code);
        return codes;
    }
};

} // namespace kinlet::testing
