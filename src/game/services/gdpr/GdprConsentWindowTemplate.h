#pragma once

namespace platform {
class Templates;
}

namespace game {

/// Registers the consent window's template "GdprConsentPopupWindow" (unless one is registered):
/// a canvas above the game with a dimmed backdrop that takes every tap, and a panel with the
/// title, the two messages, the age note, the privacy button and the No and Yes buttons, wired
/// to a `GdprConsentPopupWindow`.
void RegisterGdprConsentWindowTemplate(platform::Templates& templates);

}  // namespace game
