// A writer of the pieces of one report line: the first piece starts the paragraph the line
// was opened with, every later piece continues it. Shared by the person detail writers.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct ReportParts;

class LinePen {
public:
    // para: the paragraph style the first piece starts; -1 continues the current paragraph.
    LinePen(const ReportParts& parts, int para) : parts_(parts), para_(para) {}

    // A piece in the given text style (the caller adds StyleBase).
    void Text(std::string_view text, int style);
    // Starts a pending paragraph with an empty piece, before something that always continues
    // (a person link).
    void Start();
    // text as a link to a section code, in the given style.
    void Jump(std::string_view target, std::string_view text, int style);
    // The person's marked name as a link to the first appearance: jump styles StyleBase + 1
    // and + 3 when the person appears in the report, else StyleBase and + 2.
    void PersonLink(int person);
    // text as a link to the person's first appearance, plain when the person has none.
    void PersonJump(int person, std::string_view text);

    // The next piece starts paragraph para.
    void Open(int para) { para_ = para; }
    bool Pending() const { return para_ >= 0; }
    int Para() const { return para_; }

private:
    const ReportParts& parts_;
    int para_;
};

// "I" + the person's first appearance, or empty when the person has none.
std::string PersonSectionCode(const ReportParts& parts, int person);

} // namespace kinlet
