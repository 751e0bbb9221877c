/*
 * Plays a menu's opening animation with the time scale at zero, once per update mode, and compares
 * the results. The animator sits on the menu and drives its opacity and position as well as the
 * colour of a child, so one transition exercises several channels and an event. On unscaled time
 * everything reaches its end values; on normal time nothing moves.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "unit/ui/UITestScene.h"

namespace {

using platform::AnimationCurve;
using platform::Animator;
using platform::AnimatorController;

// A pause menu that slides up and fades in while the game is frozen: its animator runs on real
// time and drives the toolkit's channels by child path.
TEST(AnimatedElements, AMenuShowsAtTimeScaleZeroOnlyOnRealTime) {
    // Each mode gets its own application and scene, so no animation state carries over between the
    // rounds.
    for (auto mode : {Animator::UpdateModeEnum::UnscaledTime, Animator::UpdateModeEnum::Normal}) {
        testsupport::UITestApp ui;
        platform::Canvas& canvas = testsupport::MakeCanvas();
        platform::RectTransform& menu = testsupport::Element(
            "PauseMenu", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {600, 400});
        auto& group = menu.GetGameObject().AddComponent<platform::CanvasGroup>();
        // Starts at the first value of the alpha curve, as the menu's position does for its own
        // curve, so a frozen animator leaves both unchanged.
        group.SetAlpha(0.0f);
        platform::RectTransform& tick =
            testsupport::Element("Tick", menu.GetGameObject(), {0, 0}, {0, 0}, {40, 40}, {32, 32});
        auto& image = tick.GetGameObject().AddComponent<platform::Image>();

        AnimatorController c;
        c.AddBool("ShowMenu").AddState("Hidden", 1.0f).AddState("Shown", 0.3f);
        // Placed at 0.3, exactly where the curves end, so it also shows that an event on the last
        // moment of a state is not skipped.
        c.AddEvent("Shown", 0.3f, "ShowMenuAnimationDidFinish");
        c.AddTrack("Shown", "", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
        c.AddTrack("Shown", "", "anchoredPosition.y", AnimationCurve::EaseInOut(0.0f, -200.0f, 0.3f, 0.0f));
        c.AddTrack("Shown", "Tick", "color.g", AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 0.8f));
        c.AddTransition("Hidden", "Shown", {AnimatorController::If("ShowMenu")});
        auto& animator = menu.GetGameObject().AddComponent<Animator>();
        animator.SetUpdateMode(mode);
        // The controller is moved from here and must not be used afterwards.
        animator.SetController(std::move(c));
        int finished = 0;
        animator.AddEventHandler("ShowMenuAnimationDidFinish", [&] { ++finished; });

        // These frames run before the freeze, so the animator is already in its first state when
        // time stops.
        ui.Frame(2);
        platform::Time::SetTimeScale(0.0f);
        animator.SetBool("ShowMenu", true);
        // 16 frames of 0.02 s pass the 0.3 s end of the curves by one frame.
        ui.Frame(16);  // 0.32 s of real time
        if (mode == Animator::UpdateModeEnum::UnscaledTime) {
            EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
            EXPECT_FLOAT_EQ(menu.AnchoredPosition().y, 0.0f);
            EXPECT_FLOAT_EQ(image.GetColor().g, 0.8f);
            // Exactly one call, although the animation reached its end before the last frame.
            EXPECT_EQ(finished, 1);
        } else {
            EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "a scaled animator stands still while time is frozen";
            EXPECT_FLOAT_EQ(menu.AnchoredPosition().y, -200.0f);
            EXPECT_EQ(finished, 0);
        }
    }
}

}  // namespace
