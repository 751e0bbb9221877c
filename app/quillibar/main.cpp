// quillibar: the game in a window (or headless for a while), starting on the first level.

#include <cstdio>

#include "GameSession.h"

int main(int argc, char** argv) {
    game::GameOptions options;
    if (auto message = game::GameOptions::Parse(argc, argv, options)) {
        const bool help = message->rfind("usage:", 0) == 0;
        std::fprintf(help ? stdout : stderr, "%s%s", help ? "" : "quillibar: ", message->c_str());
        if (!help) std::fprintf(stderr, "\n%s", game::GameOptions::kUsage);
        return help ? 0 : 2;
    }
    game::GameSession session(options);
    if (!session.Begin()) {
        std::fprintf(stderr, "quillibar: %s\n", session.Error().c_str());
        return 2;
    }
    return session.Run();
}
