// A shell window over a temporary session that answers its questions from a script: the frame of the
// tests that open entry windows in the shell as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "app/application.h"
#include "support/scripted_prompter.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"

namespace navo::test {

class ShellFixture : public ::testing::Test {
  protected:
    // Builds the shell; it follows the session's ration from then on.
    void makeShell() { shell = navo::makeShell(session, prompter); }
    // Shows the shell (built first when it is not yet) `width` by `height` and waits until it is the
    // active window.
    void startShell(int width, int height) {
        if (!shell) makeShell();
        shell->resize(width, height);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }

    // Opens the child window `name` of class W as `how` and makes it the active one.
    template <typename W>
    W* openChild(const char* name, SSHELLWINDOW::ChildShow how) {
        QMdiSubWindow* sub = shell->openChildWindow(
            name, [this] { return new W(*shell); }, how);
        shell->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return qobject_cast<W*>(sub->widget());
    }

    ScriptedPrompter prompter;
    TempSession session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

}  // namespace navo::test
