/*
 * Checks the references and numbers set on the spawn menu's view, and binds them to their field
 * names. Check goes through the templates that SpawnMenuController copies, the holders it copies
 * them into and the two fade settings, reporting each problem under its field's name.
 * CheckTemplate handles those templates that must carry a particular component.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuView.h"

#include "Scripts/Ui/Sandbox/SpawnMenu/PanelContent.h"
#include "Scripts/Ui/Widget/NamedButtonWidget.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::SpawnMenu {

namespace {

// Reports a missing template and a template without component T as different errors, at most one
// per call. T should be the type the controller asks for when it copies that template, since a
// copy without it is discarded.
template <class T>
void CheckTemplate(Engine::ILoadContext& ctx, const std::string& at, const char* field,
                   const Engine::GameObject* object, const char* what) {
    if (!object) Engine::FieldError(ctx, at, std::string(field) + ": no template");
    else if (!object->GetComponent<T>())
        Engine::FieldError(ctx, at, std::string(field) + ": the template has no " + what);
}

} // namespace

void SpawnMenuView::Check(const SpawnMenuView& view, Engine::ILoadContext& ctx, const std::string& at) {
    auto error = [&](const std::string& field, const std::string& message) {
        Engine::FieldError(ctx, at, field + ": " + message);
    };
    CheckTemplate<Widget::NamedButtonWidget>(ctx, at, "SelectPanelButtonWidget", view.SelectPanelButtonWidget(),
                                             "NamedButtonWidget");
    CheckTemplate<PanelContent>(ctx, at, "PanelContentPrefab", view.PanelContentPrefab(), "PanelContent");
    CheckTemplate<Widget::NamedButtonWidget>(ctx, at, "CategoriesButtonWidget", view.CategoriesButtonWidget(),
                                             "NamedButtonWidget");
    // Only its presence is tested, because the controller uses the copied object itself as the
    // holder and asks it for no component.
    if (!view.ElementsForCategory()) error("ElementsForCategory", "no template");
    CheckTemplate<Widget::OutlineButtonWidget>(ctx, at, "SelectItemWidget", view.SelectItemWidget(),
                                               "OutlineButtonWidget");
    // Written as a negated range so that NaN, which fails both comparisons, is reported too. Zero
    // and 1e6 are both outside the range, while 0.2 passes.
    if (!(view._buttonFadeDuration > 0.0f && view._buttonFadeDuration < 1e6f))
        error("ButtonFadeDuration", "a fade lasts a positive number of seconds");
    // Both ends are allowed here, so 0 and 1 pass, while 1.5 and NaN are reported.
    if (!(view._deselectedAlpha >= 0.0f && view._deselectedAlpha <= 1.0f))
        error("DeselectedAlpha", "an alpha lies in [0, 1]");
    if (!view.SelectPanelButtonsHolder()) error("SelectPanelButtonsHolder", "no holder");
    if (!view.ElementsContentHolder()) error("ElementsContentHolder", "no holder");
    // Looks inside the prefab only when it exists and has a PanelContent; the other cases were
    // reported by CheckTemplate above, so they aren't reported twice.
    if (const Engine::GameObject* content = view.PanelContentPrefab())
        if (const PanelContent* panel = content->GetComponent<PanelContent>())
            if (!panel->CategoriesHolder() || !panel->ElementsHolder())
                error("PanelContentPrefab", "the tab content lacks a holder");
}

// The base view's fields are included through Base. The names here are the ones Check puts in its
// messages, so a renamed field has to change in both places.
void SpawnMenuView::Reflect(Engine::TypeBuilder<SpawnMenuView>& b) {
    b.Base<SelectMenu::SelectMenuMainView>()
        .Field("SelectPanelButtonWidget", &SpawnMenuView::_selectPanelButtonWidget)
        .Field("SelectPanelButtonsHolder", &SpawnMenuView::_selectPanelButtonsHolder)
        .Field("PanelContentPrefab", &SpawnMenuView::_panelContentPrefab)
        .Field("ElementsContentHolder", &SpawnMenuView::_elementsContentHolder)
        .Field("CategoriesButtonWidget", &SpawnMenuView::_categoriesButtonWidget)
        .Field("ElementsForCategory", &SpawnMenuView::_elementsForCategory)
        .Field("SelectItemWidget", &SpawnMenuView::_selectItemWidget)
        .Field("ButtonFadeDuration", &SpawnMenuView::_buttonFadeDuration)
        .Field("DeselectedAlpha", &SpawnMenuView::_deselectedAlpha);
}

} // namespace Ui::Sandbox::SpawnMenu
