// Whole-file writing: the target is replaced complete or left as it was, and nothing else stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/scratchdir.h"
#include "sheet/safefile.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Entries(const std::filesystem::path& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(WriteFileAtomically, CreatesAndReplaces) {
    ScratchDir dir("sheet-test");
    const std::string path = dir.File("out.pdf");
    std::string reason;
    ASSERT_TRUE(WriteFileAtomically(path, "first", reason)) << reason;
    EXPECT_EQ(Read(path), "first");
    const std::string big(1 << 20, 'x');
    ASSERT_TRUE(WriteFileAtomically(path, big, reason)) << reason;
    EXPECT_EQ(Read(path), big);
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST(WriteFileAtomically, FileIsReadableAsTheUmaskAllows) {
    ScratchDir dir("sheet-test");
    const mode_t old = umask(022);
    std::string reason;
    ASSERT_TRUE(WriteFileAtomically(dir.File("a.svg"), "x", reason));
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat(dir.File("a.svg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(WriteFileAtomically, FailuresNameTheReasonAndLeaveTheTargetAsItWas) {
    ScratchDir dir("sheet-test");
    std::filesystem::create_directory(dir.Path() / "taken.pdf");
    std::ofstream(dir.File("taken.pdf/inside")) << "keep";
    std::ofstream(dir.File("plain")) << "a file";
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing folder", dir.File("nowhere/out.pdf"), "No such file or directory"},
        {"folder is a file", dir.File("plain/out.pdf"), "Not a directory"},
        {"target is a folder", dir.File("taken.pdf"), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(WriteFileAtomically(c.path, "new", reason));
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_EQ(Read(dir.File("taken.pdf/inside")), "keep");
    EXPECT_EQ(Read(dir.File("plain")), "a file");
    EXPECT_EQ(Entries(dir.Path()), 2u);  // no temporary file left behind
}

TEST(WriteFileAtomically, ANameWithoutAFolderIsWrittenInTheCurrentOne) {
    ScratchDir dir("sheet-test");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::string reason;
    const bool written = WriteFileAtomically("here.dxf", "x", reason);
    std::filesystem::current_path(old);
    ASSERT_TRUE(written) << reason;
    EXPECT_EQ(Read(dir.File("here.dxf")), "x");
}

}  // namespace
