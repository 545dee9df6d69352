#pragma once
// The shop's button widget: two more labels that the shop's elements fill.
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/ui/Label.h"

namespace Ui::Widget {

class ShopButtonWidget : public ButtonWidget {
public:
    Engine::UI::Label* ItemAdditionalTXT() const { return _itemAdditionalTxt.Get(); }
    Engine::UI::Label* ItemCountTXT() const { return _itemCountTxt.Get(); }

    static void Reflect(Engine::TypeBuilder<ShopButtonWidget>& b);

private:
    Engine::Handle<Engine::UI::Label> _itemAdditionalTxt;
    Engine::Handle<Engine::UI::Label> _itemCountTxt;
};

} // namespace Ui::Widget
