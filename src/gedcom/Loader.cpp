// Reads one GEDCOM file into the model: sniffs and decodes it, cuts it into lines, checks
// each line, and places it: records are registered, level-1 line groups stored as text,
// person-family links made, pointers turned into shared structures and cross-references.
// At the end the links are checked and the file's summaries go to the log and HeadLines.
// A file of the GEDCOM 7.0 standard is checked against its grammar and read as Gedcom7Reading.h
// says; a GEDZIP archive is read through the GEDCOM file inside it.
#include "gedcom/Loader.h"

#include <charconv>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/CustomTexts.h"
#include "core/Host.h"
#include "core/Progress.h"
#include "core/TagCatalogue.h"
#include "core/Utils.h"
#include "gedcom/FtwText.h"
#include "gedcom/Gedcom7Reading.h"
#include "gedcom/LegacyFormats.h"
#include "gedcom/Lexer.h"
#include "gedcom/LineCheck.h"
#include "gedcom/LinkChecks.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "gedcom/Sniff.h"
#include "organize/OrganizeSettings.h"

namespace kinlet {

namespace {

using namespace std::string_view_literals;

// Source programs known to drop the space before a CONC value.
constexpr std::string_view kConcSpacePrograms[] = {"CFTREE", "FamilyOrigins", "FamTiesDlx",
                                                   "FamTreesQE", "FTM"};

// Process window events once per this many records while reading.
constexpr int kRecordsPerEventCheck = 1024;

bool IsLinkTag(std::string_view tag) {
    return tag == "FAMS"sv || tag == "FAMC"sv || tag == "CHIL"sv || tag == "HUSB"sv ||
           tag == "WIFE"sv;
}

void AppendNumber(std::string& out, long long n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// A pointer met in the current line group: it becomes a cross-reference when the group ends.
struct GroupPointer {
    std::string tag;
    int target = -1;
};

enum class RecordClass { Head, Indi, Fam, Structure, Trailer };

class FileLoader {
public:
    FileLoader(const FileLoad& load, const std::string& path, int fileNumber)
        : load_(load), model_(load.parts.model), path_(path), fileNumberValue_(fileNumber),
          fileNumber_(std::to_string(fileNumber)),
          messages_(load.parts.log, load.parts.texts, lexer_) {}

    FileLoadResult Load();

private:
    // Set-up.
    bool SetUp();
    void ReadConcSetting();
    // Line loop.
    void ReadLines();
    int ConvertLegacyLine(int level);
    void PlaceLine(int level, std::string_view xref);
    void PlaceRecord(std::string_view xref);
    void PlaceLinkLine();
    void PlacePointerLine(int level);
    void PlaceLevel1Line();
    void PlaceSubordinateLine(int level);
    void UpdateTitle(int level);
    void EndGroup(int nextLevel);
    void EndRecordGroups();
    void StartGroup(std::string_view tag, std::string_view level1Value);
    // Pointers with their subordinate lines become shared structures.
    int BuildPointerStructure(int level, int storedLevel, std::string& stored);
    // End of file.
    bool Finish(bool stopped);
    void WriteHeadLineSummary();
    std::int64_t RecordsOfThisFile(std::string_view tag) const;
    std::int64_t FamilyRecordsOfThisFile() const;
    void RecordFacts(std::int64_t records);
    void AdvanceProgress();

    void ReportMessage(std::string_view extra, std::string_view code) {
        messages_.ReportMessage(extra, code);
    }

    const FileLoad& load_;
    Model& model_;
    const std::string& path_;
    int fileNumberValue_;
    std::string fileNumber_;
    int row_ = -1;

    // File facts.
    SniffResult sniff_;
    std::string bom_;
    std::int64_t fileBytes_ = 0;
    std::int64_t fileModified = 0;
    std::string text_; // the file's text, after a byte-order mark when it is used as it stands
    std::size_t textSize_ = 0;
    bool concKnown_ = false;
    bool concSpace_ = false;
    bool recordFirstPerson_ = false;
    std::unique_ptr<LegacyFormat> legacy_;
    std::unique_ptr<FtwTagCounter> ftwTags_;
    LexerState lexer_;
    LexerMessages messages_;
    // With GEDCOM 5.5.1's grammar, or the GEDCOM 7.0 standard's for its files.
    std::optional<LineCheckParts> lineChecks_;
    LineCheckState checks_;
    bool gedcom7_ = false;
    std::vector<std::string> archiveMedia_; // a GEDZIP archive's files besides gedcom.ged
    bool trailerRead_ = false;

    // The line being placed, in buffers reused from line to line.
    std::string tag_, value_, pointer_;
    GedcomLine line_;
    bool linksBelow_ = false;      // a link tag whose links stand in its level-2 lines (GEDCOM 2.0)
    bool voidPointer_ = false;     // GEDCOM 7.0: the line's pointer was @VOID@
    PendingDatePhrase datePhrase_; // GEDCOM 7.0: the DATE a PHRASE line may join
    bool groupHeld_ = false;       // the look-ahead kept the group open for the next line
    int lastLineLevel_ = -1;       // level of the last line read, subordinate lines included

    // Current record.
    RecordClass recordClass_ = RecordClass::Head;
    std::string recordType_ = "HEAD";
    std::string recordKey_;
    int recordIndex_ = -1;
    char fromType_ = 'S';
    int titlePriority_ = 99999999;
    bool titled_ = true; // the record's title follows its lines
    bool collectingNoteTitle_ = false;
    int births_ = 0, deaths_ = 0, marriages_ = 0, divorces_ = 0;
    int recordsSinceEvents_ = 0;

    // Current line group.
    std::string groupText_;
    // The current person's or family's groups, handed over when the record ends.
    LineGroups recordGroups_;
    std::string groupTag_;
    std::string groupValue_; // level-1 value, or file number + pointer
    std::string qualifier_;
    std::string firstDate_;
    int firstPlace_ = -1;
    int pendingLink_ = -1;
    std::vector<GroupPointer> pointers_;
    std::size_t pointerCount_ = 0; // pointers_ is reused; this many are live
    std::string key_;              // scratch
    std::string fromTag_;          // scratch
    std::string pointerLine_;      // the stored form of the group's pointer line

    // BuildPointerStructure's buffers, one set per nesting depth, kept from line to line so
    // that pointer lines allocate nothing once they have grown.
    struct PointerScratch {
        std::string tag, pointer, lines, previousPage, stored;
        PointerKey key;
    };
    std::deque<PointerScratch> pointerScratch_;
    std::size_t pointerDepth_ = 0;

    // A notice for the user about this file ("Cannot open ..."), handed back with the result.
    std::string notice_;
};

FileLoadResult FileLoader::Load() {
    try {
        if (!SetUp()) return {false, std::move(notice_)};
        ReadLines();
        const bool stopped = load_.stopRequested;
        const bool hasData = Finish(stopped);
        return {hasData, std::move(notice_)};
    } catch (const std::exception& error) {
        return {false, std::string("Error while reading ") + path_ + ": " + error.what()};
    }
}

bool FileLoader::SetUp() {
    TreeList& gedcoms = load_.gedcoms;
    row_ = fileNumberValue_ - 1;
    if (row_ < 0 || row_ >= gedcoms.Count() || !gedcoms.Row(row_).checked) return false;
    ReadConcSetting();
    recordFirstPerson_ = gedcoms.Row(row_).Cell(kGedNeedToAutoOrg) == "0";

    // Reading and checking a large file take a while: the window's events go on meanwhile.
    const BetweenPieces between = [this] { load_.host.ProcessPendingEvents(); };
    GedcomFileBytes file;
    if (!ReadGedcomFileBytes(path_, file, between)) {
        LoadedFileFacts& facts = load_.loadedFiles.emplace_back();
        facts.path = path_;
        facts.type = "Cannot open";
        notice_ = "Cannot open " + path_ + file.why;
        return false;
    }
    std::string& bytes = file.bytes;
    fileBytes_ = file.size;
    archiveMedia_ = std::move(file.media);
    fileModified = FileDate(path_);
    sniff_ = SniffGedcomBytes(bytes, file.sniffName);
    gedcom7_ = sniff_.IsGedcom7();
    if (gedcom7_) StartGedcom7File(load_.grammar7, load_.tags, load_.parts.texts);
    lineChecks_.emplace(
        LineCheckParts{gedcom7_ ? load_.grammar7 : load_.grammar, load_.tags, load_.parts.texts});
    bom_ = sniff_.BOM == "---" ? "file does not have one" : sniff_.BOM;

    if (!concKnown_) {
        for (std::string_view program : kConcSpacePrograms) {
            if (sniff_.Source == program) {
                concKnown_ = true;
                concSpace_ = true;
                gedcoms.Row(row_).SetCell(kGedCONC, "1");
                break;
            }
        }
    }

    // The header record is current until the first level-0 line says otherwise.
    recordKey_ = fileNumber_;
    const std::string fileName = Capitalize(FileNameOf(path_));
    model_.HeadLineFiles[fileNumber_] = static_cast<int>(model_.HeadLines.size());
    model_.HeadLines.push_back("0 HEAD " + fileNumber_ + " " + fileName);

    LogFileFacts facts;
    facts.path = path_;
    facts.modified = fileModified;
    facts.size = fileBytes_;
    facts.bom = bom_;
    facts.type = sniff_.Type;
    facts.source = sniff_.Source;
    facts.sourceVersion = sniff_.SourceVers;
    facts.destination = sniff_.DEST;
    facts.charset = sniff_.CHAR;
    facts.concSpace = concSpace_;
    facts.gedcom10 = sniff_.IsGedcom10();
    facts.fileCount = gedcoms.Count();
    facts.archiveMedia = archiveMedia_;
    WriteLogFileHeader(load_.parts.log, load_.parts.texts, fileNumberValue_, facts);

    text_ = std::move(bytes);
    bool asWritten = true;
    const std::size_t textStart = DecodeGedcomTextInPlace(text_, sniff_, between, &asWritten);
    textSize_ = text_.size() - textStart;
    ReserveForFile(model_, textSize_);
    StartLexer(lexer_, text_.data() + textStart, textSize_);
    const CharacterSetChoice charset = ChooseCharacterSet(sniff_);
    SetLexerFile(lexer_, sniff_, charset.mode);
    if (std::string_view message = FileTypeMessage(sniff_); !message.empty())
        ReportMessage("", message);
    if (!charset.message.empty()) ReportMessage("", charset.message);
    // A GEDCOM 7.0 file read as UTF-8 whose bytes are not all UTF-8.
    if (gedcom7_ && charset.message.empty() && !asWritten) ReportMessage("", "~M7UTF8");

    checks_.gedcom10 = sniff_.IsGedcom10();
    checks_.gedcom7 = gedcom7_;
    checks_.gedcom20 = sniff_.IsGedcom20();
    checks_.ftwText = sniff_.IsFtwText();
    checks_.version = sniff_.Version;
    checks_.concSpacing = !concKnown_  ? ConcSpacing::Unknown
                          : concSpace_ ? ConcSpacing::OneSpace
                                       : ConcSpacing::None;
    BeginFileChecks(lineChecks_->grammar, checks_);
    legacy_ = MakeLegacyFormat(sniff_, fileNumber_);
    if (checks_.ftwText) {
        ftwTags_ = std::make_unique<FtwTagCounter>(load_.tags, messages_);
        checks_.ftwTags = ftwTags_.get();
    }
    return true;
}

void FileLoader::ReadConcSetting() {
    const std::string& conc = load_.gedcoms.Row(row_).Cell(kGedCONC);
    concKnown_ = conc == "0"sv || conc == "1"sv;
    concSpace_ = conc == "1"sv;
}

void FileLoader::ReadLines() {
    bool expectingHeader = true;
    while (GetNextLine(lexer_, line_, messages_)) {
        int level = line_.level;
        lastLineLevel_ = level;
        if (expectingHeader) {
            const std::string_view header = checks_.gedcom10  ? "HH"
                                            : checks_.ftwText ? "HEADER"
                                                              : "HEAD";
            if (level != 0 || line_.tag != header) {
                ReportMessage("", "~MNOHEAD");
                level = 0;
            }
            expectingHeader = false;
        }
        tag_.assign(line_.tag);
        value_.assign(line_.value);
        pointer_.assign(line_.pointer);
        const int nextLevel = PeekNextLevel(lexer_);
        CheckLine(*lineChecks_, checks_, messages_, level, line_.xref, tag_, value_, pointer_,
                  nextLevel);
        if (gedcom7_) voidPointer_ = ReadGedcom7Line(tag_, pointer_);
        if (level <= 1) pendingLink_ = -1;

        linksBelow_ = false;
        if (legacy_) level = ConvertLegacyLine(level);

        if (!datePhrase_.text || !JoinDatePhrase(datePhrase_, level, tag_, value_)) {
            PlaceLine(level, line_.xref);
            if (titled_ && !value_.empty()) UpdateTitle(level);
        }

        const int next = PeekNextLevel(lexer_);
        if (next <= 1) {
            groupHeld_ = legacy_ && legacy_->ContinuesGroup(next, PeekNextTag(lexer_));
            if (!groupHeld_) EndGroup(next);
        }
        if (load_.stopRequested) break;
    }
    // The line the group was held open for was not delivered after all.
    if (groupHeld_ && !load_.stopRequested) EndGroup(-1);
    groupHeld_ = false;
    EndRecordGroups();
}

// GEDCOM 1.0 and 2.0: the line as its layout's converter maps it. An event line may first
// open the group it belongs to; the line then goes inside it at the level the converter gave.
int FileLoader::ConvertLegacyLine(int level) {
    // A group held open by the look-ahead ends here unless this line goes into it: the lexer
    // may deliver another line than the look-ahead saw (it skips a line with a bad xref).
    const bool held = std::exchange(groupHeld_, false);
    if (held && level == 0) EndGroup(0);
    LoaderLine line{level, line_.xref, tag_, value_, pointer_};
    const LoaderRecord record{recordType_, recordKey_, recordIndex_};
    const LegacyPlacement placement = legacy_->ConvertLine(load_.parts, line, record, messages_);
    linksBelow_ = placement.linksBelow;
    if (held && line.level == 1) EndGroup(1);
    if (!placement.startGroup.empty()) {
        // A level-1 line's group has ended already, unless held; a deeper one's ends here.
        if (level != 1 || held) EndGroup(1);
        std::string tag = std::move(tag_), value = std::move(value_), pointer = std::move(pointer_);
        tag_.assign(placement.startGroup);
        value_.clear();
        pointer_.clear();
        PlaceLine(1, {});
        tag_ = std::move(tag);
        value_ = std::move(value);
        pointer_ = std::move(pointer);
    }
    return line.level;
}

void FileLoader::PlaceLine(int level, std::string_view xref) {
    if (level == 0) {
        PlaceRecord(xref);
    } else if (level == 1 && IsLinkTag(tag_) && !linksBelow_ && !voidPointer_) {
        PlaceLinkLine();
    } else if (!pointer_.empty()) {
        PlacePointerLine(level);
    } else if (level == 1) {
        PlaceLevel1Line();
    } else {
        PlaceSubordinateLine(level);
    }
}

void FileLoader::PlaceRecord(std::string_view xref) {
    EndRecordGroups(); // a record that ended without its group ending (a skipped line)
    if (!pointer_.empty()) {
        ReportMessage("", "~MPLINK");
        pointer_.clear();
    }
    if (tag_ == "_PLAC_DEFN"sv || tag_ == "_LOC"sv || tag_ == "_PLAC"sv) {
        recordType_ = "PLAC";
        ReportMessage("", "~MPLACREC");
    } else {
        recordType_ = tag_;
        static constexpr std::string_view kRecordTypes[] = {"HEAD", "INDI", "FAM",  "NOTE", "OBJE",
                                                            "REPO", "SOUR", "SUBM", "SUBN", "TRLR"};
        bool known = false;
        for (std::string_view type : kRecordTypes)
            known = known || type == tag_;
        // The line checks name the record types GEDCOM 7.0 does not know.
        if (!known && !tag_.starts_with('_') && !gedcom7_) ReportMessage("", "~MINVREC");
    }

    std::string id(xref);
    if (id.empty() && recordType_ != "HEAD"sv && recordType_ != "TRLR"sv) {
        // A GEDCOM 7.0 record that nothing points to needs no id.
        if (!recordType_.starts_with('_') && !gedcom7_) ReportMessage("", "~MRECNOXR");
        id = "@noxr" + std::to_string(++model_.GeneratedIdCounter) + "@";
    }
    recordKey_ = fileNumber_ + id;
    titlePriority_ = 99999999;
    titled_ = true;
    collectingNoteTitle_ = false;

    if (recordType_ == "INDI"sv) {
        recordClass_ = RecordClass::Indi;
        recordIndex_ = RegisterIndi(model_, recordKey_, true, messages_);
        fromType_ = 'I';
        titled_ = false;
        births_ = deaths_ = 0;
        if (recordFirstPerson_) {
            load_.gedcoms.Row(row_).SetCell(kGedNeedToAutoOrg, model_.Indis[recordIndex_].IndiKey);
            recordFirstPerson_ = false;
        }
    } else if (recordType_ == "FAM"sv) {
        recordClass_ = RecordClass::Fam;
        recordIndex_ = RegisterFam(model_, recordKey_, true, messages_);
        fromType_ = 'F';
        titled_ = false;
        marriages_ = divorces_ = 0;
    } else if (recordType_ == "HEAD"sv) {
        recordClass_ = RecordClass::Head;
        recordKey_ = fileNumber_ + "@HEAD@";
        recordIndex_ = RegisterStructure(model_, recordKey_, "HEAD", messages_);
        SetStructureTitle(model_, recordIndex_, Capitalize(FileNameOf(path_)));
        titlePriority_ = -1;
        fromType_ = 'S';
    } else if (recordType_ == "TRLR"sv) {
        recordClass_ = RecordClass::Trailer;
        recordIndex_ = -1;
        trailerRead_ = true;
        lexer_.afterEnd = true;
        titled_ = false;
    } else {
        recordClass_ = RecordClass::Structure;
        recordIndex_ = RegisterStructure(model_, recordKey_, recordType_, messages_);
        fromType_ = 'S';
        titled_ =
            recordType_ != "PLAC"sv && recordType_ != "_EVDEF"sv && recordType_ != "_EVENT_DEFN"sv;
        if (!value_.empty()) {
            SetStructureTitle(model_, recordIndex_, value_);
            titlePriority_ = -1;
            model_.Structures[recordIndex_].TitleIsText = true;
        }
        collectingNoteTitle_ = recordType_ == "NOTE"sv;
    }
}

void FileLoader::StartGroup(std::string_view tag, std::string_view level1Value) {
    groupTag_.assign(tag);
    groupValue_.assign(level1Value);
    firstDate_.clear();
    qualifier_.clear();
    firstPlace_ = -1;
}

void FileLoader::PlaceLinkLine() {
    StartGroup(tag_, {});
    if (pointer_.empty()) {
        ReportMessage("", "~IFLINK");
        return;
    }
    const bool personLink = tag_ == "FAMS"sv || tag_ == "FAMC"sv;
    if (personLink && recordClass_ != RecordClass::Indi) {
        ReportMessage("", "~INDILINK");
        return;
    }
    if (!personLink && recordClass_ != RecordClass::Fam) {
        ReportMessage("", "~FAMLINK");
        return;
    }
    key_.assign(fileNumber_);
    key_ += pointer_;
    if (tag_ == "FAMS"sv)
        pendingLink_ = LinkIndiFAMS(model_, load_.parts.texts, recordIndex_, key_, messages_);
    else if (tag_ == "FAMC"sv)
        pendingLink_ = LinkIndiFAMC(model_, load_.parts.texts, recordIndex_, key_, messages_);
    else if (tag_ == "CHIL"sv)
        pendingLink_ = LinkFamCHIL(model_, recordIndex_, key_, messages_);
    else
        pendingLink_ =
            LinkFamSpouse(model_, tag_ == "HUSB"sv ? TIndiFamLink::HUSB : TIndiFamLink::WIFE,
                          recordIndex_, key_, messages_);
}

void FileLoader::PlacePointerLine(int level) {
    if (level == 1) {
        key_.assign(fileNumber_);
        key_ += pointer_;
        StartGroup(tag_, key_);
    }
    const std::string tag = tag_;
    const int target = BuildPointerStructure(level, level, pointerLine_);
    if (!groupText_.empty()) groupText_ += '\r';
    groupText_ += pointerLine_;
    if (!IsLinkTag(tag)) {
        if (pointerCount_ == pointers_.size()) pointers_.emplace_back();
        pointers_[pointerCount_].tag = tag;
        pointers_[pointerCount_].target = target;
        ++pointerCount_;
    }
}

// The pointer line in tag_/pointer_ at `level` and every line below it become one structure:
// a citation, a place or an inline source. Its stored line ("2 SOUR@ 9") goes to stored.
int FileLoader::BuildPointerStructure(int level, int storedLevel, std::string& stored) {
    if (pointerDepth_ == pointerScratch_.size()) pointerScratch_.emplace_back();
    PointerScratch& scratch = pointerScratch_[pointerDepth_++];
    scratch.tag = tag_;
    scratch.pointer = pointer_;
    const std::string& tag = scratch.tag;
    const std::string& pointer = scratch.pointer;
    stored.clear();
    AppendNumber(stored, storedLevel);
    stored += ' ';
    stored += tag;
    const std::string_view type = tag == "PLAC"sv ? "PLAC" : "";

    std::string& lines = scratch.lines;
    lines.clear();
    // A PAGE line repeating the PAGE line just before it is left out.
    bool previousIsPage = false;
    while (PeekNextLevel(lexer_) > level) {
        if (!GetNextLine(lexer_, line_, messages_)) break;
        const int subLevel = line_.level;
        lastLineLevel_ = subLevel;
        tag_.assign(line_.tag);
        value_.assign(line_.value);
        pointer_.assign(line_.pointer);
        CheckLine(*lineChecks_, checks_, messages_, subLevel, line_.xref, tag_, value_, pointer_,
                  PeekNextLevel(lexer_));
        if (gedcom7_) ReadGedcom7Line(tag_, pointer_);
        if (datePhrase_.text && JoinDatePhrase(datePhrase_, subLevel, tag_, value_)) continue;
        if (subLevel == 2 && groupTag_ == "ASSO"sv && tag_ == "RELA"sv && qualifier_.empty())
            qualifier_ = value_;
        if (tag_ == "PAGE"sv && previousIsPage && value_ == scratch.previousPage) {
            ReportMessage("", "~MDUPPAGE");
            continue;
        }
        previousIsPage = tag_ == "PAGE"sv;
        if (previousIsPage) scratch.previousPage = value_;
        const int relative = subLevel - level + 2;
        if (!pointer_.empty()) {
            const std::string subTag = tag_;
            const int subTarget = BuildPointerStructure(subLevel, relative, scratch.stored);
            if (!lines.empty()) lines += '\r';
            lines += scratch.stored;
            if (pointerCount_ == pointers_.size()) pointers_.emplace_back();
            pointers_[pointerCount_].tag = subTag;
            pointers_[pointerCount_].target = subTarget;
            ++pointerCount_;
        } else {
            AppendSubordinateLine(lines, relative, tag_, value_);
            if (gedcom7_) NoteDateLine(datePhrase_, lines, subLevel, tag_, value_.size());
        }
    }
    if (datePhrase_.text == &lines) datePhrase_.text = nullptr; // lines is the next one's buffer

    MakePointerKey(scratch.key, fileNumber_, tag, pointer, lines);
    const int index = RegisterPointerStructure(model_, scratch.key, type, messages_);
    if (type == "PLAC") {
        if (firstPlace_ < 0) firstPlace_ = index;
        if (recordClass_ == RecordClass::Indi && groupTag_ == "BIRT"sv)
            SetBirthplace(model_, recordIndex_, index);
    }
    stored += "@ ";
    AppendNumber(stored, index);
    --pointerDepth_;
    return index;
}

// Slashes of a NAME value: two mark the surname; repaired when there are more or fewer.
template <typename Report> void RepairNameSlashes(std::string& value, Report report) {
    const int slashes = CharCount(value, '/');
    if (slashes > 2) {
        report("~MGEDNAM2");
        std::string repaired;
        int remaining = slashes;
        for (char c : value) {
            if (c == '/' && remaining > 2) {
                --remaining;
                continue;
            }
            repaired += c;
        }
        value = std::move(repaired);
    } else if (slashes == 1) {
        report("~MGEDNAM1");
        value += '/';
    } else if (slashes == 2) {
        const std::string_view surname = GetField(value, '/', 2);
        if (!surname.empty() && surname.back() >= 'A' && surname.back() <= 'Z')
            report("~MGEDNAMCAP");
    }
}

void FileLoader::PlaceLevel1Line() {
    StartGroup(tag_, value_);
    auto report = [this](std::string_view code) { ReportMessage("", code); };
    if (recordClass_ == RecordClass::Indi) {
        if (tag_.starts_with("NAME")) {
            RepairNameSlashes(value_, report);
            AddIndiName(model_, recordIndex_, value_);
        } else if (tag_ == "SEX"sv) {
            SetSex(model_, recordIndex_, value_);
        } else if (tag_ == "BIRT"sv) {
            if (++births_ > 1) tag_ = "ALT-BIRT-" + std::to_string(births_ - 1);
        } else if (tag_ == "DEAT"sv) {
            SetDied(model_, recordIndex_);
            if (++deaths_ > 1) tag_ = "ALT-DEAT-" + std::to_string(deaths_ - 1);
        }
    } else if (recordClass_ == RecordClass::Fam) {
        if (tag_ == "MARR"sv) {
            SetMarried(model_, recordIndex_, value_ != "N");
            SetUseMarriedName(model_, recordIndex_, true);
            if (++marriages_ > 1) tag_ = "ALT-MARR-" + std::to_string(marriages_ - 1);
        } else if (tag_ == "DIV"sv) {
            if (++divorces_ > 1) tag_ = "ALT-DIV-" + std::to_string(divorces_ - 1);
        }
    } else if (collectingNoteTitle_) {
        if (tag_ == "CONC"sv) {
            AppendStructureTitle(model_, recordIndex_, value_);
            model_.Structures[recordIndex_].TitleIsText = true;
            return;
        }
        collectingNoteTitle_ = false;
        if (tag_ == "CONT"sv && StructureTitle(model_, recordIndex_).empty()) {
            SetStructureTitle(model_, recordIndex_, value_);
            model_.Structures[recordIndex_].TitleIsText = true;
            return;
        }
    }
    groupTag_ = tag_;
    groupText_.assign("1 ");
    groupText_ += tag_;
    if (!value_.empty()) {
        groupText_ += ' ';
        groupText_ += value_;
    }
}

void FileLoader::PlaceSubordinateLine(int level) {
    if (level == 2 && tag_ == "TYPE"sv && qualifier_.empty() &&
        (groupTag_ == "EVEN"sv || groupTag_ == "FACT"sv))
        qualifier_ = value_;
    if (tag_ == "_LOC"sv && level > 2) return;
    if (level == 2 && tag_ == "DATE"sv && !value_.empty() && firstDate_.empty() &&
        groupTag_ != "CHAN"sv) {
        firstDate_ = value_;
        if (recordClass_ == RecordClass::Indi) {
            if (groupTag_ == "BIRT"sv) SetBirthdate(model_, recordIndex_, value_);
            if (groupTag_ == "DEAT"sv) SetDeathdate(model_, recordIndex_, value_);
        } else if (recordClass_ == RecordClass::Fam) {
            if (groupTag_ == "MARR"sv) SetMarriageDate(model_, recordIndex_, value_);
            if (groupTag_ == "DIV"sv) SetDivorceDate(model_, recordIndex_, value_);
        }
    }
    if (level == 2 && recordClass_ == RecordClass::Fam && groupTag_ == "MARR"sv &&
        value_.size() == 11 && ToUpperAscii(value_) == "NOT MARRIED") {
        SetMarried(model_, recordIndex_, false);
        SetUseMarriedName(model_, recordIndex_, false);
    }
    if (!groupText_.empty()) groupText_ += '\r';
    AppendNumber(groupText_, level);
    groupText_ += ' ';
    groupText_ += tag_;
    if (!value_.empty()) {
        groupText_ += ' ';
        groupText_ += value_;
    }
    if (gedcom7_) NoteDateLine(datePhrase_, groupText_, level, tag_, value_.size());
}

void FileLoader::UpdateTitle(int level) {
    if (recordIndex_ < 0 || recordClass_ == RecordClass::Indi || recordClass_ == RecordClass::Fam)
        return;
    int priority = 1000 + level;
    if (tag_ == "TITL"sv)
        priority = 2;
    else if (tag_ == "ABBR"sv)
        priority = 7;
    else if (tag_ == "NAME"sv)
        priority = 12;
    if (level == 0) priority = -1;
    if (priority < titlePriority_) {
        // A title taken from another line is no longer the record's own text (the note text
        // a CONC or CONT line above gave it is the same text again).
        TStructure0& structure = model_.Structures[recordIndex_];
        if (level > 0 && structure.STitle != value_) structure.TitleIsText = false;
        SetStructureTitle(model_, recordIndex_, value_);
        titlePriority_ = priority;
    }
}

void FileLoader::EndGroup(int nextLevel) {
    if (!groupText_.empty()) {
        if (pendingLink_ >= 0) {
            SetLinkDetail(model_, groupTag_, pendingLink_, groupText_);
            groupText_.clear();
        } else {
            // The group is built in a buffer that keeps its capacity; the model gets an exact
            // copy, one allocation of the group's own size.
            switch (recordClass_) {
            case RecordClass::Indi:
            case RecordClass::Fam:
                recordGroups_.Add(firstDate_, groupText_);
                break;
            case RecordClass::Head:
                model_.HeadLines.push_back(groupText_);
                break;
            case RecordClass::Structure:
                AddStructureGroup(model_, recordIndex_, groupText_);
                break;
            case RecordClass::Trailer:
                break;
            }
            groupText_.clear();
        }
    }

    if (pointerCount_ > 0 && recordIndex_ >= 0 && recordClass_ != RecordClass::Trailer) {
        std::string& fromTag = fromTag_;
        fromTag.clear();
        if (lastLineLevel_ > 1) {
            fromTag = groupTag_;
            if (!groupValue_.empty() || !qualifier_.empty()) {
                fromTag += '\x1D';
                fromTag += groupValue_;
                fromTag += '\x1D';
                fromTag += qualifier_;
            }
        }
        for (std::size_t i = 0; i < pointerCount_; ++i)
            AddXRef(model_, pointers_[i].target, pointers_[i].tag, fromType_, recordIndex_, fromTag,
                    firstDate_, firstPlace_);
    }
    pointerCount_ = 0;

    if (nextLevel < 1) {
        EndRecordGroups();
        if (legacy_) legacy_->EndRecord(load_.parts, {recordType_, recordKey_, recordIndex_});
        if (++recordsSinceEvents_ >= kRecordsPerEventCheck) {
            recordsSinceEvents_ = 0;
            AdvanceProgress();
            load_.host.ProcessPendingEvents();
        }
    }
}

void FileLoader::EndRecordGroups() {
    if (recordGroups_.empty()) return;
    if (recordClass_ == RecordClass::Indi)
        AddIndiGroups(model_, recordIndex_, recordGroups_);
    else if (recordClass_ == RecordClass::Fam)
        AddFamGroups(model_, recordIndex_, recordGroups_);
    recordGroups_.Clear();
}

void FileLoader::AdvanceProgress() {
    const std::int64_t done = textSize_ == 0
                                  ? fileBytes_
                                  : static_cast<std::int64_t>(static_cast<double>(lexer_.cursor) /
                                                              static_cast<double>(textSize_) *
                                                              static_cast<double>(fileBytes_));
    const std::int64_t position = load_.charsProcessed + done;
    if (ByteProgressDue(load_.progress, position))
        SetByteProgress(load_.progress, load_.host, position);
}

std::int64_t FileLoader::RecordsOfThisFile(std::string_view tag) const {
    const TTagInfo* entry = FindTag(load_.tags, tag);
    return entry ? entry->NumRecords - entry->PrevRecords : 0;
}

// Tags are counted as the file writes them: GEDCOM 1.0 families are FI records, GEDCOM 2.0
// families FAMI records.
std::int64_t FileLoader::FamilyRecordsOfThisFile() const {
    if (checks_.gedcom10) return RecordsOfThisFile("FI");
    return RecordsOfThisFile("FAM") + (checks_.gedcom20 ? RecordsOfThisFile("FAMI") : 0);
}

// What this file gave, for per-file reports; read before the summary resets the counts.
void FileLoader::RecordFacts(std::int64_t records) {
    LoadedFileFacts& facts = load_.loadedFiles.emplace_back();
    facts.path = path_;
    facts.type = sniff_.Type;
    facts.version = sniff_.Version;
    facts.people = RecordsOfThisFile(checks_.gedcom10 ? "II" : "INDI");
    facts.families = FamilyRecordsOfThisFile();
    facts.hasData = records > 0;
    for (const TCustomTextInfo& entry : load_.parts.texts.Entries) {
        if (entry.NumMessages < 1 || !entry.CustomTextName.starts_with('~')) continue;
        if (entry.CustomText.starts_with('E'))
            facts.errors += entry.NumMessages;
        else
            facts.warnings += entry.NumMessages;
    }
}

void FileLoader::WriteHeadLineSummary() {
    auto& lines = model_.HeadLines;
    lines.push_back("1 ~TPATH " + path_);
    lines.push_back("1 ~TLMOD " + LogFileTime(fileModified));
    lines.push_back("1 ~TBOM " + bom_);
    lines.push_back("1 ~TSIZE " + FormatSize(fileBytes_));
    for (const std::string& media : archiveMedia_)
        lines.push_back("1 ~TMEDIA " + media);
    lines.push_back("1 ~TLINES " + std::to_string(lexer_.lineNumber));
    if (checks_.gedcom10) {
        lines.push_back("1 ~TCOU " + std::to_string(RecordsOfThisFile("II")) + " II (People), " +
                        std::to_string(FamilyRecordsOfThisFile()) + " FI (Families)");
    } else {
        lines.push_back("1 ~TCOU " + std::to_string(RecordsOfThisFile("INDI")) +
                        " INDI (People), " + std::to_string(FamilyRecordsOfThisFile()) +
                        " FAM (Families), " + std::to_string(RecordsOfThisFile("SOUR")) +
                        " SOUR (Sources), " + std::to_string(RecordsOfThisFile("REPO")) +
                        " REPO (Repositories)");
    }
}

bool FileLoader::Finish(bool stopped) {
    if (legacy_) legacy_->EndFile(load_.parts);
    if (!stopped) {
        load_.charsProcessed += fileBytes_;
        if (load_.progress.byteTotal > 0)
            SetByteProgress(load_.progress, load_.host, load_.charsProcessed);
    }
    load_.gedcoms.Row(row_).SetCell(kGedCONC, concSpace_ ? "1" : "0");
    if (stopped) return false;

    if (!trailerRead_) {
        ReportMessage("", checks_.gedcom10 ? "~MNOND" : checks_.gedcom20 ? "~MNOEOF" : "~MNOTRLR");
    }
    CheckLinksAndOrder(load_.parts, load_.gedcoms, model_.Unchecked);

    // The header and trailer are records too, but a file of nothing else has no data.
    std::int64_t records = 0;
    for (const TTagInfo& entry : load_.tags.Entries) {
        static constexpr std::string_view kFrame[] = {"HEAD", "TRLR", "HEADER", "TRAILER",
                                                      "HH",   "ND",   "EOF"};
        bool frame = false;
        for (std::string_view tag : kFrame)
            frame = frame || entry.TagName == tag;
        if (!frame) records += entry.NumRecords - entry.PrevRecords;
    }
    WriteHeadLineSummary();
    RecordFacts(records);

    LogFileSummary summary;
    summary.gedcom10 = checks_.gedcom10;
    summary.concSpace = concSpace_;
    summary.ftwText = checks_.ftwText;
    summary.type = sniff_.Type;
    if (ftwTags_) summary.tagChanges = ftwTags_->TagChanges();
    summary.lines.blank = lexer_.blankLines;
    summary.lines.invalid = lexer_.invalidLines;
    summary.lines.validAfterTrailer = lexer_.possiblyValidAfterEnd;
    summary.lines.invalidAfterTrailer = lexer_.blankOrInvalidAfterEnd;
    summary.lines.total = lexer_.lineNumber;
    WriteLogFileSummary(load_.parts.log, load_.parts.texts, load_.tags, model_.HeadLines, summary);

    if (records == 0) {
        notice_ = "This file did not have any valid GEDCOM data:  " + path_;
        return false;
    }
    return true;
}

} // namespace

FileLoadResult LoadGedcomFile(const FileLoad& load, const std::string& path, int fileNumber) {
    FileLoader loader(load, path, fileNumber);
    return loader.Load();
}

} // namespace kinlet
