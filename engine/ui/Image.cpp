/*
 * Turns an image into quads for the draw list. Populate computes the colour once and picks a path
 * by type: nine cells for Sliced, a cropped or radial quad for Filled, and one whole quad
 * otherwise. Screen rectangle and sprite coordinates are cut separately, with y and v both running
 * downwards. Each quad carries the sprite name and the clip rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiEnumNames.h"

#include <algorithm>

namespace Engine::UI {
namespace {

UiQuad MakeQuad(const Rect& rect, const Rect& uv, const Color& color, const std::string& sprite, const Rect& clip) {
    UiQuad q;
    q.rect = rect;
    q.uv = uv;
    q.color = color;
    q.sprite = sprite;
    q.clip = clip;
    return q;
}

/// Shrinks two border widths proportionally so that together they fit into `length`.
void FitBorders(float& a, float& b, float length) {
    // Borders of 30 and 10 in a length of 20 are scaled by 0.5 to 15 and 5, so the cuts do not
    // cross.
    const float sum = a + b;
    if (sum > length && sum > 0) {
        const float k = length / sum;
        a *= k;
        b *= k;
    }
}

} // namespace

void SliceBorder::Reflect(TypeBuilder<SliceBorder>& b) {
    b.Field("Left", &SliceBorder::Left)
        .Field("Bottom", &SliceBorder::Bottom)
        .Field("Right", &SliceBorder::Right)
        .Field("Top", &SliceBorder::Top);
}

void Image::Populate(UiDrawList& list, const GraphicContext& ctx) const {
    const Color color = DrawColor(ctx.alpha);
    // Without a sprite there is nothing to slice, so a Sliced image becomes one plain quad.
    if (_type == ImageType::Sliced && !_sprite.empty()) PopulateSliced(list, ctx, color);
    else if (_type == ImageType::Filled) PopulateFilled(list, ctx, color);
    else list.AddQuad(MakeQuad(ctx.rect, {0, 0, 1, 1}, color, _sprite, ctx.clip));
}

void Image::PopulateSliced(UiDrawList& list, const GraphicContext& ctx, const Color& color) const {
    const Rect& r = ctx.rect;
    // Borders are in canvas units and the rect is in pixels, so each axis is scaled before
    // fitting.
    float left = _border.Left * ctx.unitScale.x, right = _border.Right * ctx.unitScale.x;
    float top = _border.Top * ctx.unitScale.y, bottom = _border.Bottom * ctx.unitScale.y;
    FitBorders(left, right, r.width);
    FitBorders(top, bottom, r.height);
    // Screen cuts run top to bottom (y down); the sprite's v runs the same way.
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    // With y 0, height 100, top 20 and bottom 10, the cuts lie at 0, 20, 90 and 100.
    const float ys[4] = {r.y, r.y + top, r.YMax() - bottom, r.YMax()};
    // The sprite cuts are fractions and ignore any shrinking above, so a shrunk corner still shows
    // its whole part of the sprite.
    const float us[4] = {0, _spriteBorder.Left, 1 - _spriteBorder.Right, 1};
    const float vs[4] = {0, _spriteBorder.Top, 1 - _spriteBorder.Bottom, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A border of zero width leaves empty cells; with no borders at all only the middle
            // cell is drawn.
            if (cell.width <= 0 || cell.height <= 0) continue;
            list.AddQuad(MakeQuad(cell, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color,
                                  _sprite, ctx.clip));
        }
}

void Image::PopulateFilled(UiDrawList& list, const GraphicContext& ctx, const Color& color) const {
    // Clamped again because reflection binds the member directly, bypassing SetFillAmount.
    const float fill = Math::Clamp01(_fillAmount);
    if (fill <= 0) return;
    Rect rect = ctx.rect;
    Rect uv{0, 0, 1, 1};
    switch (_fillMethod) {
    case FillMethod::Horizontal:
        rect.width *= fill;
        uv.width = fill;
        // A fill of 0.25 on a 200 px rect shows 50 px starting at 150, with u from 0.75. Cropping
        // both together reveals the sprite instead of squashing it.
        if (_fillOrigin == 1) {
            rect.x = ctx.rect.XMax() - rect.width;
            uv.x = 1 - fill;
        }
        break;
    case FillMethod::Vertical:
        rect.height *= fill;
        uv.height = fill;
        // With y running down, the bottom strip is the one that must be shifted. An origin other
        // than 0 fills from the top.
        if (_fillOrigin == 0) { // from the bottom edge
            rect.y = ctx.rect.YMax() - rect.height;
            uv.y = 1 - fill;
        }
        break;
    // Keeps the full rect and sprite; the shown fraction travels in radialFill.
    case FillMethod::Radial360: {
        UiQuad q = MakeQuad(rect, uv, color, _sprite, ctx.clip);
        q.radialFill = fill;
        list.AddQuad(std::move(q));
        return;
    }
    }
    list.AddQuad(MakeQuad(rect, uv, color, _sprite, ctx.clip));
}

void Image::Reflect(TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("Sprite", &Image::_sprite)
        .Field("Type", &Image::_type)
        .Field("FillMethod", &Image::_fillMethod)
        .Field("FillOrigin", &Image::_fillOrigin)
        .Field("FillAmount", &Image::_fillAmount)
        .Field("Border", &Image::_border)
        .Field("SpriteBorder", &Image::_spriteBorder);
}

} // namespace Engine::UI
