/*
 * Drives game objects, their components, scenes and modules through a frame loop, one application
 * at a time. A component is registered, woken, started and then kept in a list for each step it
 * declares, sorted by creation, until it is disabled, rests or is destroyed. While a frame runs,
 * destroys, scene loads and quitting are queued and carried out at its end; outside a frame most
 * of them happen at once. Destroyed things first leave every list and are freed last, from the
 * graveyards. Callbacks may re-enter nearly every method here, which is why loops go by index and
 * flags are set before calls.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

Application* Application::s_current = nullptr;

namespace {
// A fixed step is due when it fits into the scaled time, allowing for rounding of the sums.
constexpr double kStepSlack = 1e-9;
}  // namespace

Application::Application(ApplicationConfig config) {
    assert(s_current == nullptr && "only one application may run at a time");
    s_current = this;
    _random.InitState(config.seed);
    _cosmeticRandom.InitState(CosmeticSeed(config.seed));
    _screen.width = config.screenWidth;
    _screen.height = config.screenHeight;
    _log.SetEcho(config.echoLog);
    // Room for the destroys of a frame (pickups collected, effects ending), so that they do
    // not allocate during play.
    constexpr std::size_t kDestroysPerFrame = 64;
    _pendingDestroyObjects.reserve(kDestroysPerFrame);
    _pendingDestroyComponents.reserve(kDestroysPerFrame);
    _objectGraveyard.reserve(kDestroysPerFrame);
    _componentGraveyard.reserve(kDestroysPerFrame);
    // Room for every module and statics type, so that a first look-up during play allocates
    // nothing.
    _modulesBySlot.reserve(64);
    _staticsBySlot.reserve(256);
}

Application::~Application() {
    // Quitting runs the last callbacks, so it has to come while modules, scenes and s_current
    // still exist.
    if (!_hasQuit) QuitNow();
    // In installation order; a module looked up while the others go finds none of the freed.
    _modulesGoing = true;
    _modulesBySlot.clear();
    // vector::clear promises no order of destruction, so the modules are freed one by one before
    // it.
    for (auto& module : _modules) module.reset();
    _modules.clear();
    _moduleKinds.clear();
    _staticsBySlot.clear();
    _statics.clear();
    // Cleared last, so that destructors run above can still reach Current().
    s_current = nullptr;
}

std::size_t Application::NextStaticsSlot() {
    // Shared by the whole process and not reset with an application, so a slot number stays unique
    // when a second application follows the first.
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::size_t Application::NextModuleSlot() {
    // Counted apart from the statics slots, so both tables fill from 0.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Application::KeepModule(std::size_t slot, ApplicationModule* module) const {
    // Slots can arrive in any order: with 3 entries, slot 5 grows the table to 6 and leaves the
    // gap null.
    if (slot >= _modulesBySlot.size()) _modulesBySlot.resize(slot + 1, nullptr);
    _modulesBySlot[slot] = module;
}

Application& Application::Current() {
    assert(s_current && "no application is running");
    return *s_current;
}

Application* Application::CurrentOrNull() { return s_current; }

// --- The frame -----------------------------------------------------------------------------

void Application::RunFrame(double unscaledDeltaTime) {
    if (_hasQuit) return;
    // From here to the end of the frame, Destroy, LoadScene and Quit queue their work instead of
    // doing it inside a caller's loop.
    _inFrame = true;
    ++_time.frameCount;

    // The size is read again each round, so a module installed during a call is reached too and no
    // iterator goes stale.
    for (std::size_t m = 0; m < _modules.size(); ++m) _modules[m]->BeginFrame();

    _time.unscaledDeltaTime = static_cast<float>(unscaledDeltaTime);
    _time.unscaledDeltaTimeAsDouble = unscaledDeltaTime;
    _time.unscaledTime += unscaledDeltaTime;
    _time.realtimeSinceStartup += unscaledDeltaTime;
    // A long frame is cut, not caught up: with a maximum of 0.1 and scale 1, a frame of 2 s moves
    // the game time by 0.1 while unscaledTime moves by 2.
    _time.deltaTime =
        std::min(static_cast<float>(unscaledDeltaTime * _time.timeScale), _time.maximumDeltaTime);
    _time.time += _time.deltaTime;

    // Starts come before the steps, so a component enabled since the last frame has had Start
    // before its first FixedUpdate or Update.
    RunStarts();
    RunFixedSteps();

    // Components created during these steps have not started, so they wait for the next frame.
    RunStep(_updaters, &Component::Update);
    _routines.ResumeFrame();
    for (std::size_t m = 0; m < _modules.size(); ++m) _modules[m]->AfterUpdate();
    RunStep(_lateUpdaters, &Component::LateUpdate);

    for (std::size_t m = 0; m < _modules.size(); ++m) _modules[m]->Render();

    RunEndOfFrame();
    for (std::size_t m = 0; m < _modules.size(); ++m) _modules[m]->EndFrame();
    _inFrame = false;
    // A Quit asked for during the frame was only noted; it is carried out now that no pass is
    // running.
    if (_quitRequested && !_hasQuit) QuitNow();
}

void Application::RunStep(std::vector<Component*>& steppers, void (Component::*step)()) {
    // A step may enable, disable, rest or destroy components of this list: the pass goes on
    // with the first one created after the component it called, as it would over a list of
    // every component that declares the step.
    _passList = &steppers;
    std::size_t i = 0;
    while (i < steppers.size()) {
        Component* c = steppers[i];
        // Kept before the call, because afterwards position i may hold another component.
        const uint64_t called = c->_creationIndex;
        // Destroy marks a component without taking it off the list, so the flags are tested here
        // as well.
        if (c->_started && c->_enableNotified && !c->IsDestroyRequested()) (c->*step)();
        if (!_passListChanged) {
            ++i;
            continue;
        }
        _passListChanged = false;
        // With creation indices 2, 5 and 9, if 5 removes itself the search over 2 and 9 goes on at
        // 9. A component 7 that joined meanwhile is still called in this pass, a component 3 is
        // not.
        i = static_cast<std::size_t>(
            std::upper_bound(steppers.begin(), steppers.end(), called,
                             [](uint64_t index, const Component* a) { return index < a->_creationIndex; }) -
            steppers.begin());
    }
    _passList = nullptr;
}

void Application::NoteStepListChanged(const std::vector<Component*>& list) {
    // Lists are told apart by address; a change to a list that is not being walked needs no new
    // search.
    if (_passList == &list) _passListChanged = true;
}

void Application::InsertStepper(std::vector<Component*>& list, Component& component) {
    // Keeps the list in ascending creation order, which the binary searches and RunStep depend on.
    // A component enabled again returns to its old place, not to the end.
    auto at = std::lower_bound(list.begin(), list.end(), component._creationIndex,
                               [](const Component* a, uint64_t index) { return a->_creationIndex < index; });
    list.insert(at, &component);
    NoteStepListChanged(list);
}

void Application::EraseStepper(std::vector<Component*>& list, Component& component) {
    auto at = std::lower_bound(list.begin(), list.end(), component._creationIndex,
                               [](const Component* a, uint64_t index) { return a->_creationIndex < index; });
    // A component that is not listed is passed over, and the running pass is not told of a change.
    if (at == list.end() || *at != &component) return;
    list.erase(at);
    NoteStepListChanged(list);
}

void Application::EraseDestroyedSteppers(std::vector<Component*>& list) {
    // One notice is enough for any number removed, since RunStep finds its place again by creation
    // index.
    if (std::erase_if(list, [](const Component* c) { return c == nullptr || c->_destroyNotified; }) > 0)
        NoteStepListChanged(list);
}

void Application::UpdateStepping(Component& component) {
    // Puts a component on its step lists or takes it off when its state has changed. The flags
    // read here must be set before the call; _stepping remembers the last answer, so calling again
    // is harmless and no component is listed twice.
    const bool wanted = component._started && component._enableNotified && !component._resting &&
                        !component.IsDestroyRequested();
    if (wanted == component._stepping) return;
    component._stepping = wanted;
    auto apply = [&](uint8_t step, std::vector<Component*>& list) {
        if (!(component._steps & step)) return;
        if (wanted)
            InsertStepper(list, component);
        else
            EraseStepper(list, component);
    };
    apply(Component::kFixedUpdateStep, _fixedUpdaters);
    apply(Component::kUpdateStep, _updaters);
    apply(Component::kLateUpdateStep, _lateUpdaters);
}

void Application::RunStarts() {
    // Nothing can be due before a component is enabled again.
    if (!_startsMayBeDue) return;
    // Lowered before the loop, so that a component enabled by a Start raises it again for the next
    // frame.
    _startsMayBeDue = false;
    // Components that are not enabled yet keep waiting for their start.
    const std::size_t count = _pendingStart.size();
    // Entries that still wait are packed to the front in place; kept does not pass i, so nothing
    // unread is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _pendingStart[i];
        if (!c) continue;
        if (c->_enableNotified && !c->IsDestroyRequested()) {
            // Marked and listed before Start runs, so that a Start which disables its component
            // finds it on the lists and takes it off again.
            c->_started = true;
            UpdateStepping(*c);
            c->Start();
        } else if (!c->IsDestroyRequested()) {
            _pendingStart[kept++] = c;
        }
    }
    // Keep what was added while starting.
    std::move(_pendingStart.begin() + count, _pendingStart.end(), _pendingStart.begin() + kept);
    // With 5 entries at first, 2 still waiting and 1 added by a Start, the new one moves from
    // position 5 to 2 and the size becomes 3.
    _pendingStart.resize(kept + (_pendingStart.size() - count));
}

void Application::RunFixedSteps() {
    // Game time left over carries to later frames: with steps of 0.02 and a time of 0.05, two
    // steps run, to 0.02 and 0.04, and the last 0.01 waits. A frame may run several steps or none.
    while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + kStepSlack) {
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedStep = true;
        RunStep(_fixedUpdaters, &Component::FixedUpdate);
        _routines.ResumeFixedStep();
        for (std::size_t m = 0; m < _modules.size(); ++m) _modules[m]->FixedStep();
        _time.inFixedStep = false;
    }
}

void Application::RunEndOfFrame() {
    // Routines go first, so that what they destroy or load is dealt with in this same frame;
    // destroys come before loads, so a new scene is built after the old objects are gone.
    _routines.ResumeEndOfFrame();
    ProcessDestroys();
    ProcessPendingLoads();
    if (_componentsNeedCompaction) CompactComponents();
}

void Application::ProcessPendingLoads() {
    // A load asked for while another is being performed (from a scene builder or a creation
    // call) waits for the one in progress to end.
    if (_processingLoads) return;
    _processingLoads = true;
    while (!_pendingLoads.empty()) {
        // An asynchronous load waits at 0.9 until its activation is allowed.
        auto it = std::find_if(_pendingLoads.begin(), _pendingLoads.end(), [](const PendingLoad& load) {
            return !load.operation || load.operation->_allowSceneActivation;
        });
        // Every queued operation shows at least 0.9 from here on; max keeps the value from going
        // backwards.
        for (auto& load : _pendingLoads)
            if (load.operation) load.operation->_progress = std::max(load.operation->_progress, 0.9f);
        // What is left waits for permission and stays queued for a later call.
        if (it == _pendingLoads.end()) break;
        // Taken out of the queue before it is performed, because building the scene may queue more
        // loads and so invalidate the iterator.
        PendingLoad load = std::move(*it);
        _pendingLoads.erase(it);
        PerformLoad(load.name, load.mode);
        if (load.operation) {
            load.operation->_progress = 1.0f;
            load.operation->_done = true;
        }
        ProcessDestroys();
    }
    _processingLoads = false;
}

// --- Components and their lifecycle ----------------------------------------------------------

void Application::RegisterComponent(Component& component) {
    // Indices only grow, so comparing two of them tells which component was created first; the
    // step lists are sorted by them.
    component._creationIndex = _nextCreationIndex++;
    _components.push_back(&component);
    // Room for every component that declares a step, so that joining a list later (when
    // enabled during play) allocates nothing.
    auto makeRoom = [](std::vector<Component*>& list, std::size_t& declared) {
        // Counts declared components, not those listed at the moment. With a capacity of 2, the
        // third one reserves 6.
        if (++declared > list.capacity()) list.reserve(declared * 2);
    };
    if (component._steps & Component::kFixedUpdateStep) makeRoom(_fixedUpdaters, _declaredFixedUpdaters);
    if (component._steps & Component::kUpdateStep) makeRoom(_updaters, _declaredUpdaters);
    if (component._steps & Component::kLateUpdateStep) makeRoom(_lateUpdaters, _declaredLateUpdaters);
    if (component._steps & Component::kVisibilityReports) ++_visibilityListeners;
    // During a batch or a scene build, waking waits until the objects are complete. Otherwise an
    // active component wakes here, and one on an inactive object wakes later through
    // NotifyActivation.
    if (_awakeBatchDepth > 0 || !_buildingScenes.empty())
        _pendingAwake.push_back(&component);
    else if (component._gameObject->ActiveInHierarchy())
        Wake(component);
}

void Application::Wake(Component& component) {
    // May be called repeatedly: Awake runs once in a component's life, OnEnable once for each time
    // it becomes enabled.
    if (component.IsDestroyRequested()) return;
    if (!component._awoken) {
        // Set and queued before the call, so that an Awake which activates its own object does not
        // run twice, and components it creates start after it.
        component._awoken = true;
        _pendingStart.push_back(&component);
        component.Awake();
    }
    // Tested after Awake, which may have disabled the component, deactivated its object or asked
    // for its destruction.
    if (component._enabled && !component._enableNotified && component._gameObject->ActiveInHierarchy() &&
        !component.IsDestroyRequested()) {
        component._enableNotified = true;
        _startsMayBeDue = true;
        UpdateStepping(component);
        component.OnEnable();
    }
}

void Application::EndAwakeBatch() {
    assert(_awakeBatchDepth > 0);
    // Inner batches leave the waking to the outermost one; inside a scene build, BuildScene does
    // it.
    if (--_awakeBatchDepth > 0 || !_buildingScenes.empty()) return;
    // Components added while waking are woken in this same pass, in creation order.
    for (std::size_t i = 0; i < _pendingAwake.size(); ++i) {
        Component* c = _pendingAwake[i];
        // A component on an inactive object drops out of the batch without waking; activating the
        // object wakes it.
        if (c->_gameObject->ActiveInHierarchy()) Wake(*c);
    }
    _pendingAwake.clear();
}

void Application::NotifyActivation(GameObject& object, bool active) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (active) {
            // One still waiting in a batch is left to it, so that it wakes in creation order and
            // not ahead of older components.
            bool batched = std::find(_pendingAwake.begin(), _pendingAwake.end(), &c) != _pendingAwake.end();
            if (!batched) Wake(c);
        } else {
            if (c._enableNotified) {
                // Cleared before OnDisable, so the component is already off the step lists during
                // the callback and a nested deactivation does not report it twice.
                c._enableNotified = false;
                UpdateStepping(c);
                c.OnDisable();
            }
            // Routines stop here even for a component that was not enabled.
            _routines.StopOwner(c);
        }
    }
}

bool Application::IsFindable(const Component& component, bool includeInactive) const {
    // A component marked for destruction is hidden at once, though it stays in memory until the
    // destroys are processed.
    if (component.IsDestroyRequested()) return false;
    return includeInactive || component.IsActiveAndEnabled();
}

void Application::Destroy(GameObject& object) {
    if (object._destroyRequested) return;
    // Set before going down to the children. Outside a frame each child's Destroy processes the
    // queue at once, and finding its parent marked is what makes it skip the child, so the list
    // walked below keeps its entries.
    object._destroyRequested = true;
    // The whole tree is marked now, so its components get no further steps even though they are
    // freed later.
    for (auto& component : object._components) component->_destroyRequested = true;
    for (Transform* child : object._transform.Children()) Destroy(child->GetGameObject());
    _pendingDestroyObjects.push_back(&object);
    if (!_inFrame) ProcessDestroys();
}

void Application::Destroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _pendingDestroyComponents.push_back(&component);
    if (!_inFrame) ProcessDestroys();
}

void Application::ProcessDestroys() {
    // A call from within a destroy callback returns; the loop already running picks up whatever
    // the callback queued.
    if (_processingDestroys) return;
    _processingDestroys = true;
    // Destroy callbacks may request more destroys; keep going until none are left. What is
    // destroyed is freed only afterwards, so that the lists never hold a freed component.
    while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
        if (!_pendingDestroyComponents.empty()) {
            Component* c = _pendingDestroyComponents.back();
            _pendingDestroyComponents.pop_back();
            auto& list = c->_gameObject->_components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            // Already moved to the graveyard together with an earlier request, so there is nothing
            // left to do.
            if (it == list.end()) continue;
            DestroyComponentNow(*c);
            _componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            continue;
        }
        GameObject* object = _pendingDestroyObjects.front();
        _pendingDestroyObjects.erase(_pendingDestroyObjects.begin());
        // Children are destroyed with their root.
        if (object->_transform.Parent() && object->_transform.Parent()->GetGameObject()._destroyRequested)
            continue;
        DestroyNow(*object);
    }
    if (!_objectGraveyard.empty() || !_componentGraveyard.empty()) {
        auto destroyed = [](const Component* c) { return c == nullptr || c->_destroyNotified; };
        // The test reads flags inside the components, so every list has to be purged before the
        // graveyards free them.
        std::erase_if(_components, destroyed);
        EraseDestroyedSteppers(_fixedUpdaters);
        EraseDestroyedSteppers(_updaters);
        EraseDestroyedSteppers(_lateUpdaters);
        std::erase_if(_pendingStart, destroyed);
        std::erase_if(_pendingAwake, destroyed);
        _componentGraveyard.clear();
        _objectGraveyard.clear();
    }
    _processingDestroys = false;
}

void Application::DestroyComponentNow(Component& c) {
    if (c._destroyNotified) return;
    // Set for components that go with their object too, so that UpdateStepping takes them off
    // their lists.
    c._destroyRequested = true;
    UpdateStepping(c);
    if (c._enableNotified) {
        c._enableNotified = false;
        c.OnDisable();
    }
    _routines.StopOwner(c);
    // A component that was not woken, for example on an object that stayed inactive, gets no
    // OnDestroy.
    if (c._awoken) c.OnDestroy();
    // Marks the callbacks as done; the purge in ProcessDestroys removes by this flag, and a second
    // call returns at the top.
    c._destroyNotified = true;
    // Undoes the counts made in RegisterComponent, so that room is reserved for living components
    // only.
    if (c._steps & Component::kFixedUpdateStep) --_declaredFixedUpdaters;
    if (c._steps & Component::kUpdateStep) --_declaredUpdaters;
    if (c._steps & Component::kLateUpdateStep) --_declaredLateUpdaters;
    if (c._steps & Component::kVisibilityReports) --_visibilityListeners;
    // The Life() record drops its pointer now, while the component itself stays in memory until
    // the graveyard is cleared.
    c.Life()->object = nullptr;
}

void Application::DestroyNow(GameObject& object) {
    object._destroyRequested = true;
    // Children first, so that a parent's destroy callbacks still see a whole object tree.
    while (!object._transform.Children().empty()) {
        // Each call ends by detaching the child from its parent, which shortens this list and lets
        // the loop finish.
        GameObject& child = object._transform.Children().back()->GetGameObject();
        DestroyNow(child);
    }
    for (std::size_t i = 0; i < object._components.size(); ++i) DestroyComponentNow(*object._components[i]);
    object.Life()->object = nullptr;
    object._transform.DetachFromParent();
    // The object may still be queued, as the roots of an unloading scene are; an entry left behind
    // would point at freed memory.
    std::erase(_pendingDestroyObjects, &object);
    auto& objects = object._scene->_objects;
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != objects.end()) {
        // Ownership passes from the scene to the graveyard, so the object outlives the rest of the
        // pass.
        _objectGraveyard.push_back(std::move(*it));
        objects.erase(it);
    }
}

void Application::CompactComponents() {
    // Removes the null entries that loops such as SetPaused and RunStarts step over; the order of
    // the others is kept.
    std::erase(_components, nullptr);
    std::erase(_pendingStart, nullptr);
    _componentsNeedCompaction = false;
}

void Application::DontDestroyOnLoad(GameObject& object) {
    // Asking for a child keeps its whole tree, from the topmost parent down.
    GameObject* root = &object;
    while (root->_transform.Parent()) root = &root->_transform.Parent()->GetGameObject();
    Scene& persistent = PersistentScene();
    if (root->_scene == &persistent) return;
    // Move the whole tree into the persistent scene.
    std::vector<GameObject*> tree{root};
    // The list grows while it is walked, so children of children are reached as well.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->_transform.Children()) tree.push_back(&child->GetGameObject());
    for (GameObject* member : tree) {
        auto& from = member->_scene->_objects;
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == member; });
        if (it == from.end()) continue;
        // Only the owning pointer moves; the object keeps its address, so pointers to it stay
        // valid.
        persistent._objects.push_back(std::move(*it));
        from.erase(it);
        member->_scene = &persistent;
    }
}

// --- Scenes ----------------------------------------------------------------------------------

Scene& Application::PersistentScene() {
    // Made on first use and kept out of _scenes, so a Single load does not unload it and FindScene
    // does not find it.
    if (!_persistentScene) _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *_persistentScene;
}

Scene& Application::TargetScene() {
    // New objects go to the innermost scene being built, then to the active one.
    if (!_buildingScenes.empty()) return *_buildingScenes.back();
    if (_activeScene) return *_activeScene;
    // Objects made before any scene was loaded go to an untitled scene, as in an empty project.
    _scenes.push_back(std::make_unique<Scene>("Untitled", _nextSceneHandle++));
    _activeScene = _scenes.back().get();
    return *_activeScene;
}

void Application::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    _builders[std::move(name)] = std::move(builder);
}

bool Application::HasScene(std::string_view name) const { return _builders.count(std::string(name)) > 0; }

Scene* Application::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

void Application::LoadScene(std::string_view name, LoadSceneModeEnum mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    // An additive load asked for while a scene is being built joins that build.
    if (mode == LoadSceneModeEnum::Additive && !_buildingScenes.empty()) {
        PerformLoad(std::string(name), mode);
        return;
    }
    _pendingLoads.push_back({std::string(name), mode, nullptr});
    if (!_inFrame) ProcessPendingLoads();
}

std::shared_ptr<AsyncOperation> Application::LoadSceneAsync(std::string_view name, LoadSceneModeEnum mode) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no scene of that name is registered");
        return operation;
    }
    // Queued even outside a frame, unlike LoadScene, so the caller can still hold back activation
    // before the load is performed.
    _pendingLoads.push_back({std::string(name), mode, operation});
    return operation;
}

void Application::CancelSceneLoad(const std::shared_ptr<AsyncOperation>& operation) {
    // Loads from LoadScene carry a null operation, so a null here would match and drop all of
    // them.
    if (!operation) return;
    // A load already being performed has left the queue and runs to its end.
    std::erase_if(_pendingLoads, [&](const PendingLoad& load) { return load.operation == operation; });
}

void Application::UnloadScene(Scene& scene) { UnloadNow(scene); }

void Application::UnloadNow(Scene& scene) {
    scene._loaded = false;
    // Every root is marked before any is freed: a destroy callback that destroys another root
    // of this scene (an effect and the object it made) must not free it under this loop.
    const bool processing = _processingDestroys;
    // Makes the ProcessDestroys inside each Destroy return at once, so the roots are only marked
    // and queued until the flag is restored.
    _processingDestroys = true;
    for (GameObject* root : scene.RootObjects()) Destroy(*root);
    _processingDestroys = processing;
    ProcessDestroys();
    // Dropped before the scene is freed on the next line; after that the first remaining scene, if
    // any, becomes active.
    if (_activeScene == &scene) _activeScene = nullptr;
    std::erase_if(_scenes, [&](const auto& p) { return p.get() == &scene; });
    if (!_activeScene && !_scenes.empty()) _activeScene = _scenes.front().get();
}

void Application::PerformLoad(const std::string& name, LoadSceneModeEnum mode) {
    auto builder = _builders.find(name);
    if (builder == _builders.end()) return;
    // Listeners are called while the old scenes still stand.
    _sceneWillLoadEvent.Invoke(name, mode);
    if (mode == LoadSceneModeEnum::Single) {
        while (!_scenes.empty()) UnloadNow(*_scenes.back());
        _time.sceneLoadTime = _time.CurrentTime();
    }
    _scenes.push_back(std::make_unique<Scene>(name, _nextSceneHandle++));
    Scene& scene = *_scenes.back();
    // An additive scene becomes active only when there is no active scene.
    if (mode == LoadSceneModeEnum::Single || !_activeScene) _activeScene = &scene;
    SceneBuilder build = builder->second;  // the builder may register scenes itself
    BuildScene(scene, build, mode);
}

void Application::BuildScene(Scene& scene, const SceneBuilder& builder, LoadSceneModeEnum mode) {
    // While this entry stands, TargetScene sends new objects to this scene and RegisterComponent
    // puts off waking them.
    _buildingScenes.push_back(&scene);
    builder(scene);
    // The outermost build wakes everything while the scene still counts as being created, so
    // that an additive load asked for in a creation call is built at once, in creation order.
    if (_buildingScenes.size() == 1 && _awakeBatchDepth == 0) {
        // Goes by index because waking may create components, which join the end of this list and
        // are woken in the same pass.
        for (std::size_t i = 0; i < _pendingAwake.size(); ++i) {
            Component* c = _pendingAwake[i];
            if (c->_gameObject->ActiveInHierarchy()) Wake(*c);
        }
        _pendingAwake.clear();
    }
    // Removed before the event, so that objects a listener creates go to the active scene and, if
    // no other build or batch is open, wake at once.
    _buildingScenes.pop_back();
    _sceneLoadedEvent.Invoke(scene, mode);
}

// --- Device notifications --------------------------------------------------------------------

void Application::SetPaused(bool paused) {
    // Goes by index, as a callback may create components. Those not yet woken are passed over,
    // since they must not get a callback before Awake.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && c->_awoken && !c->IsDestroyRequested())
            c->OnApplicationPause(paused);
    _pauseEvent.Invoke(paused);
}

void Application::SetFocused(bool focused) {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && c->_awoken && !c->IsDestroyRequested())
            c->OnApplicationFocus(focused);
    _focusEvent.Invoke(focused);
}

void Application::Quit() {
    _quitRequested = true;
    if (!_inFrame) QuitNow();
}

void Application::QuitNow() {
    _quitRequested = true;
    // Components, listeners and modules hear of the quit first, while every scene and object still
    // exists; the unloading comes after.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && c->_awoken && !c->IsDestroyRequested())
            c->OnApplicationQuit();
    _quitEvent.Invoke();
    for (std::size_t m = 0; m < _modules.size(); ++m) _modules[m]->Quit();
    _pendingLoads.clear();
    while (!_scenes.empty()) UnloadNow(*_scenes.back());
    if (_persistentScene) {
        // Objects kept across loads belong to no entry of _scenes, so they are destroyed
        // separately, after the scenes.
        for (GameObject* root : _persistentScene->RootObjects()) Destroy(*root);
        ProcessDestroys();
    }
    _routines.StopAll();
    CompactComponents();
    // From here RunFrame does nothing and the destructor does not quit a second time.
    _hasQuit = true;
}

namespace SceneManager {
void LoadScene(std::string_view name, LoadSceneModeEnum mode) {
    // Needs a running application, as Current() asserts.
    Application::Current().LoadScene(name, mode);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneModeEnum mode) {
    return Application::Current().LoadSceneAsync(name, mode);
}
Scene* GetActiveScene() { return Application::Current().ActiveScene(); }
}  // namespace SceneManager

}  // namespace platform
