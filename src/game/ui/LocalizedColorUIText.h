#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace game {

/// Sets its text element, at creation, to the localized text of its key with the colour
/// placeholders filled in ("#COLOR1" gold, "#COLOR2" pink, "#COLOR3" blue, for markup such as
/// "<color=#COLOR1>"), in the language's font when it has one.
class LocalizedColorUIText : public platform::Component {
public:
    LocalizedColorUIText() = default;
    explicit LocalizedColorUIText(std::string key) : _key(std::move(key)) {}

    /// `text` with the three placeholders replaced.
    static std::string ReplaceColorPlaceholders(std::string text);

    void Awake() override;

private:
    std::string _key;
};

}  // namespace game
