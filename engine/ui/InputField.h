#pragma once
// A one-line text box: a press gives it the focus; typed text (UiSystem::TextInput) goes in at the
// caret; Backspace and Delete remove the code point before or after it; Left, Right, Home and End move
// it; Return ends the edit keeping the text, Escape ends it restoring the text it had when focused.
// The text shows in TextComponent, the placeholder graphic only while the text is empty.
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace Engine::UI {

class InputField final : public Selectable {
public:
    const std::string& Text() const { return _text; }
    /// Replaces the text (cut to the character limit); the caret goes to its end.
    void SetText(const std::string& text);
    /// Most code points the text may hold; 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    Label* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Label* label) { _textComponent = label; }
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* g) { _placeholder = g; }

    /// Caret position in code points from the start.
    std::size_t CaretPosition() const { return _caret; }
    bool IsFocused() const;
    /// Takes the focus (the caret goes to the end).
    void Focus();
    /// Gives up the focus, ending the edit.
    void Unfocus();

    /// Inserts typed text at the caret (control characters are dropped, the limit applies).
    void InsertText(const std::string& utf8);
    void ProcessKey(UiKey key);

    /// Called with the new text after each change.
    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    /// Called with the text when an edit ends (Return, Escape, or the focus going elsewhere).
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    /// Screen rectangle of the caret in the text component (for drawing), from the last layout.
    Rect CaretRect() const;

    /// Called by UiSystem when the focus moves.
    void OnFocusChanged(bool focused);

    void OnPointerDown(const PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<InputField>& b);

private:
    void Changed();
    void RefreshGraphics();

    std::string _text;
    int _characterLimit = 0;
    Handle<Label> _textComponent;
    Handle<Graphic> _placeholder;

    std::size_t _caret = 0;
    std::string _textAtFocus;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

} // namespace Engine::UI
