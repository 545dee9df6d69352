#pragma once
// Scenes, the object store, instantiation, deferred destruction and scene loading.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ObjectRemap;
struct TypeInfo;

/// A loaded scene: its name, build index and root objects.
class Scene {
public:
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    /// Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class SceneManager;
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = false;
};

/// Fills a freshly made scene with its objects; content loading provides it.
using SceneSource = std::function<void(Scene& scene)>;

/// Owns every game object and runs their life cycle. Main thread only.
class SceneManager {
public:
    /// Most levels of an object tree (a root alone is 1): content nested deeper is refused when loaded,
    /// and Instantiate refuses a deeper source, since every walk of a tree recurses once per level.
    static constexpr int MAX_HIERARCHY_DEPTH = 256;

    /// Names of the scenes of the build, in build order.
    static void SetBuildScenes(std::vector<std::string> names);
    static const std::vector<std::string>& BuildScenes();
    /// How a scene of the build is filled with its objects.
    static void SetSceneSource(SceneSource source);

    /// Loads a scene of the build at once, replacing every loaded scene (start-up and tests).
    static Scene& LoadSceneNow(const std::string& name);
    /// Requests a load by name or build index; it happens at the end of this frame. The last request wins.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static bool HasPendingLoad();
    /// True while a scene load or Reset destroys the objects of the scenes it replaces.
    static bool IsUnloading();
    static Scene* ActiveScene();
    /// The scene that objects kept across loads belong to.
    static Scene& DontDestroyOnLoadScene();
    static void DontDestroyOnLoad(GameObject& object);
    /// Called after each scene load with the new scene.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

    /// Deep-copies `source` and its tree; references inside the tree point into the copy; the copy's
    /// name is the source's + "(Clone)". `beforeAwake` runs on the copy before any creation call.
    /// Throws InvalidOperationException, naming the path, for a source deeper than MAX_HIERARCHY_DEPTH.
    static GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr,
                                   std::function<void(GameObject&)> beforeAwake = {});
    static GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr, std::function<void(GameObject&)> beforeAwake = {});
    /// Destroys at the end of the frame; idempotent. With a delay, at the end of the first frame
    /// at which that much game time has passed.
    static void Destroy(Object* object, float delaySeconds = 0);
    /// Destroys at once (tests and shutdown), with the same callbacks.
    static void DestroyImmediate(Object* object);

    /// Makes an empty template root (content loading): never active in a scene, never called back.
    static GameObject* CreateTemplateObject(const std::string& name);
    /// Gives every component of a freshly built tree its creation call, in tree order.
    static void AwakeTree(GameObject& root);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (auto* go : AllObjects(includeInactive))
            if (auto* c = go->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto* go : AllObjects(includeInactive))
            for (auto* c : go->GetComponents<T>()) out.push_back(c);
        return out;
    }
    /// Every scene object (not templates) in creation order.
    static std::vector<GameObject*> AllObjects(bool includeInactive = true);

    // Frame-loop side.
    static void RunStarts();
    static void RunUpdates();
    static void RunFixedUpdates();
    static void RunLateUpdates();
    /// Deferred destroys, delayed destroys, then a requested scene load.
    static void EndOfFrame();
    /// Destroys everything, templates included (tests, shutdown).
    static void Reset();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    static GameObject* NewObject(const std::string& name, Scene* scene);
    static void MoveToScene(GameObject& go, Scene* scene);
    static Scene* EnsureActiveScene();
    static GameObject* CopyTree(const GameObject& src, Scene* scene, ObjectRemap& remap,
                                std::vector<std::pair<Component*, const TypeInfo*>>& cloned);
    template <FrameCallback KIND, class Fn>
    static void RunCallbacks(const char* what, Fn&& call);
    /// Puts a component just awoken at the end of the per-phase lists of the callbacks it may implement.
    static void ListCallbacks(Component& c);
    static void UnlistCallback(Component& c, FrameCallback kind);
    static void UnlistCallbacks(Component& c);
    /// Drops the dropped entries of the per-phase lists (at the end of the frame, outside any walk).
    static void CompactCallbacks();
    static void UnqueueStart(Component& c);
    static void FreeObject(GameObject* go);
    static void OnActivated(GameObject& go);
    static void OnDeactivated(GameObject& go);
    static void QueueStart(Component& c);
    static void ActivateComponent(Component& c);
    static void DeactivateComponent(Component& c);
};

/// Runs `fn` inside the exception boundary every engine callback uses.
void SafeCall(const char* what, const Object* context, const std::function<void()>& fn);

} // namespace Engine
