/*
 * Keeps a list of short messages, each with the real time at which it ends, and draws them over
 * the picture. Posting only changes the list; the drawing pass drops the lines that have run out,
 * wraps the rest to the window's width and stacks them in one dark box, oldest at the top. The
 * wrapping runs twice, first to size the box and then to draw, so both passes must cut the text
 * alike.
 */
#include "SessionNotices.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenOverlay.h"

namespace game {

SessionNotices& SessionNotices::Current() {
    platform::Application& app = platform::Application::Current();
    if (SessionNotices* notices = app.Module<SessionNotices>()) return *notices;
    return app.InstallModule<SessionNotices>();
}

void SessionNotices::Post(const std::string& line, double seconds) {
    // Erasing the equal line first leaves one entry for it, with a fresh end time, at the end of
    // the list.
    std::erase_if(_notices, [&](const Notice& n) { return n.line == line; });
    const double now = platform::Application::Current().GetTime().unscaledTime;
    _notices.push_back({line, seconds > 0.0 ? now + seconds : -1.0});
}

std::vector<std::string> SessionNotices::Showing() const {
    std::vector<std::string> lines;
    for (const Notice& n : _notices) lines.push_back(n.line);
    return lines;
}

namespace {

// The next piece of `rest` that fits in `maxChars`, cut at a space where one is near.
std::string_view NextPiece(std::string_view& rest, std::size_t maxChars) {
    if (rest.size() <= maxChars) {
        const std::string_view piece = rest;
        rest = {};
        return piece;
    }
    // The search starts at index `maxChars`, so a space right after a full piece still counts.
    // With `maxChars` 16, a space at 12 cuts there, but one at 5 is under half and the text is cut
    // at 16.
    std::size_t cut = rest.rfind(' ', maxChars);
    if (cut == std::string_view::npos || cut < maxChars / 2) cut = maxChars;
    const std::string_view piece = rest.substr(0, cut);
    // Drops the space at the cut, so that the next piece does not begin with it.
    rest.remove_prefix(std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0)));
    return piece;
}

std::size_t PieceCount(std::string_view line, std::size_t maxChars) {
    std::size_t count = 0;
    while (!line.empty()) {
        NextPiece(line, maxChars);
        ++count;
    }
    return count;
}

}  // namespace

void SessionNotices::AfterUpdate() {
    const double now = platform::Application::Current().GetTime().unscaledTime;
    std::erase_if(_notices, [&](const Notice& n) { return n.until >= 0.0 && now > n.until; });
    if (_notices.empty()) return;
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    // Sized to the window, so that a line stays readable in a small window and modest in a big one.
    const float textHeight = std::clamp(height * 0.035f, 12.0f, 26.0f);
    const float lineStep = textHeight * 1.45f;
    // About the width of an average character of the overlay's font.
    const std::size_t maxChars = std::clamp(static_cast<std::size_t>(width * 0.92f / (textHeight * 0.56f)),
                                            std::size_t{16}, platform::ScreenOverlay::kMaxTextLength);
    std::size_t pieces = 0;
    for (const Notice& n : _notices) pieces += PieceCount(n.line, maxChars);
    const float boxHeight = lineStep * static_cast<float>(pieces) + textHeight * 0.6f;
    const float boxBottom = _centered ? (height - boxHeight) * 0.5f : textHeight * 0.6f;
    platform::ScreenOverlay::DrawRect({0.0f, boxBottom, width, boxHeight}, {0.0f, 0.0f, 0.0f, 0.72f});
    // The padding of 0.6 text heights is split evenly above and below the lines; y grows upwards,
    // so each further piece lowers the baseline.
    float baseline = boxBottom + boxHeight - textHeight * 0.3f - lineStep * 0.8f;
    for (const Notice& n : _notices) {
        std::string_view rest = n.line;
        while (!rest.empty()) {
            platform::ScreenOverlay::DrawText(NextPiece(rest, maxChars), {width * 0.5f, baseline}, textHeight,
                                              {1.0f, 0.93f, 0.75f, 1.0f},
                                              platform::ScreenOverlay::TextAlignEnum::Center);
            baseline -= lineStep;
        }
    }
}

}  // namespace game
