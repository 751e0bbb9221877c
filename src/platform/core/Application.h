#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace platform {

class Component;
class GameObject;

/// A part of the platform that takes part in the frame (input, physics, rendering, audio).
/// Installed on an application, which owns it and calls it in the frame order.
class ApplicationModule {
public:
    virtual ~ApplicationModule() = default;
    /// Frame step 1, before time advances: read events, advance touch phases.
    virtual void BeginFrame() {}
    /// Inside each fixed step, after the components' fixed steps and fixed-step routines.
    virtual void FixedStep() {}
    /// Frame step 5, after every component's per-frame step and the frame's routines, before the
    /// after-frame step (animators advance here).
    virtual void AfterUpdate() {}
    /// Frame step 6.
    virtual void Render() {}
    /// After the end-of-frame work (destroys and scene loads).
    virtual void EndFrame() {}
    /// When the application quits, before its objects are destroyed.
    virtual void Quit() {}
};

struct ApplicationConfig {
    uint32_t seed = 0;
    int screenWidth = ScreenState::kDefaultWidth;
    int screenHeight = ScreenState::kDefaultHeight;
    bool echoLog = true;
};

/// One run of the game: objects, scenes, clocks, routines, the log, the random source and the
/// process-wide values of the game. Exactly one application is current at a time; a new one
/// starts every value afresh.
class Application {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Application(ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static Application* CurrentOrNull();

    /// Runs one whole frame whose real length is `unscaledDeltaTime` seconds.
    void RunFrame(double unscaledDeltaTime);

    // Notifications from the device.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    /// Requests quitting at the end of the frame (at once when no frame runs).
    void Quit();
    bool IsQuitting() const { return _quitRequested; }
    bool HasQuit() const { return _hasQuit; }

    Event<bool>& PauseEvent() { return _pauseEvent; }
    Event<bool>& FocusEvent() { return _focusEvent; }
    Event<>& QuitEvent() { return _quitEvent; }

    TimeState& GetTime() { return _time; }
    LogBook& GetLog() { return _log; }
    /// The gameplay random source: the only one whose numbers may change what happens in a level.
    RandomSource& GetRandom() { return _random; }
    /// The cosmetic random source (sound, effects, camera shake), seeded together with the
    /// gameplay one but never sharing its sequence, so drawing from it changes no result.
    RandomSource& GetCosmeticRandom() { return _cosmeticRandom; }
    ScreenState& GetScreen() { return _screen; }
    RoutineScheduler& Routines() { return _routines; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string_view name, LoadSceneModeEnum mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneModeEnum mode);
    /// Drops a background load that has not been activated yet.
    void CancelSceneLoad(const std::shared_ptr<AsyncOperation>& operation);
    void UnloadScene(Scene& scene);
    Scene* ActiveScene() const { return _activeScene; }
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    Scene& PersistentScene();
    /// Raised after a scene was created and its components woke.
    Event<Scene&, LoadSceneModeEnum>& SceneLoadedEvent() { return _sceneLoadedEvent; }
    /// Raised when a scene load takes effect, before a replacing load unloads the old scenes and
    /// before the new scene is built (so before any of its components is created).
    Event<const std::string&, LoadSceneModeEnum>& SceneWillLoadEvent() { return _sceneWillLoadEvent; }
    /// The scene new objects go to: the one being built, else the active one.
    Scene& TargetScene();

    // Objects.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    /// Every live component in creation order (entries may be null until the end of the frame).
    const std::vector<Component*>& AllComponents() const { return _components; }
    /// Live components whose class listens for visibility reports (`Component::StepsOf`), enabled
    /// or not: without any, a headless render step has nobody to report to.
    int VisibilityListenerCount() const { return _visibilityListeners; }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : _components)
            if (auto* typed = dynamic_cast<T*>(component); typed && IsFindable(*component, includeInactive))
                return typed;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (Component* component : _components)
            if (auto* typed = dynamic_cast<T*>(component); typed && IsFindable(*component, includeInactive))
                result.push_back(typed);
        return result;
    }

    /// Opens a batch in which added components wake only when the batch closes, so that they
    /// can find each other (scene building, prefab-like construction).
    void BeginAwakeBatch() { ++_awakeBatchDepth; }
    void EndAwakeBatch();

    /// A value of the game that lives as long as this application (the game's statics).
    /// Cheap enough for per-frame paths: after the first, a look-up is an index into a table.
    template <typename T>
    T& Statics() {
        static const std::size_t slot = NextStaticsSlot();
        if (slot < _staticsBySlot.size() && _staticsBySlot[slot])
            return *static_cast<T*>(_staticsBySlot[slot]);
        auto it = _statics.find(std::type_index(typeid(T)));
        if (it == _statics.end())
            it = _statics
                     .emplace(std::type_index(typeid(T)),
                              std::static_pointer_cast<void>(std::make_shared<T>()))
                     .first;
        if (slot >= _staticsBySlot.size()) _staticsBySlot.resize(slot + 1, nullptr);
        _staticsBySlot[slot] = it->second.get();
        return *static_cast<T*>(it->second.get());
    }

    /// Modules may be installed at any time, also from inside a module's step; they take part
    /// from the next step of the frame on.
    template <typename T, typename... Args>
    T& InstallModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *module;
        _modules.push_back(std::move(module));
        _moduleKinds.push_back(&kModuleKind<T>);
        return ref;
    }
    /// Grows with every installed module, so a cached `Module` lookup knows when to look again.
    std::size_t ModuleCount() const { return _modules.size(); }
    /// The first installed module of exactly type `T`, else the first one that is a `T`. An
    /// exact match, once found, is kept by a number the type draws once per process, so modules
    /// may be looked up per frame.
    template <typename T>
    T* Module() const {
        if constexpr (std::is_base_of_v<ApplicationModule, T>) {
            static const std::size_t slot = NextModuleSlot();
            if (slot < _modulesBySlot.size() && _modulesBySlot[slot])
                return static_cast<T*>(_modulesBySlot[slot]);
            for (std::size_t i = 0; i < _moduleKinds.size(); ++i)
                if (_moduleKinds[i] == &kModuleKind<T>) {
                    T* found = static_cast<T*>(_modules[i].get());
                    if (found && !_modulesGoing) KeepModule(slot, found);
                    return found;
                }
        }
        for (const auto& module : _modules)
            if (auto* typed = dynamic_cast<T*>(module.get())) return typed;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;

    struct PendingLoad {
        std::string name;
        LoadSceneModeEnum mode;
        std::shared_ptr<AsyncOperation> operation;
    };

    bool IsFindable(const Component& component, bool includeInactive) const;
    void RegisterComponent(Component& component);
    void Wake(Component& component);
    void RunStarts();
    /// Puts the component into, or takes it out of, the step lists it belongs in now (started,
    /// enabled, not resting or destroyed); a pass in progress goes on as if the lists held every
    /// component that declares the step.
    void UpdateStepping(Component& component);
    void InsertStepper(std::vector<Component*>& list, Component& component);
    void EraseStepper(std::vector<Component*>& list, Component& component);
    void EraseDestroyedSteppers(std::vector<Component*>& list);
    void NoteStepListChanged(const std::vector<Component*>& list);
    void RunStep(std::vector<Component*>& steppers, void (Component::*step)());
    void RunFixedSteps();
    void RunEndOfFrame();
    void ProcessPendingLoads();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void NotifyActivation(GameObject& object, bool active);
    void PerformLoad(const std::string& name, LoadSceneModeEnum mode);
    void BuildScene(Scene& scene, const SceneBuilder& builder, LoadSceneModeEnum mode);
    void UnloadNow(Scene& scene);
    void CompactComponents();
    void QuitNow();

    static Application* s_current;

    TimeState _time;
    LogBook _log;
    RandomSource _random;
    RandomSource _cosmeticRandom;
    ScreenState _screen;
    RoutineScheduler _routines{_time};

    std::unordered_map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentScene;
    Scene* _activeScene = nullptr;
    std::vector<Scene*> _buildingScenes;
    std::vector<PendingLoad> _pendingLoads;
    int _nextSceneHandle = 1;

    std::vector<Component*> _components;
    // The started, enabled components that declare each step and are not resting, in creation
    // order: what the frame walks. Each keeps room for every component that declares its step.
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::size_t _declaredFixedUpdaters = 0, _declaredUpdaters = 0, _declaredLateUpdaters = 0;
    // The list a step pass walks, whether it changed during the current call, and the creation
    // index of the component called: the pass goes on with the next one after it.
    const std::vector<Component*>* _passList = nullptr;
    bool _passListChanged = false;
    int _visibilityListeners = 0;
    std::vector<Component*> _pendingStart;
    bool _startsMayBeDue = false;  // a component was enabled since the last look at _pendingStart
    std::vector<Component*> _pendingAwake;
    std::vector<GameObject*> _pendingDestroyObjects;
    std::vector<Component*> _pendingDestroyComponents;
    uint64_t _nextCreationIndex = 1;
    int _awakeBatchDepth = 0;
    bool _componentsNeedCompaction = false;
    bool _processingDestroys = false;
    bool _processingLoads = false;
    std::vector<std::unique_ptr<GameObject>> _objectGraveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    bool _inFrame = false;

    bool _quitRequested = false;
    bool _hasQuit = false;
    Event<bool> _pauseEvent;
    Event<bool> _focusEvent;
    Event<> _quitEvent;
    Event<Scene&, LoadSceneModeEnum> _sceneLoadedEvent;
    Event<const std::string&, LoadSceneModeEnum> _sceneWillLoadEvent;

    std::vector<std::unique_ptr<ApplicationModule>> _modules;
    // One address per module type: what `Module` compares before casting.
    template <typename T>
    static constexpr char kModuleKind = 0;
    std::vector<const char*> _moduleKinds;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _statics;
    // The same values by a number each type draws once per process, for fast look-ups.
    static std::size_t NextStaticsSlot();
    std::vector<void*> _staticsBySlot;
    // Modules found by exact type, by a number each module type draws once per process; not
    // kept while the modules are being freed.
    static std::size_t NextModuleSlot();
    void KeepModule(std::size_t slot, ApplicationModule* module) const;
    mutable std::vector<ApplicationModule*> _modulesBySlot;
    bool _modulesGoing = false;
};

/// Scene loading on the current application.
namespace SceneManager {
void LoadScene(std::string_view name, LoadSceneModeEnum mode = LoadSceneModeEnum::Single);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                               LoadSceneModeEnum mode = LoadSceneModeEnum::Single);
Scene* GetActiveScene();
}  // namespace SceneManager

/// Finds components across the loaded scenes of the current application.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return Application::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Application::Current().FindObjectsOfType<T>(includeInactive);
}

/// Wakes the components added in its scope together when it ends.
class AwakeBatch {
public:
    AwakeBatch() { Application::Current().BeginAwakeBatch(); }
    ~AwakeBatch() { Application::Current().EndAwakeBatch(); }
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

}  // namespace platform
