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
