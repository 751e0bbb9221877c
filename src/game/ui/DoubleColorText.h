#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace game {

/// Colours the words of its text: two words take the first and the second colour, three words
/// the first, second and first again; any other text is shown unchanged. Words are split at
/// every single space (two spaces make an empty word).
class DoubleColorText : public platform::Component {
public:
    const std::string& Text() const { return _value; }
    void SetText(std::string_view value);
    void SetColors(platform::Color color0, platform::Color color1) {
        _color0 = color0;
        _color1 = color1;
    }

    /// What the text element shows for `value`.
    static std::string Markup(std::string_view value, platform::Color color0, platform::Color color1);

    void Awake() override;

private:
    platform::Color _color0{1, 0, 0, 1};
    platform::Color _color1{0, 0, 0, 1};
    platform::Ref<platform::Text> _text;
    std::string _value;
};

}  // namespace game
