#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class GameObject;
class Transform;

/// Named builders of authored objects (a menu, a panel's look, a lock, a window) that scenes
/// instantiate as copies. A builder authors its object in place: it receives an empty root,
/// already under the requested parent, and gives it its local placement, components and
/// children. Instantiating names the root "<name>(Clone)" and wakes everything the builder added
/// together when it returns, so the template's components find each other as those of a scene do.
///
/// Belongs to the application (`Templates::Current`); register builders while setting the game up.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    /// The current application's registry.
    static Templates& Current();

    /// Adds or replaces the builder of `name`.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    /// A new copy of template `name` under `parent` (a root of the target scene when none),
    /// keeping the local placement the builder gave it. An unknown name logs an error and gives
    /// null. Not allowed from inside a physics report.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr) const;

private:
    std::unordered_map<std::string, Builder> _builders;
};

}  // namespace platform
