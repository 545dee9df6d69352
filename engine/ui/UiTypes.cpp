/*
 * Pairs UI component classes with the strings under which TypeRegistry knows them. The whole job
 * is one function with a function-local flag, so several start-up paths may call it without
 * registering a type twice. The first call has to come before content that refers to these
 * components by name is loaded.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/UiEnumNames.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/touch/Joystick.h"
#include "engine/ui/touch/LookPad.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchControlsPanel.h"

namespace Engine::UI {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a nested call returns at once. The flag is a plain
    // bool, so the first call must have finished before another thread may call.
    done = true;
    TypeRegistry::RegisterComponent<RectTransform>("RectTransform");
    TypeRegistry::RegisterComponent<Canvas>("Canvas");
    TypeRegistry::RegisterComponent<CanvasGroup>("CanvasGroup");
    TypeRegistry::RegisterComponent<RectMask>("RectMask");
    TypeRegistry::RegisterComponent<Image>("Image");
    TypeRegistry::RegisterComponent<Label>("Label");
    TypeRegistry::RegisterComponent<Button>("Button");
    TypeRegistry::RegisterComponent<InputField>("InputField");
    TypeRegistry::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::RegisterComponent<ScrollRect>("ScrollRect");
    TypeRegistry::RegisterComponent<SpriteAnimator>("SpriteAnimator");
    // Touch types are entered without their namespace and share one flat set of names with the
    // widgets above, so a new type needs a string not yet in this list.
    TypeRegistry::RegisterComponent<Touch::Joystick>("Joystick");
    TypeRegistry::RegisterComponent<Touch::LookPad>("LookPad");
    TypeRegistry::RegisterComponent<Touch::TouchButton>("TouchButton");
    TypeRegistry::RegisterComponent<Touch::TouchControlsPanel>("TouchControlsPanel");
}

} // namespace Engine::UI
