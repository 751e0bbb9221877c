#include "scenes/MainMenuServiceRow.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/services/TavrinSocial.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/device/games/GamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScreen.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

// Drops whole UTF-8 characters from the end of `text`.
std::string DropLastCharacter(std::string text) {
    if (text.empty()) return text;
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.erase(at);
    return text;
}

// Shows the label or the button for the sign-in state, checked each frame (a flag read).
class ServiceStatusRow : public Component {
public:
    void SetParts(Text* label, GameObject* status, GameObject* signInButton, EventSubscription onSignIn) {
        _label = label;
        _status = status;
        _signIn = signInButton;
        _onSignIn = std::move(onSignIn);
    }

    void Start() override { Show(TavrinSocial::IsSignedIn()); }
    void Update() override {
        const bool signedIn = TavrinSocial::IsSignedIn();
        if (signedIn != _shownSignedIn) Show(signedIn);
    }

private:
    void Show(bool signedIn) {
        _shownSignedIn = signedIn;
        Text* label = _label.Get();
        GameObject* status = _status.Get();
        GameObject* signIn = _signIn.Get();
        if (!label || !status || !signIn) return;
        std::string name;
        if (signedIn)
            if (std::optional<GamesPlayer> player = GamesService::Current().LocalUser())
                name = player->userName;
        status->SetActive(signedIn);
        signIn->SetActive(!signedIn);
        if (signedIn) FitName(*label, name);
    }

    // "Signed in as NAME", the name shortened with an ellipsis until the line fits the row.
    static void FitName(Text& label, std::string name) {
        const std::string pattern = Localized("MenuSignedInAs");
        const size_t slot = pattern.find("{0}");
        auto compose = [&](const std::string& shown) {
            if (slot == std::string::npos) return pattern;
            return pattern.substr(0, slot) + shown + pattern.substr(slot + 3);
        };
        label.SetText(compose(name));
        const float width = label.GetGameObject().GetComponent<RectTransform>()->GetRect().width;
        while (!name.empty() && label.PreferredWidth() > width) {
            name = DropLastCharacter(std::move(name));
            label.SetText(compose(name + "\u2026"));
        }
    }

    Ref<Text> _label;
    Ref<GameObject> _status;
    Ref<GameObject> _signIn;
    EventSubscription _onSignIn;
    bool _shownSignedIn = false;
};

}  // namespace

void BuildMainMenuServiceRow(GameObject& row) {
    // Lined up with the menu's buttons of the row's size: the icon and the text start where
    // theirs do (as `MenuScreen::LabelButton` places them).
    const Vector2 size = row.GetComponent<RectTransform>()->SizeDelta();
    const float iconSize = std::min(size.y * 0.5f, 56.0f);
    RectTransform& status = Fill("SignedIn", row);
    Picture(Node("Icon", status.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {size.y * 0.32f, 0},
                 {iconSize, iconSize}),
            "icon_check.png", kMuted);
    RectTransform& text = Fill("Label", status.GetGameObject());
    text.SetOffsetMin({size.y * 0.32f + iconSize + 14, 8});
    text.SetOffsetMax({-30, -8});
    Text& label = Label(text, "", 36, kMuted, Text::AlignmentEnum::MiddleLeft);
    // Player names are the players' own: shown as typed, never read as markup.
    label.SetRichText(false);
    label.SetHorizontalOverflow(Text::HorizontalOverflowEnum::Overflow);
    Button& signIn = MenuScreen::LabelButton(row, "ServiceSignInButton", {0, 0}, size,
                                             Localized("MenuSignIn"), "icon_check.png", kPanel);
    row.AddComponent<ServiceStatusRow>().SetParts(
        &label, &status.GetGameObject(), &signIn.GetGameObject(),
        signIn.OnClick().Subscribe([] { TavrinSocial::Authenticate(std::function<void(bool)>()); }));
}

}  // namespace game
