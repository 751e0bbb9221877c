#include "platform/device/games/NullGamesService.h"

namespace platform {

void NullGamesService::Submit(const char*, Job job, Answer) { _answers.push_back(job(nullptr)); }

void NullGamesService::DeliverAnswers() {
    // Answers given now may ask again; those wait for the next frame.
    if (_answers.empty()) return;
    std::vector<Answer> due;
    due.swap(_answers);
    for (Answer& answer : due) answer();
}

}  // namespace platform
