/*
 * Runs a blocking GET on a worker thread and hands the outcome to a polling caller. Get starts the
 * worker with a state block that both sides own; the worker fills in the error or the body and
 * sets the finished flag last. IsDone then copies that outcome into the request, or settles it as
 * a time-out once the deadline has passed, after which the worker's result is ignored.
 */
#include "platform/net/HttpRequest.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

// Owned jointly by the request and its worker, so it lasts until both have let go; the mutex
// guards error and body.
struct HttpRequest::Shared {
    std::mutex mutex;
    std::unique_ptr<httplib::Client> client;
    std::atomic<bool> finished{false};
    std::string error;
    std::string body;
    std::thread thread;
};

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& baseUrl, const std::string& path,
                                              double timeoutSeconds, std::size_t maxBodyBytes) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->_deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(timeoutSeconds));
    auto shared = std::make_shared<Shared>();
    request->_shared = shared;
    shared->client = std::make_unique<httplib::Client>(baseUrl);
    // The client's own time-outs run a second past the whole request's, so the request's deadline
    // is what ends a slow reply, and it reads "Timeout" whichever of them the worker meets first.
    const auto limit = std::chrono::duration<double>(timeoutSeconds + 1.0);
    // Splits the limit into whole seconds and the rest: a timeout of 2.5 gives 3.5, passed on as 3
    // s and 500000 µs.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit - seconds);
    shared->client->set_connection_timeout(seconds.count(), micros.count());
    shared->client->set_read_timeout(seconds.count(), micros.count());
    shared->client->set_write_timeout(seconds.count(), micros.count());
    shared->client->set_follow_location(false);
    shared->thread = std::thread([shared, path, maxBodyBytes] {
        std::string body, error;
        bool tooLarge = false;
        httplib::Result result = shared->client->Get(path.c_str(), [&](const char* data, std::size_t length) {
            // With a limit of 10 and 8 bytes held, a piece of 2 still fits and a piece of 3 ends
            // the transfer.
            if (body.size() + length > maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // Refusing a piece also makes the result a failure, so this test must come before the
        // library's own error.
        if (tooLarge)
            error = "Body too large";
        else if (!result)
            error = httplib::to_string(result.error());
        else if (result->status < 200 || result->status > 299)
            error = "HTTP " + std::to_string(result->status);
        std::lock_guard lock(shared->mutex);
        shared->error = std::move(error);
        if (shared->error.empty()) shared->body = std::move(body);
        shared->finished = true;
    });
    return request;
}

HttpRequest::~HttpRequest() {
    if (!_shared) return;
    _shared->client->stop();
    // stop() ends a blocking read within about a second; a lookup may take longer: let it go.
    if (_shared->thread.joinable()) {
        // An unfinished worker can be detached because its captured pointer keeps the shared
        // state, client included, alive.
        if (_shared->finished)
            _shared->thread.join();
        else
            _shared->thread.detach();
    }
}

bool HttpRequest::IsDone() {
    if (_done) return true;
    const bool late = std::chrono::steady_clock::now() >= _deadline;
    if (_shared->finished) {
        std::lock_guard lock(_shared->mutex);
        // A failure seen after the deadline reads as a time-out, while a complete reply is kept
        // even when polled late.
        _error = late && !_shared->error.empty() ? std::string("Timeout") : _shared->error;
        _body = _shared->body;
        _done = true;
    } else if (late) {
        _shared->client->stop();
        _error = "Timeout";
        _done = true;
    }
    return _done;
}

}  // namespace platform
