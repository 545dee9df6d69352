#pragma once
// A container scope that lives as a scene component: built when its object wakes, disposed when
// its object is destroyed. The project's root scope is made before the first scene and kept;
// every other scope is a child of it.
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Engine::Di {

class ScopeComponent : public Component {
public:
    ScopeComponent() = default;
    ScopeComponent(const ScopeComponent& other);
    ~ScopeComponent() override;

    /// The built container; null before the build and after disposal.
    const std::shared_ptr<Container>& GetContainer() const { return _container; }
    /// Whether this is the project's root scope.
    bool IsProjectRoot() const { return _isProjectRoot; }
    /// Builds the scope (idempotent). A child scope falls back to the project root.
    void Build();
    /// The project's root scope while it lives.
    static ScopeComponent* ProjectRoot();

    static void Reflect(TypeBuilder<ScopeComponent>& b);

protected:
    /// Registers this scope's content; called once, by Build.
    virtual void Configure(ContainerBuilder& builder) {}
    void Awake() override;
    void OnDestroy() override;

    bool _isProjectRoot = false;
    bool _autoRun = true;

private:
    std::shared_ptr<Container> _container;
};

} // namespace Engine::Di
