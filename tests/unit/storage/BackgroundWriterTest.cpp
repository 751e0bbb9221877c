/*
 * Checks that file requests queued to a writer coalesce per path, reach the disk at a flush, and
 * leave no half-written file behind. Most of the tests hold the writer first, so that requests
 * pile up and the outcome does not hang on the worker's timing. A flush asked for directly, or
 * brought about by a pause, a quit or the application's end, then carries the queue out. Failures
 * come back through an event, and the last test kills a writing child process to see what the disk
 * is left with.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "unit/storage/TempFolder.h"

namespace platform {
namespace {

using storagetest::ReadRaw;
using storagetest::TempFolder;
using storagetest::WriteRaw;

TEST(BackgroundWriterTest, LastRequestPerPathWinsAndFailuresComeBackInOrderOnTheMainThread) {
    TempFolder folder;
    Application app(ApplicationConfig{.echoLog = false});
    BackgroundWriter& writer = BackgroundWriter::Current();
    std::vector<BackgroundWriter::Failure> failures;
    const EventSubscription subscription = writer.WriteFailedEvent().Subscribe(
        [&](const BackgroundWriter::Failure& failure) { failures.push_back(failure); });

    const std::string a = folder / "a", b = folder / "b", gone = folder / "gone";
    const std::string noFolderX = folder / "missing/x", noFolderY = folder / "missing/y";
    WriteRaw(gone, "old");
    // Without the hold the worker could write "first" before "second" is queued, and the number of
    // writes and failures would vary from run to run.
    writer.SetHeld(true);
    writer.WriteText(a, "first");
    writer.WriteText(noFolderX, "x");
    writer.WriteText(noFolderY, "y");
    writer.WriteText(b, "b");
    writer.WriteText(a, "second");
    writer.WriteText(noFolderX, "x again");  // moves behind y
    writer.Remove(gone);
    writer.WriteText(folder / "back", "written");
    writer.Remove(folder / "back");  // a removal coalesces with the write before it
    EXPECT_TRUE(writer.IsPending(a));
    EXPECT_FALSE(AtomicFile::Exists(a)) << "nothing is written while held";
    EXPECT_EQ(ReadRaw(gone), "old");

    // Delivers the failures too: the list is checked below without a frame having run.
    writer.Flush();
    EXPECT_FALSE(writer.IsPending(a));
    EXPECT_EQ(ReadRaw(a), "second");
    EXPECT_EQ(ReadRaw(b), "b");
    EXPECT_FALSE(AtomicFile::Exists(gone));
    EXPECT_FALSE(AtomicFile::Exists(folder / "back"));
    ASSERT_EQ(failures.size(), 2u) << "one failure per path, the coalesced write counted once";
    // The three failing requests were x, y, x. The second x replaces the first and queues behind
    // y, so y is reported first and x last.
    EXPECT_EQ(failures[0].path, noFolderY);
    EXPECT_EQ(failures[1].path, noFolderX);
    EXPECT_NE(failures[1].error.find(noFolderX), std::string::npos) << failures[1].error;
    EXPECT_TRUE(app.GetLog().Contains("[BackgroundWriter] cannot create a temporary file for " + noFolderX,
                                      LogSeverityEnum::Error));
    // Only the written files and the failed folder's absence: no temporary file is left.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a", "b"}));
}

TEST(BackgroundWriterTest, FlushOfOnePathWaitsForThatPathOnly) {
    TempFolder folder;
    BackgroundWriter writer;
    writer.SetHeld(true);
    writer.WriteText(folder / "wanted", "now");
    // The writer is still held here, so this also shows that flushing a path gets past the hold.
    writer.Flush(folder / "wanted");
    EXPECT_EQ(ReadRaw(folder / "wanted"), "now");
    EXPECT_FALSE(writer.IsPending(folder / "wanted"));
}

TEST(BackgroundWriterTest, PauseQuitAndTheEndOfTheApplicationFlush) {
    TempFolder folder;
    {
        Application app(ApplicationConfig{.echoLog = false});
        BackgroundWriter& writer = BackgroundWriter::Current();
        writer.SetHeld(true);
        writer.WriteText(folder / "paused", "p");
        app.SetPaused(false);
        EXPECT_FALSE(AtomicFile::Exists(folder / "paused")) << "resuming flushes nothing";
        app.SetPaused(true);
        EXPECT_EQ(ReadRaw(folder / "paused"), "p");

        // Held anew, so that whatever the pause did to the hold, the write below waits for the
        // quit.
        writer.SetHeld(true);
        writer.WriteText(folder / "quit", "q");
        app.Quit();
        EXPECT_EQ(ReadRaw(folder / "quit"), "q");

        // Written during the teardown that follows the quit: the writer's end finishes it.
        writer.SetHeld(true);
        writer.WriteText(folder / "late", "l");
    }
    // Read after the block, because the application is destroyed at its closing brace.
    EXPECT_EQ(ReadRaw(folder / "late"), "l");
}

TEST(BackgroundWriterTest, FailuresOfAFrameAreReportedAtItsEnd) {
    TempFolder folder;
    Application app(ApplicationConfig{.echoLog = false});
    BackgroundWriter& writer = BackgroundWriter::Current();
    int failures = 0;
    const EventSubscription subscription =
        writer.WriteFailedEvent().Subscribe([&](const BackgroundWriter::Failure&) { ++failures; });
    writer.WriteText(folder / "missing/file", "x");
    // The worker meets the failure on its own; the report waits for a frame's end.
    for (int frame = 0; frame < 500 && failures == 0; ++frame) {
        // Gives the worker time to run. With up to 500 rounds the test waits at least a second
        // before it gives up, and it stops at the first report.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.RunFrame(0.02);
    }
    EXPECT_EQ(failures, 1);
}

// A process killed in the middle of background writes leaves the old file or a new one, whole.
TEST(BackgroundWriterTest, AKillDuringAWriteLeavesAWholeFile) {
    TempFolder folder;
    const std::string path = folder / "progress";
    // Big enough that a kill often lands inside a write.
    const std::string first(4 << 20, 'a'), second(4 << 20, 'b');
    const std::string old = "the old file";
    for (int round = 0; round < 6; ++round) {
        WriteRaw(path, old);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Built in the child because a fork carries over only the calling thread; a worker
            // started in the parent would not exist here.
            BackgroundWriter writer;
            // Never ends by itself, so the child cannot fall through into the rest of the test
            // run; only the signal stops it.
            for (int i = 0;; ++i) {
                writer.WriteText(path, i % 2 ? second : first);
                // Makes each text a write of its own. Without it, requests for the same path would
                // coalesce and fewer writes would be there to interrupt.
                writer.Flush();
            }
        }
        // Waits 5, 12, 19, 26, 33 and 40 ms over the six rounds, so the kills land at different
        // points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        // The child is reaped before the file is read, so nothing can still be changing it. The
        // status also shows that it was ended by a signal and did not exit early.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string content = ReadRaw(path);
        // The old text is a valid result when the kill comes before the first replacement is
        // finished. A partly written 4 MiB text equals none of the three.
        EXPECT_TRUE(content == old || content == first || content == second)
            << "round " << round << ": " << content.size() << " bytes";
    }
}

}  // namespace
}  // namespace platform
