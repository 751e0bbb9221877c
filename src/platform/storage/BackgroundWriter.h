#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Event.h"

namespace platform {

/// Writes the game's files off the main thread, so that no frame waits on the disk.
///
/// `Write` queues a copy of the bytes and returns at once; one worker thread replaces the files
/// in the order they were asked for, each with `AtomicFile::Write` (temporary file, flush,
/// rename), so a kill or a power cut during a write leaves the old file or the new one, never a
/// damaged one. Requests for a path that is still queued coalesce: the last one wins and takes
/// its place at the end of the queue, so the order of the last requests is kept across paths.
/// A request the worker has already begun is finished; a newer one follows it.
///
/// Failures are reported on the main thread, never from the worker: at the end of the frame in
/// which the worker met them, and after every `Flush`. Each one is logged as an error and raised
/// through `WriteFailedEvent` with the path and the reason; the old file stays as it was.
///
/// One per application (`Current`), installed on first use as a module of it: it is flushed when
/// the application is paused and when it quits, and finished when the application is
/// destroyed, so tools that exit after the application see complete files. Readers in the same
/// process call `Flush(path)` before opening a file this writer may still be writing.
///
/// Every call is for the main thread (the thread that owns the application).
class BackgroundWriter : public ApplicationModule {
public:
    struct Failure {
        std::string path;
        /// The reason, naming the path; the old file is unchanged.
        std::string error;
    };

    /// A writer of its own, not tied to any application (tools and tests). It follows pause and
    /// quit only when made by `Current`.
    BackgroundWriter();
    /// Finishes every queued request, then stops the worker.
    ~BackgroundWriter() override;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    /// The current application's writer, made on first use.
    static BackgroundWriter& Current();
    /// For a reader about to open `path`: flushes it from the current application's writer, if
    /// there is an application and it has a writer; otherwise nothing.
    static void FlushBeforeReading(const std::string& path);

    /// Queues a replacement of `path` by `bytes`. The folder must exist when the worker gets to
    /// it. Allocates a queue entry and takes the bytes; never touches the disk.
    void Write(std::string path, std::vector<uint8_t> bytes);
    void WriteText(std::string path, std::string_view text);
    /// Queues removing `path` (a missing file counts as removed); it coalesces with the writes
    /// of that path like another write.
    void Remove(std::string path);

    /// Waits until every queued request is done, then reports the failures.
    void Flush();
    /// Waits until no request for `path` is queued or being written, then reports the failures.
    /// A held writer is released only when a request for `path` is pending.
    void Flush(const std::string& path);
    /// Whether a request for `path` is queued or being written.
    bool IsPending(const std::string& path) const;

    /// While held, the worker starts no new request (what it has begun it finishes). Tests use
    /// it to see what a frame queued without racing the worker. `Flush` releases the hold.
    void SetHeld(bool held);

    /// Raised at the end of every frame and before the writer flushes at pause and quit, before
    /// failures are reported: writers that gather a frame's changes into one file (the stored
    /// settings) queue it here.
    Event<>& CollectEvent() { return _collectEvent; }
    /// Raised on the main thread for every failed request, after it was logged.
    Event<const Failure&>& WriteFailedEvent() { return _writeFailedEvent; }

    // Module steps.
    void EndFrame() override;
    void Quit() override;

private:
    struct Request {
        std::string path;
        /// The new content; none removes the file.
        std::optional<std::vector<uint8_t>> bytes;
    };

    void Queue(Request request);
    void WorkerLoop();
    bool IsPendingLocked(const std::string& path) const;
    void CollectAndFlush();
    void ReportFailures();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<Request> _queue;
    /// The path the worker is writing, empty when idle.
    std::string _inFlight;
    bool _busy = false;
    bool _held = false;
    bool _stopping = false;
    std::vector<Failure> _failures;
    std::atomic<bool> _hasFailures{false};
    std::thread _worker;

    Event<> _collectEvent;
    Event<const Failure&> _writeFailedEvent;
    EventSubscription _pauseSubscription;
};

}  // namespace platform
