// Spawn-menu UI benchmark: the UI work of a frame (the layout pass, a pointer hit test and the draw-list
// build) over the running sandbox with the spawn menu open and 200 elements in its shown page, against
// the same work with the HUD alone, in the same run, per laid-out object (a big menu should cost no
// more per object than the HUD). The menu is built from the shipped pages; its first
// element is copied in place until the page holds 200. Also the frame that opens the menu (the tab's
// SelectMenu and the whole frame after it) against the 16.7 ms budget of a frame at 60 frames per second.
// Best of ROUNDS rounds of CALLS calls each. Nothing asserts the goals.
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuView.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"
#include "bench/support/GameSandbox.h"

#include "engine/di/Container.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Engine;

namespace {

constexpr int CALLS = 300;
constexpr int ROUNDS = 3;
constexpr int ELEMENTS = 200;
constexpr float DT = 1.0f / 60.0f;
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

/// Seconds per call of the UI work of one frame, best of ROUNDS.
double UiWork() {
    const Vector2 centre = UI::UiSystem::ScreenSize() * 0.5f;
    double best = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t sink = 0;
        for (int i = 0; i < CALLS; ++i) {
            UI::UiSystem::Layout();
            sink += UI::UiSystem::Raycast(centre) != nullptr;
            sink += UI::UiSystem::BuildDrawList().order.size();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds / CALLS);
        if (sink == 0) std::printf(" ");
    }
    return best;
}

/// The element widgets of the shown page of the menu (active in the hierarchy).
std::vector<Ui::Widget::OutlineButtonWidget*> ShownElements() {
    std::vector<Ui::Widget::OutlineButtonWidget*> shown;
    for (auto* w : SceneManager::FindObjectsOfType<Ui::Widget::OutlineButtonWidget>())
        if (w->GetGameObject().ActiveInHierarchy()) shown.push_back(w);
    return shown;
}

} // namespace

int main() {
    if (!Bench::StartSandbox(1)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    auto sandbox = Bench::SandboxContainer();
    auto menus = sandbox->Resolve<Core::Services::IMenuPanelService>();
    for (int i = 0; i < 30; ++i) Application::Frame(DT);
    const double hud = UiWork();
    const std::size_t hudObjects = UI::UiSystem::LaidOutCount();

    const auto openStart = std::chrono::steady_clock::now();
    menus->SelectMenu("SpawnMenuWindow");
    Application::Frame(DT);
    const double open = std::chrono::duration<double>(std::chrono::steady_clock::now() - openStart).count();
    for (int i = 0; i < 30; ++i) Application::Frame(DT); // the scale-in ends

    std::vector<Ui::Widget::OutlineButtonWidget*> shown = ShownElements();
    if (shown.empty()) {
        std::printf("the spawn menu shows no element\n");
        return 1;
    }
    GameObject& first = shown.front()->GetGameObject();
    Transform* holder = first.GetTransform().Parent();
    for (int n = static_cast<int>(shown.size()); n < ELEMENTS; ++n) SceneManager::Instantiate(first, holder);
    Application::Frame(DT);
    const std::size_t elements = ShownElements().size();
    const double menu = UiWork();
    const std::size_t menuObjects = UI::UiSystem::LaidOutCount();

    std::printf("spawn menu UI: %zu elements shown; per frame %.3f ms for %zu laid-out objects with the menu, "
                "%.3f ms for %zu with the HUD alone; opening frame %.3f ms\n",
                elements, menu * 1e3, menuObjects, hud * 1e3, hudObjects, open * 1e3);
    if (hud > 0 && hudObjects > 0 && menuObjects > 0)
        std::printf("RATIO spawn_menu_ui_per_object_vs_hud %.3f goal <= 1.50\n",
                    (menu / static_cast<double>(menuObjects)) / (hud / static_cast<double>(hudObjects)));
    std::printf("RATIO spawn_menu_open_vs_frame_budget %.3f goal <= 1.00\n", open / FRAME_BUDGET_SECONDS);
    Application::Shutdown();
    return 0;
}
