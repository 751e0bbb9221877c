#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "game/util/TypeName.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

/// Base of the scene managers: one per scene, found on first use and never created.
template <typename T>
class Singleton : public platform::Component {
public:
    /// The cached instance while it lives; otherwise the first active T in the loaded scenes
    /// (possibly none), which is cached.
    static T* Instance() {
        auto& cache = platform::Application::Current().Statics<Cache>();
        if (T* alive = cache.instance.Get()) return alive;
        T* found = platform::FindObjectOfType<T>();
        cache.instance = found;
        return found;
    }

private:
    struct Cache {
        platform::Ref<T> instance;
    };
};

/// Base of the managers that live for the whole run: created on first use, kept across scene
/// loads. A subclass that overrides OnEnable or OnDestroy calls this base's version.
template <typename T>
class PersistentSingleton : public platform::Component {
public:
    static T* Instance() {
        State& state = platform::Application::Current().Statics<State>();
        if (state.applicationIsQuitting) {
            // Appended piece by piece: g++ 12 at -O3 warns falsely about `"..." + std::string`.
            std::string message = "[Singleton] Instance '";
            message += TypeName<T>();
            message += "' already destroyed on application quit. Won't create again - returning null.";
            platform::Log::Warning(message);
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.instance) state.instance = platform::FindObjectOfType<T>();
        if (state.liveCount > 1) {
            platform::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning "
                "the scene might fix it.");
        } else if (!state.instance) {
            platform::GameObject& object = platform::GameObject::Create(TypeName<T>());
            state.instance = &object.AddComponent<T>();
            platform::DontDestroyOnLoad(object);
        }
        return state.instance.Get();
    }

    /// Reads `Instance`, creating the singleton if needed.
    static T* TouchInstance() { return Instance(); }

    static bool IsSingletonAvailable() {
        State& state = platform::Application::Current().Statics<State>();
        return !state.applicationIsQuitting && state.instance.Get() != nullptr;
    }

    void OnEnable() override { platform::DontDestroyOnLoad(GetGameObject()); }
    void OnDestroy() override {
        platform::Application::Current().Statics<State>().applicationIsQuitting = true;
    }

protected:
    PersistentSingleton() { ++platform::Application::Current().Statics<State>().liveCount; }
    ~PersistentSingleton() override {
        if (auto* app = platform::Application::CurrentOrNull()) --app->Statics<State>().liveCount;
    }

private:
    struct State {
        platform::Ref<T> instance;
        std::mutex lock;
        std::size_t liveCount = 0;
        bool applicationIsQuitting = false;
    };
};

}  // namespace game
