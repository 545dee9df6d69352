/*
 * Runs the life cycle of game objects and components, from creation and copying through Awake,
 * OnEnable, Start and the frame callbacks to destruction, and swaps scenes. The shared state sits
 * in one SceneState, fetched from the current EngineContext. It owns the objects, while its queues
 * and callback lists hold raw pointers or ids, so a component must leave those lists before it is
 * freed. Destroy and LoadScene only record a request; EndOfFrame carries it out, then closes the
 * gaps left in the lists. User callbacks may change the tree at any point, so loops that run them
 * work from handles or indices, not iterators.
 */
#include "engine/scene/Scene.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <optional>
#include <unordered_set>

namespace Engine {
namespace {

// Names its target by id, so an object freed before its time is simply not found.
struct DelayedDestroy {
    ObjectId id;
    // In game time: a delay of 2.5 asked for at time 10 gives 12.5.
    double due;
};

// Sizes the per-kind arrays and bounds the loops that cast an index back to FrameCallback, so the
// kinds must run from 0 without gaps, with Count last.
constexpr std::size_t CALLBACK_KINDS = static_cast<std::size_t>(FrameCallback::Count);

struct SceneState {
    // FreeObject leaves a null entry here until EndOfFrame compacts, so every loop over the list
    // tests for null.
    std::vector<std::unique_ptr<GameObject>> objects; // creation order; templates included
    // Per FrameCallback: the awoken components that may implement it, in creation-call order; null = dropped.
    std::array<std::vector<Component*>, CALLBACK_KINDS> callbacks;
    bool callbackHoles = false; // some entry is null
    int walking = 0;            // callback walks running (lists are compacted only outside them)
    // Raw pointers: UnqueueStart must null a component's entry before it is freed.
    std::vector<Component*> startQueue;
    std::vector<ObjectId> destroyQueue;
    std::vector<DelayedDestroy> delayed;
    std::list<std::unique_ptr<Scene>> scenes;
    // Points into `scenes`, so it has to be set anew whenever that list is cleared.
    Scene* active = nullptr;
    // Kept apart from `scenes`, so clearing them on a load spares it.
    std::unique_ptr<Scene> ddol;
    std::vector<std::string> buildScenes;
    SceneSource source;
    // Holds one name: a second request in the same frame replaces the first.
    std::optional<std::string> pendingLoad;
    // True while LoadSceneNow or Reset destroys objects, so callbacks can tell an unload from a
    // single destroy.
    bool unloading = false;
    std::map<int, std::function<void(Scene&)>> loadedListeners;
    int nextListener = 1;
    bool compactNeeded = false;

    // Objects go before every other facility's state, running their destroy callbacks.
    static constexpr int TEARDOWN_RANK = TeardownRank::Objects;
    void Teardown() { SceneManager::Reset(); }
};

SceneState& S() { return EngineContext::Current().Get<SceneState>(); }

// Visits a parent before its children. The child list is read after `fn` has run on the parent.
// Callers that run user callbacks first collect handles with this walk and call back afterwards.
template <class Fn>
void ForSubtree(GameObject& go, Fn&& fn) {
    fn(go);
    auto children = go.GetTransform().Children();
    for (auto* c : children) ForSubtree(c->GetGameObject(), fn);
}

} // namespace

// Stops exceptions here, so one failing callback does not keep the remaining components from
// theirs. `context` may be null; the log entry then has an empty object name.
void SafeCall(const char* what, const Object* context, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, std::string(what) + ": " + e.what(), context ? context->Name() : std::string());
    } catch (...) {
        Log::Write(LogLevel::Exception, std::string(what) + ": unknown exception",
                   context ? context->Name() : std::string());
    }
}

// ---- Scene ------------------------------------------------------------------------------------

std::vector<GameObject*> Scene::RootObjects() const {
    // Scans the objects of every scene, so the cost grows with the total count. Objects waiting in
    // the destroy queue are still included.
    std::vector<GameObject*> out;
    for (auto& go : S().objects)
        if (go && go->GetScene() == this && !go->GetTransform().Parent()) out.push_back(go.get());
    return out;
}

// ---- Component ----------------------------------------------------------------------------------

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

// Needs an attached component, unlike IsActiveAndEnabled and DestroyToken, which accept one
// without a game object.
Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

// The token belongs to the game object and is shared by its components. DestroyImmediate cancels
// it after the OnDestroy calls of the whole subtree; removing a single component does not cancel
// it.
CancellationToken Component::DestroyToken() const {
    return _gameObject ? _gameObject->DestroyToken() : CancellationToken::None();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake, or on an inactive object, only the flag is stored; ActivateComponent reads it
    // once the object becomes active.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled) SceneManager::ActivateComponent(*this);
    else SceneManager::DeactivateComponent(*this);
}

// ---- GameObject ---------------------------------------------------------------------------------

GameObject::GameObject() {
    // The transform is always the first component, which is what makes the destructor, popping
    // from the back, free it last.
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the object (reverse order, the transform last).
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) { return SceneManager::NewObject(name, scene); }

// Recomputes the cached flag from the top down, relying on the parent's flag being current
// already. It runs no callbacks: callers compare the flag before and after, or awake the tree
// themselves.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform->Parent();
    const bool above = !parent || parent->GetGameObject()._activeInHierarchy;
    // A child with its own flag on is still inactive under an inactive parent. A template, or an
    // object without a scene, is inactive whatever its own flag says.
    _activeInHierarchy = above && _activeSelf && !_isTemplate && _scene;
    for (Transform* child : _transform->Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Callbacks depend on the effective state, not on the object's own flag. Under an inactive
    // parent, SetActive(true) leaves both `was` and `now` false and calls nothing; activating the
    // parent later reaches this object through OnActivated.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    const bool now = ActiveInHierarchy();
    if (!was && now) SceneManager::OnActivated(*this);
    if (was && !now) SceneManager::OnDeactivated(*this);
}

// Takes ownership of the component. CopyTree passes `awake` as false because the copy's references
// still point at the source tree and must be remapped before Awake sees them.
Component* GameObject::Attach(std::unique_ptr<Component> component, bool awake) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (awake && ActiveInHierarchy()) SceneManager::ActivateComponent(*raw);
    return raw;
}

// ---- SceneManager -------------------------------------------------------------------------------

Scene* SceneManager::EnsureActiveScene() {
    // Gives objects created before the first load, or after a Reset, a scene to live in.
    auto& s = S();
    if (!s.active) {
        s.scenes.push_back(std::make_unique<Scene>());
        s.active = s.scenes.back().get();
        s.active->_name = "Untitled";
        s.active->_loaded = true;
    }
    return s.active;
}

GameObject* SceneManager::NewObject(const std::string& name, Scene* scene) {
    auto& s = S();
    if (!scene) scene = EnsureActiveScene();
    std::unique_ptr<GameObject> go(new GameObject());
    go->SetName(name);
    go->_scene = scene;
    // Needs `_scene` set first, since an object without a scene counts as inactive.
    go->RefreshActiveInHierarchy();
    auto* raw = go.get();
    s.objects.push_back(std::move(go));
    return raw;
}

// The template mark keeps the object inactive, so components attached to it are not awoken, and
// LoadSceneNow leaves it alone.
GameObject* SceneManager::CreateTemplateObject(const std::string& name) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->SetName(name);
    go->_isTemplate = true;
    auto* raw = go.get();
    S().objects.push_back(std::move(go));
    return raw;
}

void SceneManager::MoveToScene(GameObject& go, Scene* scene) {
    ForSubtree(go, [&](GameObject& g) {
        g._scene = scene;
        // Moving into a real scene ends template status; moving to no scene keeps whatever the
        // mark was.
        g._isTemplate = scene == nullptr && g._isTemplate;
    });
    go.RefreshActiveInHierarchy();
}

// Brings a component as far as its state allows, and may be called repeatedly because each step
// has its own flag. A disabled component on an active object gets Awake only; SetEnabled(true)
// later comes back here for OnEnable and the Start queue.
void SceneManager::ActivateComponent(Component& c) {
    if (!c._awoken) {
        // Set before the call, so an Awake that toggles its own object or component does not run
        // Awake a second time.
        c._awoken = true;
        ListCallbacks(c);
        SafeCall("Awake", &c, [&] { c.Awake(); });
        // Awake may have deactivated the object; OnEnable and Start then wait for the next
        // activation.
        if (!c._gameObject->ActiveInHierarchy()) return;
    }
    if (c._enabled && !c._enabledCalled && !c.IsDestroyRequested()) {
        c._enabledCalled = true;
        SafeCall("OnEnable", &c, [&] { c.OnEnable(); });
    }
    if (c._enabled && !c._started) QueueStart(c);
}

// `_enabledCalled` pairs the two callbacks: a component that never got OnEnable gets no OnDisable,
// and repeated calls do nothing. It is cleared first so that a nested disable does not call
// OnDisable twice.
void SceneManager::DeactivateComponent(Component& c) {
    if (c._enabledCalled) {
        c._enabledCalled = false;
        SafeCall("OnDisable", &c, [&] { c.OnDisable(); });
    }
}

// The two flags keep a component from being queued twice and from starting again after it has been
// disabled and enabled.
void SceneManager::QueueStart(Component& c) {
    if (c._startQueued || c._started) return;
    c._startQueued = true;
    S().startQueue.push_back(&c);
}

void SceneManager::OnActivated(GameObject& root) {
    // Collect first: callbacks may change the tree.
    std::vector<Handle<Component>> comps;
    ForSubtree(root, [&](GameObject& g) {
        for (auto& c : g._components) comps.emplace_back(c.get());
    });
    for (auto& h : comps) {
        Component* c = h.Get();
        // Checked again for each component, because an earlier callback may have freed it or
        // switched off its part of the tree.
        if (c && c->_gameObject->ActiveInHierarchy()) ActivateComponent(*c);
    }
}

void SceneManager::OnDeactivated(GameObject& root) {
    std::vector<Handle<Component>> comps;
    ForSubtree(root, [&](GameObject& g) {
        for (auto& c : g._components) comps.emplace_back(c.get());
    });
    for (auto& h : comps)
        if (Component* c = h.Get()) DeactivateComponent(*c);
}

// With an inactive root nothing below it can be active, so the whole tree waits for a later
// SetActive(true).
void SceneManager::AwakeTree(GameObject& root) {
    if (root.ActiveInHierarchy()) OnActivated(root);
}

namespace {

/// Throws when the tree under `source` is deeper than the limit, naming the path down to the limit. The
/// walk keeps its own stack, so a deep tree costs no call stack.
void CheckDepth(const GameObject& source) {
    // The source itself counts as level 1, so a chain exactly MAX_HIERARCHY_DEPTH long passes and
    // one level more throws.
    std::vector<std::pair<const Transform*, int>> open{{&source.GetTransform(), 1}};
    while (!open.empty()) {
        auto [at, depth] = open.back();
        open.pop_back();
        if (depth > SceneManager::MAX_HIERARCHY_DEPTH) {
            std::string path = at->GetGameObject().Name();
            // Climbs only as far as the source, so the reported path starts with the source's name
            // even when it has parents of its own.
            for (const Transform* up = at->Parent(); up && up != source.GetTransform().Parent(); up = up->Parent())
                path = up->GetGameObject().Name() + "/" + path;
            throw InvalidOperationException("Instantiate: \"" + path + "\" is nested deeper than " +
                                            std::to_string(SceneManager::MAX_HIERARCHY_DEPTH) + " levels");
        }
        for (const Transform* child : at->Children()) open.emplace_back(child, depth + 1);
    }
}

} // namespace

// Works in fixed phases: copy the tree, remap references, link to the parent, run `beforeAwake`,
// then awake. No Awake, OnEnable or Start of the copy runs before its references and parent are in
// place.
GameObject* SceneManager::Instantiate(const GameObject& source, Transform* parent,
                                      std::function<void(GameObject&)> beforeAwake) {
    // Runs before anything is created, so a throw leaves no half-made copy behind. It also bounds
    // the recursion of CopyTree.
    CheckDepth(source);
    auto& s = S();
    (void)s;
    Scene* scene = parent ? parent->GetGameObject().GetScene() : EnsureActiveScene();
    ObjectRemap remap;
    std::vector<std::pair<Component*, const TypeInfo*>> cloned;
    GameObject* copy = CopyTree(source, scene, remap, cloned);
    // Waits until the whole tree is copied, since a field may refer to an object that is copied
    // later than its owner.
    for (auto& [component, info] : cloned) {
        // Field functions take an untyped pointer to the registered type itself. The cast matters
        // where the Component base does not sit at the start of that type.
        void* self = info->ComponentSelf(component);
        for (auto& field : info->Fields)
            if (field.Remap) field.Remap(self, remap);
    }
    // Only the root is renamed: a copy of "Enemy" becomes "Enemy(Clone)" and its children keep
    // their names.
    copy->SetName(source.Name() + "(Clone)");
    if (parent) {
        // Linked by hand, leaving the local position, rotation and scale as copied. World values
        // must then be marked stale and the active flag recomputed, as both depend on the new
        // parent.
        copy->_transform->_parent = parent;
        parent->_children.push_back(copy->_transform);
        copy->_transform->MarkWorldStale();
        copy->RefreshActiveInHierarchy();
    }
    // An exception from the hook is logged, and the copy is still awoken.
    if (beforeAwake) SafeCall("Instantiate", copy, [&] { beforeAwake(*copy); });
    AwakeTree(*copy);
    return copy;
}

GameObject* SceneManager::Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                                      Transform* parent, std::function<void(GameObject&)> beforeAwake) {
    // The pose is set ahead of the caller's hook, so the hook can still change it and Awake sees
    // the final placement.
    auto place = [&](GameObject& go) {
        go.GetTransform().SetPositionAndRotation(position, rotation);
        if (beforeAwake) beforeAwake(go);
    };
    return Instantiate(source, parent, place);
}

// Recursively copies one object and its children, recording each source and copy pair in `remap`
// and each cloned component in `cloned` for Instantiate to finish. It runs no Awake or OnEnable.
GameObject* SceneManager::CopyTree(const GameObject& src, Scene* scene, ObjectRemap& remap,
                                   std::vector<std::pair<Component*, const TypeInfo*>>& cloned) {
    GameObject* go = GameObject::Create(src.Name(), scene);
    go->SetLayer(src.Layer());
    go->SetTag(src.Tag());
    remap.Add(src, *go);
    const Transform& st = src.GetTransform();
    Transform& dt = go->GetTransform();
    remap.Add(st, dt);
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    for (auto& comp : src.Components()) {
        // The new object already has a transform from its constructor, so only the local values
        // are copied.
        if (comp.get() == &st) continue;
        const TypeInfo* info = TypeRegistry::Of(*comp);
        if (!info || !info->CloneComponent) {
            Log::Error(std::string("Instantiate: component type ") + typeid(*comp).name() + " of \"" + src.Name() +
                       "\" is not registered and is not copied");
            continue;
        }
        auto copy = info->CloneComponent(*comp);
        remap.Add(*comp, *copy);
        Component* raw = go->Attach(std::move(copy), false);
        cloned.emplace_back(raw, info);
    }
    for (auto* child : st.Children()) {
        GameObject* c = CopyTree(child->GetGameObject(), scene, remap, cloned);
        c->GetTransform().SetParent(&dt, false);
    }
    // Activation last, so a copy of an inactive object stays inactive without any callbacks.
    go->_activeSelf = src.ActiveSelf();
    // Carries the restored flag down to the children, which were linked while this object still
    // counted as active by itself.
    go->RefreshActiveInHierarchy();
    return go;
}

// Marks the target at once but frees it only in EndOfFrame. Null and already freed objects are
// ignored.
void SceneManager::Destroy(Object* object, float delaySeconds) {
    if (!object || !IsAlive(object)) return;
    auto& s = S();
    if (delaySeconds > 0) {
        // A delayed target is not marked yet, so it keeps running until its time comes.
        s.delayed.push_back({object->Id(), Time::GameTime() + delaySeconds});
        return;
    }
    if (object->_destroyRequested) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Marking the whole subtree stops its Update and Start calls for the rest of the frame.
        // Only the root is queued, because destroying it takes the children along.
        ForSubtree(*go, [](GameObject& g) {
            g._destroyRequested = true;
            for (auto& c : g._components) c->_destroyRequested = true;
        });
        s.destroyQueue.push_back(object->Id());
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not allowed. Destroy the game object instead.");
        return;
    }
    object->_destroyRequested = true;
    s.destroyQueue.push_back(object->Id());
}

// Called once per component, just before Awake. The stored slot is the component's index in the
// list, so unlisting needs no search: with 7 entries present, the new one gets slot 7.
void SceneManager::ListCallbacks(Component& c) {
    auto& s = S();
    for (std::size_t k = 0; k < CALLBACK_KINDS; ++k) {
        if (c._notImplemented & Component::Bit(static_cast<FrameCallback>(k))) continue;
        c._callbackSlots[k] = static_cast<std::uint32_t>(s.callbacks[k].size());
        s.callbacks[k].push_back(&c);
    }
}

void SceneManager::UnlistCallback(Component& c, FrameCallback kind) {
    const auto k = static_cast<std::size_t>(kind);
    std::uint32_t& slot = c._callbackSlots[k];
    if (slot == Component::NOT_LISTED) return;
    auto& s = S();
    // Nulled rather than erased: erasing would shift the entries under a running walk and make the
    // slots of later components wrong.
    s.callbacks[k][slot] = nullptr;
    slot = Component::NOT_LISTED;
    s.callbackHoles = true;
}

void SceneManager::UnlistCallbacks(Component& c) {
    for (std::size_t k = 0; k < CALLBACK_KINDS; ++k) UnlistCallback(c, static_cast<FrameCallback>(k));
}

// Leaves a null in place because RunStarts may be reading the queue by index at this moment.
void SceneManager::UnqueueStart(Component& c) {
    if (!c._startQueued) return;
    for (auto& q : S().startQueue)
        if (q == &c) q = nullptr;
    c._startQueued = false;
}

// Frees exactly one object and leaves its hierarchy links alone, so the caller must have cut them.
// Its components leave the lists first, as those would otherwise keep dangling pointers.
void SceneManager::FreeObject(GameObject* go) {
    auto& s = S();
    for (auto& c : go->Components()) {
        UnlistCallbacks(*c);
        UnqueueStart(*c);
    }
    for (auto& owned : s.objects)
        if (owned.get() == go) {
            owned.reset();
            break;
        }
    s.compactNeeded = true;
}

// Destroys at once, running callbacks on the way. A component that never awoke gets no OnDestroy,
// and a transform passed by itself is ignored.
void SceneManager::DestroyImmediate(Object* object) {
    if (!object || !IsAlive(object)) return;
    auto& s = S();
    if (auto* comp = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(comp)) return;
        GameObject* go = comp->_gameObject;
        DeactivateComponent(*comp);
        if (comp->_awoken) SafeCall("OnDestroy", comp, [&] { comp->OnDestroy(); });
        UnlistCallbacks(*comp);
        UnqueueStart(*comp);
        auto& list = go->_components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == comp) {
                list.erase(it);
                break;
            }
        s.compactNeeded = true;
        return;
    }
    auto* root = dynamic_cast<GameObject*>(object);
    if (!root) return;
    // Callbacks over the whole subtree before anything is freed.
    std::vector<Handle<GameObject>> before;
    ForSubtree(*root, [&](GameObject& g) {
        g._destroyRequested = true;
        before.emplace_back(&g);
    });
    std::vector<Handle<Component>> comps;
    for (auto& h : before)
        for (auto& c : h->_components) comps.emplace_back(c.get());
    // Every OnDisable in the subtree runs before the first OnDestroy, and the tokens are cancelled
    // after that, so OnDestroy still finds all objects in existence unless another callback freed
    // them.
    for (auto& h : comps)
        if (Component* c = h.Get()) DeactivateComponent(*c);
    for (auto& h : comps)
        if (Component* c = h.Get(); c && c->_awoken) SafeCall("OnDestroy", c, [&] { c->OnDestroy(); });
    for (auto& h : before)
        if (GameObject* g = h.Get()) g->_destroySource.Cancel();
    // A callback may itself have destroyed the root, in which case its subtree is already dealt
    // with.
    if (!IsAlive(root)) return;
    // Children re-parented out of the subtree during the callbacks survive.
    std::vector<GameObject*> doomed;
    ForSubtree(*root, [&](GameObject& g) { doomed.push_back(&g); });
    for (auto& h : before)
        if (GameObject* g = h.Get(); g && std::find(doomed.begin(), doomed.end(), g) == doomed.end()) {
            // Without this a survivor would stay marked: its frame callbacks would be skipped and
            // a later Destroy would return early.
            g->_destroyRequested = false;
            for (auto& c : g->_components) c->_destroyRequested = false;
        }
    if (Transform* p = root->GetTransform().Parent()) std::erase(p->_children, &root->GetTransform());
    // The list has parents first, so walking it backwards frees children first: A with children B
    // (holding C) and D is listed A, B, C, D and freed D, C, B, A.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* g = *it;
        g->_transform->_children.clear();
        g->_transform->_parent = nullptr;
        FreeObject(g);
    }
}

// Runs queued Starts in up to 16 passes, so a component added during another's Start usually
// starts in the same call. Whatever remains after the last pass stays queued for the next call.
void SceneManager::RunStarts() {
    auto& s = S();
    // Read in place by index: a component freed during another's Start is nulled in the queue; one
    // queued during a pass waits for the next pass.
    for (int pass = 0; pass < 16 && !s.startQueue.empty(); ++pass) {
        const std::size_t n = s.startQueue.size();
        // The second bound covers a queue emptied during a Start, as Reset does.
        for (std::size_t i = 0; i < n && i < s.startQueue.size(); ++i) {
            Component* c = s.startQueue[i];
            if (!c) continue;
            s.startQueue[i] = nullptr;
            c->_startQueued = false;
            // An inactive or disabled component drops out here with its queue flag cleared, so
            // activating it later queues it again.
            if (c->_started || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not retried.
            c->_started = true;
            SafeCall("Start", c, [&] { c->Start(); });
        }
        s.startQueue.erase(s.startQueue.begin(),
                           s.startQueue.begin() + static_cast<std::ptrdiff_t>(std::min(n, s.startQueue.size())));
    }
}

// Calls one kind of callback on each started, enabled and active component. A type without that
// callback is found out by its first call, after which the component leaves the list.
template <FrameCallback KIND, class Fn>
void SceneManager::RunCallbacks(const char* what, Fn&& call) {
    auto& s = S();
    constexpr auto k = static_cast<std::size_t>(KIND);
    auto& list = s.callbacks[k];
    // Components listed during the walk are not called in it (they have not started); the list may
    // grow, so it is read by index.
    const std::size_t n = list.size();
    // A counter rather than a flag, so a walk nested inside another does not allow compaction too
    // early.
    ++s.walking;
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->_enabled || c->IsDestroyRequested() || !c->_started) continue;
        if (!c->_gameObject->ActiveInHierarchy()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, std::string(what) + ": " + e.what(), c->Name());
        } catch (...) {
            Log::Write(LogLevel::Exception, std::string(what) + ": unknown exception", c->Name());
        }
        // Still listed (not freed during its call) and its type has no such callback: off the list.
        if (i < list.size() && list[i] == c && (c->_notImplemented & Component::Bit(KIND))) UnlistCallback(*c, KIND);
    }
    --s.walking;
}

void SceneManager::RunUpdates() {
    // The kind and the method called must match, because the walk unlists a component by the
    // kind's not-implemented bit.
    RunCallbacks<FrameCallback::Update>("Update", [](Component& c) { c.Update(); });
}
void SceneManager::RunFixedUpdates() {
    RunCallbacks<FrameCallback::FixedUpdate>("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void SceneManager::RunLateUpdates() {
    RunCallbacks<FrameCallback::LateUpdate>("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// Closes the gaps and renumbers the slots, keeping the order: a, null, b becomes a, b, and the
// slot of b goes from 2 to 1. If a walk is running, the holes flag stays set and a later call does
// the work.
void SceneManager::CompactCallbacks() {
    auto& s = S();
    if (!s.callbackHoles || s.walking > 0) return;
    for (std::size_t k = 0; k < CALLBACK_KINDS; ++k) {
        auto& list = s.callbacks[k];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->_callbackSlots[k] = static_cast<std::uint32_t>(i);
    }
    s.callbackHoles = false;
}

// Carries out the frame's deferred work in a fixed order. Due delays join the destroy queue before
// it is emptied, so they go in this frame; compaction comes last because both destroys and a scene
// load leave gaps.
void SceneManager::EndOfFrame() {
    auto& s = S();
    // Delayed destroys whose time has come.
    for (auto it = s.delayed.begin(); it != s.delayed.end();) {
        if (Time::GameTime() + 1e-6 >= it->due) { // tolerance for float frame steps
            // Only marks and queues, running no callbacks, so `delayed` cannot change under the
            // iterator. An id no longer found gives null, which Destroy ignores.
            Destroy(Object::Find(it->id));
            it = s.delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Destroys requested during destroy callbacks are handled in the same frame.
    for (int pass = 0; pass < 64 && !s.destroyQueue.empty(); ++pass) {
        // Taken out before the loop because OnDestroy may queue more, which would otherwise grow
        // the vector being iterated. After 64 passes the rest waits for the next frame.
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto id : queue) {
            Object* o = Object::Find(id);
            if (o) DestroyImmediate(o);
        }
    }
    if (s.pendingLoad) {
        std::string name = *s.pendingLoad;
        // Cleared before loading, so a LoadScene call made while the new scene loads stays pending
        // for the next EndOfFrame.
        s.pendingLoad.reset();
        LoadSceneNow(name);
    }
    CompactCallbacks();
    if (s.compactNeeded) {
        std::erase(s.startQueue, nullptr);
        std::erase_if(s.objects, [](auto& p) { return !p; });
        s.compactNeeded = false;
    }
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) { S().buildScenes = std::move(names); }
const std::vector<std::string>& SceneManager::BuildScenes() { return S().buildScenes; }
void SceneManager::SetSceneSource(SceneSource source) { S().source = std::move(source); }

// Destroys the old scenes' objects, then builds the new scene and tells the listeners. Templates
// and the objects of the kept scene survive.
Scene& SceneManager::LoadSceneNow(const std::string& name) {
    auto& s = S();
    // Unload every loaded scene but the kept-objects one.
    std::vector<Handle<GameObject>> roots;
    for (auto& go : s.objects)
        if (go && !go->IsTemplate() && go->GetScene() && go->GetScene() != s.ddol.get() && !go->GetTransform().Parent())
            roots.emplace_back(go.get());
    s.unloading = true;
    for (auto& h : roots)
        if (GameObject* g = h.Get()) DestroyImmediate(g);
    // Destroys asked for by the unload callbacks.
    for (int pass = 0; pass < 64 && !s.destroyQueue.empty(); ++pass) {
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto id : queue)
            if (Object* o = Object::Find(id)) DestroyImmediate(o);
    }
    s.unloading = false;
    // Only after the objects are gone, since each holds a pointer to its scene.
    s.scenes.clear();
    s.scenes.push_back(std::make_unique<Scene>());
    Scene& scene = *s.scenes.back();
    scene._name = name;
    auto it = std::find(s.buildScenes.begin(), s.buildScenes.end(), name);
    // With build scenes Menu and Level1, loading Level1 gives index 1; a name outside the list
    // gives -1.
    scene._buildIndex = it == s.buildScenes.end() ? -1 : static_cast<int>(it - s.buildScenes.begin());
    s.active = &scene;
    // If the source throws, the error is logged and the scene still becomes loaded with whatever
    // was built.
    if (s.source) SafeCall("LoadScene", nullptr, [&] { s.source(scene); });
    scene._loaded = true;
    // A copy, so a listener may add or remove listeners during the calls; such changes count from
    // the next load. They run in order of id, that is, of registration.
    auto listeners = s.loadedListeners;
    for (auto& [id, l] : listeners) SafeCall("SceneLoaded", nullptr, [&] { l(scene); });
    return scene;
}

void SceneManager::LoadScene(const std::string& name) { S().pendingLoad = name; }

// A bad index is logged and leaves any earlier pending request as it was.
void SceneManager::LoadScene(int buildIndex) {
    auto& s = S();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.buildScenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    s.pendingLoad = s.buildScenes[static_cast<std::size_t>(buildIndex)];
}

bool SceneManager::HasPendingLoad() { return S().pendingLoad.has_value(); }
bool SceneManager::IsUnloading() { return S().unloading; }
Scene* SceneManager::ActiveScene() { return S().active; }

Scene& SceneManager::DontDestroyOnLoadScene() {
    auto& s = S();
    if (!s.ddol) {
        s.ddol = std::make_unique<Scene>();
        s.ddol->_name = "DontDestroyOnLoad";
        s.ddol->_loaded = true;
    }
    return *s.ddol;
}

// Moves the whole tree from its root, because LoadSceneNow chooses what to destroy by root.
// Templates are left out: giving them a scene would end their template status.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root()->GetGameObject();
    if (root.IsTemplate()) return;
    MoveToScene(root, &DontDestroyOnLoadScene());
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    auto& s = S();
    // Counts up from 1 and is not restarted by Reset, so an old id cannot remove a newer listener.
    const int id = s.nextListener++;
    s.loadedListeners.emplace(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { S().loadedListeners.erase(id); }

// The pointers are borrowed and hold only until the objects are freed, so they should not be kept
// across frames.
std::vector<GameObject*> SceneManager::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (auto& go : S().objects)
        if (go && !go->IsTemplate() && !go->IsDestroyRequested() && (includeInactive || go->ActiveInHierarchy()))
            out.push_back(go.get());
    return out;
}

// Destroys everything with callbacks, including the templates and kept objects that a scene load
// spares. Build scene names and the scene source stay set.
void SceneManager::Reset() {
    auto& s = S();
    std::vector<Handle<GameObject>> roots;
    for (auto& go : s.objects)
        if (go && !go->GetTransform().Parent()) roots.emplace_back(go.get());
    s.unloading = true;
    for (auto& h : roots)
        if (GameObject* g = h.Get()) DestroyImmediate(g);
    s.unloading = false;
    // Frees anything the destroy callbacks created, without callbacks of its own. The lists
    // cleared next may still point at those components, so nothing may read them in between.
    s.objects.clear();
    for (auto& list : s.callbacks) list.clear();
    s.callbackHoles = false;
    s.startQueue.clear();
    s.destroyQueue.clear();
    s.delayed.clear();
    s.scenes.clear();
    s.active = nullptr;
    s.ddol.reset();
    s.pendingLoad.reset();
    s.loadedListeners.clear();
    s.compactNeeded = false;
}

} // namespace Engine
