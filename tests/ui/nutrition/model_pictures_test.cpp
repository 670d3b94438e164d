// The model dialogs' tabs carry their pictures.
#include <gtest/gtest.h>
#include <QTabWidget>

#include "support/scripted_prompter.h"
#include "ui/nutrition/model_pictures.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"

namespace navo {
namespace {

// Every tab of `tabs` shows a drawn picture.
void expectEveryTabPictured(const QTabWidget* tabs, const char* dialog) {
    // A fatal assertion in this void helper returns from the helper alone, so the calling test
    // still goes on to its next dialog.
    ASSERT_NE(tabs, nullptr) << dialog;
    // Needs at least two tabs; with none, the loop below would pass without checking anything.
    ASSERT_GT(tabs->count(), 1) << dialog;
    // Rendering at 16x16 asks more than a non-null icon: one that yields no pixmap fails too.
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_FALSE(tabs->tabIcon(i).pixmap(16, 16).isNull()) << dialog << " tab " << i;
}

TEST(ModelPictures, EveryModelDialogTabShowsItsPicture) {
    test::ScriptedPrompter prompter;
    const Nrc2001Dialog nrc(nullptr, prompter, {});
    expectEveryTabPictured(nrc.tabs(), "NRC 2001");
    const BeefInputDialog beef(nullptr, prompter, BeefAnimal::GrowFinish, {});
    expectEveryTabPictured(beef.tabs(), "beef");
    const NasemAnimalDialog nasem(nullptr, prompter, nullptr);
    expectEveryTabPictured(nasem.tabs(), "NASEM");
}

TEST(ModelPictures, AnUnknownPictureIsNull) {
    EXPECT_TRUE(modelPicture("NOSUCHPICTURE", QSize(16, 16)).isNull());
    EXPECT_TRUE(modelTabIcon("NOSUCHPICTURE").isNull());
    // A known name must give a picture, or a lookup that always returned null would pass the two
    // checks above.
    EXPECT_FALSE(modelPicture("BEEFCOW", QSize(180, 150)).isNull());
}

}  // namespace
}  // namespace navo
