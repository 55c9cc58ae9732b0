// Files put in place behind their writer: every one arrives whole, the caller hears of each
// failure once and in order, and files on two file systems waiting together are all made safe.
#include "platform/CommitQueue.h"
#include "platform/TextFile.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<AtomicFile> sealed(const std::string& target, const std::string& text)
{
    auto file = std::make_unique<AtomicFile>(target);
    file->Stream() << text;
    file->Seal();
    return file;
}

std::string textOf(int i) { return "файл " + std::to_string(i) + " – " + std::string(size_t(i) * 997, 'x'); }

size_t entriesIn(const fs::path& folder) { return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})); }

}  // namespace

// More files than may wait at once, so the writer is held back and groups of several form;
// one target is a folder, which no file can replace.
TEST(CommitQueue, EveryFileArrivesAndEachCallerHearsOnlyOfItsOwnFiles)
{
    TempDir dir;
    const int files = 3 * int(CommitQueue::kMaxQueued);
    const int folderAt = 17;
    fs::create_directory(dir.file("17.txt"));
    writeFile(dir.file("3.txt"), "old – старый");
    std::vector<std::pair<int, std::vector<std::string>>> heard;  // by the queue's thread only
    {
        CommitQueue queue;
        for (int i = 0; i < files; ++i) {
            queue.Push(sealed(dir.file(std::to_string(i) + ".txt"), textOf(i)));
            if (i % 5 == 4 || i == folderAt)
                queue.After([&heard, i](std::vector<std::string> errors) { heard.emplace_back(i, std::move(errors)); });
        }
        queue.Wait();
        for (int i = 0; i < files; ++i) {
            if (i != folderAt) {
                EXPECT_EQ(ReadFileBytes(dir.file(std::to_string(i) + ".txt")).value_or(""), textOf(i)) << i;
            }
        }
        EXPECT_TRUE(fs::is_directory(dir.file("17.txt")));
        EXPECT_EQ(entriesIn(dir.path()), size_t(files));  // no temporary file left
    }
    ASSERT_FALSE(heard.empty());
    for (size_t n = 0; n < heard.size(); ++n) {
        const auto& [after, errors] = heard[n];
        if (n > 0) {
            EXPECT_LT(heard[n - 1].first, after);
        }
        if (after != folderAt) {
            EXPECT_TRUE(errors.empty()) << after;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(dir.file("17.txt")), std::string::npos) << errors[0];
    }
}

// The queue's end puts in place what it was given and tells whoever asked.
TEST(CommitQueue, FilesHandedOverBeforeTheEndArrive)
{
    TempDir dir;
    bool told = false;
    {
        CommitQueue queue;
        queue.Push(sealed(dir.file("a.txt"), textOf(1)));
        queue.After([&told](std::vector<std::string> errors) { told = errors.empty(); });
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(ReadFileBytes(dir.file("a.txt")).value_or(""), textOf(1));
}

// Files waiting together on two file systems: each file system is synced, and both arrive.
TEST(CommitQueue, FilesOnTwoFileSystemsInOneGroupAllArrive)
{
    TempDir dir;
    struct stat here { }, shm { };
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev
        || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to write to";
    const std::string other = "/dev/shm/lumatype-commit-" + std::to_string(::getpid()) + ".txt";
    {
        CommitQueue queue;
        // Handed over at once: they wait together for a group to form.
        queue.Push(sealed(dir.file("a.txt"), textOf(2)));
        queue.Push(sealed(other, textOf(3)));
        queue.Push(sealed(dir.file("b.txt"), textOf(4)));
        queue.Wait();
    }
    EXPECT_EQ(ReadFileBytes(dir.file("a.txt")).value_or(""), textOf(2));
    EXPECT_EQ(ReadFileBytes(dir.file("b.txt")).value_or(""), textOf(4));
    EXPECT_EQ(ReadFileBytes(other).value_or(""), textOf(3));
    fs::remove(other);
}
