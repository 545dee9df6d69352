#pragma once
// The table of screen-marker templates: one pool per key.
#include "Scripts/Ui/WorldSpaceUI.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace Ui {

struct WorldSpaceUIData {
    /// The key owners ask for.
    std::string Key;
    /// The marker template; its root carries the WorldSpaceUI and a RectTransform.
    Engine::Handle<WorldSpaceUI> UiElement;

    static void Reflect(Engine::TypeBuilder<WorldSpaceUIData>& b);
};

class IWorldSpaceUISO {
public:
    virtual ~IWorldSpaceUISO() = default;
    /// The rows in table order.
    virtual const std::vector<WorldSpaceUIData>& UI() const = 0;
};

class WorldSpaceUISO final : public Engine::Asset, public Engine::Di::Implements<IWorldSpaceUISO> {
public:
    const std::vector<WorldSpaceUIData>& UI() const override { return _uis; }
    /// Replaces the rows (tables built in code).
    void SetUI(std::vector<WorldSpaceUIData> rows) { _uis = std::move(rows); }
    /// Content check: every row has a key of its own and a template with a RectTransform at its root.
    static void Check(const WorldSpaceUISO& data, Engine::ILoadContext& ctx);

    static void Reflect(Engine::TypeBuilder<WorldSpaceUISO>& b);

private:
    std::vector<WorldSpaceUIData> _uis;
};

} // namespace Ui
