/*
 * Draws a ribbon behind a followed transform, using a fixed ring of segments and one dynamic mesh.
 * Each segment owns two vertices and the quad that joins it to the next slot; the slot at
 * _lastSegmentNum is the head, which sticks to the followed point. Update moves the head, pins it
 * at intervals, ages the segments and retires old ones. LateUpdate places the head again and
 * uploads the arrays. Awake must size the arrays before the other steps use them, and ResetTrail
 * starts a new ribbon.
 */
#include "game/visuals/VXTrail.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using platform::Vector3;

void VXTrail::Awake() {
    if (!_followTransform) _followTransform = &GetTransform();
    // Slots a live segment can still hold when it becomes the head again draw a band across the
    // whole ribbon: keep the ring longer than a segment lives.
    const int needed = _settings.addNewSegmentTimeInterval > 0.0f
                           ? static_cast<int>(std::ceil(_settings.startSegmentLifeTime /
                                                        _settings.addNewSegmentTimeInterval)) +
                                 2
                           : 2;
    // A life of 1 second with a segment every 0.25 seconds needs 4 + 2 = 6 slots.
    if (_settings.maxSegments < needed) {
        platform::Log::Warning("[VXTrail] " + std::to_string(_settings.maxSegments) +
                               " segments are too few for their life and interval; using " +
                               std::to_string(needed));
        _settings.maxSegments = needed;
    }
    const int m = std::max(_settings.maxSegments, 2);
    _settings.maxSegments = m;
    _segments.assign(static_cast<std::size_t>(m), Segment{});
    _vertices.assign(static_cast<std::size_t>(2 * m), Vector3{});
    _colors.assign(static_cast<std::size_t>(2 * m), platform::Color::Clear());
    _uv.assign(static_cast<std::size_t>(2 * m), platform::Vector2{});
    // Even vertices keep (0, 0) and odd ones get (1, 1), so the texture runs across the ribbon's
    // width and not along its length.
    for (int k = 0; k < m; ++k) _uv[static_cast<std::size_t>(2 * k + 1)] = {1.0f, 1.0f};
    // Six indices per segment make two triangles. All zeros give triangles without area, so an
    // unused slot draws nothing.
    _triangles.assign(static_cast<std::size_t>(6 * m), 0);

    _mesh = std::make_shared<platform::Mesh>("VXTrail");
    _mesh->MarkDynamic();
    _mesh->SetVertices(_vertices);
    _mesh->SetColors(_colors);
    _mesh->SetUVs(_uv);
    _mesh->SetTriangles(_triangles);

    // The vertices are world positions, so they are drawn by a separate object and not by the one
    // that may be moving.
    platform::GameObject& object = platform::GameObject::Create("VXTrailMeshRenderer");
    object.SetLayer(GetGameObject().Layer());
    object.AddComponent<platform::MeshFilter>().SetMesh(_mesh);
    platform::MeshRenderer& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.SetSharedMaterial(_settings.material);
    renderer.SetCastShadows(false);
    renderer.SetReceiveShadows(false);
    renderer.SetSortingLayerName(_settings.sortingLayerName);
    renderer.SetSortingOrder(_settings.sortingOrder);
    _trailObject = &object;
    _trailMeshRenderer = &renderer;
}

void VXTrail::Start() { _addNewSegmentTimer = _settings.addNewSegmentTimeInterval; }

void VXTrail::OnEnable() {
    if (platform::MeshRenderer* renderer = _trailMeshRenderer.Get()) renderer->SetEnabled(true);
    ResetTrail();
}

void VXTrail::OnDisable() {
    // The ribbon is drawn by another object, so disabling this component would not hide it by
    // itself.
    if (platform::MeshRenderer* renderer = _trailMeshRenderer.Get()) renderer->SetEnabled(false);
}

void VXTrail::OnDestroy() {
    // With its own object the trail goes with the scene that holds both; only a trail removed
    // on its own takes its drawing object away (destroying from here while a scene unloads
    // would free objects the unload is still walking).
    if (GetGameObject().IsDestroyRequested()) return;
    if (platform::GameObject* object = _trailObject.Get(); object && !object->IsDestroyRequested())
        platform::Destroy(*object);
}

Vector3 VXTrail::FollowedPosition() const {
    const platform::Transform* follow = _followTransform.Get();
    return follow ? follow->Position() : GetTransform().Position();
}

int VXTrail::ActiveSegmentCount() const {
    int n = 0;
    for (const Segment& s : _segments) n += s.Active;
    return n;
}

// Restarts the ribbon with slot 0 as its head. Clearing the quads keeps a new ribbon from being
// joined to the place where the last one ended.
void VXTrail::ResetTrail() {
    std::fill(_triangles.begin(), _triangles.end(), 0);
    // Without this the old ribbon would stay uploaded, frozen where the runner was.
    _trianglesChanged = true;
    for (Segment& s : _segments) {
        s.LifeTime = 0.0f;
        s.PrevLifeTime = 0.0f;
    }
    if (!_segments.empty()) {
        Segment& first = _segments[0];
        first.Active = true;
        first.ShouldDeactivate = false;
        first.LifeTime = first.PrevLifeTime = _settings.startSegmentLifeTime;
    }
    _prevPos = FollowedPosition();
    _lastSegmentNum = 0;
    _numberOfFramesSinceReset = 0;
}

void VXTrail::ClearQuad(int segment) {
    const std::size_t a = static_cast<std::size_t>(6 * segment);
    std::fill(_triangles.begin() + static_cast<std::ptrdiff_t>(a),
              _triangles.begin() + static_cast<std::ptrdiff_t>(a + 6), 0);
}

// Pins the current head at p and makes the next slot the new head, then builds the quad between
// the two. Update must place the new head right afterwards, since only its life and flags are set
// here.
void VXTrail::AddSegment(Vector3 p, Vector3 n) {
    const int m = _settings.maxSegments;
    const int s = _lastSegmentNum;
    Segment& current = _segments[static_cast<std::size_t>(s)];
    current.Pos = p;
    current.Normal = n;
    _lastSegmentNum = (s + 1) % m;
    Segment& head = _segments[static_cast<std::size_t>(_lastSegmentNum)];
    head.Active = true;
    head.ShouldDeactivate = false;
    head.LifeTime = head.PrevLifeTime = _settings.startSegmentLifeTime;
    // The slot may still hold a quad from its last turn: it would join the new head to an old one.
    ClearQuad(_lastSegmentNum);
    // The modulo closes the ring: with 4 slots and s = 3, the quad uses vertices 6, 7, 1 and 6, 1,
    // 0, joining the last slot to the first. Vertex a + 1 needs no wrap because it belongs to the
    // same slot.
    const int a = 2 * s;
    const int twoM = 2 * m;
    int* q = &_triangles[static_cast<std::size_t>(6 * s)];
    q[0] = a;
    q[1] = a + 1;
    q[2] = (a + 3) % twoM;
    q[3] = a;
    q[4] = (a + 3) % twoM;
    q[5] = (a + 2) % twoM;
}

void VXTrail::Update() {
    const float dt = platform::Time::DeltaTime();
    const Vector3 p = FollowedPosition();
    const int m = _settings.maxSegments;
    // LateUpdate raises this counter, so three of them must pass after a reset before the ribbon
    // moves. Its own test is > 3 because it counts first, which lets both start in the same frame.
    if (_numberOfFramesSinceReset > 2 && m > 0) {
        const platform::Vector2 d{p.x - _prevPos.x, p.y - _prevPos.y};
        const float a = d.Magnitude();
        // Without movement in x and y there is no direction to divide out. The head then keeps its
        // normal, and the segment timer stands still.
        if (a > 0.000001f) {
            // Moves the smoothed speed part of the way to the measured one: from 0 towards 10,
            // with a smoothing of 5 and a dt of 0.02, it rises by 1.
            if (dt > 0.00001f) _filteredSpeed += (a / dt - _filteredSpeed) * _settings.speedSmooth * dt;
            _addNewSegmentTimer -= dt;
            // A unit vector at right angles to the movement, along which the ribbon gets its
            // width: a step of (3, 4) gives (0.8, -0.6).
            const Vector3 n{d.y / a, -d.x / a, 0.0f};
            if (_addNewSegmentTimer < 0.0f) {
                _addNewSegmentTimer = _settings.addNewSegmentTimeInterval;
                AddSegment(p, n);
                _trianglesChanged = true;
            }
            Segment& head = _segments[static_cast<std::size_t>(_lastSegmentNum)];
            head.Normal = n;
            head.Pos = p;
            // Only the head's intensity follows the speed. Once pinned, a segment keeps the value
            // it had, so the ribbon's opacity records how fast each stretch was laid.
            head.Intensity = platform::Mathf::Clamp01(_settings.speedSensitivity *
                                                      (_filteredSpeed - _settings.speedOffset));
        }
        for (int k = 0; k < m; ++k) {
            Segment& s = _segments[static_cast<std::size_t>(k)];
            if (!s.Active) continue;
            s.PrevLifeTime = s.LifeTime;
            if (s.LifeTime > 0.0f) {
                s.LifeTime -= dt;
                if (s.LifeTime <= 0.0f) {
                    s.LifeTime = 0.0f;
                    // The segment is only marked here, because its quad may still lead to a living
                    // neighbour.
                    s.ShouldDeactivate = true;
                }
            }
            const float age = 1.0f - s.LifeTime / _settings.startSegmentLifeTime;
            // Age runs from 0 when new to 1 when expired. The head is the exception and takes the
            // gradient's end colour.
            platform::Color c = _settings.gradient.Evaluate(k == _lastSegmentNum ? 1.0f : age);
            c.a *= s.Intensity;
            _colors[static_cast<std::size_t>(2 * k)] = c;
            _colors[static_cast<std::size_t>(2 * k + 1)] = c;
            // Half the width, as the vertices lie on both sides of the centre: from 0.4 to 0, age
            // 0.5 gives 0.1.
            const float w = (_settings.startWidth + age * (_settings.endWidth - _settings.startWidth)) * 0.5f;
            _vertices[static_cast<std::size_t>(2 * k)] = s.Pos + s.Normal * w;
            _vertices[static_cast<std::size_t>(2 * k + 1)] = s.Pos - s.Normal * w;
        }
        // A second pass, so that all expiry marks are set before neighbours are compared. An
        // expired segment stays until the next one has expired too, since removing its quad
        // earlier would cut off a visible piece. Inactive neighbours count as well: slot 0 may
        // already have been cleared in this pass when the last slot checks it.
        for (int k = 0; k < m; ++k) {
            Segment& s = _segments[static_cast<std::size_t>(k)];
            if (!s.Active || !s.ShouldDeactivate) continue;
            const Segment& next = _segments[static_cast<std::size_t>((k + 1) % m)];
            if (next.ShouldDeactivate || !next.Active) {
                s.Active = false;
                s.ShouldDeactivate = false;
                ClearQuad(k);
                _trianglesChanged = true;
            }
        }
    }
    // Recorded even while waiting after a reset, so the first measured step covers one frame and
    // not the whole wait.
    _prevPos = p;
}

void VXTrail::LateUpdate() {
    ++_numberOfFramesSinceReset;
    const Vector3 p = FollowedPosition();
    if (_numberOfFramesSinceReset > 3 && !_segments.empty()) {
        const int k = _lastSegmentNum;
        Segment& head = _segments[static_cast<std::size_t>(k)];
        // The followed object may have moved after this component's Update, so the head is placed
        // again to keep the ribbon attached.
        head.Pos = p;
        platform::Color c = _settings.gradient.Evaluate(1.0f);
        c.a *= head.Intensity;
        _colors[static_cast<std::size_t>(2 * k)] = c;
        _colors[static_cast<std::size_t>(2 * k + 1)] = c;
        const float w = _settings.startWidth * 0.5f;
        _vertices[static_cast<std::size_t>(2 * k)] = head.Pos + head.Normal * w;
        _vertices[static_cast<std::size_t>(2 * k + 1)] = head.Pos - head.Normal * w;
    }
    if (_mesh) {
        _mesh->SetVertices(_vertices);
        _mesh->SetColors(_colors);
        // Positions and colours change constantly, but the indices only when a quad is added or
        // cleared, so they are uploaded just then.
        if (_trianglesChanged) {
            _mesh->SetTriangles(_triangles);
            _trianglesChanged = false;
        }
        // The bounds are a fixed setting placed at the followed point, not measured from the
        // vertices, so maxBounds has to be large enough for the longest ribbon.
        _mesh->SetBounds(platform::Bounds{p, _settings.maxBounds});
    }
}

}  // namespace game
