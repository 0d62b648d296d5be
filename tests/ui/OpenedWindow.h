// A main window opened on files as from the command line, its run done, with settings of its
// own in a temporary folder; the base of the UI tests that work on a report.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <QAction>
#include <QLabel>
#include <stdlib.h>
#include <string>
#include <vector>

#include "app/Session.h"
#include "support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/ReportView.h"
#include "ui/ScriptedQtHost.h"
#include "ui/UiWait.h"

namespace kinlet::testing {

class OpenedWindow : public ::testing::Test {
protected:
    void SetUp() override { setenv("KINLET_CONFIG_DIR", (folder.Folder() + "config").c_str(), 1); }
    void TearDown() override {
        if (window) window->close();
    }

    // Opens a fresh main window on the files and waits until its run is done.
    void OpenWindow(const std::vector<std::string>& files) {
        auto scripted = std::make_unique<ScriptedQtHost>();
        host = scripted.get();
        window = std::make_unique<MainWindow>(files, std::move(scripted));
        window->setGeometry(0, 0, 1000, 700);
        window->show();
        ASSERT_TRUE(WaitFor([&] { return Ran(); }));
        view = window->findChild<ReportView*>("ReportView");
        Settle();
    }
    bool Ran() const {
        return !window->session().run.Running &&
               window->findChild<QLabel*>("StatusText")->text() == "Done";
    }
    Session& S() { return window->session(); }
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }

    TempFolder folder;
    ScriptedQtHost* host = nullptr;
    std::unique_ptr<MainWindow> window;
    ReportView* view = nullptr;
};

} // namespace kinlet::testing
