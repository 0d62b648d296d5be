// Writes GEDCOM 5.5.1 files of one extreme shape each for the scaling benchmark
// (bench/scaling_bench.sh): one family of N children, one person of N marriages, a note of N
// CONC lines, a line of N generations and so on. Each file grows linearly with N and the same
// N gives the same bytes, so the times of `kinlet-cli check` and `report` on the files of N and
// 2N people show whether the work grows linearly.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// GEDCOM lines in UTF-8 with CR LF ends, through a buffer of about a megabyte.
class Gedcom {
public:
    explicit Gedcom(std::FILE* out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }
    ~Gedcom() { Flush(); }
    Gedcom(const Gedcom&) = delete;
    Gedcom& operator=(const Gedcom&) = delete;

    // "1 TAG VALUE"; the value is left out when empty.
    void Line(int level, std::string_view tag, std::string_view value = {}) {
        buffer_ += static_cast<char>('0' + level);
        buffer_ += ' ';
        buffer_ += tag;
        End(value);
    }
    // "0 @ID@ TAG VALUE": the head line of a record.
    void Record(std::string_view id, std::string_view tag, std::string_view value = {}) {
        buffer_ += "0 ";
        buffer_ += id;
        buffer_ += ' ';
        buffer_ += tag;
        End(value);
    }
    bool Flush() {
        const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
        buffer_.clear();
        return ok && std::fflush(out_) == 0;
    }

    // Fixed seed: the same count gives the same file. The engine's output is the same on every
    // platform; ranges are taken here, since the standard distributions are not portable.
    std::mt19937_64 rng{20261213};
    int Below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    void End(std::string_view value) {
        if (!value.empty()) {
            buffer_ += ' ';
            buffer_ += value;
        }
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushAt) Flush();
    }
    std::FILE* out_;
    std::string buffer_;
};

// "@I12@".
std::string Ref(char kind, long long number) {
    return '@' + std::string(1, kind) + std::to_string(number) + '@';
}

// A date between 1700 and 1999 ("14 MAR 1843"), or "" one time in ten.
std::string RandomDate(Gedcom& g, bool sometimesMissing = true) {
    static constexpr std::string_view kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (sometimesMissing && g.Below(10) == 0) return {};
    const int day = 1 + g.Below(28);
    const std::string_view month = kMonths[g.Below(12)];
    return std::to_string(day) + ' ' + std::string(month) + ' ' +
           std::to_string(1700 + g.Below(300));
}

// A person's NAME and SEX lines; the given names repeat, as they do in real files.
void NameAndSex(Gedcom& g, std::string_view surname, char sex) {
    static constexpr std::string_view kMen[] = {"John",  "William", "James", "Thomas",
                                                "Henry", "Peter",   "Jacob", "Samuel"};
    static constexpr std::string_view kWomen[] = {"Mary",     "Anna", "Elizabeth", "Sarah",
                                                  "Margaret", "Jane", "Hannah",    "Ruth"};
    const std::string_view given = (sex == 'M' ? kMen : kWomen)[g.Below(8)];
    g.Line(1, "NAME", std::string(given) + " /" + std::string(surname) + '/');
    g.Line(1, "SEX", std::string(1, sex));
}

// An event with its date; no event when the date is "".
void Event(Gedcom& g, std::string_view tag, const std::string& date) {
    if (date.empty()) return;
    g.Line(1, tag);
    g.Line(2, "DATE", date);
}

// `size` characters of words, without a space at either end.
std::string Text(size_t size) {
    static constexpr std::string_view kWords = "a long line of text written to test the reader ";
    std::string text;
    text.reserve(size);
    while (text.size() < size)
        text += kWords.substr(0, size - text.size());
    if (!text.empty() && text.back() == ' ') text.back() = '.';
    return text;
}

// --- shapes ------------------------------------------------------------------------------------

// One family of N children, born in no order and one in ten without a date, as in the
// placeholder families some programs make for "children of unknown parents".
void WriteChildren(Gedcom& g, int n) {
    g.Record(Ref('F', 1), "FAM");
    g.Line(1, "HUSB", Ref('I', 1));
    g.Line(1, "WIFE", Ref('I', 2));
    for (int k = 3; k < n + 3; ++k)
        g.Line(1, "CHIL", Ref('I', k));
    for (int k = 1; k < n + 3; ++k) {
        g.Record(Ref('I', k), "INDI");
        NameAndSex(g, "Many", k == 2 || (k > 2 && g.Below(2) == 0) ? 'F' : 'M');
        if (k > 2) {
            Event(g, "BIRT", RandomDate(g));
            g.Line(1, "FAMC", Ref('F', 1));
        } else {
            g.Line(1, "FAMS", Ref('F', 1));
        }
    }
}

// One man married N times, each family with another wife; the marriages in no order, one in
// ten undated, and every third wife with a death date.
void WriteMarriages(Gedcom& g, int n) {
    g.Record(Ref('I', 1), "INDI");
    NameAndSex(g, "Often", 'M');
    for (int k = 1; k <= n; ++k)
        g.Line(1, "FAMS", Ref('F', k));
    for (int k = 1; k <= n; ++k) {
        g.Record(Ref('I', k + 1), "INDI");
        NameAndSex(g, "Wed", 'F');
        if (k % 3 == 0) Event(g, "DEAT", RandomDate(g, false));
        g.Line(1, "FAMS", Ref('F', k));
    }
    for (int k = 1; k <= n; ++k) {
        g.Record(Ref('F', k), "FAM");
        g.Line(1, "HUSB", Ref('I', 1));
        g.Line(1, "WIFE", Ref('I', k + 1));
        Event(g, "MARR", RandomDate(g));
    }
}

// One family of N spouses, husbands and wives by turns: what a careless merge leaves.
void WriteSpouses(Gedcom& g, int n) {
    g.Record(Ref('F', 1), "FAM");
    for (int k = 1; k <= n; ++k)
        g.Line(1, k % 2 ? "HUSB" : "WIFE", Ref('I', k));
    for (int k = 1; k <= n; ++k) {
        g.Record(Ref('I', k), "INDI");
        NameAndSex(g, "Merged", k % 2 ? 'M' : 'F');
        g.Line(1, "FAMS", Ref('F', 1));
    }
}

// One note record of N CONC lines of about 60 characters each: half of them in its first
// paragraph, as a text pasted in one piece, the rest in N/10 paragraphs (CONT) of five lines.
// Referenced from one person.
void WriteConc(Gedcom& g, int n) {
    g.Record(Ref('I', 1), "INDI");
    NameAndSex(g, "Noted", 'F');
    g.Line(1, "NOTE", Ref('N', 1));
    g.Record(Ref('N', 1), "NOTE", "A note that goes on for a long time.");
    const int firstParagraph = n / 2;
    char line[80];
    for (int k = 1; k <= n; ++k) {
        if (k > firstParagraph && (k - firstParagraph) % 5 == 1)
            g.Line(1, "CONT", "A new paragraph of the note.");
        std::snprintf(line, sizeof line, "Part %07d of a note that keeps going without an end.", k);
        g.Line(1, "CONC", line);
    }
}

// A line of N generations: each person the only child of the previous one's family.
void WriteGenerations(Gedcom& g, int n) {
    for (int k = 1; k <= n; ++k) {
        g.Record(Ref('I', k), "INDI");
        NameAndSex(g, "Line", 'M');
        if (k > 1) g.Line(1, "FAMC", Ref('F', k - 1));
        g.Line(1, "FAMS", Ref('F', k));
        g.Record(Ref('F', k), "FAM");
        g.Line(1, "HUSB", Ref('I', k));
        if (k < n) g.Line(1, "CHIL", Ref('I', k + 1));
    }
}

// N people in generations of 16 couples who marry their first cousins: each couple has a son
// and a daughter, and the son of couple i marries the daughter of couple i + 1 (the last
// couple's daughter marries the first couple's son), so every person descends from each
// couple of a few generations before by many routes, as in a royal pedigree.
void WriteIntermarriage(Gedcom& g, int n) {
    constexpr int kCouples = 16;
    const int generations = std::max(1, n / (2 * kCouples));
    const auto husband = [](int gen, int i) { return 2LL * (gen * kCouples + i) + 1; };
    const auto wife = [&](int gen, int i) { return husband(gen, i) + 1; };
    const auto family = [](int gen, int i) { return 1LL * gen * kCouples + i + 1; };
    for (int gen = 0; gen < generations; ++gen) {
        for (int i = 0; i < kCouples; ++i) {
            // Dates for the first forty generations, from the year 1000; the rest have none.
            const std::string born = gen < 40 ? std::to_string(1000 + 25 * gen) : "";
            const std::string wifeBorn = gen < 40 ? std::to_string(1002 + 25 * gen) : "";
            g.Record(Ref('I', husband(gen, i)), "INDI");
            NameAndSex(g, "Kin", 'M');
            Event(g, "BIRT", born);
            if (gen > 0) g.Line(1, "FAMC", Ref('F', family(gen - 1, i)));
            g.Line(1, "FAMS", Ref('F', family(gen, i)));
            g.Record(Ref('I', wife(gen, i)), "INDI");
            NameAndSex(g, "Kin", 'F');
            Event(g, "BIRT", wifeBorn);
            if (gen > 0) g.Line(1, "FAMC", Ref('F', family(gen - 1, (i + 1) % kCouples)));
            g.Line(1, "FAMS", Ref('F', family(gen, i)));
            g.Record(Ref('F', family(gen, i)), "FAM");
            g.Line(1, "HUSB", Ref('I', husband(gen, i)));
            g.Line(1, "WIFE", Ref('I', wife(gen, i)));
            if (gen + 1 < generations) {
                g.Line(1, "CHIL", Ref('I', husband(gen + 1, i)));
                g.Line(1, "CHIL", Ref('I', wife(gen + 1, (i + kCouples - 1) % kCouples)));
            }
        }
    }
}

// N person records all with the id @I1@, and a family that names @I1@.
void WriteDuplicates(Gedcom& g, int n) {
    for (int k = 1; k <= n; ++k) {
        g.Record(Ref('I', 1), "INDI");
        NameAndSex(g, "Same", 'M');
        g.Line(1, "FAMS", Ref('F', 1));
    }
    g.Record(Ref('F', 1), "FAM");
    g.Line(1, "HUSB", Ref('I', 1));
}

// N/10 people with a note line of 10,000 characters each, far over the 255 a line may hold,
// and one note record of N*100 characters on one line, referenced from the first person.
void WriteLongLines(Gedcom& g, int n) {
    const std::string note = Text(10'000);
    for (int k = 1; k <= std::max(1, n / 10); ++k) {
        g.Record(Ref('I', k), "INDI");
        NameAndSex(g, "Wordy", 'F');
        g.Line(1, "NOTE", note);
        if (k == 1) g.Line(1, "NOTE", Ref('N', 1));
    }
    g.Record(Ref('N', 1), "NOTE", Text(static_cast<size_t>(n) * 100));
}

// One person with N source citations and N note pointers, to N source and N note records.
void WriteReferences(Gedcom& g, int n) {
    g.Record(Ref('I', 1), "INDI");
    NameAndSex(g, "Cited", 'M');
    for (int k = 1; k <= n; ++k) {
        g.Line(1, "SOUR", Ref('S', k));
        g.Line(2, "PAGE", "Page " + std::to_string(k));
    }
    for (int k = 1; k <= n; ++k)
        g.Line(1, "NOTE", Ref('N', k));
    for (int k = 1; k <= n; ++k) {
        g.Record(Ref('S', k), "SOUR");
        g.Line(1, "TITL", "Source " + std::to_string(k));
    }
    for (int k = 1; k <= n; ++k)
        g.Record(Ref('N', k), "NOTE", "Note " + std::to_string(k));
}

struct Shape {
    std::string_view name;
    void (*write)(Gedcom&, int);
    std::string_view what;
};

constexpr Shape kShapes[] = {
    {"children", WriteChildren, "one family with N children, births in no order"},
    {"marriages", WriteMarriages, "one person with N families, marriages in no order"},
    {"spouses", WriteSpouses, "one family with N HUSB and WIFE lines"},
    {"conc", WriteConc, "one note record of N CONC lines, half in its first paragraph"},
    {"generations", WriteGenerations, "a line of N generations, one child each"},
    {"intermarriage", WriteIntermarriage, "N people whose couples marry first cousins"},
    {"duplicates", WriteDuplicates, "N person records all with the id @I1@"},
    {"longlines", WriteLongLines, "N/10 lines of 10,000 characters and one of N*100"},
    {"references", WriteReferences, "one person citing N sources and N notes"},
};

void WriteFile(Gedcom& g, const Shape& shape, int n) {
    g.Line(0, "HEAD");
    g.Line(1, "SOUR", "KINLET_SHAPES");
    g.Line(2, "VERS", "1.0");
    g.Line(2, "NAME", "Kinlet shape generator");
    g.Line(1, "SUBM", Ref('U', 1));
    g.Line(1, "GEDC");
    g.Line(2, "VERS", "5.5.1");
    g.Line(2, "FORM", "LINEAGE-LINKED");
    g.Line(1, "CHAR", "UTF-8");
    g.Line(1, "NOTE", "Shape " + std::string(shape.name) + ", N = " + std::to_string(n) + ".");
    g.Record(Ref('U', 1), "SUBM");
    g.Line(1, "NAME", "Kinlet Test Data");
    shape.write(g, n);
    g.Line(0, "TRLR");
}

void Usage(std::FILE* to) {
    std::fputs("usage: shape_tool --shape NAME --count N -o OUT.ged\n"
               "  Writes a GEDCOM 5.5.1 file (UTF-8, CR LF) of one shape whose size grows\n"
               "  linearly with N; the same N gives the same bytes. Shapes:\n",
               to);
    for (const Shape& shape : kShapes)
        std::fprintf(to, "    %-14s %s\n", shape.name.data(), shape.what.data());
}

} // namespace

int main(int argc, char** argv) {
    const Shape* shape = nullptr;
    int count = 0;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            Usage(stdout);
            return 0;
        }
        const std::string_view value = i + 1 < argc ? argv[++i] : "";
        bool ok = !value.empty();
        if (arg == "--shape") {
            shape = nullptr;
            for (const Shape& s : kShapes)
                if (s.name == value) shape = &s;
            ok = shape != nullptr;
        } else if (arg == "--count") {
            const char* end = value.data() + value.size();
            const auto result = std::from_chars(value.data(), end, count);
            ok =
                result.ec == std::errc() && result.ptr == end && count >= 1 && count <= 100'000'000;
        } else if (arg == "-o" || arg == "--output") {
            output = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "shape_tool: bad argument %s %s\n", arg.data(), value.data());
            Usage(stderr);
            return 2;
        }
    }
    if (!shape || count == 0 || output.empty()) {
        Usage(stderr);
        return 2;
    }
    std::FILE* out = std::fopen(output.c_str(), "wb");
    if (!out) {
        std::perror(output.c_str());
        return 1;
    }
    bool ok = std::fputs("\xEF\xBB\xBF", out) >= 0; // UTF-8 byte-order mark
    {
        Gedcom g(out);
        WriteFile(g, *shape, count);
        ok = g.Flush() && ok;
    }
    ok = std::fclose(out) == 0 && ok;
    if (!ok) std::fprintf(stderr, "shape_tool: could not write %s\n", output.c_str());
    return ok ? 0 : 1;
}
