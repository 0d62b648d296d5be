// Find and the data-problem search beyond the view, and the find history.
#include "mainwindow/FindInReport.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "core/Host.h"
#include "core/TextEncoding.h"
#include "output/OutputState.h"
#include "output/ReportData.h"
#include "person/ReportParts.h"
#include "platform/SettingsStore.h"
#include "report/SectionWriter.h"

namespace kinlet {

namespace {

// The characters that end a word for a whole-word match.
constexpr char32_t kWordDelimiters[] = {
    U' ',      U'.',      U';', U',', U':', U'(', U')',      U'{',      U'}',      U'"',
    U'/',      U'\\',     U'<', U'>', U'!', U'?', U'[',      U']',      U'\u2018', U'\u2019',
    U'\u201C', U'\u201D', U'-', U'+', U'*', U'=', U'\u00A0', U'\u201E',
};

bool IsWordDelimiter(char32_t c) {
    // The find buffer's paragraph marks and line ends part words as well.
    if (c < 0x20) return true;
    return std::find(std::begin(kWordDelimiters), std::end(kWordDelimiters), c) !=
           std::end(kWordDelimiters);
}

// The code point that ends just before `at`.
char32_t CodePointBefore(std::string_view text, std::size_t at) {
    std::size_t start = at - 1;
    while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    char32_t c = 0;
    return DecodeUtf8(text, start, c) == at - start ? c : U'\uFFFD';
}

bool StandsAlone(std::string_view text, std::size_t at, std::size_t length) {
    if (at > 0 && !IsWordDelimiter(CodePointBefore(text, at))) return false;
    const std::size_t end = at + length;
    if (end >= text.size()) return true;
    char32_t after = 0;
    return DecodeUtf8(text, end, after) == 0 || IsWordDelimiter(after);
}

// Upper-cases text letter by letter into out (emptied first): ASCII directly, other letters by
// their simple case mapping, so that a letter never becomes two and no text is allocated per
// section.
void UpperCaseInto(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t high = NextHighByte(text, at);
        for (; at < high; ++at) {
            const char c = text[at];
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        }
        if (at >= text.size()) break;
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, at, c);
        if (length == 0) { // a stray byte stays as it is
            out.push_back(text[at++]);
            continue;
        }
        AppendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
        at += length;
    }
}

// Puts the output state and the navigation list back as they were after a section was
// written for a search: what a search writes never reaches the view.
class SearchOutput {
public:
    SearchOutput(const ReportParts& parts, int mode)
        : parts_(parts), jumps_(parts.report.LocJumps.size()), current_(parts.output.CurLocJump),
          tag_(parts.output.CurTag) {
        parts.output.OutputMode = mode;
    }
    ~SearchOutput() {
        Restore();
        parts_.output.OutputMode = omView;
        parts_.output.FindTextBuffer.clear();
        parts_.output.ProblemFound = false;
    }
    SearchOutput(const SearchOutput&) = delete;
    SearchOutput& operator=(const SearchOutput&) = delete;

    // Writes one section; the navigation entries it made go again at once.
    void Write(int position) {
        parts_.output.FindTextBuffer.clear();
        parts_.output.ProblemFound = false;
        WriteSection(parts_, parts_.report.Sections[static_cast<std::size_t>(position)]);
        Restore();
    }

private:
    void Restore() {
        parts_.report.LocJumps.resize(jumps_);
        parts_.output.CurLocJump = current_;
        parts_.output.CurTag = tag_;
    }

    const ReportParts& parts_;
    std::size_t jumps_;
    int current_;
    std::string tag_;
};

// How often the window's events run during a search: often enough for Stop and repaints to
// answer at once, seldom enough not to cost more than the search.
constexpr std::chrono::milliseconds kEventsEvery{20};

// Walks the sections from `from` in the direction given until found() holds for one written.
template <typename Found>
SectionSearch WalkSections(const ReportParts& parts, Host& host, const bool& stopRequested,
                           int from, bool down, int mode, Found found) {
    const int count = static_cast<int>(parts.report.Sections.size());
    SearchOutput output(parts, mode);
    auto nextEvents = std::chrono::steady_clock::time_point{};
    for (int i = from + (down ? 1 : -1); down ? i < count : i >= 0; i += down ? 1 : -1) {
        if (const auto now = std::chrono::steady_clock::now(); now >= nextEvents) {
            host.ProcessPendingEvents();
            nextEvents = now + kEventsEvery;
        }
        if (stopRequested) return {SearchEnd::Stopped, -1};
        output.Write(i);
        if (found()) return {SearchEnd::Found, i};
    }
    return {SearchEnd::NotFound, -1};
}

} // namespace

std::string FindKey(std::string_view text, bool matchCase) {
    if (matchCase) return std::string(text);
    std::string key;
    UpperCaseInto(text, key);
    return key;
}

bool ContainsFindKey(std::string_view text, std::string_view key, bool wholeWord) {
    if (key.empty()) return false;
    for (std::size_t at = text.find(key); at != std::string_view::npos;
         at = text.find(key, at + 1)) {
        if (!wholeWord || StandsAlone(text, at, key.size())) return true;
    }
    return false;
}

SectionSearch FindSectionWithText(const ReportParts& parts, Host& host, const bool& stopRequested,
                                  int from, const FindRequest& request) {
    const std::string key = FindKey(request.text, request.matchCase);
    if (key.empty()) return {};
    const std::string& buffer = parts.output.FindTextBuffer;
    std::string folded;
    return WalkSections(parts, host, stopRequested, from, request.down, omFindText, [&] {
        if (request.matchCase) return ContainsFindKey(buffer, key, request.wholeWord);
        UpperCaseInto(buffer, folded);
        return ContainsFindKey(folded, key, request.wholeWord);
    });
}

SectionSearch FindSectionWithProblem(const ReportParts& parts, Host& host,
                                     const bool& stopRequested, int from, bool down) {
    return WalkSections(parts, host, stopRequested, from, down, omProblemProbe,
                        [&] { return parts.output.ProblemFound; });
}

std::string TextNotFoundMessage(std::string_view text, bool down) {
    std::string message = "Search string \"" + std::string(text) + "\" not found";
    if (!down) message += "\n\nsearching up";
    return message;
}

std::string NoMoreProblemsMessage(bool down) {
    return std::string("No more data problems searching ") + (down ? "Down" : "Up");
}

std::string SearchingForTextStatus(std::string_view text) {
    return "Searching for \"" + std::string(text) + "\"";
}

std::string SearchingForProblemStatus(bool down) {
    return std::string("Searching ") + (down ? "Down" : "Up") + " for data problem";
}

void FindHistory::Add(std::string_view text) {
    if (text.empty()) return;
    const std::string key = FindKey(text, false);
    std::erase_if(entries_, [&](const std::string& entry) { return FindKey(entry, false) == key; });
    entries_.insert(entries_.begin(), std::string(text));
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

void FindHistory::Load(const SettingsStore& settings) {
    entries_.clear();
    for (int n = 1;; ++n) {
        const std::string name = "String" + std::to_string(n);
        if (!settings.HasValue("FindHistory", name)) break;
        Add(settings.ReadString("FindHistory", name, ""));
    }
}

void FindHistory::Save(SettingsStore& settings) const {
    settings.DeleteSection("FindHistory");
    const std::size_t count = entries_.size();
    for (std::size_t k = 0; k < count; ++k)
        settings.WriteString("FindHistory", "String" + std::to_string(count - k), entries_[k]);
}

} // namespace kinlet
