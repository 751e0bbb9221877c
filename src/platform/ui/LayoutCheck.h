#pragma once

#include <string>
#include <vector>

namespace platform {

class GameObject;

/// One fault of a screen's layout.
struct LayoutIssue {
    enum class KindEnum {
        TextOverflows,  ///< the text does not fit its rectangle (cut off or drawn outside it)
        TextClipped,    ///< the text's rectangle reaches past the screen its canvas covers
        Covered,        ///< a point of an interactive element is taken by another element, or off screen
    };
    KindEnum kind = KindEnum::TextOverflows;
    GameObject* object = nullptr;
    /// What covers the element (null when the point is off the screen or nothing takes it).
    GameObject* other = nullptr;
    /// One line naming the element by its path, for a test's failure message.
    std::string description;
};

/// Looks at what the interface shows now, at the current screen size, as a player would: every
/// visible text that overflows its rectangle or is clipped by the edge of the screen (for a text
/// in a masked view, the mask's rectangle must be on the screen), and every
/// interactive element (an enabled, interactable selectable) whose centre or the points half way
/// to its corners are taken by another element's graphic, lie off the screen or take no rays.
/// Texts fully transparent and elements under a group that turns interaction off are skipped.
/// Run it after a frame has laid the screen out; it allocates (a check for tests and tools).
namespace LayoutCheck {

std::vector<LayoutIssue> Run();
/// The issues, one per line.
std::string Describe(const std::vector<LayoutIssue>& issues);
/// "Canvas/Panel/Label": the object's name and those of its parents.
std::string PathOf(const GameObject& object);

}  // namespace LayoutCheck

}  // namespace platform
