#pragma once
// Container registrations of the window framework.
#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/core/Errors.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/TypeName.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace WirraUi {

/// Registers one broker per message type, under its publisher and subscriber interfaces.
template <class T>
void RegisterMessageBroker(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Engine::Msg::MessageBroker<T>>().AsImplementedInterfaces();
}

class RegisterExtensions {
public:
    /// One broker each for the seven window messages.
    static void RegisterUiSignals(Engine::Di::ContainerBuilder& builder) {
        RegisterMessageBroker<MessageOpenWindow>(builder);
        RegisterMessageBroker<MessageCloseWindow>(builder);
        RegisterMessageBroker<MessageOpenRootWindow>(builder);
        RegisterMessageBroker<MessageShowWindow>(builder);
        RegisterMessageBroker<MessageActiveWindow>(builder);
        RegisterMessageBroker<MessageFocusWindow>(builder);
        RegisterMessageBroker<MessageBackWindow>(builder);
    }

    /// Registers `TController` under its interfaces and itself, and `TView` as made on first use:
    /// `viewTemplate` is instantiated under `parent`, the new view is injected from the scope and its
    /// scene object deactivated; the view resolves as itself and as the interfaces it lists. The view
    /// is the scene's; the container only refers to it. A
    /// template without a `TView` fails the resolve with an error naming both.
    template <class TController, class TView>
    static void RegisterUiView(Engine::Di::ContainerBuilder& builder, const Engine::GameObject& viewTemplate,
                               Engine::Transform& parent) {
        builder.Register<TController>().AsImplementedInterfaces().AsSelf();
        Engine::Handle<Engine::GameObject> source(const_cast<Engine::GameObject*>(&viewTemplate));
        Engine::Handle<Engine::Transform> under(&parent);
        builder
            .RegisterLazy<TView>([source, under](Engine::Di::IObjectResolver& resolver) {
                const Engine::GameObject* from = source.Get();
                Engine::Transform* to = under.Get();
                if (!from || !to)
                    throw Engine::InvalidOperationException("The view template or the canvas of '" +
                                                            Engine::Di::TypeName<TView>() + "' is gone.");
                Engine::GameObject* copy = Engine::SceneManager::Instantiate(*from, to);
                TView* view = copy->GetComponent<TView>();
                if (!view) {
                    Engine::SceneManager::Destroy(copy);
                    throw Engine::InvalidOperationException("The view template '" + from->Name() + "' has no " +
                                                            Engine::Di::TypeName<TView>() + ".");
                }
                resolver.Inject(*view);
                copy->SetActive(false);
                return std::shared_ptr<TView>(view, [](TView*) {});
            })
            .AsImplementedInterfaces()
            .AsSelf();
    }

    /// Registers a window under its interfaces and itself; when the container makes it, it injects it,
    /// which fixes the window's controllers.
    template <class TWindow>
    static void RegisterWindow(Engine::Di::ContainerBuilder& builder) {
        builder
            .RegisterLazy<TWindow>([](Engine::Di::IObjectResolver& resolver) {
                auto window = std::make_shared<TWindow>(resolver);
                resolver.Inject(*window);
                return window;
            })
            .AsImplementedInterfaces()
            .AsSelf();
    }
};

} // namespace WirraUi
