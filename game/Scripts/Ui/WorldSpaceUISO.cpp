/*
 * Reflects the marker table and checks its rows, reporting each problem at the path of the field
 * that causes it.
 */
#include "Scripts/Ui/WorldSpaceUISO.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <unordered_set>

namespace Ui {

void WorldSpaceUIData::Reflect(Engine::TypeBuilder<WorldSpaceUIData>& b) {
    b.Field("Key", &WorldSpaceUIData::Key).Field("UiElement", &WorldSpaceUIData::UiElement);
}

void WorldSpaceUISO::Check(const WorldSpaceUISO& data, Engine::ILoadContext& ctx) {
    std::unordered_set<std::string> keys;
    for (std::size_t i = 0; i < data._uis.size(); ++i) {
        const WorldSpaceUIData& row = data._uis[i];
        // For the third row this gives "_uis[2].", so a bad key is reported at "_uis[2].Key".
        const std::string at = "_uis[" + std::to_string(i) + "].";
        // An empty key never enters the set, so two rows without keys are both reported as missing
        // a key, not as duplicates.
        if (row.Key.empty()) Engine::FieldError(ctx, at + "Key", "a marker needs a key");
        else if (!keys.insert(row.Key).second)
            Engine::FieldError(ctx, at + "Key", "\"" + row.Key + "\" is already in the table");
        // WorldSpaceUIService positions a marker through its RectTransform and keeps one without
        // it hidden.
        const WorldSpaceUI* element = row.UiElement.Get();
        if (!element) Engine::FieldError(ctx, at + "UiElement", "no marker template");
        else if (!element->GetGameObject().GetComponent<Engine::UI::RectTransform>())
            Engine::FieldError(ctx, at + "UiElement", "the marker has no RectTransform to place on the screen");
    }
}

void WorldSpaceUISO::Reflect(Engine::TypeBuilder<WorldSpaceUISO>& b) { b.Field("_uis", &WorldSpaceUISO::_uis); }

} // namespace Ui
