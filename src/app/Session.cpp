// Building a session, and handing out its parts.
#include "app/Session.h"

#include "organize/OrganizeFile.h"

namespace kinlet {

// Organize initialization comes last, after the tag catalogue, custom texts and grammar are built,
// because the parts it receives include the catalogue and the texts.
Session::Session(Host& h) : host(h) {
    InitTagCatalogue(tags);
    InitCustomTexts(texts);
    BuildGrammar(grammar);
    InitializeOrganizeFile(OrganizePartsOf(*this));
}

LoadParts LoadPartsOf(Session& session) {
    return {session.model, session.texts, session.log};
}

// The load gets the run's StopRequested flag, CharsProcessed count and LoadedFiles list. The CLI
// check command later reads run.LoadedFiles for its per-file lines.
FileLoad FileLoadOf(Session& session) {
    RunState& run = session.run;
    return {LoadPartsOf(session),
            session.tags,
            session.grammar,
            session.grammar7,
            session.organize.GedcomElTree,
            session.host,
            session.progress,
            run.StopRequested,
            run.CharsProcessed,
            run.LoadedFiles};
}

// The run's ProcessLevel is the pending level that organize edits raise.
OrganizeParts OrganizePartsOf(Session& session) {
    return {session.organize, session.tags, session.texts,    session.options,
            session.model,    session.host, session.commands, session.run.ProcessLevel};
}

ReportOutput ReportOutputOf(Session& session) {
    return {session.output, session.document, session.report};
}

// Delegates so that both forms share one field list: only the document written to differs. The
// output group keeps the same output, document, report order as ReportOutputOf.
ReportParts ReportPartsOf(Session& session) {
    return ReportPartsWritingTo(session, session.document);
}

ReportParts ReportPartsWritingTo(Session& session, Document& document) {
    return {{session.output, document, session.report},
            session.model,
            session.tags,
            session.texts,
            session.options,
            session.organize,
            session.personSection,
            session.settings,
            session.log,
            session.progress,
            session.run.Redline};
}

} // namespace kinlet
