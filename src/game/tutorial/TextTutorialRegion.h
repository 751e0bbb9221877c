#pragma once

#include <string>

#include "game/tutorial/TutorialRegion.h"

namespace game {

/// A tutorial region with a message: the text of its localization key, shown on the tutorial
/// HUD while the runner is inside.
class TextTutorialRegion : public TutorialRegion {
public:
    /// The colours the messages' "#COLOR1" and "#COLOR2" stand for (the hint's words).
    static constexpr const char* kColor1 = "#D49911";
    static constexpr const char* kColor2 = "#FF3390";

    /// What a message's "{JUMP}" and "{SWITCH}" stand for: the names of the keys the player has
    /// for jump and for switch, in their language.
    struct KeyNames {
        std::string jump;
        std::string switchColor;
    };

    void SetKey(std::string key, const KeyNames& keyNames);
    const std::string& Key() const { return _key; }

    /// Empty for an empty key; otherwise the key's text in the player's language with every
    /// "#COLOR1" and "#COLOR2" replaced by their colours and "{JUMP}" and "{SWITCH}" by the key
    /// names. Made once, when the key is set (neither the language nor the keys change during a
    /// run), so a region change in play allocates nothing.
    const std::string& LocalizedText() const override { return _localizedText; }

private:
    std::string _key;
    std::string _localizedText;
};

}  // namespace game
