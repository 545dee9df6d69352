/*
 * Computes the drawn colour from colour, tint and group alpha, and registers the reflected fields,
 * which leave out the tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Engine::UI {

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = Multiply(_color, _tint);
    c.a *= groupAlpha;
    return c;
}

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Field("Color", &Graphic::_color).Field("RaycastTarget", &Graphic::_raycastTarget);
}

} // namespace Engine::UI
