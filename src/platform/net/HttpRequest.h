#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

/// One HTTP GET, run on a thread of its own and polled from the main thread once per frame.
///
/// The whole request — connecting, sending, reading — is bounded by `timeoutSeconds` of real
/// time measured from the start: when it has not finished by then, `IsDone` ends it as a
/// time-out (the connection is stopped and the thread finishes in the background). A body
/// longer than `maxBodyBytes` ends the request with an error. Redirects are not followed; any
/// status other than 2xx is an error ("HTTP 500"). Errors never carry the body.
class HttpRequest {
public:
    /// `baseUrl` is "http://host[:port]" or "https://host[:port]" (certificates verified).
    static std::unique_ptr<HttpRequest> Get(const std::string& baseUrl, const std::string& path,
                                            double timeoutSeconds, std::size_t maxBodyBytes);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// True once the request finished, failed or timed out. Main thread.
    bool IsDone();
    /// Empty when it succeeded; "Timeout", "HTTP <code>", "Body too large" or the library's
    /// name of a network error otherwise.
    const std::string& Error() const { return _error; }
    /// The reply body (only when there is no error).
    const std::string& Body() const { return _body; }

private:
    struct Shared;
    HttpRequest() = default;

    std::shared_ptr<Shared> _shared;
    std::chrono::steady_clock::time_point _deadline;
    bool _done = false;
    std::string _error;
    std::string _body;
};

}  // namespace platform
