// Two programs on one data root with one ration open in both: each save writes only over the file its
// program read or last wrote, or asks; the second to open is told the file is open in the first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/app/save_as.h"
#include "core/farms/register_edit.h"
#include "core/platform/kept_file.h"
#include "ration_fixture.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/paused_save.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::OtherProgram;
using test::ScriptedPrompter;
using test::TempDir;

constexpr const char* kChanged =
    "SÜT.RVD dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?";
constexpr const char* kOpenElsewhere = "SÜT.RVD dosyası şu anda başka bir programda da açık.";

struct Program {
    explicit Program(const fs::path& file) : commands(problem, prompter, views) {
        problem.setNutrientSystem(NutrientSystem::Base);
        opened = commands.DOOPENFILE(file);
    }
    bool toldOpenElsewhere() const {
        for (const auto& m : prompter.messages)
            if (m.text.starts_with(kOpenElsewhere)) return true;
        return false;
    }
    RationProblem problem;
    ScriptedPrompter prompter;
    RationFileViews views;
    RationFileCommands commands;
    bool opened = false;
};

// The price of feed `i` as the file holds it.
std::string priceOnDisk(const fs::path& file, std::size_t i) {
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Base);
    ScriptedPrompter prompter;
    RationFileViews views;
    RationFileCommands c(p, prompter, views);
    if (!c.DOOPENFILE(file)) return "unreadable";
    return trimText(p.feedCell(i, FeedColumn::Price));
}

// One ration file on a data root and the program that opens it first, another program (whose
// `first` is made there alone), and the steps it takes.
class RationInTwoPrograms : public ::testing::Test {
  protected:
    RationInTwoPrograms() { test::writeRationFile(file, test::threeFeedProblem()); }
    // The first program opens the ration: 0 when it opened without a notice.
    std::function<int()> opens() {
        return [this] {
            first = std::make_unique<Program>(file);
            return first->opened && !first->toldOpenElsewhere() ? 0 : 1;
        };
    }
    // It changes Mısır silajı's price to 0.31 and saves: 0 when it saved without a question.
    std::function<int()> savesMaize() {
        return [this] {
            first->problem.setFeedCell(2, FeedColumn::Price, numberText(0.31, 11, 4));
            return first->commands.KAYDET() && first->prompter.messages.empty() ? 0 : 1;
        };
    }

    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    std::unique_ptr<Program> first;
};

// Mısır silajı changed in one program, Arpa in the other: the second save asks by name; Hayır writes
// nothing and keeps the edit to be saved, Evet writes that program's whole ration over the other's.
TEST_F(RationInTwoPrograms, TheSecondSaveAsksAndTheSecondOpenIsTold) {
    OtherProgram other({
        opens(),
        savesMaize(),
        [&] {
            // After the second program's save, a save of this one asks in turn.
            first->problem.setFeedCell(1, FeedColumn::Price, numberText(0.61, 11, 4));
            first->prompter.queue(Answer::No);
            const bool saved = first->commands.KAYDET();
            return !saved && !first->prompter.messages.empty() && first->prompter.last().text == kChanged ? 0
                                                                                                          : 1;
        },
    });
    ASSERT_EQ(other.next(), 0) << "the first to open is told nothing";

    Program second(file);
    ASSERT_TRUE(second.opened);
    EXPECT_TRUE(second.toldOpenElsewhere());
    ASSERT_EQ(second.prompter.messages.size(), 1u) << "told once";
    EXPECT_EQ(second.prompter.last().kind, MessageKind::Information);

    ASSERT_EQ(other.next(), 0) << "the first saves Mısır silajı 0.31";
    const std::string afterFirst = test::readFileBytes(file);
    second.problem.setFeedCell(0, FeedColumn::Price, numberText(0.35, 11, 4));

    second.prompter.queue(Answer::No);
    EXPECT_FALSE(second.commands.KAYDET());
    EXPECT_EQ(second.prompter.last().text, kChanged);
    EXPECT_EQ(second.prompter.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(test::readFileBytes(file), afterFirst) << "Hayır writes nothing";
    EXPECT_TRUE(second.problem.lFeedsChanged());
    EXPECT_EQ(trimText(second.problem.feedCell(0, FeedColumn::Price)), "0.3500");
    EXPECT_TRUE(second.commands.isOpen());

    second.prompter.queue(Answer::Yes);
    EXPECT_TRUE(second.commands.KAYDET());
    EXPECT_FALSE(second.problem.anyDataChanged());
    // The second program's ration whole: its Arpa, and Mısır silajı as it read it.
    EXPECT_EQ(priceOnDisk(file, 0), "0.3500");
    EXPECT_EQ(priceOnDisk(file, 2), "0.1500");
    // Its next save is its own file again: no question.
    const auto asked = second.prompter.messages.size();
    second.problem.setFeedCell(0, FeedColumn::Price, numberText(0.36, 11, 4));
    EXPECT_TRUE(second.commands.KAYDET());
    EXPECT_EQ(second.prompter.messages.size(), asked);

    ASSERT_EQ(other.next(), 0) << "the first program's next save asks";
    EXPECT_EQ(priceOnDisk(file, 0), "0.3600");
}

// A ration opened while no other program has it is not told; closed in one program, the file is held
// by the other alone.
TEST_F(RationInTwoPrograms, AClosedRationIsNoLongerOpenElsewhere) {
    OtherProgram other({opens(), [&] {
                            first->commands.CLOSEDATA();
                            return 0;
                        }});
    ASSERT_EQ(other.next(), 0);
    ASSERT_EQ(other.next(), 0);
    Program second(file);
    ASSERT_TRUE(second.opened);
    EXPECT_FALSE(second.toldOpenElsewhere());
    EXPECT_TRUE(second.prompter.messages.empty());
}

// "Farklı Kaydet" after Hayır keeps this program's ration whole: the copy is the file as this program
// read it with its edit, not the other program's save.
TEST_F(RationInTwoPrograms, SaveAsAfterHayirWritesThisProgramsRation) {
    OtherProgram other({opens(), savesMaize()});
    ASSERT_EQ(other.next(), 0);
    Program second(file);
    ASSERT_EQ(other.next(), 0);
    second.problem.setFeedCell(0, FeedColumn::Price, numberText(0.35, 11, 4));
    second.prompter.queue(Answer::No);
    ASSERT_FALSE(second.commands.KAYDET());

    const auto r = FKAYDET(second.commands, second.prompter, (dir / "kopya").string(), RationFileKind::Rvd);
    ASSERT_TRUE(r.saved) << second.prompter.last().text;
    EXPECT_EQ(priceOnDisk(r.file, 0), "0.3500");
    EXPECT_EQ(priceOnDisk(r.file, 2), "0.1500");
    EXPECT_EQ(priceOnDisk(file, 2), "0.3100") << "the other program's save stays";
}

// Two programs save one ration at once: while one program's save is between its check and its rename,
// the other's save is refused by name and writes nothing, keeping its edit; after the first is done
// (55.55 saved), the other's save asks, and Hayır keeps the first one's save.
TEST_F(RationInTwoPrograms, ASaveDuringAnotherProgramsSaveIsRefusedByName) {
    test::PausedSave other([&] {
        Program theirs(file);
        theirs.problem.setFeedCell(2, FeedColumn::Price, numberText(55.55, 11, 4));
        return theirs.opened && theirs.commands.KAYDET() && theirs.prompter.messages.empty() ? 0 : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    Program second(file);
    ASSERT_TRUE(second.opened);
    EXPECT_TRUE(second.toldOpenElsewhere());
    const std::string before = test::readFileBytes(file);
    second.problem.setFeedCell(0, FeedColumn::Price, numberText(0.35, 11, 4));
    EXPECT_FALSE(second.commands.KAYDET());
    EXPECT_TRUE(
        second.prompter.last().text.starts_with("SÜT.RVD dosyası şu anda başka bir programda kaydediliyor."));
    EXPECT_EQ(test::readFileBytes(file), before);
    EXPECT_TRUE(second.problem.lFeedsChanged());

    other.resume();
    ASSERT_EQ(other.exitStatus(), 0) << "the other program's save is done";
    EXPECT_EQ(priceOnDisk(file, 2), "55.5500");
    second.prompter.queue(Answer::No);
    EXPECT_FALSE(second.commands.KAYDET());
    EXPECT_EQ(second.prompter.last().text, kChanged);
    EXPECT_EQ(priceOnDisk(file, 2), "55.5500");
    EXPECT_TRUE(second.problem.lFeedsChanged());
}

// One program sits at its save's question ("… siz açtıktan sonra başka bir programda değiştirildi …"):
// the other program's Ctrl+K of the same ration saves, neither waiting nor told "kaydediliyor", and the
// first program's Evet, given before that save, is compared again and asked again; Hayır keeps it.
TEST_F(RationInTwoPrograms, ASaveWhileAnotherProgramSitsAtItsQuestionIsNotRefused) {
    test::PausedSave other(test::PausedSave::PauseByHand{}, [&](const std::function<void()>& pause) {
        Program theirs(file);
        pause();  // open: the test's program opens and saves the ration
        theirs.problem.setFeedCell(2, FeedColumn::Price, numberText(55.55, 11, 4));
        theirs.prompter.onMessage = [&] {
            if (theirs.prompter.messages.size() == 1) pause();
        };
        theirs.prompter.queue(Answer::Yes);
        theirs.prompter.queue(Answer::No);
        const bool saved = theirs.commands.KAYDET();
        const auto& m = theirs.prompter.messages;
        return !saved && m.size() == 2 && m[0].text == kChanged && m[1].text == kChanged &&
                       theirs.problem.lFeedsChanged()
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    Program second(file);
    ASSERT_TRUE(second.opened);
    second.problem.setFeedCell(0, FeedColumn::Price, numberText(0.35, 11, 4));
    ASSERT_TRUE(second.commands.KAYDET());
    other.resume();
    ASSERT_TRUE(other.waitUntilPaused()) << "the other program at its question";

    const auto told = second.prompter.messages.size();
    second.problem.setFeedCell(0, FeedColumn::Price, numberText(0.36, 11, 4));
    EXPECT_TRUE(second.commands.KAYDET());
    EXPECT_EQ(second.prompter.messages.size(), told) << "no question and no \"kaydediliyor\"";
    EXPECT_EQ(priceOnDisk(file, 0), "0.3600");

    other.resume();
    EXPECT_EQ(other.exitStatus(), 0) << "its Evet asked again, its Hayır wrote nothing";
    EXPECT_EQ(priceOnDisk(file, 0), "0.3600");
    EXPECT_EQ(priceOnDisk(file, 2), "0.1500");
}

// "Farklı Kaydet" of a ration onto a ration another program has open and is saving: the question names
// that program; answered while its save is under way, the copy waits for that save, finds its file and
// asks again; Hayır keeps the other program's save.
TEST_F(RationInTwoPrograms, SaveAsOntoARationAnotherProgramIsSavingAsksAgainAfterItsSave) {
    test::PausedSave other([&] {
        Program theirs(file);
        theirs.problem.setFeedCell(2, FeedColumn::Price, numberText(55.55, 11, 4));
        return theirs.opened && theirs.commands.KAYDET() && theirs.prompter.messages.empty() ? 0 : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    test::writeRationFile(dir / "BOĞA.RVD", test::threeFeedProblem());
    Program mine(dir / "BOĞA.RVD");
    ASSERT_TRUE(mine.opened);
    mine.problem.setFeedCell(0, FeedColumn::Price, numberText(0.77, 11, 4));
    mine.prompter.onMessage = [&] {
        if (mine.prompter.messages.size() == 1) {
            other.resume();
            EXPECT_EQ(other.exitStatus(), 0);
        }
    };
    mine.prompter.queue(Answer::Yes);
    mine.prompter.queue(Answer::No);
    const auto r = FKAYDET(mine.commands, mine.prompter, (dir / "süt").string(), RationFileKind::Rvd);
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(mine.prompter.messages.size(), 2u);
    EXPECT_EQ(mine.prompter.messages[0].text,
              "SÜT.RVD Dosyası mevcut!\n\nSÜT.RVD dosyası şu anda başka bir programda açık: o programdaki "
              "değişiklikler kaybolabilir.\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(mine.prompter.messages[0].buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(mine.prompter.messages[1].text, "SÜT.RVD Dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(priceOnDisk(file, 2), "55.5500") << "the other program's save stays";
    EXPECT_EQ(mine.commands.oRationFile().path(), dir / "BOĞA.RVD");
    EXPECT_TRUE(mine.problem.lFeedsChanged());

    // Asked again with nothing under way, Evet writes this program's ration over it.
    mine.prompter.onMessage = nullptr;
    mine.prompter.queue(Answer::Yes);
    ASSERT_TRUE(FKAYDET(mine.commands, mine.prompter, (dir / "süt").string(), RationFileKind::Rvd).saved);
    EXPECT_EQ(priceOnDisk(file, 0), "0.7700");
    EXPECT_EQ(mine.commands.oRationFile().path(), file);
}

// A ration another program has open is read for its record ("Rasyon Bilgisi Ekle"), not refused, and
// is told as open there (the delete question of "Kayıtlı Rasyonlar" names it); this program's own
// open is no other program.
TEST_F(RationInTwoPrograms, ARationOpenInAnotherProgramIsReadAndToldAsOpenThere) {
    OtherProgram other({opens(), [this] {
                            first.reset();
                            return 0;
                        }});
    ASSERT_EQ(other.next(), 0);
    ScriptedPrompter prompter;
    EXPECT_EQ(GETVTYPE(file, prompter), "NRC");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(fileOpenInAnotherProgram(file));
    ASSERT_EQ(other.next(), 0);
    EXPECT_FALSE(fileOpenInAnotherProgram(file));
    Program here(file);
    ASSERT_TRUE(here.opened);
    EXPECT_FALSE(fileOpenInAnotherProgram(file));
}

}  // namespace
}  // namespace navo
