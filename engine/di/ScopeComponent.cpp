/*
 * Ties a container's life to a scene component. Awake leads to Build when _autoRun is set; Build
 * picks the parent, lets Configure fill a builder and keeps the result until OnDestroy. Scopes
 * find their parent through one root handle held in the current EngineContext, so the root must be
 * built before the others.
 */
#include "engine/di/ScopeComponent.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Engine::Di {
namespace {
struct ProjectRootSlot {
    Handle<ScopeComponent> root;
};

Handle<ScopeComponent>& ProjectRootHandle() { return EngineContext::Current().Get<ProjectRootSlot>().root; }
} // namespace

// The container is not copied: a clone starts unbuilt and gets its own from Build, so two scopes
// never dispose the same one.
ScopeComponent::ScopeComponent(const ScopeComponent& other)
    : Component(other), _isProjectRoot(other._isProjectRoot), _autoRun(other._autoRun) {}

ScopeComponent::~ScopeComponent() {
    if (_container) _container->Dispose();
}

void ScopeComponent::Reflect(TypeBuilder<ScopeComponent>& b) {
    b.Field("_isProjectRoot", &ScopeComponent::_isProjectRoot).Field("_autoRun", &ScopeComponent::_autoRun);
}

ScopeComponent* ScopeComponent::ProjectRoot() { return ProjectRootHandle().Get(); }

void ScopeComponent::Awake() {
    if (_autoRun) Build();
}

void ScopeComponent::Build() {
    if (_container) return;
    std::shared_ptr<Container> parent;
    if (_isProjectRoot) {
        if (ProjectRootHandle() && ProjectRootHandle().Get() != this) {
            Log::Error("A project root scope already exists; \"" + GetGameObject().Name() + "\" is not built",
                       GetGameObject().Name());
            return;
        }
        // Claimed before Configure runs, so ProjectRoot() already answers there, though its
        // container is still null.
        ProjectRootHandle() = this;
    } else {
        ScopeComponent* root = ProjectRoot();
        if (!root || !root->GetContainer()) {
            // Not fatal: the scope is still built, with a null parent.
            Log::Error("Scope \"" + GetGameObject().Name() + "\" has no built project scope to fall back to",
                       GetGameObject().Name());
        } else {
            parent = root->GetContainer();
        }
    }
    ContainerBuilder builder(parent);
    Configure(builder);
    _container = builder.Build();
}

void ScopeComponent::OnDestroy() {
    if (_container) {
        _container->Dispose();
        _container.reset();
    }
    if (ProjectRootHandle().Get() == this) ProjectRootHandle().Reset();
}

} // namespace Engine::Di
