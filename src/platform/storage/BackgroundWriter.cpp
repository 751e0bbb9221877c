/*
 * Queues file replacements and removals on the main thread and carries them out one at a time on a
 * worker thread. Queue, the worker and the flushes share the request queue, the in-flight path and
 * the failure list under one mutex; _wake tells the worker that there may be work, and _done tells
 * a waiting flush that a request has finished. Failures travel back through the list and are
 * raised by ReportFailures on the calling thread.
 */
#include "platform/storage/BackgroundWriter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {

/// Where an application keeps its writer; the writer clears it when it goes.
struct WriterSlot {
    BackgroundWriter* writer = nullptr;
};

}  // namespace

BackgroundWriter::BackgroundWriter() = default;

BackgroundWriter::~BackgroundWriter() {
    {
        std::unique_lock lock(_mutex);
        _held = false;
        // Stopping does not drop work: the worker returns only once the queue is empty, so the
        // join below waits for every queued request.
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    ReportFailures();
    if (Application* app = Application::CurrentOrNull()) {
        WriterSlot& slot = app->Statics<WriterSlot>();
        // Cleared only when the slot names this writer, since a standalone writer must not detach
        // the application's own.
        if (slot.writer == this) slot.writer = nullptr;
    }
}

BackgroundWriter& BackgroundWriter::Current() {
    Application& app = Application::Current();
    WriterSlot& slot = app.Statics<WriterSlot>();
    if (!slot.writer) {
        BackgroundWriter& writer = app.InstallModule<BackgroundWriter>();
        writer._pauseSubscription = app.PauseEvent().Subscribe([&writer](bool paused) {
            if (paused) writer.CollectAndFlush();
        });
        slot.writer = &writer;
    }
    return *slot.writer;
}

void BackgroundWriter::FlushBeforeReading(const std::string& path) {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    // Looks at the slot instead of calling Current, so a mere read does not install a writer.
    if (BackgroundWriter* writer = app->Statics<WriterSlot>().writer) writer->Flush(path);
}

void BackgroundWriter::Write(std::string path, std::vector<uint8_t> bytes) {
    Queue(Request{std::move(path), std::move(bytes)});
}

void BackgroundWriter::WriteText(std::string path, std::string_view text) {
    Write(std::move(path), std::vector<uint8_t>(text.begin(), text.end()));
}

void BackgroundWriter::Remove(std::string path) { Queue(Request{std::move(path), std::nullopt}); }

void BackgroundWriter::Queue(Request request) {
    {
        std::unique_lock lock(_mutex);
        // With A1 and B1 queued, a new A2 leaves B1, A2. A request the worker has begun is no
        // longer in the queue and is not affected.
        std::erase_if(_queue, [&](const Request& queued) { return queued.path == request.path; });
        _queue.push_back(std::move(request));
        // The thread starts with the first request, so a writer that is never used has none.
        if (!_worker.joinable()) _worker = std::thread([this] { WorkerLoop(); });
    }
    _wake.notify_one();
}

void BackgroundWriter::WorkerLoop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || (!_held && !_queue.empty()); });
        // The wait lets an empty queue through only when stopping.
        if (_queue.empty()) return;  // stopping with nothing left
        Request request = std::move(_queue.front());
        _queue.pop_front();
        // Set under the same lock as the pop, so IsPendingLocked finds the request either in the
        // queue or in flight, with no gap between.
        _inFlight = request.path;
        _busy = true;
        // Released during the disk work, so that the main thread can go on queueing.
        lock.unlock();

        const AtomicFile::Result result = request.bytes ? AtomicFile::Write(request.path, *request.bytes)
                                                        : AtomicFile::Remove(request.path);

        lock.lock();
        if (!result.ok) {
            // Recorded before _busy is cleared, so a flush that was waiting for this request finds
            // its failure.
            _failures.push_back(Failure{request.path, result.error});
            _hasFailures.store(true, std::memory_order_release);
        }
        _busy = false;
        _inFlight.clear();
        _done.notify_all();
    }
}

bool BackgroundWriter::IsPendingLocked(const std::string& path) const {
    if (_busy && _inFlight == path) return true;
    return std::any_of(_queue.begin(), _queue.end(),
                       [&](const Request& queued) { return queued.path == path; });
}

bool BackgroundWriter::IsPending(const std::string& path) const {
    std::unique_lock lock(_mutex);
    return IsPendingLocked(path);
}

void BackgroundWriter::Flush() {
    {
        std::unique_lock lock(_mutex);
        _held = false;
        _wake.notify_one();
        _done.wait(lock, [this] { return _queue.empty() && !_busy; });
    }
    ReportFailures();
}

void BackgroundWriter::Flush(const std::string& path) {
    {
        std::unique_lock lock(_mutex);
        // Nothing queued for this path: no reason to wait, nor to let a held writer go on.
        if (IsPendingLocked(path)) {
            _held = false;
            _wake.notify_one();
            // The queue is worked in order, so requests ahead of this path are written first.
            _done.wait(lock, [&] { return !IsPendingLocked(path); });
        }
    }
    ReportFailures();
}

void BackgroundWriter::SetHeld(bool held) {
    {
        std::unique_lock lock(_mutex);
        _held = held;
    }
    _wake.notify_one();
}

void BackgroundWriter::CollectAndFlush() {
    // Collecting comes first, so that what the handlers queue is covered by the flush.
    _collectEvent.Invoke();
    Flush();
}

void BackgroundWriter::EndFrame() {
    _collectEvent.Invoke();
    // The flag spares frames without failures the mutex; a failure that arrives just after the
    // check is reported in a later frame.
    if (_hasFailures.load(std::memory_order_acquire)) ReportFailures();
}

void BackgroundWriter::Quit() { CollectAndFlush(); }

void BackgroundWriter::ReportFailures() {
    std::vector<Failure> failures;
    {
        std::unique_lock lock(_mutex);
        // The list is taken out under the lock and reported without it, so a handler may call
        // Write or Flush without deadlocking on the mutex.
        failures.swap(_failures);
        _hasFailures.store(false, std::memory_order_relaxed);
    }
    for (const Failure& failure : failures) {
        Log::Error("[BackgroundWriter] " + failure.error);
        _writeFailedEvent.Invoke(failure);
    }
}

}  // namespace platform
