/*
 * Builds the settings screen: two cards side by side, one for volumes, switches and language, the
 * other for key and pad bindings, with three buttons below them and a reset question that can
 * cover it all. BuildSettingsScene makes the shell first, then the cards, the buttons and the
 * dialogue, and hands the animated parts to the SettingsMenuManager, whose methods the clicks
 * call. The helpers place rows on a grid measured down from a card's top edge. Sliders and
 * switches get their behaviour from controller components on the card. Node names matter:
 * animation tracks and the first-selection lookup find objects by them.
 */
#include "game/input/InputBindings.h"
#include "game/menus/BindingButton.h"
#include "game/menus/LanguageSelector.h"
#include "game/menus/SettingsMenuManager.h"
#include "game/menus/SettingsToggles.h"
#include "game/menus/VolumeControls.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuScreen.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;
using Action = InputBindings::ActionEnum;

// With the cards centred at x -450 and 450, this width spans -880 to -20 and 20 to 880, leaving a
// gap of 40 between them.
constexpr float kCardWidth = 860;
// Distance between the centres of neighbouring rows: row 0 lies at -110, row 6 at -110 - 6 * 88 =
// -638.
constexpr float kRowHeight = 88;
// Height of a card's top edge above the screen's centre. A card 740 high therefore ends at 355 -
// 740 = -385, above the row of buttons at -455.
constexpr float kCardTop = 355;

// A card of rows at the given x, with a heading.
GameObject& Card(GameObject& screen, const char* name, float x, float height, std::string_view heading) {
    // The pivot is the middle of the top edge, so x is the card's centre line and a greater height
    // grows it downwards without moving the heading or the rows.
    RectTransform& card =
        Node(name, screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {x, kCardTop}, {kCardWidth, height});
    Image& panel = Panel(card, kPanel, Sprites::Get().rounded);
    // The panel is a backdrop, so it stays out of pointer hits and leaves them to the controls on
    // it.
    panel.SetRaycastTarget(false);
    Label(Node("Heading", card.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {-80, 60}), heading, 36,
          kAccent, Text::AlignmentEnum::MiddleLeft, true);
    return card.GetGameObject();
}

// A row's label at the left of a card, `row` counted from 0 below the heading.
float RowY(int row) { return -110.0f - static_cast<float>(row) * kRowHeight; }

// The pivot is the middle of the label's left edge, so the text starts 40 in from the card's side
// and shares its centre line with a control placed by At for the same row. The width has to end
// before that row's control.
void RowLabel(GameObject& card, int row, std::string_view text, float width = 330) {
    Label(Node("RowLabel", card, {0, 1}, {0, 1}, {0, 0.5f}, {40, RowY(row)}, {width, 80}), text, 34, kInk,
          Text::AlignmentEnum::MiddleLeft);
}

// Positions inside a card, measured from its top centre.
Vector2 At(float x, int row) { return {x, RowY(row)}; }

// Moves the anchors to the card's top centre, the origin At measures from. Position the rect after
// this call, as the callers do, because the same offset means another place under other anchors.
RectTransform& Anchored(RectTransform& rect) {
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    return rect;
}

// Adds the reset dialogue's fade to the controller in place and returns the same pointer. The 1
// passed to the states, tracks and transitions is the index of the new layer, so the controller
// must come in with exactly one layer.
std::shared_ptr<AnimatorController> AddDialogueLayer(std::shared_ptr<AnimatorController> c) {
    c->AddBool("ShowResetDialogue");
    c->AddLayer("Dialogue");
    // Hidden holds the dialogue inactive, so it neither draws nor takes input while it is not
    // asked for.
    c->AddState("Hidden", 0.01f, false, 1.0f, 1)
        .AddTrack("Hidden", "Dialogue", "alpha", Curve::Constant(0, 0.01f, 0), 1)
        .AddTrack("Hidden", "Dialogue", "active", Curve::Constant(0, 0.01f, 0), 1);
    // Shown switches the dialogue active at once and fades it in over 0.2 s, while its card grows
    // from 0.9 to full size over 0.25 s.
    c->AddState("Shown", 0.25f, false, 1.0f, 1)
        .AddTrack("Shown", "Dialogue", "alpha", Curve::EaseInOut(0, 0, 0.2f, 1), 1)
        .AddTrack("Shown", "Dialogue", "active", Curve::Constant(0, 0.25f, 1), 1)
        .AddTrack("Shown", "Dialogue/Card", "localScale.x", Curve::EaseInOut(0, 0.9f, 0.25f, 1), 1)
        .AddTrack("Shown", "Dialogue/Card", "localScale.y", Curve::EaseInOut(0, 0.9f, 0.25f, 1), 1);
    // Hiding keeps the dialogue active while its alpha runs down. Going straight from Shown to
    // Hidden would switch it off at once and the fade would not be seen.
    c->AddState("Hiding", 0.2f, false, 1.0f, 1)
        .AddTrack("Hiding", "Dialogue", "alpha", Curve::EaseInOut(0, 1, 0.2f, 0), 1)
        .AddTrack("Hiding", "Dialogue", "active", Curve::Constant(0, 0.2f, 1), 1);
    c->AddTransition("Hidden", "Shown", {AC::If("ShowResetDialogue")}, 1);
    c->AddTransition("Shown", "Hiding", {AC::IfNot("ShowResetDialogue")}, 1);
    // Asking again during the fade-out goes back to Shown without waiting for Hidden.
    c->AddTransition("Hiding", "Shown", {AC::If("ShowResetDialogue")}, 1);
    // With no condition, this leaves Hiding once its full 0.2 s has played.
    c->AddExitTransition("Hiding", "Hidden", 1.0f, {}, 1);
    return c;
}

// Fills the card from row 0 to row 6. The controllers are components of the card and hold pointers
// to widgets made as its children, so both belong to the same object tree.
void BuildSoundAndPlayCard(GameObject& screen, float x) {
    GameObject& card = Card(screen, "General", x, 740, Localized("SettingsGeneral"));
    // Music and sound: a volume slider each, and a switch in the column of the switches below.
    RowLabel(card, 0, Localized("SettingsMusic"), 250);
    Slider& musicSlider = MenuScreen::VolumeSlider(card, "MusicSlider", {0, 0}, 360);
    // The slider is created at a placeholder position; its place is set here, once its anchors are
    // at the card's top centre.
    Anchored(*musicSlider.GetGameObject().GetComponent<RectTransform>()).SetAnchoredPosition(At(40, 0));
    card.AddComponent<MusicVolumeSliderController>().SetSlider(&musicSlider);
    Toggle& musicToggle = MenuScreen::Switch(card, "MusicToggle", {0, 0});
    Anchored(*musicToggle.GetGameObject().GetComponent<RectTransform>()).SetAnchoredPosition(At(340, 0));
    card.AddComponent<MusicToggleController>().SetToggle(&musicToggle);

    RowLabel(card, 1, Localized("SettingsSound"), 250);
    Slider& soundSlider = MenuScreen::VolumeSlider(card, "SoundSlider", {0, 0}, 360);
    Anchored(*soundSlider.GetGameObject().GetComponent<RectTransform>()).SetAnchoredPosition(At(40, 1));
    card.AddComponent<SoundVolumeSliderController>().SetSlider(&soundSlider);
    Toggle& soundToggle = MenuScreen::Switch(card, "SoundToggle", {0, 0});
    Anchored(*soundToggle.GetGameObject().GetComponent<RectTransform>()).SetAnchoredPosition(At(340, 1));
    card.AddComponent<SoundToggleController>().SetToggle(&soundToggle);

    auto toggleRow = [&card](int row, std::string_view label, const char* name) -> Toggle& {
        RowLabel(card, row, label, 660);  // all the room up to the switch
        Toggle& toggle = MenuScreen::Switch(card, name, {0, 0});
        Anchored(*toggle.GetGameObject().GetComponent<RectTransform>()).SetAnchoredPosition(At(340, row));
        return toggle;
    };
    // Kept by name, like the graphics switch below, because the navigation links at the end of the
    // function need both.
    Toggle& flip = toggleRow(2, Localized("SettingsFlipControls"), "FlipControlsToggle");
    card.AddComponent<FlipControlsToggleController>().SetToggle(&flip);
    card.AddComponent<GhostToggleController>().SetToggle(
        &toggleRow(3, Localized("SettingsGhost"), "GhostToggle"));
    card.AddComponent<FullScreenToggleController>().SetToggle(
        &toggleRow(4, Localized("SettingsFullScreen"), "FullScreenToggle"));
    Toggle& graphics = toggleRow(5, Localized("SettingsDetailedGraphics"), "GraphicsQualityToggle");
    card.AddComponent<GraphicsQualityToggleController>().SetToggle(&graphics);

    // The language: the previous and next buttons around the language's own name.
    RowLabel(card, 6, Localized("SettingsLanguage"), 250);
    LanguageSelector::Parts language;
    // Makes one arrow button in the language row. Both use the same play icon, turned by 180
    // degrees for the previous language.
    auto arrow = [&card](const char* name, float xAt, float angle) -> Button& {
        RectTransform& rect =
            Anchored(Node(name, card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, At(xAt, 6), {80, 80}));
        Button& button = MakeButton(rect, kRow);
        MenuScreen::SetStrongFocus(button);
        RectTransform& icon = Fill("Icon", rect.GetGameObject(), 20);
        icon.GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, angle});
        Picture(icon, "icon_play.png", kInk);
        return button;
    };
    language.previous = &arrow("PreviousLanguage", -50, 180);
    language.next = &arrow("NextLanguage", 370, 0);
    // Centred at 160, halfway between the arrows at -50 and 370.
    language.name = &Label(
        Anchored(Node("LanguageName", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, At(160, 6), {360, 80})), "",
        30, kInk, Text::AlignmentEnum::MiddleCenter, true);
    RectTransform& note = Anchored(Node("LanguageNote", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                        At(160, 6) + Vector2{0, -56}, {560, 40}));
    Label(note, Localized("SettingsLanguageNextStart"), 26, kGold, Text::AlignmentEnum::MiddleCenter);
    language.nextStartNote = &note.GetGameObject();
    card.AddComponent<LanguageSelector>().SetParts(language);

    // Keys and pads go down the column of switches: the nearest element below the sound slider
    // and above the language's arrow would be each other.
    soundSlider.SetNeighbour(MoveDirectionEnum::Down, &flip);
    // Rows 2 to 5 hold the switches, so the links name the first and the last of them. A switch
    // row added at either end needs its link moved to the new row.
    language.previous->SetNeighbour(MoveDirectionEnum::Up, &graphics);
}

void BuildBindingsCard(GameObject& screen, float x) {
    GameObject& card = Card(screen, "Bindings", x, 740, Localized("SettingsKeysAndButtons"));
    Label(Anchored(Node("KeyboardHeading", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, At(-5, 0), {350, 60})),
          Localized("SettingsKeyboard"), 30, kMuted, Text::AlignmentEnum::MiddleCenter, true);
    Label(
        Anchored(Node("ControllerHeading", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, At(305, 0), {230, 60})),
        Localized("SettingsController"), 30, kMuted, Text::AlignmentEnum::MiddleCenter, true);
    const std::pair<Action, std::string> actions[] = {{Action::Jump, Localized("SettingsJump")},
                                                      {Action::Switch, Localized("SettingsSwitch")},
                                                      {Action::Pause, Localized("SettingsPause")}};
    // The rows of buttons a little further apart than the cards' rows, so they do not touch.
    auto bindingRowY = [](int row) { return RowY(0) - static_cast<float>(row) * 100.0f; };
    // Starts at 1 because the two column headings take row 0. The actions land at -210, -310 and
    // -410.
    int row = 1;
    for (const auto& [action, label] : actions) {
        Label(Node("RowLabel", card, {0, 1}, {0, 1}, {0, 0.5f}, {40, bindingRowY(row)}, {200, 80}), label, 34,
              kInk, Text::AlignmentEnum::MiddleLeft);
        for (const auto device :
             {BindingButton::DeviceEnum::Keyboard, BindingButton::DeviceEnum::Controller}) {
            const bool keyboard = device == BindingButton::DeviceEnum::Keyboard;
            // The keyboard column spans -180 to 170 and the controller column 195 to 415, both
            // clear of the label, which ends at -190, and inside the card's half width of 430.
            RectTransform& rect = Anchored(Node(
                keyboard ? "KeyboardBinding" : "ControllerBinding", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                {keyboard ? -5.0f : 305.0f, bindingRowY(row)}, {keyboard ? 350.0f : 220.0f, 84}));
            Button& button = MakeButton(rect, kRow);
            MenuScreen::SetStrongFocus(button);
            Text& text = Label(Fill("Label", rect.GetGameObject(), 8), "", BindingButton::kFontSize, kInk,
                               Text::AlignmentEnum::MiddleCenter);
            rect.GetGameObject().AddComponent<BindingButton>().Setup(&button, &text, action, device);
        }
        ++row;
    }
    Button& reset = MenuScreen::LabelButton(card, "ResetBindingsButton", {0, 0}, {560, 84},
                                            Localized("SettingsResetBindings"), "icon_restart.png", kRow, 30);
    Anchored(*reset.GetGameObject().GetComponent<RectTransform>()).SetAnchoredPosition(At(0, 6));
    // Holds the click subscription on the card, so that it outlasts this function. The manager is
    // not passed in here, and the handler needs no object.
    struct Keep : Component {
        EventSubscription click;
    };
    card.AddComponent<Keep>().click = reset.OnClick().Subscribe([] { InputBindings::ResetToDefaults(); });
}

}  // namespace

void BuildSettingsScene(Scene&) {
    MenuScreen::Parts parts = MenuScreen::Build("Settings");
    GameObject& screen = *parts.screen;
    // The handlers below capture this reference. It names a component of the screen, not a local
    // object, so it stays valid after this function returns for as long as the screen does.
    SettingsMenuManager& manager = screen.AddComponent<SettingsMenuManager>();
    MenuScreen::Title(screen, Localized("MenuSettings"));
    MenuScreen::BackButton(screen, [&manager] { manager.BackButtonPressed(); });

    BuildSoundAndPlayCard(screen, -450);
    BuildBindingsCard(screen, 450);

    // The three buttons stand 560 apart and are 520 wide, which leaves 40 between them.
    Button& credits = MenuScreen::LabelButton(screen, "CreditsButton", {-560, -455}, {520, 88},
                                              Localized("SettingsCredits"), "icon_trophy.png", kPanel, 32);
    Button& help = MenuScreen::LabelButton(screen, "HelpButton", {0, -455}, {520, 88},
                                           Localized("SettingsHelp"), "icon_controller.png", kPanel, 32);
    Button& reset = MenuScreen::LabelButton(screen, "ResetProgressButton", {560, -455}, {520, 88},
                                            Localized("SettingsResetProgress"), "icon_close.png", kPink, 32);
    manager.KeepSubscription(credits.OnClick().Subscribe([&manager] { manager.CreditsButtonPressed(); }));
    manager.KeepSubscription(help.OnClick().Subscribe([&manager] { manager.HelpButtonPressed(); }));
    manager.KeepSubscription(reset.OnClick().Subscribe([&manager] { manager.ResetProgressButtonPressed(); }));

    // The reset dialogue over everything, dimming the screen behind.
    RectTransform& dialogue = Fill("Dialogue", *parts.canvas);
    // The dialogue layer's alpha track drives this group, fading the dimming, the card and its
    // buttons as one.
    dialogue.GetGameObject().AddComponent<CanvasGroup>();
    // Unlike the panels, this image stays a raycast target, so clicks beside the dialogue's
    // buttons stop here and do not reach the screen behind.
    Image& dim = dialogue.GetGameObject().AddComponent<Image>();
    dim.SetColor({0, 0, 0, 0.6f});
    RectTransform& card =
        Node("Card", dialogue.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 480});
    Panel(card, kPanel, Sprites::Get().rounded).SetRaycastTarget(false);
    Label(Node("Question", card.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 70}),
          Localized("SettingsResetQuestion"), 46, kInk, Text::AlignmentEnum::MiddleCenter, true);
    Label(Node("Detail", card.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -135}, {-120, 130}),
          Localized("SettingsResetDetail"), 32, kMuted, Text::AlignmentEnum::MiddleCenter);
    Button& cancel = MenuScreen::LabelButton(card.GetGameObject(), "CancelButton", {-220, -150}, {380, 100},
                                             Localized("SettingsResetCancel"), "icon_back.png", kAccent, 36);
    Button& confirm = MenuScreen::LabelButton(card.GetGameObject(), "ConfirmButton", {220, -150}, {380, 100},
                                              Localized("SettingsResetConfirm"), "icon_close.png", kPink, 36);
    manager.KeepSubscription(
        cancel.OnClick().Subscribe([&manager] { manager.ResetDialogueButtonPressed(false); }));
    manager.KeepSubscription(
        confirm.OnClick().Subscribe([&manager] { manager.ResetDialogueButtonPressed(true); }));
    // Starts switched off, matching the Hidden state.
    dialogue.GetGameObject().SetActive(false);

    // The group passed is the screen's own. The dialogue hangs from the canvas, outside the
    // screen, so changes to this group leave it alone.
    manager.SetParts(parts.animator, screen.GetComponent<CanvasGroup>(), &cancel.GetGameObject(),
                     &reset.GetGameObject());
    // Looks the switch up by the names given in BuildSoundAndPlayCard. If either is renamed there,
    // no first selection is set here and nothing reports it.
    if (Transform* general = screen.GetTransform().Find("General"))
        if (Transform* music = general->Find("MusicToggle"))
            parts.events->SetFirstSelectedGameObject(&music->GetGameObject());
    // The result can be dropped, since the layer goes into the controller that the parts share.
    AddDialogueLayer(parts.controller);
    MenuScreen::Finish(parts);
}

}  // namespace game
