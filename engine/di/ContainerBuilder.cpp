/*
 * Keeps callbacks and a single phase dispatch in one ordered step list, then runs that list once
 * against a newly made scope.
 */
#include "engine/di/ContainerBuilder.h"

#include "engine/core/Errors.h"
#include "engine/di/Container.h"

namespace Engine::Di {

void ContainerBuilder::RegisterBuildCallback(BuildCallback callback) {
    ThrowIfBuilt();
    if (!callback) throw ArgumentNullException("callback");
    _buildSteps.push_back({std::move(callback), false});
}

void ContainerBuilder::AddDispatcherStep() {
    ThrowIfBuilt();
    if (_hasDispatcherStep) return;
    _hasDispatcherStep = true;
    _buildSteps.push_back({nullptr, true});
}

void ContainerBuilder::ThrowIfBuilt() const {
    if (_built) throw InvalidOperationException("The container builder was already built.");
}

std::shared_ptr<Container> ContainerBuilder::Build() {
    ThrowIfBuilt();
    if (_parent && _parent->IsDisposed())
        throw InvalidOperationException("Cannot build a child scope of a disposed scope.");
    // Lands last unless an entry point already placed the dispatch; it must precede setting
    // _built, after which it would throw.
    AddDispatcherStep();
    // Set before the registrations are moved out, so a build that throws cannot be retried with an
    // emptied builder.
    _built = true;
    std::shared_ptr<Container> container(new Container(_parent, std::move(_registrations)));
    if (_parent) _parent->AddChild(container);
    container->RunBuildSteps(_buildSteps);
    _buildSteps.clear();
    return container;
}

} // namespace Engine::Di
