#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The world pose worked out afresh from the local values up the whole chain.
Pose Derived(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Pose up = Derived(*t.Parent());
    return {up.position + up.rotation * Vector3::Scale(up.scale, t.LocalPosition()),
            up.rotation * t.LocalRotation(), Vector3::Scale(up.scale, t.LocalScale())};
}

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

::testing::AssertionResult MatchesTheChain(const Transform& t) {
    const Pose derived = Derived(t);
    if (Same(t.Position(), derived.position) && Same(t.Rotation(), derived.rotation) &&
        Same(t.LossyScale(), derived.scale))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << t.GetGameObject().Name() << " keeps a stale world pose";
}

}  // namespace

// World values are kept between changes; whatever is changed, moved, turned, scaled or
// reparented, and whichever parts of the tree were read in between, every read gives exactly
// what the parent chain gives.
TEST(TransformTest, KeptWorldPosesAreExactlyThoseOfTheChain) {
    Application app({.echoLog = false});
    std::vector<Transform*> nodes;
    for (int i = 0; i < 10; ++i) {
        GameObject* parent =
            i == 0 ? nullptr : &nodes[static_cast<std::size_t>((i - 1) / 2)]->GetGameObject();
        nodes.push_back(&GameObject::Create("node" + std::to_string(i), parent).GetTransform());
    }
    std::mt19937 random(7);
    auto any = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto pick = [&]() -> Transform& { return *nodes[random() % nodes.size()]; };
    auto vector = [&] { return Vector3{any(-5, 5), any(-5, 5), any(-5, 5)}; };
    auto turn = [&] { return Quaternion::Euler({any(0, 360), any(0, 360), any(0, 360)}); };

    for (int op = 0; op < 3000; ++op) {
        Transform& t = pick();
        switch (random() % 8) {
            case 0:
                t.SetLocalPosition(vector());
                break;
            case 1:
                t.SetLocalRotation(turn());
                break;
            case 2:
                t.SetLocalScale({any(-2, 2), any(0.5f, 2), any(0.5f, 2)});
                break;
            case 3:
                t.SetPosition(vector());
                break;
            case 4:
                t.SetRotation(turn());
                break;
            case 5:
                t.SetParent(random() % 4 == 0 ? nullptr : &pick(), random() % 2 == 0);
                break;
            case 6:
                t.SetSiblingIndex(static_cast<int>(random() % 3));
                break;
            case 7:
                t.LookAt(vector());
                break;
        }
        // Reading one transform refreshes it and its chain only, so the rest of the tree is
        // left partly fresh and partly stale for the next change.
        ASSERT_TRUE(MatchesTheChain(pick())) << "after change " << op;
        if (op % 50 == 0) {
            for (Transform* node : nodes) ASSERT_TRUE(MatchesTheChain(*node)) << "after change " << op;
        }
    }
}
