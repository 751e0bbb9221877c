#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Toggle;
}

namespace game {

/// A settings toggle over one stored choice: it shows the choice before its first frame and
/// writes it at every change of the toggle.
class StoredChoiceToggle : public platform::Component {
public:
    void SetToggle(platform::Toggle* toggle) { _toggle = toggle; }
    void Start() override;
    void OnDestroy() override;

protected:
    virtual bool Read() const = 0;
    virtual void Write(bool on) = 0;

private:
    platform::Ref<platform::Toggle> _toggle;
    platform::EventSubscription _changed;
};

/// "FlipControls": jump on the left half, switch on the right.
class FlipControlsToggleController : public StoredChoiceToggle {
public:
    void ToggleValueHasChanged(bool on) { Write(on); }

protected:
    bool Read() const override;
    void Write(bool on) override;
};

/// Full screen: the window switches at once (and keeps the choice); without a window the stored
/// choice alone changes, for the next start.
class FullScreenToggleController : public StoredChoiceToggle {
protected:
    bool Read() const override;
    void Write(bool on) override;
};

/// The ghost of the best run in the levels.
class GhostToggleController : public StoredChoiceToggle {
protected:
    bool Read() const override;
    void Write(bool on) override;
};

/// The graphics quality, on for `Good`, off for `Poor`. Levels started afterwards use it.
class GraphicsQualityToggleController : public StoredChoiceToggle {
protected:
    bool Read() const override;
    void Write(bool on) override;
};

}  // namespace game
