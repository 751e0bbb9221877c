#pragma once

namespace game {

/// The runner's colour, and the colour a checkpoint, a level start or an effect stands for.
/// Ground colour is not stored as this type: it is the tag of the ground's scene object, which
/// `PlayerColor::ColorForTag` turns into one of these.
enum class QuillibarColor {
    Undefined = 0,
    Red = 1,
    Blue = 2,
};

/// "Red", "Blue" or "Undefined", for log lines.
constexpr const char* QuillibarColorName(QuillibarColor color) {
    switch (color) {
        case QuillibarColor::Red:
            return "Red";
        case QuillibarColor::Blue:
            return "Blue";
        case QuillibarColor::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace game
