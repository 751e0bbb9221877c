#pragma once

#include "platform/ui/Graphic.h"

namespace game {

/// An interface graphic that draws nothing and takes touches: an invisible area a button or a
/// drag can use.
class Touchable : public platform::Graphic {
protected:
    void PopulateMesh(platform::UIMesh& mesh, platform::Rect, float) override { mesh.Clear(); }
};

}  // namespace game
