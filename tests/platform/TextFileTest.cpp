// Whole-file reads of authored text: the bytes as they are, and a clear error
// for a missing file or a folder where the file belongs.
#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "platform/TextFile.h"

using engine::TextFile;
using testing_support::TempFolder;

TEST(TextFile, ReadsTheWholeFileByteForByte) {
    TempFolder dir;
    // Larger than one read buffer, with a NUL and a CR that text mode could touch.
    std::string bytes(40000, 'x');
    bytes[10] = '\0';
    bytes[20000] = '\r';
    TempFolder::Write(dir / "a.json", bytes);
    std::string text, error;
    ASSERT_TRUE(TextFile::Read(dir / "a.json", text, error)) << error;
    EXPECT_EQ(text, bytes);

    TempFolder::Write(dir / "empty.json", "");
    text = "old";
    ASSERT_TRUE(TextFile::Read(dir / "empty.json", text, error)) << error;
    EXPECT_EQ(text, "");
}

TEST(TextFile, NamesThePathAndLeavesTheTextWhenItCannotRead) {
    TempFolder dir;
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {dir / "missing.json", dir / "missing.json: cannot open the file"},
        {dir.path(), dir.path() + ": is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text = "kept", error;
        EXPECT_FALSE(TextFile::Read(c.path, text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(text, "kept");
    }
}
