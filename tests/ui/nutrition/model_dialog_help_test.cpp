// F1 in every requirement-model dialog: the dialog asks the host of the window that owns it for its own
// help topic (the shown page's, in a dialog with pages), and each topic has its section in the shipped
// help page.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../windows/fake_window_host.h"
#include "core/app/help.h"
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"
#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_goat_dialog.h"
#include "ui/nutrition/inra/inra_grow_finish_dialogs.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_lamb_dialog.h"
#include "ui/nutrition/inra/inra_type_dialog.h"
#include "ui/nutrition/inra/inra_young_goat_dialog.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"

namespace navo {
namespace {

// A window of the program opened on a fake host, as the dialogs' owners are.
class HostedOwner : public QWidget, public HostedWindow {
  public:
    explicit HostedOwner(WindowHost& host) : host_(host) {}
    WindowHost& host() const override { return host_; }

  private:
    WindowHost& host_;
};

std::string shippedHelpPage() {
    std::ifstream in(std::filesystem::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "help" /
                     std::string(kHelpFileName));
    return {std::istreambuf_iterator<char>(in), {}};
}

using MakeDialog = std::function<std::unique_ptr<NavoDialog>(QWidget* owner, Prompter& prompter)>;

struct Case {
    const char* dialog;
    MakeDialog make;
    std::vector<const char*> topics;  // one per page, in tab order; one for a dialog without pages
};

template <class D, class... Args>
MakeDialog made(Args... args) {
    return [=](QWidget* owner, Prompter&) { return std::make_unique<D>(owner, args...); };
}

template <class D, class... Args>
MakeDialog madeWithPrompter(Args... args) {
    return [=](QWidget* owner, Prompter& prompter) { return std::make_unique<D>(owner, prompter, args...); };
}

MakeDialog madeChooser(InraKindChooser* (*make)(QWidget*)) {
    return [make](QWidget* owner, Prompter&) { return std::unique_ptr<NavoDialog>(make(owner)); };
}

TEST(ModelDialogHelp, F1OpensEachDialogsOwnSection) {
    const std::vector<Case> cases = {
        {"NRC model choice", made<NrcChoiceDialog>(), {kHelpNrcModelChoice}},
        {"NRC 1989 type", made<Nrc89TypeDialog>(ModelMode::Rows, 1), {kHelpNrc89Type}},
        {"NRC 1989 growing",
         madeWithPrompter<Nrc89AnimalDialog>(Nrc89Animal::Growing, std::vector<std::string>{}),
         {kHelpNrc89Animal}},
        {"NRC 1989 cow",
         madeWithPrompter<Nrc89AnimalDialog>(Nrc89Animal::Cow, std::vector<std::string>{}),
         {kHelpNrc89Animal}},
        {"NRC 1989 bull",
         madeWithPrompter<Nrc89AnimalDialog>(Nrc89Animal::Bull, std::vector<std::string>{}),
         {kHelpNrc89Animal}},
        {"NRC 2001",
         madeWithPrompter<Nrc2001Dialog>(Nrc2001PageValues{}),
         {kHelpNrc2001Animal, kHelpNrc2001Yield, kHelpNrc2001Management}},
        {"beef type", made<BeefTypeDialog>(1), {kHelpBeefType}},
        {"beef weight estimate", made<LiveWeightEstimateDialog>(), {kHelpBeefWeightEstimate}},
        {"beef grow-finish",
         madeWithPrompter<BeefInputDialog>(BeefAnimal::GrowFinish, std::array<std::vector<std::string>, 4>{}),
         {kHelpBeefAnimal, kHelpBeefManagement, kHelpBeefEnvironment}},
        {"beef lactating cow",
         madeWithPrompter<BeefInputDialog>(BeefAnimal::LactatingCow,
                                           std::array<std::vector<std::string>, 4>{}),
         {kHelpBeefAnimal, kHelpBeefPregnancyMilk, kHelpBeefManagement, kHelpBeefEnvironment}},
        {"INRA type", made<InraTypeDialog>(), {kHelpInraType}},
        {"INRA sheep chooser", madeChooser(makeSheepKindChooser), {kHelpInraSheepKind}},
        {"INRA goat chooser", madeChooser(makeGoatKindChooser), {kHelpInraGoatKind}},
        {"INRA dairy cow", madeWithPrompter<InraDairyCowDialog>(), {kHelpInraDairyCow}},
        {"INRA suckler cow",
         madeWithPrompter<InraBeefCowDialog>(CalendarDay{2024, 5, 1}),
         {kHelpInraBeefCow}},
        {"INRA reference type", made<InraReferenceTypeDialog>(), {kHelpInraGrowFinish}},
        {"INRA grow-finish",
         madeWithPrompter<InraGrowFinishAnimalDialog>(1, std::string("Charolais")),
         {kHelpInraGrowFinish}},
        {"INRA cull cow", made<InraCullCowDialog>(), {kHelpInraCullCow}},
        {"INRA ewe", madeWithPrompter<InraEweDialog>(), {kHelpInraEwe}},
        {"INRA lamb", made<InraLambDialog>(), {kHelpInraLamb}},
        {"INRA dairy goat", madeWithPrompter<InraDairyGoatDialog>(), {kHelpInraDairyGoat}},
        {"INRA young goat", madeWithPrompter<InraYoungGoatDialog>(), {kHelpInraYoungGoat}},
        {"NASEM animal",
         madeWithPrompter<NasemAnimalDialog>(static_cast<RationProblem*>(nullptr)),
         {kHelpNasemAnimal, kHelpNasemProduction}},
    };
    const std::string page = shippedHelpPage();
    ASSERT_FALSE(page.empty());

    test::FakeWindowHost host;
    HostedOwner window(host);
    // The dialogs sit over a control inside the window: the host is found up the chain of owners.
    auto* pane = new QWidget(&window);
    for (const Case& c : cases) {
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
