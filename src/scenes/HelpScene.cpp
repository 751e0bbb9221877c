/*
 * Builds the help screen: the rules at the top and three columns that tell how to jump, switch,
 * pause and use the menus by touch, keyboard and controller. BuildHelpScene gets the common frame
 * from MenuScreen::Build, collects the current settings and bindings in three Column values and
 * gives each to BuildColumn. Bound names travel both as a ready text and as a list, which
 * FittedNames lays out in its Start. The answers are read once while building, so a later change
 * of bindings shows only when the scene is built again.
 */
#include <string>
#include <utility>
#include <vector>

#include "game/data/LocalSettings.h"
#include "game/input/InputBindings.h"
#include "game/menus/BindingNames.h"
#include "game/menus/SmallMenuManagers.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuScreen.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Action = InputBindings::ActionEnum;

// An answer: a text, or the names of bound keys or buttons (shown broken between whole names).
struct Answer {
    // Shown from the beginning, also for bound names, until FittedNames lays them out.
    std::string text;
    // Empty for an answer that is a plain sentence; BuildColumn then adds no FittedNames and the
    // text stays as it is.
    std::vector<std::string> names;
};

// BuildHelpScene fills this by position. The four answers have the same type, so changing their
// order here would compile and put them under the wrong questions.
struct Column {
    std::string heading, icon;
    Answer jump, switchColor, pause, menus;
};

constexpr float kAnswerSize = 29;

// Shows bound names once the answer's rectangle has its size.
class FittedNames : public Component {
public:
    // Has to be called before Start, which works on what is stored here; BuildColumn does so right
    // after adding the component.
    void Set(Text* text, std::vector<std::string> names) {
        _text = text;
        _names = std::move(names);
    }
    void Start() override {
        // ShowFitted gets the label's own size, 29, and 23 as the second one. Without a text
        // nothing happens.
        if (Text* text = _text.Get()) BindingNames::ShowFitted(*text, _names, kAnswerSize, kAnswerSize - 6);
    }

private:
    Ref<Text> _text;
    std::vector<std::string> _names;
};

// The card hangs by its top edge, from 200 above the screen's centre to 500 below it. Positions
// inside count down from that edge: the icon ends at -86, the heading runs from -94 to -150, and
// the first row starts at -168.
void BuildColumn(GameObject& screen, float x, const Column& column) {
    RectTransform& card = Node("Column", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {x, 200}, {560, 700});
    Panel(card, kPanel, Sprites::Get().rounded).SetRaycastTarget(false);
    GameObject& c = card.GetGameObject();
    Picture(Node("Icon", c, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -26}, {60, 60}), column.icon, kAccent);
    Label(Node("Heading", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -94}, {-60, 56}), column.heading, 38, kInk,
          Text::AlignmentEnum::MiddleCenter, true);
    // The pairs point into `column` and copy no answer, which works because the caller's column
    // outlives this call.
    const std::pair<std::string, const Answer*> rows[] = {{Localized("SettingsJump"), &column.jump},
                                                          {Localized("SettingsSwitch"), &column.switchColor},
                                                          {Localized("SettingsPause"), &column.pause},
                                                          {Localized("HelpMenus"), &column.menus}};
    // Each row's answer may take two lines and still ends clear of the next row's question.
    float y = -168;
    // A row takes 130: 40 for the question, 76 for the answer and 14 of space. The rows start at
    // -168, -298, -428 and -558, so the last answer ends at -674, 26 above the bottom of the 700
    // tall card. A fifth row would not fit.
    for (const auto& [label, answer] : rows) {
        Label(Node("What", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-60, 40}), label, 28, kMuted,
              Text::AlignmentEnum::MiddleCenter);
        RectTransform& how = Node("How", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, y - 40}, {-60, 76});
        Text& text = Label(how, answer->text, kAnswerSize, kInk, Text::AlignmentEnum::UpperCenter, true);
        if (!answer->names.empty()) how.GetGameObject().AddComponent<FittedNames>().Set(&text, answer->names);
        y -= 130;
    }
}

}  // namespace

void BuildHelpScene(Scene&) {
    MenuScreen::Parts parts = MenuScreen::Build("Help");
    GameObject& screen = *parts.screen;
    HelpMenuManager& manager = screen.AddComponent<HelpMenuManager>();
    manager.SetAnimator(parts.animator);
    MenuScreen::Title(screen, Localized("SettingsHelp"));
    // Back is the only button added here, so it takes the first selection for keys and
    // controllers.
    parts.events->SetFirstSelectedGameObject(
        &MenuScreen::BackButton(screen, [&manager] { manager.BackButtonPressed(); }).GetGameObject());

    // The box is 130 tall around a height of 290, so it ends at 225, 25 above the top of the
    // columns.
    Label(Node("Rules", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {1760, 130}),
          Localized("HelpRules") + "\n" + Localized("HelpJump"), 29, kInk, Text::AlignmentEnum::MiddleCenter);

    // Swaps the halves of the touch screen: normally the right half jumps and the left half
    // switches, with flipped controls it is the other way round.
    const bool flip = LocalSettings::FlipControls();
    Column touch{Localized("HelpTouch"),
                 "icon_play.png",
                 {flip ? Localized("HelpLeftHalf") : Localized("HelpRightHalf"), {}},
                 {flip ? Localized("HelpRightHalf") : Localized("HelpLeftHalf"), {}},
                 {Localized("HelpPauseButton"), {}},
                 {Localized("HelpMenusTouch"), {}}};
    // Text and names must ask for the same action, since one takes the place of the other. The
    // menus answer is a fixed sentence and has no names.
    Column keyboard{Localized("HelpKeyboard"),
                    "icon_settings.png",
                    {BindingNames::KeysText(Action::Jump), BindingNames::KeyNames(Action::Jump)},
                    {BindingNames::KeysText(Action::Switch), BindingNames::KeyNames(Action::Switch)},
                    {BindingNames::KeysText(Action::Pause), BindingNames::KeyNames(Action::Pause)},
                    {Localized("HelpMenusKeys"), {}}};
    Column controller{Localized("HelpController"),
                      "icon_controller.png",
                      {BindingNames::ButtonsText(Action::Jump), BindingNames::ButtonNames(Action::Jump)},
                      {BindingNames::ButtonsText(Action::Switch), BindingNames::ButtonNames(Action::Switch)},
                      {BindingNames::ButtonsText(Action::Pause), BindingNames::ButtonNames(Action::Pause)},
                      {Localized("HelpMenusPad"), {}}};
    // The cards are 560 wide with their centres 600 apart, which leaves 40 between them.
    BuildColumn(screen, -600, touch);
    BuildColumn(screen, 0, keyboard);
    BuildColumn(screen, 600, controller);
    // Comes last, when the title, the back button and the columns are all in place.
    MenuScreen::Finish(parts);
}

}  // namespace game
