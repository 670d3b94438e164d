// F1 in every requirement-model dialog: the dialog asks the host of the window that owns it for its own
// help topic (the shown page's, in a dialog with pages), and each topic has its section in the shipped
// help page.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/help.h"
#include "model_dialog_cases.h"

namespace navo {
namespace {

std::string shippedHelpPage() {
    std::ifstream in(std::filesystem::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "help" /
                     std::string(kHelpFileName));
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ModelDialogHelp, F1OpensEachDialogsOwnSection) {
    const std::vector<test::Case> cases = test::modelDialogCases();
    const std::string page = shippedHelpPage();
    ASSERT_FALSE(page.empty());

    test::FakeWindowHost host;
    test::HostedOwner window(host);
    // The dialogs sit over a control inside the window: the host is found up the chain of owners.
    auto* pane = new QWidget(&window);
    for (const test::Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto dialog = c.make(pane, host.prompts);
        auto* tabs = dialog->findChild<QTabWidget*>();
        ASSERT_EQ(tabs ? static_cast<std::size_t>(tabs->count()) : 1u, c.topics.size());
        for (std::size_t i = 0; i < c.topics.size(); ++i) {
            const char* topic = c.topics[i];
            // F1 typed in the page shown reaches the dialog.
            QWidget* target = dialog.get();
            if (tabs) {
                tabs->setCurrentIndex(static_cast<int>(i));
                target = tabs->currentWidget();
            }
            host.help.clear();
            QTest::keyClick(target, Qt::Key_F1);
            ASSERT_EQ(host.help.size(), 1u) << topic;
            EXPECT_EQ(host.help.back(), topic);
            EXPECT_TRUE(hasHelpSection(topic)) << topic;
            EXPECT_NE(page.find("id=\"" + helpAnchor(topic) + "\""), std::string::npos) << topic;
        }
    }
}

TEST(ModelDialogHelp, WithoutAnOwnerThatKnowsTheHostThereIsNoHelp) {
    NrcChoiceDialog alone(nullptr);
    EXPECT_FALSE(alone.showHelp());
    QWidget plain;
    NrcChoiceDialog overPlain(&plain);
    EXPECT_FALSE(overPlain.showHelp());
}

}  // namespace
}  // namespace navo
