// A file written beside its target and renamed over it: what arrives, what a failure leaves.
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/TextFile.h"
#include "support/TestPaths.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

size_t filesIn(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The pieces a writer hands over: single characters, runs smaller than the buffer and runs
// larger than it, adding up to several write-behind steps.
std::string writePieces(std::ostream& out)
{
    std::string expected;
    for (int i = 0; expected.size() < 3 * size_t(WriteBehindFileBuf::kWriteBehindBytes); ++i) {
        std::string piece;
        if (i % 3 == 0)
            piece = std::string(1, char('a' + i % 26));
        else if (i % 3 == 1)
            piece = "ключ " + std::to_string(i) + std::string(size_t(i % 4000), '-');
        else
            piece = std::string(size_t(300000 + i), char('A' + i % 26));
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        expected += piece;
    }
    return expected;
}

}  // namespace

TEST(AtomicFile, ALargeFileArrivesWholeAndOnlyAtCommit)
{
    TempDir dir;
    const std::string target = dir.file("out.txt");
    AtomicFile file(target);
    const std::string expected = writePieces(file.Stream());
    EXPECT_FALSE(std::filesystem::exists(target));
    file.Commit();
    const auto written = ReadFileBytes(target);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->size(), expected.size());
    EXPECT_TRUE(*written == expected);
    EXPECT_EQ(filesIn(dir.path()), 1u);  // no temporary file left
}

TEST(AtomicFile, WithoutCommitTheOldFileStays)
{
    TempDir dir;
    const std::string target = dir.file("out.txt");
    writeFile(target, "old – старый");
    {
        AtomicFile file(target);
        writePieces(file.Stream());
    }
    EXPECT_EQ(ReadFileBytes(target).value_or(""), "old – старый");
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

// A write the file system refuses (here the file size limit) fails the commit, naming the
// target, and leaves the old file as it was.
TEST(AtomicFile, AFailedWriteFailsTheCommitAndKeepsTheOldFile)
{
    TempDir dir;
    const std::string target = dir.file("out.txt");
    writeFile(target, "old – старый");
    struct rlimit saved { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    {
        AtomicFile file(target);
        writePieces(file.Stream());
        try {
            file.Commit();
        } catch (const Error& e) {
            message = e.what();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(message.find(target), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(target).value_or(""), "old – старый");
    EXPECT_EQ(filesIn(dir.path()), 1u);
}
