#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>

namespace testsupport {

/// A display for window tests: the one in $DISPLAY, else a private Xvfb server started for the
/// test process (and stopped with it). `Available()` is false only when neither works, and
/// then the tests skip.
class GlTestDisplay {
public:
    static GlTestDisplay& Get() {
        static GlTestDisplay display;
        return display;
    }

    bool Available() const { return _available; }
    const std::string& Reason() const { return _reason; }

    ~GlTestDisplay() {
        if (_xvfb > 0) {
            kill(_xvfb, SIGTERM);
            waitpid(_xvfb, nullptr, 0);
        }
    }

private:
    GlTestDisplay() {
        setenv("SDL_VIDEODRIVER", "x11", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Mesa's software renderer gives the same pixels on every machine.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (const char* display = std::getenv("DISPLAY"); display && *display && CanOpen()) {
            _available = true;
            return;
        }
        for (int number = 90 + static_cast<int>(getpid() % 500); number < 1100; number += 37) {
            const std::string name = std::string(":").append(std::to_string(number));
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (access(lock.c_str(), F_OK) == 0) continue;
            pid_t child = fork();
            if (child == 0) {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (child < 0) break;
            setenv("DISPLAY", name.c_str(), 1);
            for (int attempt = 0; attempt < 50; ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                int status = 0;
                if (waitpid(child, &status, WNOHANG) == child) break;  // the server gave up
                if (CanOpen()) {
                    _xvfb = child;
                    _available = true;
                    return;
                }
            }
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            _reason = "Xvfb did not start";
            break;
        }
        if (_reason.empty()) _reason = "no display and no Xvfb";
    }

    static bool CanOpen() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }

    bool _available = false;
    std::string _reason;
    pid_t _xvfb = 0;
};

}  // namespace testsupport
