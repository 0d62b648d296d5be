// Files loaded through the whole pipeline (a full run of level 4) with the log kept in memory,
// for tests that state what loading them gives: records, stored lines, logged messages.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/Session.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet::testing {

// Loads the given files (name, text) in one full run with the log kept in memory.
struct Loaded {
    TempFolder folder;
    TestHost host;
    std::unique_ptr<Session> session;

    explicit Loaded(std::initializer_list<std::pair<std::string, std::string>> files) {
        session = std::make_unique<Session>(host);
        OpenLogToMemory(session->log);
        for (const auto& [name, text] : files)
            AddGedcom(session->organize.GedcomElTree, folder.Write(name, text));
        UpdateGedcomNumbers(session->organize, session->texts);
        RequestProcessing(*session, 4);
        RunProcessing(*session);
    }
    const Model& model() const { return session->model; }
    const std::string& log() const { return session->log.memory; }
    // Whether the log holds the message text of code, directly after line heading `line`.
    bool Logged(std::string_view code, long long line) const {
        const std::string text = CustomText(session->texts, code);
        const std::string heading = "\r\n" + std::to_string(line) + ":  ";
        std::size_t at = 0;
        while ((at = log().find(heading, at)) != std::string::npos) {
            at += heading.size();
            const std::size_t next = log().find("\r\n\r\n", at);
            if (log().substr(at, next - at).find("** " + text) != std::string::npos) return true;
        }
        return false;
    }
    bool LoggedAnywhere(std::string_view code) const {
        return log().find("** " + CustomText(session->texts, code)) != std::string::npos;
    }
    const TIndi& Indi(std::string_view key) const {
        const int i = FindIndi(model(), key);
        EXPECT_GE(i, 0) << key;
        return model().Indis.at(static_cast<std::size_t>(i < 0 ? 0 : i));
    }
};

} // namespace kinlet::testing
