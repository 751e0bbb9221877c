/*
 * Checks how Camera maps points between world, viewport and screen, how Camera::Main picks a
 * camera, and that matrix inverses undo their matrices. The fixture gives each camera test an
 * application and one camera; the tests move it or change its projection, then compare converted
 * points with values worked out by hand, or convert them back. The hand-worked values depend on
 * the aspect, so that test sets the screen size first.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Matrix4x4.h"

using platform::Camera;
using platform::Quaternion;
using platform::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // Must stay first: the object is created once the application exists, and the camera is then
    // added to that object.
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::GameObject& object = platform::GameObject::Create("Camera");
    Camera& camera = object.AddComponent<Camera>();
};

TEST(Matrix4x4, InverseUndoesTransformAndProjection) {
    using platform::Matrix4x4;
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 1}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
    };
    for (const Matrix4x4& m : matrices) {
        Matrix4x4 product = m * m.Inverse();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
    }
    EXPECT_EQ(Matrix4x4::Zero().Inverse()(0, 0), 0.0f) << "a singular matrix gives zero, not garbage";
}

TEST_F(CameraTest, KnownPointsLandWhereTheyShould) {
    platform::Screen::SetSize(1920, 1080);
    // From z = -10 the points at z = 0 are 10 ahead, and with 90 degrees the view reaches 10 * tan
    // 45 = 10 up from y = 1, to 11.
    object.GetTransform().SetPosition({0, 1, -10});
    camera.SetFieldOfView(90);

    // Straight ahead: the centre of the screen, at its distance.
    ExpectNear(camera.WorldToScreenPoint({0, 1, 0}), {960, 540, 10}, 1e-3f, "ahead");
    // With a 90 degree vertical view, a point as far up as it is ahead sits on the top edge.
    ExpectNear(camera.WorldToViewportPoint({0, 11, 0}), {0.5f, 1, 10}, 1e-5f, "top edge");
    // Half the view's width is half its height times the aspect: 10 * 16/9, about 17.8 to the
    // left.
    ExpectNear(camera.WorldToViewportPoint({-10 * 16.0f / 9.0f, 1, 0}), {0, 0.5f, 10}, 1e-5f, "left edge");

    // The aspect follows the screen at every query.
    platform::Screen::SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    ExpectNear(camera.WorldToViewportPoint({10, 1, 0}), {1, 0.5f, 10}, 1e-5f, "right edge, square screen");

    // Turned to look along +x: a point to its right (world -z) is to the right on screen.
    object.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_GT(camera.WorldToViewportPoint({0, 1, -11}).x, 0.5f);

    camera.SetOrthographic(true);
    // The size is half the view's height, so from y = 1 the top edge is at 6, however deep the
    // point lies; the depth here is 40 + 10 = 50.
    camera.SetOrthographicSize(5);
    object.GetTransform().SetRotation(Quaternion::Identity());
    ExpectNear(camera.WorldToViewportPoint({0, 6, 40}), {0.5f, 1, 50}, 1e-5f, "orthographic top edge");
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Setup {
        const char* what;
        Vector3 position;
        Vector3 euler;
        bool orthographic;
        platform::Rect rect;
    };
    const Setup setups[] = {
        {"perspective at the origin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"tilted and turned like the game camera", {3, 2, -8}, {-5, 29, 0}, false, {0, 0, 1, 1}},
        {"rolled", {0, 0, 0}, {0, 0, 40}, false, {0, 0, 1, 1}},
        {"in the right half of the screen", {1, 1, 1}, {10, -20, 0}, false, {0.5f, 0, 0.5f, 1}},
        {"orthographic, turned", {0, 5, -5}, {30, 45, 0}, true, {0, 0, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 10}, {2, -1, 5}, {-3, 4, 30}, {0.5f, 0.5f, 1}};
    for (const Setup& s : setups) {
        object.GetTransform().SetPosition(s.position);
        object.GetTransform().SetEulerAngles(s.euler);
        camera.SetOrthographic(s.orthographic);
        // Position, turn, projection and rectangle are all set anew in each round, since the one
        // camera is reused and would keep the last setup's values.
        camera.SetViewportRect(s.rect);
        for (Vector3 local : points) {
            // Points given in front of the camera, placed in the world through its transform.
            Vector3 world = object.GetTransform().TransformPoint(local);
            Vector3 screen = camera.WorldToScreenPoint(world);
            // A local point's z is its distance along the view; the screen point carries it as z,
            // and the way back needs it to restore the depth.
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << s.what;
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f, s.what);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 2e-3f, s.what);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged";
    platform::GameObject& other = platform::GameObject::Create("Other");
    Camera& second = other.AddComponent<Camera>();
    other.SetTag(Camera::kMainCameraTag);
    object.SetTag(Camera::kMainCameraTag);
    // The other camera was tagged first but made second, so the order of tagging does not decide.
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // A camera on an inactive object counts as not enabled, so with the first one disabled none is
    // left, and AllCameras is empty too.
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
