// One session per fuzzing process, put back to the state it was built in after each input.
// Building a session (catalogues, grammar, organize tables) takes milliseconds under the
// sanitizers, longer than most runs; restoring what a run changes takes a fraction of that, so a
// target tries several times as many inputs, each still judged as by a fresh session.
// tests/fuzz/ReusedSessionTest.cpp checks that a restored session runs as a fresh one does.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Session.h"
#include "core/NullHost.h"
#include "gedcom/Loader.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"

namespace kinlet::fuzz {

// A host with nobody behind it that keeps the run's report notices, for the targets to check.
class NoticeHost : public NullHost {
public:
    using NullHost::NullHost;
    void ShowReportNotice(std::string_view text) override { notices.emplace_back(text); }

    std::vector<std::string> notices;
};

class ReusedSession {
public:
    explicit ReusedSession(LocalDateTime now = {})
        : host_(now), session_(host_), settings_(session_.settings), tags_(session_.tags),
          texts_(session_.texts), organize_(session_.organize), run_(session_.run),
          options_(session_.options), view_(session_.view), progress_(session_.progress),
          log_(session_.log), output_(session_.output), personSection_(session_.personSection),
          document_(session_.document), recentFiles_(session_.recentFiles),
          commands_(session_.commands) {}
    ReusedSession(const ReusedSession&) = delete;
    ReusedSession& operator=(const ReusedSession&) = delete;

    Session& session() { return session_; }
    NoticeHost& host() { return host_; }

    // Puts the session back as it was built, whatever the last run did to it. The model, the
    // grammar's counts and the report data go through their own clearing routines, which keep
    // the memory for the next run; every other part is copied back from the built state. The
    // load adds unknown tags to the catalogue and counts in both catalogues, and the organize
    // operations rewrite the tables: under the sanitizers, copying the catalogues and the tables
    // back takes about 0.4 ms, building them 4.5 ms.
    void Restore() {
        Session& s = session_;
        ClearModel(s.model);
        ResetGrammarCounts(s.grammar);
        ClearReportData(s.report, s.model);
        s.report.LocJumps.clear();
        if (s.log.file) std::fclose(s.log.file);
        s.log = log_;
        s.settings = settings_;
        s.tags = tags_;
        s.texts = texts_;
        s.organize = organize_;
        s.run = run_;
        s.options = options_;
        s.view = view_;
        s.progress = progress_;
        s.output = output_;
        s.personSection = personSection_;
        s.document = document_;
        s.recentFiles = recentFiles_;
        s.commands = commands_;
        host_.notices.clear();
    }

private:
    NoticeHost host_;
    Session session_;
    // The built state of the parts that are copied back.
    const SettingsStore settings_;
    const TagCatalogue tags_;
    const CustomTexts texts_;
    const OrganizeSettings organize_;
    const RunState run_;
    const ReportOptions options_;
    const ViewState view_;
    const ProgressState progress_;
    const LoadLog log_;
    const OutputState output_;
    const PersonSectionState personSection_;
    const Document document_;
    const RecentFiles recentFiles_;
    const CommandStates commands_;
};

// The session for one input's run, restored when the run ends. Restoring within the same input
// gives back what the run allocated before libFuzzer counts the input's allocations and frees:
// it takes an input that leaves more allocations than frees for a leak, runs it again and scans
// the whole heap, which costs more than building a session did.
class InputSession {
public:
    explicit InputSession(ReusedSession& reused) : reused_(reused) {}
    InputSession(const InputSession&) = delete;
    InputSession& operator=(const InputSession&) = delete;
    ~InputSession() { reused_.Restore(); }

    Session& session() { return reused_.session(); }
    const std::vector<std::string>& notices() const { return reused_.host().notices; }

private:
    ReusedSession& reused_;
};

// Puts the file into a session as built as the only row of the GEDCOM table, with the log kept
// in memory.
inline void AddOnlyFile(Session& session, const std::string& path) {
    OpenLogToMemory(session.log);
    if (!AddGedcom(session.organize.GedcomElTree, path)) std::abort();
    UpdateGedcomNumbers(session.organize, session.texts);
}

// Reads the file alone, as a run's loading step calls the loader.
inline FileLoadResult LoadOneFile(Session& session, const std::string& path) {
    AddOnlyFile(session, path);
    OpenLog(session.log, session.organize, session.host.Now());
    return LoadGedcomFile(FileLoadOf(session), path, 1);
}

// Opens the file as Open does once it has rebuilt the catalogues and the organize tables: the
// whole pipeline runs (load, auto-organize, planning, the report).
inline void OpenOneFile(Session& session, const std::string& path) {
    AddOnlyFile(session, path);
    RequestProcessing(session, 4);
    RunProcessing(session);
}

} // namespace kinlet::fuzz
