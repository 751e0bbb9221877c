#pragma once

#include <array>
#include <string>

#include "game/tutorial/MessageWording.h"
#include "game/tutorial/TutorialRegion.h"

namespace game {

/// A tutorial region with a message: the text of its localization key, shown on the tutorial
/// HUD while the runner is inside, worded for what the player plays with.
class TextTutorialRegion : public TutorialRegion {
public:
    /// The colours the messages' "#COLOR1" and "#COLOR2" stand for (the hint's words).
    static constexpr const char* kColor1 = "#D49911";
    static constexpr const char* kColor2 = "#FF3390";
    /// The wordings' keys: the region's key followed by one of these. The touch one names the
    /// halves of the screen, the other the keys or buttons to press.
    static constexpr const char* kTouchSuffix = "Touch";
    static constexpr const char* kPressSuffix = "Press";

    /// What a message's "{JUMP}" and "{SWITCH}" stand for in one wording, in the player's
    /// language: the halves of the screen, the keys or the buttons for jump and for switch.
    struct ControlNames {
        std::string jump;
        std::string switchColor;
    };
    using Names = std::array<ControlNames, kMessageWordingCount>;  // by `MessageWordingEnum`

    void SetKey(std::string key, const Names& names);
    const std::string& Key() const { return _key; }

    /// Empty for an empty key; otherwise the text of the wording's key in the player's language
    /// with every "#COLOR1" and "#COLOR2" replaced by their colours and "{JUMP}" and "{SWITCH}"
    /// by the wording's names. Made once for every wording when the key is set, so a region
    /// change or a change of device in play allocates nothing.
    const std::string& LocalizedText(MessageWordingEnum wording) const override;

private:
    std::string _key;
    std::array<std::string, kMessageWordingCount> _localizedTexts;
};

}  // namespace game
