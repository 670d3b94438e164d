/*
 * Drives one file object through its life: unopened, created or opened, read and written, closed.
 * Reads and writes share one position, so the tests depend on the order of calls and on exact byte
 * counts. Failures are not thrown; they show in the return value and in an error state that the
 * object keeps. The share tests open two objects on one file to see which pairs of modes can be
 * held together.
 */
#include "core/platform/file_object.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::FileObject;
using navo::test::readFileBytes;
using navo::test::writeFileBytes;

TEST(FileObject, NewObjectHoldsNoFile) {
    navo::test::TempDir dir;
    FileObject file(dir / "none.txt");
    EXPECT_FALSE(file.error());
    EXPECT_EQ(file.errorCode(), 0u);
    EXPECT_EQ(file.lineCount(), 0u);
    EXPECT_FALSE(file.exists());
    // The mark for "no file" is -1, since 0 is a valid descriptor.
    EXPECT_EQ(file.fileHandle(), -1);
}

TEST(FileObject, WritesAndReadsBytesAndLines) {
    navo::test::TempDir dir;
    FileObject file(dir / "data.txt");
    ASSERT_GE(file.create(), 0);
    EXPECT_TRUE(file.exists());
    // Line writes add CR LF and count it: 5 + 2 = 7 here, then 6 + 2 = 8 for the cut "second".
    // With the 3 and 4 bytes that follow, the end lies at 22.
    EXPECT_EQ(file.puts("first"), 7u);
    EXPECT_EQ(file.writeLine("second line", 6), 8u);
    EXPECT_EQ(file.write("xyz"), 3u);
    EXPECT_EQ(file.writeText("0123456789", 4), 4u);
    EXPECT_EQ(file.commit(), 0u);
    EXPECT_EQ(file.goBottom(), 22);
    EXPECT_EQ(file.goTop(), 0);

    EXPECT_EQ(file.gets(), "first");
    // A length limit stops inside the line without skipping the rest, so the next call returns
    // "ond".
    EXPECT_EQ(file.gets(3), "sec");
    EXPECT_EQ(file.gets(), "ond");
    std::string buffer = "..";
    EXPECT_EQ(file.read(buffer), 2u);  // as many bytes as the buffer is long
    EXPECT_EQ(buffer, "xy");
    // Only the bytes read are replaced: "z" overwrites the "x" and the old "y" stays.
    EXPECT_EQ(file.readText(buffer, 1), 1u);
    EXPECT_EQ(buffer, "zy");
    // Ten bytes are asked for and four are left. A short read reaches the end but is no error;
    // only the next read, which starts at the end, is one.
    EXPECT_EQ(file.readStr(10), "0123");
    EXPECT_TRUE(file.eof());
    EXPECT_FALSE(file.error());

    EXPECT_EQ(file.readStr(1), "");
    EXPECT_EQ(file.errorCode(), FileObject::kReadAtEnd);
    EXPECT_EQ(file.errString(), "EOF was already reached when a read was tried");
    EXPECT_EQ(file.gets(), "");
    EXPECT_TRUE(file.error());

    // The last line counts although no line ending follows "xyz0123".
    EXPECT_EQ(file.lineCount(), 3u);
    EXPECT_TRUE(file.eof());  // the count leaves the position at the end
    EXPECT_EQ(file.rewind().tell(), 0);
    EXPECT_EQ(file.close(), 0u);
    EXPECT_EQ(readFileBytes(dir / "data.txt"), "first\r\nsecond\r\nxyz0123");
}

TEST(FileObject, CloseForgetsTheDescriptor) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "a.txt", "a\nb\n");
    FileObject file(dir / "a.txt");
    ASSERT_GE(file.open(FileObject::kRead), 0);
    EXPECT_EQ(file.lineCount(), 2u);
    EXPECT_EQ(file.close(), 0u);
    EXPECT_EQ(file.fileHandle(), -1);

    // The system hands the same number to the next open file; the closed object must not touch it.
    FileObject other(dir / "b.txt");
    ASSERT_GE(other.create(), 0);
    EXPECT_EQ(file.write("lost"), 0u);
    EXPECT_EQ(file.errorCode(), static_cast<std::uint32_t>(EBADF));
    EXPECT_EQ(file.lineCount(), 0u);
    EXPECT_EQ(file.close(), static_cast<std::uint32_t>(EBADF));
    other.close();
    EXPECT_EQ(readFileBytes(dir / "b.txt"), "");
}

// Each row opens the file in the held mode first and then tries the second mode on the same file.
TEST(FileObject, ShareModesKeepOthersOut) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "s.txt", "x");
    struct Case {
        int held;
        int second;
        bool secondOpens;
    };
    const Case cases[] = {
        {FileObject::kShareExclusive, FileObject::kShareDenyNone,
         true},  // no lock asked: advisory locks let it in
        {FileObject::kShareExclusive, FileObject::kShareDenyWrite, false},
        {FileObject::kShareDenyWrite, FileObject::kShareDenyWrite, true},
        {FileObject::kShareDenyWrite, FileObject::kShareExclusive, false},
        {FileObject::kShareDenyNone, FileObject::kShareExclusive, true},
    };
    for (const auto& c : cases) {
        // New objects for each row, closed at its end, so that no lock is carried into the next
        // row.
        FileObject first(dir / "s.txt");
        FileObject second(dir / "s.txt");
        ASSERT_GE(first.open(FileObject::kReadWrite | c.held), 0);
        EXPECT_EQ(second.open(FileObject::kRead | c.second) >= 0, c.secondOpens) << c.held << " " << c.second;
        EXPECT_EQ(second.error(), !c.secondOpens);
        first.close();
        second.close();
    }
}

TEST(FileObject, ErrorTexts) {
    navo::test::TempDir dir;
    FileObject file(dir / "missing" / "x.txt");
    EXPECT_EQ(file.open(), -1);
    EXPECT_EQ(file.errorCode(), static_cast<std::uint32_t>(ENOENT));
    EXPECT_TRUE(file.error());
    // Only checked for not being empty, because the system's wording for an error code can differ.
    EXPECT_FALSE(file.errString().empty());
    EXPECT_EQ(file.lineCount(), 0u);
}

}  // namespace
