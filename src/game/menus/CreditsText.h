#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace game {

/// Fills the credits before their first frame: the localized title, then seven sections, each a
/// black heading at size 35 with its localized name and the section's lines (names one per
/// line, ending with an empty line; the last is the fonts' notice at size 35). The text's
/// rectangle is then made as tall as the text, so the credits view scrolls through all of it.
class CreditsText : public platform::Component {
public:
    static constexpr std::array<const char*, 7> kSectionKeys{"CreditsMain",
                                                             "HalloweenLabel",
                                                             "CreditsVerySpecialThanksTo",
                                                             "CreditsSpecialThanksTo",
                                                             "CreditsLocalization",
                                                             "CreditsBetatesters",
                                                             "CreditsFont"};

    /// Set before the object wakes.
    void SetText(platform::Text* text) { _text = text; }
    /// The bodies, in section order; the last is wrapped in size 35 as the fonts' notice.
    void SetBodies(std::array<std::string, 7> bodies) { _bodies = std::move(bodies); }

    /// The whole text as built from the current language.
    std::string Build() const;

    void Start() override;

private:
    platform::Ref<platform::Text> _text;
    std::array<std::string, 7> _bodies;
};

}  // namespace game
