#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game::VXLocalization {

/// Sets its object's text element, at creation, to the localized text of its key, and to the
/// language's font when there is one. Without a text element nothing happens.
class LocalizedUIText : public platform::Component {
public:
    LocalizedUIText() = default;
    explicit LocalizedUIText(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    void Awake() override;

private:
    std::string _key;
};

/// Gives its object's text element the language's font at creation, when there is one.
class LocalizedUITextFont : public platform::Component {
public:
    void Awake() override;
};

}  // namespace game::VXLocalization
