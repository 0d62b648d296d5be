// Builds a linked family file of extreme shape from the input (many children in one family, many
// families of one person, many spouses in one family, a long line of generations, long
// continued notes, duplicate record ids, many citations from one person), writes it as GEDCOM
// text, opens it through the whole pipeline (load, link checks, auto-organize, planning) and
// writes the whole report as an HTML page. Nothing may crash or hang; the links stay inside the
// model and every chain of them ends, the loader turns no exception into a notice, each person
// has at most one primary appearance and every internal link leads to a section of the report.
//
// Input: byte 0 chooses the shape, bytes 1 and 2 its size (up to the shape's cap), byte 3 the
// variations (one-sided links, dates, a line that closes into a circle, ...), byte 4 the order
// of the birth years; the rest gives the names and note text.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "FuzzChecks.h"
#include "InputFile.h"
#include "ReusedSession.h"

namespace {

using namespace kinlet;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to maxLength bytes of the input as a line's text: no line breaks, no "@".
    std::string Text(std::size_t maxLength) {
        std::string text;
        while (text.size() < maxLength && at_ < size_) {
            const char c = static_cast<char>(data_[at_++]);
            if (c == '\n') break;
            text.push_back(c == '\r' || c == '\0' || c == '@' ? '_' : c);
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

enum Variation : int {
    kOneSided = 1,    // every other link is written on one side only
    kDates = 2,       // births, deaths and marriages with dates
    kCircle = 4,      // the line of generations closes into a circle
    kNoSex = 8,       // people without SEX
    kSameSex = 16,    // both spouses as HUSB
    kLongNames = 32,  // names of up to 200 bytes from the input
    kUnlinked = 64,   // up to 63 people besides the shape, linked to nobody
    kUnknownTag = 128 // a user-defined tag on every person
};

class FileWriter {
public:
    // yearStep orders the birth years: person n is born in 1500 + n * yearStep modulo 500, so
    // that 1 gives people in order, 499 in reverse order and others in runs.
    FileWriter(Input& in, int variations, int yearStep)
        : in_(in), variations_(variations), yearStep_(yearStep) {
        text_ = "0 HEAD\n1 SOUR KINLET_FUZZ\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                "1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Fuzz\n";
    }

    bool Has(Variation v) const { return (variations_ & v) != 0; }

    // A person record with its name, sex and dates; the links follow as Line calls.
    void Person(const std::string& id, int n) {
        Record(id, "INDI");
        std::string given = Has(kLongNames) ? in_.Text(200) : in_.Text(12);
        if (given.empty()) given = "G" + std::to_string(n);
        Line(1, "NAME", given + " /S" + std::to_string(n % 7) + "/");
        if (!Has(kNoSex)) Line(1, "SEX", n % 2 ? "F" : "M");
        if (Has(kDates)) {
            Line(1, "BIRT", "");
            Line(2, "DATE", Year(n));
            if (n % 3 == 0) Line(1, "DEAT", "Y");
        }
        if (Has(kUnknownTag)) Line(1, "_FUZZ", in_.Text(8));
    }
    std::string Year(int n) const { return std::to_string(1500 + n * yearStep_ % 500); }
    // A marriage with its date, with the dates variation.
    void Marriage(int n) {
        if (!Has(kDates)) return;
        Line(1, "MARR", "");
        Line(2, "DATE", Year(n));
    }
    void Record(const std::string& id, std::string_view type) {
        text_ += "0 @" + id + "@ " + std::string(type) + "\n";
    }
    void Line(int level, std::string_view tag, std::string_view value) {
        text_ += std::to_string(level) + " " + std::string(tag);
        if (!value.empty()) text_ += " " + std::string(value);
        text_ += "\n";
    }
    void Link(int level, std::string_view tag, const std::string& id) {
        Line(level, tag, "@" + id + "@");
    }
    // A link written on both sides unless the variation drops the back-link of every other.
    bool BackLink(int n) const { return !Has(kOneSided) || n % 2 == 0; }

    std::string Finish() {
        text_ += "0 TRLR\n";
        return std::move(text_);
    }

private:
    Input& in_;
    int variations_;
    int yearStep_;
    std::string text_;
};

std::string Id(char kind, int n) {
    return std::string(1, kind) + std::to_string(n);
}

void ManyChildren(FileWriter& file, Input&, int count) {
    file.Person("I0", 0);
    file.Link(1, "FAMS", "F0");
    file.Person("I1", 1);
    file.Link(1, "FAMS", "F0");
    for (int c = 0; c < count; ++c) {
        file.Person(Id('I', c + 2), c + 2);
        if (file.BackLink(c)) file.Link(1, "FAMC", "F0");
    }
    file.Record("F0", "FAM");
    file.Link(1, "HUSB", "I0");
    file.Link(1, file.Has(kSameSex) ? "HUSB" : "WIFE", "I1");
    file.Marriage(0);
    for (int c = 0; c < count; ++c)
        file.Link(1, "CHIL", Id('I', c + 2));
}

void ManyFamilies(FileWriter& file, Input&, int count) {
    file.Person("I0", 0);
    for (int f = 0; f < count; ++f)
        if (file.BackLink(f)) file.Link(1, "FAMS", Id('F', f));
    for (int f = 0; f < count; ++f) {
        file.Person(Id('I', f + 1), 2 * f + 1);
        file.Link(1, "FAMS", Id('F', f));
        file.Record(Id('F', f), "FAM");
        file.Link(1, "HUSB", "I0");
        file.Link(1, file.Has(kSameSex) ? "HUSB" : "WIFE", Id('I', f + 1));
        file.Marriage(f);
    }
}

void ManySpouses(FileWriter& file, Input&, int count) {
    for (int s = 0; s < count; ++s) {
        file.Person(Id('I', s), s);
        if (file.BackLink(s)) file.Link(1, "FAMS", "F0");
    }
    file.Person("C0", count);
    file.Link(1, "FAMC", "F0");
    file.Record("F0", "FAM");
    for (int s = 0; s < count; ++s)
        file.Link(1, s % 2 && !file.Has(kSameSex) ? "WIFE" : "HUSB", Id('I', s));
    file.Link(1, "CHIL", "C0");
}

// Person n is the child of family n, whose husband is person n + 1; with the circle the last
// family's husband is person 0, so everyone is their own ancestor.
void LongLine(FileWriter& file, Input&, int count) {
    const bool circle = file.Has(kCircle);
    for (int n = 0; n <= count; ++n) {
        file.Person(Id('I', n), n);
        if (n < count && file.BackLink(n)) file.Link(1, "FAMC", Id('F', n));
        if (n > 0) file.Link(1, "FAMS", Id('F', n - 1));
    }
    if (circle) file.Link(1, "FAMS", Id('F', count - 1));
    for (int f = 0; f < count; ++f) {
        file.Record(Id('F', f), "FAM");
        file.Link(1, "HUSB", Id('I', circle && f == count - 1 ? 0 : f + 1));
        file.Link(1, "CHIL", Id('I', f));
    }
}

// A note on the person and a note record, each of count continuation lines: the first lines
// take their text from the input, the others repeat the last of them, so that a short input
// still makes a long note.
void LongNotes(FileWriter& file, Input& in, int count) {
    file.Person("I0", 0);
    std::string text = in.Text(248);
    file.Line(1, "NOTE", text);
    for (int n = 0; n < count; ++n) {
        if (const std::string more = in.Text(248); !more.empty()) text = more;
        file.Line(2, n % 3 ? "CONC" : "CONT", text);
    }
    file.Link(1, "NOTE", "N0");
    file.Record("N0", "NOTE");
    for (int n = 0; n < count; ++n)
        file.Line(1, n % 2 ? "CONC" : "CONT", text);
}

// count people and families under the same two ids, linked to each other.
void DuplicateIds(FileWriter& file, Input&, int count) {
    for (int n = 0; n < count; ++n) {
        file.Person("I0", n);
        if (file.BackLink(n)) file.Link(1, n % 3 ? "FAMS" : "FAMC", "F0");
        file.Record("F0", "FAM");
        file.Link(1, n % 2 ? "WIFE" : "HUSB", "I0");
        file.Link(1, "CHIL", "I0");
    }
}

// One person citing a few sources count times, with pages and qualities.
void ManyCitations(FileWriter& file, Input& in, int count) {
    const int sources = 1 + in.Byte() % 16;
    file.Person("I0", 0);
    for (int c = 0; c < count; ++c) {
        file.Link(1, "SOUR", Id('S', c % sources));
        file.Line(2, "PAGE", "p. " + std::to_string(c % 50));
        if (file.Has(kDates)) file.Line(2, "QUAY", std::to_string(c % 4));
    }
    for (int s = 0; s < sources; ++s) {
        file.Record(Id('S', s), "SOUR");
        file.Line(1, "TITL", in.Text(20));
    }
}

// The sizes are capped so that one input, with the costliest variations, takes under a second
// under the sanitizers on a busy machine of two cores. Sorting children and families into date
// order and the married names of a person with many husbands cost time that grows with the
// square of the size today: raise the caps as those get faster.
struct ShapeRow {
    const char* name;
    void (*write)(FileWriter& file, Input& in, int count);
    int cap;
};
constexpr ShapeRow kShapes[] = {
    {"many children in one family", ManyChildren, 300},
    {"many families of one person", ManyFamilies, 80},
    {"many spouses in one family", ManySpouses, 800},
    {"a long line of generations", LongLine, 2500},
    {"long continued notes", LongNotes, 4000},
    {"duplicate record ids", DuplicateIds, 600},
    {"many citations from one person", ManyCitations, 4000},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ReusedSession reused(LocalDateTime{2026, 12, 13, 12, 0, 0});
    if (size < 4) return 0;
    Input in(data, size);
    const ShapeRow& shape = kShapes[in.Byte() % std::size(kShapes)];
    // Small shapes are the common case, so that the fuzzer tries many: the top three bits of
    // the size halve the largest size that many times.
    const int high = in.Byte();
    const int scale = high << 8 | in.Byte();
    const int count = 1 + (scale & 0x1FFF) % std::max(1, shape.cap >> (scale >> 13));
    const int variations = in.Byte();
    FileWriter file(in, variations, 1 + 2 * in.Byte());
    shape.write(file, in, count);
    if (file.Has(kUnlinked)) {
        for (int n = 0; n < count % 64; ++n)
            file.Person(Id('X', n), n);
    }
    const fuzz::InputFile input("kinlet-extreme-shapes-fuzz", ".ged", file.Finish());

    fuzz::InputSession scope(reused);
    Session& session = scope.session();
    fuzz::OpenOneFile(session, input.path());
    for (const std::string& notice : scope.notices())
        fuzz::Check(!notice.starts_with("Error while reading"));
    fuzz::CheckModelLinks(session.model);
    fuzz::CheckAppearances(session.model, session.report);
    fuzz::CheckHtmlReport(session);
    return 0;
}
