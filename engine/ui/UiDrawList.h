#pragma once
// The UI model's output for the renderer: flat lists of quads and text runs in draw order.
// Screen space of the whole UI model: pixels, origin at the top-left corner of the screen, y growing
// downwards (as SDL reports pointer positions). Nothing here depends on GL.
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {

/// Axis-aligned rectangle in screen pixels: (x, y) is the top-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when p lies inside (left and top edges inclusive, right and bottom exclusive).
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < XMax() && p.y < YMax(); }
    /// The overlap of two rectangles (zero-sized when they do not overlap).
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

/// Horizontal and vertical placement of text (or of children in a layout group) inside a rect.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// One textured or plain-coloured quad.
struct UiQuad {
    /// Screen rectangle the quad covers.
    Rect rect;
    /// Texture coordinates of the covered part of the sprite, (0,0)-(1,1) for the whole sprite, v = 0 at
    /// the sprite's top row.
    Rect uv{0, 0, 1, 1};
    /// Tint (multiplied with the sprite), alpha already multiplied by canvas-group alpha.
    Color color;
    /// Sprite (texture) name; empty for a plain colour quad.
    std::string sprite;
    /// Pixels outside this rectangle are not drawn.
    Rect clip;
    /// Radial fill: the part of the quad swept clockwise from 12 o'clock around its centre (1 = whole quad).
    float radialFill = 1;
};

/// One run of UTF-8 text, already broken into lines by the model.
struct UiTextRun {
    /// Full text, lines separated by '\n' (wrapping already applied).
    std::string text;
    /// Font size in screen pixels (canvas scale applied).
    float fontSize = 14;
    /// Rectangle the text is aligned within.
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Whether the source label wraps (the lines in `text` are already broken).
    bool wrap = true;
    Color color;
    /// Pixels outside this rectangle are not drawn.
    Rect clip;
};

/// One draw command: either a quad or a text run.
struct UiDrawItem {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    /// Index into UiDrawList::quads or UiDrawList::texts, by kind.
    uint32_t index = 0;
};

/// Everything the UI draws this frame; `order` lists the items back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<UiTextRun> texts;
    /// Draw order across both lists, back to front.
    std::vector<UiDrawItem> order;

    void Clear() {
        quads.clear();
        texts.clear();
        order.clear();
    }
    void AddQuad(UiQuad q) {
        order.push_back({UiDrawItem::Kind::Quad, static_cast<uint32_t>(quads.size())});
        quads.push_back(std::move(q));
    }
    void AddText(UiTextRun t) {
        order.push_back({UiDrawItem::Kind::Text, static_cast<uint32_t>(texts.size())});
        texts.push_back(std::move(t));
    }
};

} // namespace Engine::UI
