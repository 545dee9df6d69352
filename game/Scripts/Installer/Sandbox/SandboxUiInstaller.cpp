/*
 * Sets up the play scene's UI from templates. Check reports templates that lack their view at load
 * time; Install copies the canvas, then registers the controller/view pairs under that copy, the
 * windows and the windows controller. Without a usable canvas Install returns before it registers
 * anything, because each pair needs the transform of the copy as its parent. A missing view
 * template costs only its own pair.
 */
#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"

#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/WindowState.h"
#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiView.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewController.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsView.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuView.h"
#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"
#include "Scripts/Ui/Sandbox/Windows/IntermediateDeathWindow.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"
#include "Scripts/Ui/WorldSpaceUiController.h"
#include "Scripts/Ui/WorldSpaceUiView.h"
#include "Scripts/Ui/Sandbox/Windows/ShopMenuWindow.h"
#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuController.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuView.h"
#include "Scripts/Ticket/TicketCountController.h"
#include "Scripts/Ticket/TicketCountView.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Installer::Sandbox {

void SandboxUiInstaller::Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b) {
    // A field's name is written again in the messages of Check, Install or ConfigureUiViews, so a
    // rename has to be carried there as well.
    b.Field("_canvas", &SandboxUiInstaller::_canvas)
        .Field("_worldSpaceUiView", &SandboxUiInstaller::_worldSpaceUiView)
        .Field("_inventoryPreviewView", &SandboxUiInstaller::_inventoryPreviewView)
        .Field("_playerInputView", &SandboxUiInstaller::_playerInputView)
        .Field("_selectMenuButtonsView", &SandboxUiInstaller::_selectMenuButtonsView)
        .Field("_spawnMenuView", &SandboxUiInstaller::_spawnMenuView)
        .Field("_characterMenuView", &SandboxUiInstaller::_characterMenuView)
        .Field("_enemyUiView", &SandboxUiInstaller::_enemyUiView)
        .Field("_shopMenuView", &SandboxUiInstaller::_shopMenuView)
        .Field("_ticketCountView", &SandboxUiInstaller::_ticketCountView);
}

namespace {

/// The view T of the template in `field`; null when the field names none (Install logs that; a path
/// without a file is the loader's error) or, reported, when the template has no T.
template <class T>
const T* ViewOf(const Engine::Handle<Engine::GameObject>& viewTemplate, Engine::ILoadContext& ctx, const char* field,
                const char* viewName) {
    const Engine::GameObject* object = viewTemplate.Get();
    if (!object) return nullptr;
    const T* view = object->GetComponent<T>();
    // The null view is still returned after the report, so callers need a single null test for
    // both cases, no template and no view.
    if (!view) Engine::FieldError(ctx, field, std::string("the template has no ") + viewName);
    return view;
}

} // namespace

void SandboxUiInstaller::Check(const SandboxUiInstaller& installer, Engine::ILoadContext& ctx) {
    using namespace Ui::Sandbox;
    // The condition does two jobs: ViewOf reports a template without the view, and its null result
    // keeps the deeper Check from running on nothing. A template that has a SelectMenuButtonsView
    // goes on to that Check; one without it gives one field error here and goes no further.
    if (auto* tabs = ViewOf<SelectMenu::SelectMenuButtonsView>(installer._selectMenuButtonsView, ctx,
                                                               "_selectMenuButtonsView", "SelectMenuButtonsView"))
        SelectMenu::SelectMenuButtonsView::Check(*tabs, ctx, "_selectMenuButtonsView");
    if (auto* spawn =
            ViewOf<SpawnMenu::SpawnMenuView>(installer._spawnMenuView, ctx, "_spawnMenuView", "SpawnMenuView"))
        SpawnMenu::SpawnMenuView::Check(*spawn, ctx, "_spawnMenuView");
    // An installer without the character menu is logged when it installs; a template without its view is checked here.
    ViewOf<EnemyUi::EnemyUiView>(installer._enemyUiView, ctx, "_enemyUiView", "EnemyUiView");
    // Only the presence of the view matters here, so the call is made for its error report and the
    // returned pointer is dropped.
    ViewOf<ShopMenu::ShopMenuView>(installer._shopMenuView, ctx, "_shopMenuView", "ShopMenuView");
    ViewOf<Ticket::TicketCountView>(installer._ticketCountView, ctx, "_ticketCountView", "TicketCountView");
    if (installer._characterMenuView.Get())
        ViewOf<CharacterMenu::CharacterMenuView>(installer._characterMenuView, ctx, "_characterMenuView",
                                                 "CharacterMenuView");
}

void SandboxUiInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    // The canvas copy belongs to the play scene; the windows controller destroys it when the scope ends.
    Engine::GameObject* canvasTemplate = _canvas.Get();
    if (!canvasTemplate) {
        Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\": field _canvas has no template");
        return;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(*canvasTemplate);
    auto* canvas = copy->GetComponent<Engine::UI::Canvas>();
    if (!canvas) {
        Engine::Log::Error("SandboxUiInstaller \"" + Name() + "\": the _canvas template \"" + canvasTemplate->Name() +
                           "\" has no Canvas");
        // The copy is already in the scene, but the windows controller that would destroy it later
        // is not registered on this path, so it is removed here.
        Engine::SceneManager::Destroy(copy);
        return;
    }
    // The canvas component belongs to the copied object, so the empty deleter keeps the container
    // from deleting something the scene owns.
    builder.RegisterInstance(std::shared_ptr<Engine::UI::Canvas>(canvas, [](Engine::UI::Canvas*) {}));
    // Takes the copy and not the _canvas template, so that the views are parented to the object
    // that is live in the scene.
    ConfigureUiViews(builder, *copy);
    ConfigureWindows(builder);
    ConfigureWindowsController(builder);
}

// In each call the controller type comes first and its view second, and the string repeats the
// field's name because the error for an empty field is built from it. For example, an empty
// _shopMenuView logs "field _shopMenuView has no template", and the other eight pairs are still
// registered.
void SandboxUiInstaller::ConfigureUiViews(Engine::Di::ContainerBuilder& builder, Engine::GameObject& canvas) {
    RegisterUiView<Ui::WorldSpaceUiController, Ui::WorldSpaceUiView>(builder, _worldSpaceUiView, "_worldSpaceUiView",
                                                                     canvas);
    RegisterUiView<Ui::Sandbox::SelectMenu::SelectMenuButtonsController,
                   Ui::Sandbox::SelectMenu::SelectMenuButtonsView>(builder, _selectMenuButtonsView,
                                                                   "_selectMenuButtonsView", canvas);
    RegisterUiView<Ui::Sandbox::SpawnMenu::SpawnMenuController, Ui::Sandbox::SpawnMenu::SpawnMenuView>(
        builder, _spawnMenuView, "_spawnMenuView", canvas);
    RegisterUiView<Ui::Sandbox::InventoryPreview::InventoryPreviewController,
                   Ui::Sandbox::InventoryPreview::InventoryPreviewView>(builder, _inventoryPreviewView,
                                                                        "_inventoryPreviewView", canvas);
    RegisterUiView<Ui::Sandbox::PlayerInput::PlayerInputController, Ui::Sandbox::PlayerInput::PlayerInputView>(
        builder, _playerInputView, "_playerInputView", canvas);
    RegisterUiView<Ui::Sandbox::CharacterMenu::CharacterMenuController, Ui::Sandbox::CharacterMenu::CharacterMenuView>(
        builder, _characterMenuView, "_characterMenuView", canvas);
    RegisterUiView<Ui::Sandbox::EnemyUi::EnemyUiController, Ui::Sandbox::EnemyUi::EnemyUiView>(builder, _enemyUiView,
                                                                                               "_enemyUiView", canvas);
    RegisterUiView<Ui::Sandbox::ShopMenu::ShopMenuController, Ui::Sandbox::ShopMenu::ShopMenuView>(
        builder, _shopMenuView, "_shopMenuView", canvas);
    RegisterUiView<Ticket::TicketCountController, Ticket::TicketCountView>(builder, _ticketCountView,
                                                                           "_ticketCountView", canvas);
}

void SandboxUiInstaller::ConfigureWindows(Engine::Di::ContainerBuilder& builder) {
    using namespace Ui::Sandbox::Windows;
    // Windows have no template field in this installer; each is registered by type alone, so a new
    // window class needs its own line here.
    WirraUi::RegisterExtensions::RegisterWindow<SandboxMainWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<SpawnMenuWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<CharacterMenuWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<ShopMenuWindow>(builder);
    WirraUi::RegisterExtensions::RegisterWindow<IntermediateDeathWindow>(builder);
}

void SandboxUiInstaller::ConfigureWindowsController(Engine::Di::ContainerBuilder& builder) {
    // Registered as itself too, so that code may ask for the WindowState class as well as for its
    // interfaces.
    builder.Register<WirraUi::WindowState>().AsImplementedInterfaces().AsSelf();
    // An entry point is started by the scope itself, even if no other class asks for it. That
    // matters here because this controller is also what removes the canvas copy when the scope
    // ends.
    builder.RegisterEntryPoint<WirraUi::WindowsController>().WithParameter(WirraUi::UiScope::Local);
}

} // namespace Installer::Sandbox
