/*
 * Checks that replacing a file is all or nothing: a reader finds either the complete old content
 * or the complete new content. Each test works in its own temporary folder, and many list its
 * entries afterwards to prove that no temporary file stays behind. Failures are provoked for real,
 * with a folder in the target's place, a file size limit, and a writer process killed at varying
 * moments. Other tests cover reading, moving a damaged file aside, writing through links and
 * clearing out leftover temporaries.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/storage/AtomicFile.h"
#include "unit/storage/TempFolder.h"

namespace platform {
namespace {

using storagetest::ReadRaw;
using storagetest::TempFolder;
using storagetest::WriteRaw;

std::vector<uint8_t> Filled(std::size_t size, uint8_t value) { return std::vector<uint8_t>(size, value); }

/// Whether the file holds exactly `size` bytes of `value`.
bool Holds(const std::string& content, std::size_t size, char value) {
    // The size is checked as well, because find_first_not_of finds nothing wrong in a shortened or
    // empty text either.
    return content.size() == size && content.find_first_not_of(value) == std::string::npos;
}

TEST(AtomicFileTest, WriteReplacesTheWholeFileAndKeepsItsMode) {
    TempFolder folder;
    const std::string path = folder / "progress.dat";
    // The old content is longer than the new, so writing over it in place without shortening the
    // file would leave a visible tail.
    ASSERT_TRUE(AtomicFile::WriteText(path, "a much longer old content").ok);
    ::chmod(path.c_str(), 0600);
    const AtomicFile::Result result = AtomicFile::WriteText(path, "new");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.error.empty());

    // Filled beforehand to show that a successful read clears the text, so a caller may reuse one
    // variable for several calls.
    std::string error = "stale";
    const auto bytes = AtomicFile::Read(path, &error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new");
    EXPECT_TRUE(error.empty());
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"progress.dat"}) << "no temporary file is left";

    // Empty content is valid and leaves an empty file. The fallback "?" keeps that apart from a
    // file that could not be read.
    ASSERT_TRUE(AtomicFile::Write(path, {}).ok);
    EXPECT_EQ(AtomicFile::ReadText(path).value_or("?"), "");
}

TEST(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    std::string error = "stale";
    EXPECT_FALSE(AtomicFile::Read(folder / "missing", &error));
    EXPECT_EQ(error, "") << "a missing file is not an error";
    // A missing parent folder counts as a missing file too, not as a read error.
    EXPECT_FALSE(AtomicFile::Read(folder / "missing/below", &error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(AtomicFile::Exists(folder / "missing"));

    EXPECT_FALSE(AtomicFile::Read(folder.Path(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    // A sparse file just over the bound costs no disk space.
    const std::string huge = folder / "huge.bin";
    WriteRaw(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(AtomicFile::kMaxReadBytes + 1)), 0);
    EXPECT_FALSE(AtomicFile::Read(huge, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_NE(error.find(huge), std::string::npos) << error;
}

TEST(AtomicFileTest, FailedRenameKeepsTheTargetAndRemovesTheTemporary) {
    TempFolder folder;
    // A non-empty folder cannot be replaced by a file, even by root.
    const std::string target = folder / "settings.json";
    // The target's name is taken by a folder with a file in it. The new content can still be
    // written to a temporary file beside it, and only the final rename fails.
    WriteRaw(target + "/inside.txt", "keep me");
    const AtomicFile::Result result = AtomicFile::WriteText(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(target), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Is a directory"), std::string::npos) << result.error;
    EXPECT_EQ(ReadRaw(target + "/inside.txt"), "keep me");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.json"});

    // Parent folders are not created by a write; a missing one is reported with the system's
    // reason.
    const AtomicFile::Result noFolder = AtomicFile::WriteText(folder / "absent/file", "x");
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.error.find("No such file or directory"), std::string::npos) << noFolder.error;
}

TEST(AtomicFileTest, WriteThatRunsOutOfSpaceFailsAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "progress.dat";
    ASSERT_TRUE(AtomicFile::WriteText(path, "old").ok);

    // A file size limit makes the write fail part-way, as a full disk does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write return an error that
        // can be reported.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 1 MiB and the write below is 4 MiB, so it fails after part of the data has
        // been written.
        rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        const AtomicFile::Result result = AtomicFile::Write(path, Filled(4 << 20, 'x'));
        // Leaves without running destructors or exit handlers, which belong to the parent's test
        // run and its folder. The exit code carries the verdict: 0 when the write failed with the
        // expected reason.
        _exit(!result.ok && result.error.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report its failure with the system's reason";
    EXPECT_EQ(ReadRaw(path), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"progress.dat"});
}

TEST(AtomicFileTest, KilledWriterLeavesEitherTheOldOrTheNewContent) {
    TempFolder folder;
    const std::string path = folder / "progress.dat";
    // The two contents differ in both size and letter, so a shortened file or a mixture of the two
    // matches neither check.
    constexpr std::size_t kSizeA = 3 << 20, kSizeB = 5 << 20;
    ASSERT_TRUE(AtomicFile::Write(path, Filled(kSizeA, 'a')).ok);

    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::vector<uint8_t> a = Filled(kSizeA, 'a'), b = Filled(kSizeB, 'b');
            // Never returns; the parent ends it. The file starts with a, so the first round writes
            // b and each write after it changes the content.
            for (int i = 0;; ++i) AtomicFile::Write(path, i % 2 ? a : b);
        }
        // The delay grows from 5 to 82 milliseconds over the twelve rounds, so the kill lands at
        // different points of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 7));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing can replace the file while it is being
        // read.
        waitpid(child, nullptr, 0);

        const std::string content = ReadRaw(path);
        EXPECT_TRUE(Holds(content, kSizeA, 'a') || Holds(content, kSizeB, 'b'))
            << "round " << round << ": " << content.size() << " bytes";
    }
}

TEST(AtomicFileTest, MoveAsideKeepsTheFileUnderAFreshName) {
    TempFolder folder;
    const std::string path = folder / "settings.json";
    WriteRaw(path, "damaged 1");
    std::string error;
    const auto first = AtomicFile::MoveAside(path, "damaged", &error);
    ASSERT_TRUE(first) << error;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(first->rfind(path + ".damaged-", 0), 0u) << *first;
    EXPECT_FALSE(AtomicFile::Exists(path));
    EXPECT_EQ(ReadRaw(*first), "damaged 1");

    // The same second again: the first copy is not replaced.
    WriteRaw(path, "damaged 2");
    const auto second = AtomicFile::MoveAside(path, "damaged", &error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(*second, *first);
    EXPECT_EQ(ReadRaw(*first), "damaged 1");
    EXPECT_EQ(ReadRaw(*second), "damaged 2");

    // The file was moved away just before, so nothing is left under this name and the call fails,
    // naming the path.
    EXPECT_FALSE(AtomicFile::MoveAside(path, "damaged", &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;

    EXPECT_TRUE(AtomicFile::Remove(*first).ok);
    EXPECT_TRUE(AtomicFile::Remove(*first).ok) << "already gone counts as removed";
    EXPECT_FALSE(AtomicFile::Exists(*first));
}

// A progress file kept elsewhere through a link (a synced folder, say) stays a link: the file it
// points to is replaced, relative links and chains of links included.
TEST(AtomicFileTest, WriteThroughASymbolicLinkReplacesItsTarget) {
    TempFolder folder;
    ::mkdir((folder / "elsewhere").c_str(), 0755);
    const std::string target = folder / "elsewhere/progress.dat";
    WriteRaw(target, "old");
    // A relative link is resolved from the folder that holds it, not from the working directory.
    // With the absolute link below, the chain runs from progress.dat through middle.dat to the
    // file in elsewhere.
    ASSERT_EQ(::symlink("elsewhere/progress.dat", (folder / "middle.dat").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "middle.dat").c_str(), (folder / "progress.dat").c_str()), 0);
    const AtomicFile::Result result = AtomicFile::WriteText(folder / "progress.dat", "new");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadRaw(target), "new");
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it and report on the target.
    ASSERT_EQ(::lstat((folder / "progress.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is kept";
    EXPECT_EQ(AtomicFile::ReadText(folder / "progress.dat").value_or("?"), "new");
}

TEST(AtomicFileTest, StaleTemporariesAreRemovedAndNothingElse) {
    TempFolder folder;
    WriteRaw(folder / ".GameDynamicData.dat.tmp-a1B2c3", "cut short");
    WriteRaw(folder / ".settings.json.tmp-XyZ123", "cut short");
    WriteRaw(folder / "GameDynamicData.dat", "kept");
    // This name has the leading dot but not the temporary mark, and the next has the mark without
    // the dot. A file must have both to be removed.
    WriteRaw(folder / ".quillibar.lock", "1");
    WriteRaw(folder / "notes.tmp-123456", "not ours: no leading dot");
    const std::vector<std::string> removed = AtomicFile::RemoveStaleTemporaries(folder.Path());
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{".quillibar.lock", "GameDynamicData.dat", "notes.tmp-123456"}));
}

}  // namespace
}  // namespace platform
