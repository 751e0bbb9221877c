/*
 * Builds the screen of a hint shown before a level: a card with two hints in the same place and
 * one OK button, under a black fader. HintMenuManager gets the animator and both hints, and the OK
 * button and the back key both end in its OkButtonPressed. HintController moves the card in and
 * fades to black; its tracks find "Card" and "Fader" by name under the animator's object, so
 * renaming or moving these objects would cut them off from the animation.
 */
#include "scenes/HintMenuScene.h"

#include <memory>
#include <string>

#include "game/audio/ButtonClickSoundEffect.h"
#include "game/menus/FocusFrame.h"
#include "game/menus/HintMenuManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/MenuBackKey.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuWidgets.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

// Built as a changeable controller and returned as a shared constant one, so whoever holds it can
// only read it.
std::shared_ptr<const AnimatorController> HintController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("FadeOut");
    // The card rises from 60 below its place within 0.4 seconds and is fully opaque slightly
    // earlier, at 0.35. The fader is held at 0 for the whole state.
    c->AddState("Show", 0.4f)
        .AddTrack("Show", "Card", "alpha", Curve::EaseInOut(0, 0, 0.35f, 1))
        .AddTrack("Show", "Card", "anchoredPosition.y", Curve::EaseInOut(0, -60, 0.4f, 0))
        .AddTrack("Show", "Fader", "alpha", Curve::Constant(0, 0.4f, 0));
    // The fader is fully black at 0.35 seconds, which leaves the last 0.05 of the state entirely
    // dark.
    c->AddState("FadeOut", 0.4f).AddTrack("FadeOut", "Fader", "alpha", Curve::EaseInOut(0, 0, 0.35f, 1));
    // Starting from any state lets the trigger work while the card is still coming in.
    c->AddAnyStateTransition("FadeOut", {AC::If("FadeOut")});
    return c;
}

// One hint: a row of pictures, a title and the explanation.
GameObject& Hint(GameObject& card, const char* name, std::initializer_list<const char*> art,
                 const std::string& title, const std::string& text) {
    GameObject& hint = Fill(name, card).GetGameObject();
    const float spacing = 150.0f;
    // Centres the row on the card: one picture sits at 0, two at -75 and 75, three at -150, 0 and
    // 150.
    float x = -spacing * static_cast<float>(art.size() - 1) / 2.0f;
    for (const char* picture : art) {
        RectTransform& rect = Node("Picture", hint, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -50}, {120, 120});
        Image& disc = rect.GetGameObject().AddComponent<Image>();
        disc.SetSprite(Sprites::Get().disc);
        disc.SetColor(kRow);
        disc.SetRaycastTarget(false);
        // The picture goes on a child of the disc, since each of the two needs an Image of its
        // own. The inset of 22 leaves it 76 of the disc's 120 units.
        Picture(Fill("Image", rect.GetGameObject(), 22), picture, kInk);
        x += spacing;
    }
    Label(Node("Title", hint, {0, 1}, {1, 1}, {0.5f, 1}, {0, -196}, {-100, 76}), title, 54, kGold,
          Text::AlignmentEnum::MiddleCenter, true);
    // The explanation right under the title, down to the OK button.
    RectTransform& textRect = Fill("Text", hint);
    // The offsets keep 70 free at the sides, 170 at the bottom and 300 at the top. The OK button
    // reaches up to 150 and the title ends 272 below the card's top, so the text stays 20 and 28
    // clear of them.
    textRect.SetOffsetMin({70, 170});
    textRect.SetOffsetMax({-70, -300});
    Label(textRect, text, 40, kInk, Text::AlignmentEnum::UpperCenter);
    return hint;
}

}  // namespace

void BuildHintMenuScene(Scene&) {
    // A pause that led here left the time stopped; menus run at the normal pace from their first frame.
    Time::SetTimeScale(1.0f);
    MenuWidgets::MenuCamera("HintCamera");
    GameObject::Create("HintMenuSetup").AddComponent<HintMenuSetup>();
    GameObject& root = MenuWidgets::MenuCanvas("HintMenuCanvas");

    GameObject& screen = Fill("Screen", root).GetGameObject();
    Animator& animator = screen.AddComponent<Animator>();
    RectTransform& card = Node("Card", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1240, 720});
    // Invisible at first, matching the start of the Show state, so the card cannot flash up before
    // the animation takes over. The group is also what the card's alpha track drives.
    card.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Panel(card, kPanel, Sprites::Get().rounded).SetRaycastTarget(false);
    GameObject& c = card.GetGameObject();
    GameObject& speedUp =
        Hint(c, "SpeedUpPickupsHint", {"quill"}, Localized("HintSpeedUpTitle"), Localized("HintSpeedUpText"));
    GameObject& lateSwitch = Hint(c, "LateColorSwitchHint", {"icon_trophy"}, Localized("HintLateSwitchTitle"),
                                  Localized("HintLateSwitchText"));
    RectTransform& okRect = Node("OkButton", c, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 100});
    Button& ok = MakeButton(okRect, kAccent);
    okRect.GetGameObject().AddComponent<ButtonClickSoundEffect>();
    Label(Fill("Label", okRect.GetGameObject()), Localized("AlertOk"), 40, kBackground,
          Text::AlignmentEnum::MiddleCenter, true);

    // Created after the card, so as the later sibling it is drawn over it. The image itself is
    // opaque black; only the group's alpha below hides it.
    Image& fader = Fill("Fader", screen).GetGameObject().AddComponent<Image>();
    fader.SetColor({0, 0, 0, 1});
    // The fader covers the whole screen even while it is invisible, and would otherwise take the
    // clicks meant for OK.
    fader.SetRaycastTarget(false);
    fader.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);

    HintMenuManager& manager = screen.AddComponent<HintMenuManager>();
    // The late switch hint goes first, the reverse of the order they are created in. Both are
    // plain object pointers, so swapping them would compile and exchange the hints.
    manager.Set(&animator, &lateSwitch, &speedUp);
    // The manager holds the subscription to a lambda that refers to the manager itself, which ties
    // the life of the one to the other.
    manager.KeepSubscription(ok.OnClick().Subscribe([&manager] { manager.OkButtonPressed(); }));
    // OK is the only way on, so the back keys take it too.
    okRect.GetGameObject().AddComponent<MenuBackKey>().SetBack([&manager] { manager.OkButtonPressed(); });
    // Set once the card and the fader named in its tracks exist.
    animator.SetController(HintController());

    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    events.GetGameObject().AddComponent<FocusFrame>().SetColor(kInk);
    // OK is made both the first and the current selection, so it has the focus from the start
    // without a pointer.
    events.SetFirstSelectedGameObject(&okRect.GetGameObject());
    events.SetSelectedGameObject(&okRect.GetGameObject());
}

}  // namespace game
