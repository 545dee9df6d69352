/*
 * Edits one line of text with a caret counted in code points, which Utf8Offset converts to bytes
 * for each string operation. Typed text and keys change the text and caret first, then call
 * Changed, which updates the label and placeholder before notifying listeners. Focus goes through
 * UiSystem, which reports back to OnFocusChanged; gaining it stores the text for Escape, losing it
 * raises the end-edit event.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

/// Drops control characters (newlines, tabs, escapes); code points from U+0020 up stay.
std::string Printable(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Filtering by byte is enough, since every byte of a multi-byte UTF-8 sequence is 0x80 or
    // above.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

} // namespace

void InputField::SetText(const std::string& text) {
    std::string t = Printable(text);
    // The limit counts code points but resize takes bytes, so the cut is converted and never
    // splits a character.
    if (_characterLimit > 0 && Utf8Length(t) > static_cast<std::size_t>(_characterLimit))
        t.resize(Utf8Offset(t, static_cast<std::size_t>(_characterLimit)));
    _caret = Utf8Length(t);
    // Unchanged text raises no event, so a listener that sets the same text again does not loop.
    if (t == _text) {
        RefreshGraphics();
        return;
    }
    _text = std::move(t);
    Changed();
}

bool InputField::IsFocused() const { return UiSystem::FocusedInputField() == this; }

void InputField::Focus() {
    if (!IsFocused()) UiSystem::SetFocus(this);
}

void InputField::Unfocus() {
    if (IsFocused()) UiSystem::SetFocus(nullptr);
}

void InputField::OnFocusChanged(bool focused) {
    if (focused) {
        _textAtFocus = _text;
        _caret = Utf8Length(_text);
        return;
    }
    _onEndEdit.Invoke(_text);
}

void InputField::InsertText(const std::string& utf8) {
    std::string add = Printable(utf8);
    if (add.empty()) return;
    if (_characterLimit > 0) {
        const std::size_t have = Utf8Length(_text);
        const auto limit = static_cast<std::size_t>(_characterLimit);
        if (have >= limit) return;
        // With a limit of 5 and 3 code points held, an insert of 4 is cut to its first 2.
        if (have + Utf8Length(add) > limit) add.resize(Utf8Offset(add, limit - have));
    }
    _text.insert(Utf8Offset(_text, _caret), add);
    _caret += Utf8Length(add);
    Changed();
}

void InputField::ProcessKey(UiKey key) {
    const std::size_t length = Utf8Length(_text);
    switch (key) {
    case UiKey::Backspace:
        if (_caret == 0) return;
        // For "aé" with the caret at 2 the offsets are 1 and 3, so both bytes of the last
        // character go.
        _text.erase(Utf8Offset(_text, _caret - 1), Utf8Offset(_text, _caret) - Utf8Offset(_text, _caret - 1));
        --_caret;
        Changed();
        return;
    case UiKey::Delete:
        if (_caret >= length) return;
        _text.erase(Utf8Offset(_text, _caret), Utf8Offset(_text, _caret + 1) - Utf8Offset(_text, _caret));
        Changed();
        return;
    case UiKey::Left:
        // Caret moves leave the text alone, so they skip Changed and its event.
        if (_caret > 0) --_caret;
        return;
    case UiKey::Right:
        if (_caret < length) ++_caret;
        return;
    case UiKey::Home: _caret = 0; return;
    case UiKey::End: _caret = length; return;
    case UiKey::Return: Unfocus(); return;
    case UiKey::Escape:
        // The text is restored before the focus is given up, so the end-edit event carries the
        // restored text.
        if (_text != _textAtFocus) {
            _text = _textAtFocus;
            _caret = Utf8Length(_text);
            Changed();
        }
        Unfocus();
        return;
    }
}

Rect InputField::CaretRect() const {
    const Label* label = _textComponent.Get();
    if (!label) return {};
    const auto* rt = label->GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect& r = rt->ScreenRect();
    // Uses the label's own pixel size when it is positive, and otherwise derives one from the font
    // size and canvas scale.
    const float sizePx = label->FontSizePixels() > 0 ? label->FontSizePixels() : label->FontSize() * rt->UnitScale().y;
    const std::string_view text = _text;
    const float before = Font::MeasureWidth(text.substr(0, Utf8Offset(text, _caret)), sizePx);
    const float full = Font::MeasureWidth(text, sizePx);
    // Alignment values are read as a 3 by 3 grid, row by row: 5 gives column 2 (right) and, below,
    // row 1 (middle).
    const auto column = static_cast<int>(label->Alignment()) % 3;
    const float start = r.x + (r.width - full) * (column == 0 ? 0.0f : (column == 1 ? 0.5f : 1.0f));
    const float height = Font::LineHeight(sizePx);
    const auto row = static_cast<int>(label->Alignment()) / 3;
    const float top = r.y + (r.height - height) * (row == 0 ? 0.0f : (row == 1 ? 0.5f : 1.0f));
    // The caret is 8% of the size wide but at least 1 px: 1.6 at size 20, 1 at size 10.
    return {start + before, top, std::max(1.0f, sizePx * 0.08f), height};
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) Focus();
}

// Reflection can fill the text without SetText, so caret and graphics are brought in line here.
void InputField::Awake() {
    _caret = Utf8Length(_text);
    RefreshGraphics();
}

// Ends a running edit, so a disabled field does not keep the focus.
void InputField::OnDisable() {
    Unfocus();
    Selectable::OnDisable();
}

void InputField::Changed() {
    RefreshGraphics();
    _onValueChanged.Invoke(_text);
}

// Either component may be unset, so each handle is checked before use.
void InputField::RefreshGraphics() {
    if (Label* label = _textComponent.Get()) label->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::Reflect(TypeBuilder<InputField>& b) {
    b.Base<Selectable>()
        .Field("Text", &InputField::_text)
        .Field("CharacterLimit", &InputField::_characterLimit)
        .Field("TextComponent", &InputField::_textComponent)
        .Field("Placeholder", &InputField::_placeholder);
}

} // namespace Engine::UI
