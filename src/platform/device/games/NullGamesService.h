#pragma once

#include <vector>

#include "platform/device/games/StoreGamesService.h"

namespace platform {

/// The games service of the headless tools and benchmarks: no store, so every request fails
/// (sign-in with an internal error), answered at the next frame; nothing is read or written.
class NullGamesService : public StoreGamesService {
public:
    void DeliverAnswers() override;
    bool HasSavedGameClient() const override { return false; }

protected:
    void Submit(const char* operation, Job job, Answer failure) override;
    std::string LoginName() const override { return "Player"; }

private:
    std::vector<Answer> _answers;
};

}  // namespace platform
