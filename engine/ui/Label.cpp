/*
 * Breaks text into lines during layout and draws them as one text run. OnLayout must run before
 * Populate, which uses the joined lines and pixel size stored there. A text change therefore shows
 * only after the next layout.
 */
#include "engine/ui/Label.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiEnumNames.h"

namespace Engine::UI {

void Label::OnLayout(const GraphicContext& ctx) {
    const float sizePx = _fontSize * ctx.unitScale.y;
    const float width = ctx.rect.width;
    // Skips measuring again when no input changed; width counts only while wrapping, since
    // unwrapped lines do not depend on it.
    if (sizePx == _sizePx && _text == _brokenText && _wrap == _brokenWrap && (!_wrap || width == _brokenWidth)) return;
    _sizePx = sizePx;
    _brokenText = _text;
    _brokenWrap = _wrap;
    _brokenWidth = width;
    _lines = _wrap ? Font::Wrap(_text, sizePx, width) : Font::SplitLines(_text);
    _joined.clear();
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // Newlines go between lines only, so the run keeps the exact breaks chosen here.
        if (i) _joined += '\n';
        _joined += _lines[i];
    }
}

void Label::Populate(UiDrawList& list, const GraphicContext& ctx) const {
    if (_joined.empty()) return;
    UiTextRun run;
    run.text = _joined;
    run.fontSize = _sizePx;
    run.rect = ctx.rect;
    run.alignment = _alignment;
    run.wrap = _wrap;
    run.color = DrawColor(ctx.alpha);
    run.clip = ctx.clip;
    list.AddText(std::move(run));
}

void Label::Reflect(TypeBuilder<Label>& b) {
    b.Base<Graphic>()
        .Field("Text", &Label::_text)
        .Field("FontSize", &Label::_fontSize)
        .Field("Alignment", &Label::_alignment)
        .Field("Wrap", &Label::_wrap);
}

} // namespace Engine::UI
