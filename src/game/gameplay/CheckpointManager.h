#pragma once

#include <vector>

#include "game/gameplay/Checkpoint.h"
#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Remembers the checkpoint the runner touched most recently. One per main game scene; every
/// checkpoint registers itself before its first frame.
class CheckpointManager : public Singleton<CheckpointManager> {
public:
    void RegisterCheckpoint(Checkpoint& checkpoint);

    /// The latest checkpoint touched, whatever its place in the level; none before the first.
    Checkpoint* LastCheckpoint() const { return _lastCheckpoint.Get(); }

private:
    platform::Ref<Checkpoint> _lastCheckpoint;
    std::vector<platform::EventSubscription> _subscriptions;
};

}  // namespace game
