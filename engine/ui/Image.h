#pragma once
// A sprite or a plain colour filling a rectangle: stretched whole (Simple), with fixed-size corners
// and stretched edges and middle (Sliced), or showing only a part (Filled) as a progress bar or dial.
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace Engine::UI {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };

/// Which part of a Filled image shows.
enum class FillMethod : std::uint8_t {
    /// A strip from the left (origin 0) or right (origin 1) edge.
    Horizontal,
    /// A strip from the bottom (origin 0) or top (origin 1) edge.
    Vertical,
    /// A sector swept clockwise from 12 o'clock.
    Radial360,
};

/// Four edge widths: for a Sliced image in canvas units on screen, or as fractions of the sprite.
struct SliceBorder {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    static void Reflect(TypeBuilder<SliceBorder>& b);
};

class Image final : public Graphic {
public:
    /// Sprite (texture) name; empty draws the plain colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    /// 0 fills from the left / bottom, 1 from the right / top.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    /// Shown part of a Filled image, 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Math::Clamp01(amount); }
    /// Sliced: corner and edge sizes on screen, in canvas units (shrunk when the rect is smaller).
    const SliceBorder& Border() const { return _border; }
    void SetBorder(const SliceBorder& b) { _border = b; }
    /// Sliced: where the sprite is cut, as fractions of its width and height.
    const SliceBorder& SpriteBorder() const { return _spriteBorder; }
    void SetSpriteBorder(const SliceBorder& b) { _spriteBorder = b; }

    void Populate(UiDrawList& list, const GraphicContext& ctx) const override;

    static void Reflect(TypeBuilder<Image>& b);

private:
    void PopulateSliced(UiDrawList& list, const GraphicContext& ctx, const Color& color) const;
    void PopulateFilled(UiDrawList& list, const GraphicContext& ctx, const Color& color) const;

    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    SliceBorder _border;
    SliceBorder _spriteBorder;
};

} // namespace Engine::UI
