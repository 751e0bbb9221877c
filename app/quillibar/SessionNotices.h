#pragma once

#include <string>
#include <vector>

#include "platform/core/Application.h"

namespace game {

/// Short lines the game has to tell the player about the run itself (a data folder that cannot
/// be written, a save that failed), shown over the picture near the bottom of the window until
/// the interface has a message box of its own. Each line shows for a while of real time; the
/// same line posted again shows again from the start.
class SessionNotices : public platform::ApplicationModule {
public:
    static constexpr double kShowSeconds = 8.0;

    /// The notices of the current application, installed on first use.
    static SessionNotices& Current();

    /// Shows `line` for `seconds` of real time (for ever when `seconds` <= 0).
    void Post(const std::string& line, double seconds = kShowSeconds);
    /// The lines showing now, oldest first.
    std::vector<std::string> Showing() const;
    /// Shows the lines in the middle of the window (a screen with nothing else on it).
    void SetCentered(bool centered) { _centered = centered; }

    void AfterUpdate() override;

private:
    struct Notice {
        std::string line;
        double until;  // real time (unscaled seconds); negative: for ever
    };
    std::vector<Notice> _notices;
    bool _centered = false;
};

}  // namespace game
