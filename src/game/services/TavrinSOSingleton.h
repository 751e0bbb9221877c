#pragma once

#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace game {

/// Base of the service framework's configuration assets: one instance per application, loaded
/// from the resource store on first use and kept loaded.
///
/// T provides `static constexpr const char* kTypeName` (for the warning) and
/// `static std::shared_ptr<T> LoadAsset()`, which reads the asset and returns null (having
/// logged why) when it is missing or refused.
template <typename T>
class TavrinSOSingleton {
public:
    /// The loaded asset, or null with a warning when none could be loaded. A missing asset is
    /// tried again on the next call, so an asset installed later is still found.
    static T* Instance() {
        State& state = platform::Application::Current().Statics<State>();
        if (!state.instance) state.instance = T::LoadAsset();
        if (!state.instance)
            platform::Log::Warning(std::string("[TavrinSOSingleton<") + T::kTypeName +
                                   ">] not created! Create it and put it in Assets/Kelvormand/Resources.");
        return state.instance.get();
    }

    /// Installs an asset made by other means (tools, tests) as this application's instance;
    /// null forgets the held one so the next `Instance` loads it again.
    static void SetInstance(std::shared_ptr<T> instance) {
        platform::Application::Current().Statics<State>().instance = std::move(instance);
    }

private:
    struct State {
        std::shared_ptr<T> instance;
    };
};

}  // namespace game
