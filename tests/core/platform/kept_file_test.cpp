#include "core/platform/kept_file.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/common/atomic_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/paused_save.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::OtherProgram;
using test::ScriptedPrompter;
using test::TempDir;

constexpr const char* kChangedQuestion =
    "SÜT.RVD dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?";

// A writer that writes `text` whole over its target.
KeptFileTellingWriter tells(std::string text) {
    return [text](const fs::path& target, Prompter&) { return writeFileAtomically(target, text); };
}

// The steps of another program (an OtherProgram) on one file: it keeps the file, and each save writes
// its text, waiting 20 ms for another program's save; a save answers 0 when it ended as expected (a
// save that wrote, without a question).
struct TheirSteps {
    std::unique_ptr<KeptFile> kept;
    std::function<int()> keeps(const fs::path& file) {
        return [this, file] {
            kept = std::make_unique<KeptFile>();
            kept->keep(file, fileIdentity(file));
            return 0;
        };
    }
    std::function<int()> saves(std::string text, KeptSaveStatus expected = KeptSaveStatus::Saved) {
        return [this, text, expected] {
            ScriptedPrompter prompter;
            const auto status = kept->save(prompter, tells(text), std::chrono::milliseconds(20));
            return status == expected && (status != KeptSaveStatus::Saved || prompter.messages.empty()) ? 0
                                                                                                        : 1;
        };
    }
};

// What the window read stays its own until the file changes: another program's save (a new file
// renamed over it, even of the same size), a change in place, or a file made where there was none. A
// file that is gone is no change, and the window's own write is its own.
TEST(KeptFile, TellsAnotherProgramsSaveFromTheWindowsOwn) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    EXPECT_FALSE(kept.changedOnDisk());

    ASSERT_TRUE(writeFileAtomically(file, "başkası"));  // same size, another file
    EXPECT_TRUE(kept.changedOnDisk());
    ASSERT_TRUE(writeFileAtomically(file, "kendisi"));
    kept.written();
    EXPECT_FALSE(kept.changedOnDisk());

    { std::ofstream(file, std::ios::app) << " ve eki"; }  // written in place
    EXPECT_TRUE(kept.changedOnDisk());
    kept.written();

    fs::remove(file);
    EXPECT_FALSE(kept.changedOnDisk());
    kept.written();  // nothing there when the window last looked
    test::writeFileBytes(file, "yeni");
    EXPECT_TRUE(kept.changedOnDisk());

    kept.release();
    EXPECT_TRUE(kept.empty());
    EXPECT_FALSE(kept.changedOnDisk());
}

TEST(KeptFile, ASaveOverAChangedFileAsksByNameWithHayirFirst) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    ScriptedPrompter prompter;
    EXPECT_TRUE(mayWriteOver(prompter, kept));
    EXPECT_TRUE(prompter.messages.empty()) << "an unchanged file is written without a question";

    ASSERT_TRUE(writeFileAtomically(file, "başkası"));
    for (const Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        prompter.queue(answer);
        EXPECT_EQ(mayWriteOver(prompter, kept), answer == Answer::Yes);
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.last().text, kChangedQuestion);
        EXPECT_EQ(prompter.last().caption, "Uyarı...");
        EXPECT_EQ(prompter.last().buttons, Buttons::YesNoDefaultNo);
    }
}

// Another program that keeps the file open holds it: a second keep learns so, whichever of the two
// came first, and its own hold leaves the first one's in place. The side file is hidden and goes with
// the last holder; renames of the file itself leave the hold alone.
TEST(KeptFile, ASecondProgramLearnsThatTheFileIsOpen) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    EXPECT_EQ(keptFileLockName(file), dir / ".SÜT.RVD.kilit");

    // The other program keeps the file first; this one then keeps it and saves it.
    std::unique_ptr<KeptFile> other;
    OtherProgram program({[&] {
                              other = std::make_unique<KeptFile>();
                              other->keep(file, fileIdentity(file));
                              return other->heldElsewhere() ? 1 : 0;
                          },
                          [&] {
                              other->release();
                              return 0;
                          }});
    ASSERT_EQ(program.next(), 0) << "the first to keep it is alone";
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    EXPECT_TRUE(kept.heldElsewhere());
    ASSERT_TRUE(heldElsewhereNotice(kept));
    EXPECT_EQ(
        *heldElsewhereNotice(kept),
        "SÜT.RVD dosyası şu anda başka bir programda da açık.\n\nÖbür program dosyayı siz açtıktan sonra "
        "kaydederse, kaydettiğinizde üzerine yazılıp yazılmayacağı sorulur.");
    ASSERT_TRUE(writeFileAtomically(file, "kaydedilen"));
    kept.written();

    // Either of the two holds alone once the other lets go; a third still sees the one left.
    ASSERT_EQ(program.next(), 0);
    EXPECT_TRUE(fs::exists(keptFileLockName(file)));
    EXPECT_EQ(test::exitStatusInChild([&] {
                  KeptFile third;
                  third.keep(file, fileIdentity(file));
                  return third.heldElsewhere() ? 0 : 1;
              }),
              0);
    kept.release();
    EXPECT_FALSE(fs::exists(keptFileLockName(file)));
    KeptFile alone;
    alone.keep(file, fileIdentity(file));
    EXPECT_FALSE(alone.heldElsewhere());
    EXPECT_FALSE(heldElsewhereNotice(alone));
}

// A program that ends without letting go (killed) holds nothing any more: the next one is alone, and
// takes the side file over.
TEST(KeptFile, AProgramThatDiesHoldsNothing) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    const pid_t child = ::fork();
    if (child == 0) {
        KeptFile kept;
        kept.keep(file, fileIdentity(file));
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(keptFileLockName(file)));
    {
        KeptFile kept;
        kept.keep(file, fileIdentity(file));
        EXPECT_FALSE(kept.heldElsewhere());
    }
    EXPECT_FALSE(fs::exists(keptFileLockName(file)));
}

// Two programs' saves of one file never cross: while one holds the file between its check and its
// rename, the other's save waits and is refused by name, writing nothing; once the first is done, the
// second finds its file and asks (Hayır keeps it). No save reported as done is lost.
TEST(KeptFile, ASaveHoldsTheFileFromItsCheckToItsRename) {
    TempDir dir;
    const fs::path file = dir / "ortak.MAK";
    test::writeFileBytes(file, "ilk");
    const auto writes = [](std::string text) {
        return [text](const fs::path& target) { return writeFileAtomically(target, text); };
    };
    test::PausedSave other([&] {
        KeptFile theirs;
        theirs.keep(file, fileIdentity(file));
        ScriptedPrompter prompter;
        return theirs.save(prompter, writes("onun")) == KeptSaveStatus::Saved && prompter.messages.empty()
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    EXPECT_TRUE(kept.heldElsewhere());
    ScriptedPrompter prompter;
    EXPECT_EQ(kept.save(prompter, writes("benim"), std::chrono::milliseconds(20)), KeptSaveStatus::Busy);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "ortak.MAK dosyası şu anda başka bir programda kaydediliyor.\n\nDosya kaydedilmedi; "
              "değişiklikleriniz bu pencerede duruyor. Biraz sonra tekrar kaydediniz.");
    EXPECT_EQ(test::readFileBytes(file), "ilk");

    other.resume();
    ASSERT_EQ(other.exitStatus(), 0) << "the other program's save is done";
    EXPECT_EQ(test::readFileBytes(file), "onun");
    prompter.queue(Answer::No);
    EXPECT_EQ(kept.save(prompter, writes("benim")), KeptSaveStatus::Declined);
    EXPECT_EQ(prompter.last().text,
              "ortak.MAK dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?");
    EXPECT_EQ(test::readFileBytes(file), "onun");
    prompter.queue(Answer::Yes);
    EXPECT_EQ(kept.save(prompter, writes("benim")), KeptSaveStatus::Saved);
    EXPECT_EQ(test::readFileBytes(file), "benim");
    EXPECT_FALSE(kept.changedOnDisk());
}

// A save's question waits for its user outside the save hold: another program's save of the file goes
// on meanwhile, neither waiting nor refused as "kaydediliyor", and the answer is compared with the file
// once more under the hold, so that Evet given before that save asks again and Hayır keeps it.
TEST(KeptFile, AQuestionLeftOpenHoldsNoOtherProgramsSave) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    TheirSteps theirs;
    OtherProgram other({theirs.keeps(file), theirs.saves("birinci"), theirs.saves("ikinci")});
    ASSERT_EQ(other.next(), 0);
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    ASSERT_EQ(other.next(), 0) << "the other program saves first: this one's save asks";

    ScriptedPrompter prompter;
    int theirSecondSave = -1;
    prompter.onMessage = [&] {
        if (prompter.messages.size() == 1) theirSecondSave = other.next();
    };
    prompter.queue(Answer::Yes);
    prompter.queue(Answer::No);
    EXPECT_EQ(kept.save(prompter, tells("benim")), KeptSaveStatus::Declined);
    EXPECT_EQ(theirSecondSave, 0) << "saved while this program sat at its question, without a word";
    ASSERT_EQ(prompter.messages.size(), 2u) << "the answer is compared again and asked again";
    for (const auto& m : prompter.messages) EXPECT_EQ(m.text, kChangedQuestion);
    EXPECT_EQ(test::readFileBytes(file), "ikinci");

    prompter.onMessage = nullptr;
    prompter.queue(Answer::Yes);
    EXPECT_EQ(kept.save(prompter, tells("benim")), KeptSaveStatus::Saved);
    EXPECT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(test::readFileBytes(file), "benim");
}

// A failed write's message comes after the save has let go of the file: another program saves it while
// the message is up.
TEST(KeptFile, AFailedWritesMessageHoldsNoOtherProgramsSave) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    TheirSteps theirs;
    OtherProgram other({theirs.keeps(file), theirs.saves("onun")});
    ASSERT_EQ(other.next(), 0);
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    ScriptedPrompter prompter;
    int theirSave = -1;
    prompter.onMessage = [&] { theirSave = other.next(); };
    const auto fails = [](const fs::path&, Prompter& tell) {
        tell.show(MessageKind::Error, "Hata...", "SÜT.RVD dosyası kaydedilemedi...");
        return false;
    };
    EXPECT_EQ(kept.save(prompter, fails), KeptSaveStatus::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "SÜT.RVD dosyası kaydedilemedi...");
    EXPECT_EQ(theirSave, 0);
    EXPECT_EQ(test::readFileBytes(file), "onun");
}

// "Farklı Kaydet" onto a file another program has open, at each step of that program's save of it. The
// question comes before any hold and names the other program, with Hayır the default; the copy is
// written and renamed under the file's save hold after the file is compared with the one the user
// answered about. Nothing is lost: each save either finds the other's file and asks, or waits for it.
TEST(KeptFile, SaveAsOntoAFileAnotherProgramSavesNeverCrossesItsSave) {
    TempDir dir;
    const fs::path file = dir / "ORTAK.MAK";
    const std::string asked = "ORTAK.MAK dosyası mevcut!\n\nÜzerine yazılsın mı?";
    const std::string askedNamingIt =
        "ORTAK.MAK dosyası mevcut!\n\nORTAK.MAK dosyası şu anda başka bir programda açık: o programdaki "
        "değişiklikler kaybolabilir.\n\nÜzerine yazılsın mı?";

    {
        SCOPED_TRACE("the other program sits at its own question");
        test::writeFileBytes(file, "ilk");
        test::PausedSave other(test::PausedSave::PauseByHand{}, [&](const std::function<void()>& pause) {
            KeptFile theirs;
            theirs.keep(file, fileIdentity(file));
            pause();  // kept; the file is then changed under it, so that its save asks
            ScriptedPrompter prompter;
            prompter.onMessage = [&] {
                if (prompter.messages.size() == 1) pause();
            };
            prompter.queue(Answer::Yes);
            prompter.queue(Answer::No);
            const auto status = theirs.save(prompter, tells("onun"));
            // Its Evet was given before this program's copy landed: it is asked again, and Hayır keeps it.
            return status == KeptSaveStatus::Declined && prompter.messages.size() == 2 ? 0 : 1;
        });
        ASSERT_TRUE(other.waitUntilPaused());
        ASSERT_TRUE(writeFileAtomically(file, "değişti"));
        other.resume();
        ASSERT_TRUE(other.waitUntilPaused()) << "at its question";
        KeptFile mine;
        ScriptedPrompter prompter;
        prompter.queue(Answer::Yes);
        EXPECT_EQ(saveKeptFileAs(mine, file, prompter, tells("benim"), existingFileQuestion(file)),
                  KeptSaveStatus::Saved);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, askedNamingIt);
        EXPECT_EQ(prompter.last().buttons, Buttons::YesNoDefaultNo);
        EXPECT_EQ(test::readFileBytes(file), "benim");
        other.resume();
        EXPECT_EQ(other.exitStatus(), 0);
        EXPECT_EQ(test::readFileBytes(file), "benim");
        EXPECT_EQ(mine.path(), file);
        EXPECT_FALSE(mine.changedOnDisk());
    }
    {
        SCOPED_TRACE("the other program holds the file between its check and its write");
        test::writeFileBytes(file, "ilk");
        const auto theirSave = [&] {
            KeptFile theirs;
            theirs.keep(file, fileIdentity(file));
            ScriptedPrompter prompter;
            return theirs.save(prompter, tells("onun")) == KeptSaveStatus::Saved ? 0 : 1;
        };
        // Answered while it still holds the file: the copy waits for it and is refused by name.
        {
            test::PausedSave other(theirSave);
            ASSERT_TRUE(other.waitUntilPaused());
            KeptFile mine;
            ScriptedPrompter prompter;
            prompter.queue(Answer::Yes);
            EXPECT_EQ(saveKeptFileAs(mine, file, prompter, tells("benim"), existingFileQuestion(file),
                                     std::nullopt, std::chrono::milliseconds(20)),
                      KeptSaveStatus::Busy);
            ASSERT_EQ(prompter.messages.size(), 2u);
            EXPECT_EQ(prompter.messages[0].text, askedNamingIt);
            EXPECT_TRUE(prompter.last().text.starts_with(
                "ORTAK.MAK dosyası şu anda başka bir programda kaydediliyor."));
            EXPECT_EQ(test::readFileBytes(file), "ilk");
            other.resume();
            EXPECT_EQ(other.exitStatus(), 0);
            EXPECT_EQ(test::readFileBytes(file), "onun");
            EXPECT_TRUE(mine.empty());
        }
        // Answered after its save landed: the copy finds the other's file and asks again.
        test::writeFileBytes(file, "ilk");
        test::PausedSave other(theirSave);
        ASSERT_TRUE(other.waitUntilPaused());
        KeptFile mine;
        ScriptedPrompter prompter;
        prompter.onMessage = [&] {
            if (prompter.messages.size() == 1) {
                other.resume();
                EXPECT_EQ(other.exitStatus(), 0);
            }
        };
        prompter.queue(Answer::Yes);
        prompter.queue(Answer::No);
        EXPECT_EQ(saveKeptFileAs(mine, file, prompter, tells("benim"), existingFileQuestion(file)),
                  KeptSaveStatus::Declined);
        ASSERT_EQ(prompter.messages.size(), 2u);
        EXPECT_EQ(prompter.messages[0].text, askedNamingIt);
        EXPECT_EQ(prompter.messages[1].text, asked) << "the other program has let go of the file";
        EXPECT_EQ(test::readFileBytes(file), "onun");
    }
    {
        SCOPED_TRACE("the copy is written and renamed under the file's save hold");
        test::writeFileBytes(file, "ilk");
        TheirSteps theirs;
        OtherProgram other({theirs.keeps(file), theirs.saves("onun", KeptSaveStatus::Busy)});
        ASSERT_EQ(other.next(), 0);
        KeptFile mine;
        ScriptedPrompter prompter;
        prompter.queue(Answer::Yes);
        int theirSave = -1;
        const auto writesWhileTheyTry = [&](const fs::path& target, Prompter&) {
            theirSave = other.next();
            return writeFileAtomically(target, "benim");
        };
        EXPECT_EQ(saveKeptFileAs(mine, file, prompter, writesWhileTheyTry, existingFileQuestion(file)),
                  KeptSaveStatus::Saved);
        EXPECT_EQ(theirSave, 0) << "their save waits for the copy and is refused";
        EXPECT_EQ(test::readFileBytes(file), "benim");
    }
}

// A file whose name fills a folder entry (255 bytes) is held and saved: the side file and the temporary
// file beside it take shorter names, the same in every program, and two such names stay apart.
TEST(KeptFile, AFileWhoseNameFillsTheFolderEntryIsHeldAndSaved) {
    TempDir dir;
    std::string stem;
    while (stem.size() < 251 - 2) stem += "Ş";  // two bytes a letter
    const fs::path file = dir / (stem + "A.RVD");
    const fs::path other = dir / (stem + "B.RVD");
    ASSERT_EQ(file.filename().string().size(), 255u);
    test::writeFileBytes(file, "okunan");
    EXPECT_LE(keptFileLockName(file).filename().string().size(), 255u);
    EXPECT_NE(keptFileLockName(file), keptFileLockName(other));
    EXPECT_EQ(keptFileLockName(file), keptFileLockName(file));
    EXPECT_EQ(keptFileLockName(dir / "KISA.RVD"), dir / ".KISA.RVD.kilit");

    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    EXPECT_FALSE(kept.holdFailed());
    EXPECT_TRUE(fs::exists(keptFileLockName(file)));
    EXPECT_FALSE(fileOpenInAnotherProgram(file));
    EXPECT_EQ(test::exitStatusInChild([&] { return fileOpenInAnotherProgram(file) ? 0 : 1; }), 0);
    ScriptedPrompter prompter;
    EXPECT_EQ(kept.save(prompter, tells("yeni")), KeptSaveStatus::Saved);
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
    EXPECT_EQ(test::readFileBytes(file), "yeni");
}

// A failed write leaves the file as it was and the window's identity with it; a save into another file
// keeps that file from then on.
TEST(KeptFile, AFailedSaveKeepsTheFileAndASaveAsKeepsTheNewOne) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    ScriptedPrompter prompter;
    EXPECT_EQ(kept.save(prompter, [](const fs::path&) { return false; }), KeptSaveStatus::Failed);
    EXPECT_EQ(test::readFileBytes(file), "okunan");
    EXPECT_FALSE(kept.changedOnDisk());

    const fs::path other = dir / "YENİ.RVD";
    EXPECT_EQ(saveKeptFileAs(kept, other, prompter,
                             [](const fs::path& target) { return writeFileAtomically(target, "yeni"); }),
              KeptSaveStatus::Saved);
    EXPECT_EQ(kept.path(), other);
    EXPECT_FALSE(kept.changedOnDisk());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(fs::exists(keptFileLockName(file))) << "the file before is let go of";
}

// Two windows of one program that keep one file share its hold: neither is told of "another program",
// the second is told of the other window, a save of one makes the other's save ask naming this
// program's window, and the side file goes with the last of them.
TEST(KeptFile, WindowsOfOneProgramAreNoOtherProgram) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    auto first = std::make_unique<KeptFile>();
    first->keep(file, fileIdentity(file));
    KeptFile second;
    second.keep(file, fileIdentity(file));
    EXPECT_FALSE(first->heldElsewhere());
    EXPECT_FALSE(second.heldElsewhere());
    EXPECT_TRUE(second.heldByAnotherWindow());
    ASSERT_TRUE(heldElsewhereNotice(second));
    EXPECT_TRUE(heldElsewhereNotice(second)->starts_with(
        "SÜT.RVD dosyası bu programın başka bir penceresinde de açık."));

    ScriptedPrompter prompter;
    ASSERT_EQ(first->save(prompter, [](const fs::path& t) { return writeFileAtomically(t, "birinci"); }),
              KeptSaveStatus::Saved);
    prompter.queue(Answer::No);
    EXPECT_EQ(second.save(prompter, [](const fs::path& t) { return writeFileAtomically(t, "ikinci"); }),
              KeptSaveStatus::Declined);
    EXPECT_EQ(prompter.last().text,
              "SÜT.RVD dosyası siz açtıktan sonra bu programın başka bir penceresinde değiştirildi. Üzerine "
              "yazılsın mı?");

    // Another program still learns that the file is open here, until the last window lets go.
    first.reset();
    EXPECT_TRUE(fs::exists(keptFileLockName(file)));
    EXPECT_EQ(test::exitStatusInChild([&] {
                  KeptFile third;
                  third.keep(file, fileIdentity(file));
                  return third.heldElsewhere() && !third.heldByAnotherWindow() ? 0 : 1;
              }),
              0);
    second.release();
    EXPECT_FALSE(fs::exists(keptFileLockName(file)));
}

// An open that cannot take its hold while another program keeps the side file locked exclusively
// tries for a moment and then says so: the file is open, but a third program would not be told.
TEST(KeptFile, AnOpenThatCannotTakeItsHoldSaysSo) {
    TempDir dir;
    const fs::path file = dir / "SÜT.RVD";
    test::writeFileBytes(file, "okunan");
    RecordLock stuck;
    OtherProgram other({[&] {
        stuck = RecordLock::take(keptFileLockName(file), RecordLock::Kind::Exclusive);
        return stuck.status() == RecordLock::Status::Held ? 0 : 1;
    }});
    ASSERT_EQ(other.next(), 0);
    KeptFile kept;
    kept.keep(file, fileIdentity(file));
    EXPECT_TRUE(kept.holdFailed());
    ASSERT_TRUE(heldElsewhereNotice(kept));
    EXPECT_TRUE(heldElsewhereNotice(kept)->starts_with(
        "SÜT.RVD dosyası açıldı, ancak açık tutulamadı: başka bir program o sırada dosyanın kilidini "
        "(.SÜT.RVD.kilit) bırakmadı."));
}

}  // namespace
}  // namespace navo
