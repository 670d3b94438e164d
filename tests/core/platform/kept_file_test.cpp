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

}  // namespace
}  // namespace navo
