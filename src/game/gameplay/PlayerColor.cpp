/*
 * Holds the current colour together with a clock of physics time, and compares ground tags with
 * three configured strings. Both ways of changing colour pass through one private toggle, which
 * stores the colour, raises the event and then restarts the clock. A direct set stops the clock
 * again afterwards, while the tag queries leave all state as it is.
 */
#include "game/gameplay/PlayerColor.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void PlayerColor::SetGroundTags(std::string redGroundTag, std::string blueGroundTag,
                                std::string neutralGroundTag) {
    _redGroundTag = std::move(redGroundTag);
    _blueGroundTag = std::move(blueGroundTag);
    _neutralGroundTag = std::move(neutralGroundTag);
}

void PlayerColor::Awake() { _timeSinceLastColorSwitch = -1.0f; }

void PlayerColor::FixedUpdate() {
    // A negative value means stopped and must not count up; from 0, three steps of 0.02 s give
    // 0.06.
    if (_timeSinceLastColorSwitch >= 0.0f) _timeSinceLastColorSwitch += platform::Time::FixedDeltaTime();
}

void PlayerColor::Switch(bool initialChange) {
    _currentColor = _currentColor == QuillibarColor::Blue ? QuillibarColor::Red : QuillibarColor::Blue;
    PlayerColorDidChangeEvent.Invoke(_currentColor, initialChange);
    _timeSinceLastColorSwitch = 0.0f;
}

void PlayerColor::SwitchColor() { Switch(false); }

void PlayerColor::SetColor(QuillibarColor color) {
    if (color == _currentColor) return;
    // A switch only knows "the other colour", which for `Undefined` would be a real colour the
    // caller did not ask for; such a request is a content fault and is refused.
    if (color == QuillibarColor::Undefined) {
        platform::Log::Warning("[PlayerColor] SetColor ignores Undefined; the colour stays " +
                               std::string(QuillibarColorName(_currentColor)));
        return;
    }
    // The toggle lands on the requested colour because the current one starts as Blue, is never
    // stored as `Undefined`, and differs from the request here.
    Switch(true);
    // Must follow the toggle, which has just set the clock to 0.
    _timeSinceLastColorSwitch = -1.0f;
}

bool PlayerColor::DoesTagMatchesPlayerColor(std::string_view tag) const {
    // Without this, an empty tag would match a ground tag that was configured as empty.
    if (tag.empty()) return false;
    if (_currentColor == QuillibarColor::Red && tag == _redGroundTag) return true;
    if (_currentColor == QuillibarColor::Blue && tag == _blueGroundTag) return true;
    return tag == _neutralGroundTag;
}

bool PlayerColor::DoesObjectTagMatchesPlayerColor(const platform::GameObject& object) const {
    return DoesTagMatchesPlayerColor(object.Tag());
}

bool PlayerColor::TagIsNotAColorTag(std::string_view tag) const {
    if (tag.empty()) return true;
    return tag != _redGroundTag && tag != _blueGroundTag && tag != _neutralGroundTag;
}

bool PlayerColor::ObjectTagIsNotAColorTag(const platform::GameObject& object) const {
    return !object.CompareTag(_redGroundTag) && !object.CompareTag(_blueGroundTag) &&
           !object.CompareTag(_neutralGroundTag);
}

QuillibarColor PlayerColor::ColorForTag(std::string_view tag) const {
    if (!tag.empty() && tag == _blueGroundTag) return QuillibarColor::Blue;
    if (!tag.empty() && tag == _redGroundTag) return QuillibarColor::Red;
    return QuillibarColor::Undefined;
}

}  // namespace game
