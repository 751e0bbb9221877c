/*
 * Builds the intro screen: a camera, a canvas with the logo group and a black cover over it, and
 * the controller that runs them. The canvas is left inactive and its animator disabled, and both
 * are handed to `IntroController`. The animation finds its targets by object name, so "Logo" and
 * "Black" must match in the tracks and in the build code, and each needs the canvas group whose
 * alpha is driven.
 */
#include "game/menus/IntroController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScenes.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

// The title comes in over the first second; a first start fades to black before the first level.
std::shared_ptr<const AnimatorController> IntroAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("FadeToBlack");
    c->AddState("Title", 2.0f)
        .AddTrack("Title", "Logo", "alpha", Curve::EaseInOut(0.1f, 0, 0.9f, 1))
        .AddTrack("Title", "Logo", "localScale.x", Curve::EaseInOut(0.1f, 0.92f, 1.2f, 1))
        .AddTrack("Title", "Logo", "localScale.y", Curve::EaseInOut(0.1f, 0.92f, 1.2f, 1))
        .AddTrack("Title", "Black", "alpha", Curve::Constant(0, 2.0f, 0));
    // The new layer gets index 1, the number the states, track and transition below pass last.
    c->AddLayer("Fade");
    c->AddState("Clear", 0.01f, false, 1.0f, 1);
    // The darkening takes 0.65 seconds, from 1.6 to 2.25, and ends just before the state does at
    // 2.3, so the cover is fully black by then.
    c->AddState("ToBlack", 2.3f, false, 1.0f, 1)
        .AddTrack("ToBlack", "Black", "alpha", Curve::EaseInOut(1.6f, 0, 2.25f, 1), 1);
    c->AddTransition("Clear", "ToBlack", {AC::If("FadeToBlack")}, 1);
    return c;
}

}  // namespace

void BuildIntroScene(Scene&) {
    GameObject& cameraObject = GameObject::Create("IntroCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    camera.SetBackgroundColor(kBackground);

    GameObject& canvasObject = GameObject::Create("IntroCanvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    canvas.SetMatchWidthOrHeight(0.5f);

    RectTransform& logo =
        Node("Logo", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1200, 520});
    // Hidden until the animation brings it in, so the first frame does not flash the whole title.
    logo.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0);
    Picture(Node("Quill", logo.GetGameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {240, 240}),
            "quill.png", {1, 1, 1, 1});
    Label(Node("Name", logo.GetGameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}),
          Localized("GameTitle"), 150, kInk, Text::AlignmentEnum::MiddleCenter, true);
    Label(Node("Line", logo.GetGameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 70}),
          Localized("IntroTagline"), 40, kAccent, Text::AlignmentEnum::MiddleCenter);

    // Created after the logo, so it is drawn over it. It covers the whole canvas, which is why it
    // must take no rays.
    RectTransform& black = Fill("Black", canvasObject);
    black.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0);
    Image& blackImage = black.GetGameObject().AddComponent<Image>();
    blackImage.SetColor({0, 0, 0, 1});
    blackImage.SetRaycastTarget(false);

    Animator& animator = canvasObject.AddComponent<Animator>();
    animator.SetController(IntroAnimation());
    animator.SetEnabled(false);
    canvasObject.SetActive(false);

    // The controller sits on an object of its own, outside the canvas, because components on an
    // inactive object do not run.
    GameObject& intro = GameObject::Create("Intro");
    intro.AddComponent<IntroController>().SetParts(&canvasObject, &animator);
}

}  // namespace game
