#pragma once
// The content of one spawn-menu tab: the row of its category buttons and the holder of its
// per-category element lists.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::SpawnMenu {

class PanelContent final : public Engine::Component {
public:
    Engine::Transform* CategoriesHolder() const { return _categoriesHolder.Get(); }
    Engine::Transform* ElementsHolder() const { return _elementsHolder.Get(); }

    static void Reflect(Engine::TypeBuilder<PanelContent>& b);

private:
    Engine::Handle<Engine::Transform> _categoriesHolder;
    Engine::Handle<Engine::Transform> _elementsHolder;
};

} // namespace Ui::Sandbox::SpawnMenu
