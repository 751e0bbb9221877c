#pragma once

#include <string>
#include <string_view>

#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

namespace game {

/// The runner's colour: holds it, switches it, tells listeners, and answers every question about
/// the colour of ground, which is known only by the tag of the ground's scene object.
///
/// Tags are compared as exact, case-sensitive strings. An empty tag stands for "no tag" (scene
/// objects start as "Untagged", so a real object never reads as having none).
class PlayerColor : public platform::Component {
public:
    static constexpr const char* kDefaultRedGroundTag = "RedGround";
    static constexpr const char* kDefaultBlueGroundTag = "BlueGround";
    static constexpr const char* kDefaultNeutralGroundTag = "NeutralGround";

    /// Raised after every colour change with the new colour and `initialChange`: false for a
    /// switch by the player or a gate, true for a colour set directly (level start, respawn,
    /// `SetColor`). Listeners see the new colour but the old `TimeSinceLastColorSwitch`.
    platform::Event<QuillibarColor, bool> PlayerColorDidChangeEvent;

    /// Scene configuration: the three ground tags. They must differ from each other and from the
    /// tag of every deadly element. Set before play; not meant to change during it.
    void SetGroundTags(std::string redGroundTag, std::string blueGroundTag, std::string neutralGroundTag);
    const std::string& RedGroundTag() const { return _redGroundTag; }
    const std::string& BlueGroundTag() const { return _blueGroundTag; }
    const std::string& NeutralGroundTag() const { return _neutralGroundTag; }

    QuillibarColor CurrentColor() const { return _currentColor; }
    /// Seconds of physics time since the last switch by the player or a gate; −1 when there was
    /// none since creation or since the colour was last set directly.
    float TimeSinceLastColorSwitch() const { return _timeSinceLastColorSwitch; }

    /// Switches to the other colour (`Undefined` becomes `Blue`) with `initialChange` false.
    void SwitchColor();
    /// A direct change: when `color` differs from the current one, switches with `initialChange`
    /// true and then sets `TimeSinceLastColorSwitch` to −1. Equal colour: nothing, no event.
    /// `Undefined` is refused with a warning (the runner is always red or blue).
    void SetColor(QuillibarColor color);

    /// False for no tag. True for the runner's own colour tag, and for the neutral tag.
    bool DoesTagMatchesPlayerColor(std::string_view tag) const;
    bool DoesObjectTagMatchesPlayerColor(const platform::GameObject& object) const;
    /// True for no tag, and for a tag that is none of the three ground tags.
    bool TagIsNotAColorTag(std::string_view tag) const;
    bool ObjectTagIsNotAColorTag(const platform::GameObject& object) const;
    /// `Blue` or `Red` for their tags; `Undefined` for the neutral tag and any other tag.
    QuillibarColor ColorForTag(std::string_view tag) const;

    void Awake() override;
    void FixedUpdate() override;

private:
    void Switch(bool initialChange);

    std::string _redGroundTag = kDefaultRedGroundTag;
    std::string _blueGroundTag = kDefaultBlueGroundTag;
    std::string _neutralGroundTag = kDefaultNeutralGroundTag;
    float _timeSinceLastColorSwitch = -1.0f;
    QuillibarColor _currentColor = QuillibarColor::Blue;
};

}  // namespace game
