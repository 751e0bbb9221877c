#pragma once

namespace platform {
class GameObject;
}

namespace game {

/// Fills the main menu's games service row: "Signed in as NAME" while the player is signed in,
/// otherwise a Sign in button that asks the service to sign in. It follows sign-ins and
/// sign-outs while the menu shows.
void BuildMainMenuServiceRow(platform::GameObject& row);

}  // namespace game
