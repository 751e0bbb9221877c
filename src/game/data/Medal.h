#pragma once

namespace game {

/// The medal a finish time earns against a level's two authored thresholds. Every finished level
/// earns at least bronze; `None` stands for a level without a finish. The view that shows a
/// medal on screen is a separate interface component.
struct Medal {
    enum class MedalTypeEnum { None = 0, Bronze = 1, Silver = 2, Gold = 3 };
};

}  // namespace game
