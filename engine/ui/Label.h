#pragma once
// A block of UTF-8 text inside its rectangle: font size in canvas units, alignment, optional word wrap
// at the rectangle's width. Lines are broken by each layout pass (only when the text, size or width
// changed) and handed to the renderer already broken.
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace Engine::UI {

class Label final : public Graphic {
public:
    Label() { _raycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// Font size in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    /// Whether lines break at the rectangle's width (otherwise only at '\n').
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    /// Lines of the last layout pass.
    const std::vector<std::string>& Lines() const { return _lines; }
    /// Font size in screen pixels of the last layout pass.
    float FontSizePixels() const { return _sizePx; }

    void OnLayout(const GraphicContext& ctx) override;
    void Populate(UiDrawList& list, const GraphicContext& ctx) const override;

    static void Reflect(TypeBuilder<Label>& b);

private:
    std::string _text;
    float _fontSize = 32;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;

    std::vector<std::string> _lines;
    std::string _joined;
    // What the lines were broken for.
    std::string _brokenText;
    float _sizePx = -1;
    float _brokenWidth = -1;
    bool _brokenWrap = false;
};

} // namespace Engine::UI
