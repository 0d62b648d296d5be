// Arbitrary entries and stored lines through the person section's line writers: relatives'
// codes with any numbers, values with any text, links, escapes and dates. Nothing may crash or
// read outside its text, in the view, find and HTML modes alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Session.h"
#include "gedcom/LineMessages.h"
#include "gedcom/Linking.h"
#include "output/Output.h"
#include "person/FactLines.h"
#include "person/PersonPieces.h"
#include "person/RelativesEvents.h"
#include "ReusedSession.h"

namespace {

class NoMessages : public kinlet::LineMessages {
public:
    void ReportMessage(std::string_view, std::string_view) override {}
};

// Two spouses with a child, a source with a citation and a place: enough for every kind of
// entry to find something at small indexes.
void BuildModel(kinlet::Session& session) {
    using namespace kinlet;
    Model& model = session.model;
    NoMessages messages;
    const char* names[] = {"John /Smith/", "Mary /Jones/", "Ann /Smith/"};
    for (int i = 0; i < 3; ++i) {
        const int person = RegisterIndi(model, "1@I" + std::to_string(i) + "@", true, messages);
        AddIndiName(model, person, names[i]);
        SetBirthdate(model, person, "/219003053//");
    }
    const int family = RegisterFam(model, "1@F0@", true, messages);
    SetMarriageDate(model, family, "/21925///3//");
    LinkFamSpouse(session.model, TIndiFamLink::HUSB, family, "1@I0@", messages);
    LinkFamSpouse(session.model, TIndiFamLink::WIFE, family, "1@I1@", messages);
    LinkFamCHIL(session.model, family, "1@I2@", messages);
    LinkIndiFAMS(session.model, session.texts, 0, "1@F0@", messages);
    LinkIndiFAMS(session.model, session.texts, 1, "1@F0@", messages);
    LinkIndiFAMC(session.model, session.texts, 2, "1@F0@", messages);
    const int source = RegisterStructure(model, "1@S1@", "SOUR", messages);
    SetStructureTitle(model, source, "Register");
    RegisterStructure(model, "1@S1@3 PAGE p. 1", "", messages, 5);
    RegisterStructure(model, "0@Boston@", "PLAC", messages);
    RegisterStructure(model, "1@I1@", "", messages);
    model.Indis[0].FirstReportIndi = 0;
    session.report.ReportIndis.emplace_back().IndiIndex = 0;
    RegisterRelative(ReportPartsOf(session), 0, "I");
    RegisterRelative(ReportPartsOf(session), 1, "S");
    RegisterRelative(ReportPartsOf(session), 2, "C");
    NameRelatives(ReportPartsOf(session));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kinlet::fuzz::ReusedSession reused(kinlet::LocalDateTime{2026, 12, 13, 12, 0, 0});
    if (size == 0) return 0;
    kinlet::fuzz::InputSession scope(reused);
    kinlet::Session& session = scope.session();
    BuildModel(session);
    RefreshCustomTextCache(session.options, session.texts);
    const int modes[] = {kinlet::omView, kinlet::omFindText, kinlet::omHtml,
                         kinlet::omProblemProbe};
    session.output.OutputMode = modes[data[0] % 4];
    session.output.ShowHiddenFacts = (data[0] & 4) != 0;
    session.output.LongReferences = (data[0] & 8) != 0;
    session.output.IndentLevel = data[0] >> 5;
    kinlet::SetLocation(ReportOutputOf(session), "I0");
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // The whole input as one entry (a relative's code or a line group) and as stored lines.
    bool firstName = (data[0] & 16) != 0;
    kinlet::WriteEventLine(ReportPartsOf(session), text, 0, firstName, true);
    kinlet::WriteStoredLines(ReportPartsOf(session), text, "NOTE");
    kinlet::WriteDetailLines(ReportPartsOf(session), text);
    // Each line as tag and value at every level, with the value as a pointer too.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t space = line.find(' ');
        const std::string_view tag = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        for (int level = -1; level <= 4; ++level) {
            kinlet::WriteTagAndValue(ReportPartsOf(session), level, tag, value);
            kinlet::WriteTagAndValue(ReportPartsOf(session), level, tag, "", value);
        }
        kinlet::EventContext(ReportPartsOf(session), 0, value, tag, 1);
        kinlet::PersonAsOf(ReportPartsOf(session), 1, tag, value, 63);
        start = end + 1;
    }
    return 0;
}
