#pragma once

#include <memory>
#include <optional>

#include "game/bestrun/RunTrack.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Material;
class Transform;
}  // namespace platform

namespace game {

class TimeManager;

/// The ghost of the player's best run of the level: a translucent runner that moves along the
/// kept track in step with the level clock, in the runner's colour and pattern the run had then,
/// a little behind the runner (further from the camera), legs swinging while it runs and tucked
/// while it is in the air. It stands at the finish once its run is over.
///
/// The track is read when the scene is built; a missing pair shows no ghost, a damaged one or one
/// of another version of the level file is logged and shows none. Nothing is shown while the
/// setting is off or while a kept run is watched. A running level's frames allocate nothing.
class GhostRunner : public platform::Component {
public:
    /// How far behind the runner's plane the ghost runs, world units along z.
    static constexpr float kDepth = 0.6f;
    static constexpr float kAlpha = 0.55f;

    /// The ghost's body colour for a run of `color`: the runner's, at `kAlpha`.
    static platform::Color BodyColor(QuillibarColor color);

    /// Whether the ghost has a track to show (after its creation).
    bool HasTrack() const { return _track.has_value(); }
    const RunTrack* Track() const { return _track ? &*_track : nullptr; }
    /// Where the ghost stands now (world units; z is `kDepth`).
    platform::Vector3 Position() const;

    /// The ghost's drawn figure (created with it; inactive without a track).
    platform::GameObject* Figure() const { return _figure; }

    void Awake() override;
    void LateUpdate() override;

private:
    void BuildFigure();
    void ShowColor(QuillibarColor color);

    std::optional<RunTrack> _track;
    platform::Ref<TimeManager> _time;
    platform::GameObject* _figure = nullptr;
    platform::Transform* _legLeft = nullptr;
    platform::Transform* _legRight = nullptr;
    platform::Transform* _armLeft = nullptr;
    platform::Transform* _armRight = nullptr;
    std::shared_ptr<platform::Material> _body;
    QuillibarColor _shownColor = QuillibarColor::Undefined;
};

}  // namespace game
