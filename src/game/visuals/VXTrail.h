#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Gradient.h"
#include "platform/render/MeshRenderer.h"

namespace game {

/// The ribbon streaming behind what it follows: a ring buffer of `_maxSegments` cross-sections
/// laid down every `_addNewSegmentTimeInterval` seconds while the followed object moves, each
/// widening from `_startWidth` to `_endWidth` and taking its colour from the gradient as it ages
/// over `_startSegmentLifeTime`; its opacity follows the followed object's smoothed speed. The
/// head is glued to the followed object every frame. After `ResetTrail` nothing is drawn for
/// three frames, so that no ribbon spans a jump to a checkpoint.
///
/// Draws through a separate object "VXTrailMeshRenderer" that it makes at creation (on its own
/// object's layer) and destroys with itself. Everything is allocated at creation; a frame
/// rewrites the arrays in place and uploads the triangles only when a segment came or went.
class VXTrail : public platform::Component {
public:
    struct Segment {
        float LifeTime = 0.0f;
        float PrevLifeTime = 0.0f;
        float Intensity = 0.0f;
        bool ShouldDeactivate = false;
        bool Active = false;
        platform::Vector3 Pos;
        platform::Vector3 Normal;
    };

    /// Settings read at creation; set them before the object wakes.
    struct Settings {
        int maxSegments = 30;
        float startWidth = 0.1f;
        float endWidth = 0.5f;
        float startSegmentLifeTime = 0.7f;
        float addNewSegmentTimeInterval = 0.05f;
        float speedSmooth = 3.0f;
        float speedSensitivity = 0.1f;
        float speedOffset = 0.1f;
        platform::Vector3 maxBounds{5.0f, 5.0f, 5.0f};
        platform::Gradient gradient;
        std::shared_ptr<platform::Material> material;
        std::string sortingLayerName = "Default";
        int sortingOrder = 0;
    };

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }
    /// What the ribbon follows (own transform when none).
    void SetFollowTransform(platform::Transform* follow) { _followTransform = follow; }

    void ResetTrail();

    // Reading the ribbon, for tests and tools.
    const std::vector<Segment>& Segments() const { return _segments; }
    const std::vector<int>& Triangles() const { return _triangles; }
    int LastSegmentNum() const { return _lastSegmentNum; }
    float FilteredSpeed() const { return _filteredSpeed; }
    int ActiveSegmentCount() const;
    const platform::Mesh* TrailMesh() const { return _mesh.get(); }
    platform::GameObject* TrailObject() const { return _trailObject.Get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    platform::Vector3 FollowedPosition() const;
    void AddSegment(platform::Vector3 p, platform::Vector3 n);
    void ClearQuad(int segment);

    Settings _settings;
    TransformRef _followTransform;
    std::shared_ptr<platform::Mesh> _mesh;
    platform::Vector3 _prevPos;
    float _filteredSpeed = 0.0f;
    int _lastSegmentNum = 0;
    std::vector<Segment> _segments;
    std::vector<platform::Vector3> _vertices;
    std::vector<platform::Color> _colors;
    std::vector<platform::Vector2> _uv;
    std::vector<int> _triangles;
    int _numberOfFramesSinceReset = 0;
    float _addNewSegmentTimer = 0.0f;
    platform::Ref<platform::GameObject> _trailObject;
    platform::Ref<platform::MeshRenderer> _trailMeshRenderer;
    bool _trianglesChanged = false;
};

}  // namespace game
