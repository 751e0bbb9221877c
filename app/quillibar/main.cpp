// quillibar: the game in a window (or headless for a while), starting at the intro.

#include <cstdio>

#include "GameSession.h"

int main(int argc, char** argv) {
    game::GameOptions options;
    if (auto exit = game::GameOptions::Parse(argc, argv, options)) return *exit;
    game::GameSession session(options);
    if (!session.Begin()) {
        std::fprintf(stderr, "quillibar: %s\n", session.Error().c_str());
        return 2;
    }
    return session.Run();
}
