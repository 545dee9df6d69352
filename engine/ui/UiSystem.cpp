/*
 * Turns the canvas hierarchy into a flat list of placed graphics, then answers drawing and hit
 * testing from that list until the next layout. Layout() walks each root canvas through
 * LayoutTree, which appends a Node per graphic; BuildDrawList() reads the nodes forwards and
 * Raycast() reads them backwards. Pointer calls raycast, find handlers by walking up the parents,
 * and keep them in a PointerState until release. All of this shares one UiState taken from the
 * current EngineContext. Callbacks can destroy objects or change that state, so event targets are
 * held as handles and resolved again before each call.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/PhaseHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/touch/TouchInputSource.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine::UI {
namespace {

/// A graphic placed by the last layout pass, with what its ancestors contribute.
struct Node {
    // A raw pointer that may outlive its object between layouts; check it with IsLive and
    // graphicId before dereferencing it.
    Graphic* graphic = nullptr;
    ObjectId graphicId;
    Rect rect;
    // The clip set by the ancestors only. A mask on the graphic's own object narrows its children,
    // not this rect.
    Rect clip;
    Vector2 unitScale{1, 1};
    float alpha = 1;
    bool blocksRaycasts = true;
};

/// What canvas groups above an object decide for it.
struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// What is remembered about one pointer between events. The four press targets are chosen at
// PointerDown and stay fixed until release, except that a drag starting on another component
// clears all but dragTarget; hovered follows every move.
struct PointerState {
    bool known = false;
    bool down = false;
    // Records whether the press hit any raycast target, even one without a handler, so a plain
    // panel still takes the pointer.
    bool pressedUi = false;
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    Handle<Component> downTarget;
    Handle<Component> upTarget;
    Handle<Component> clickTarget;
    Handle<Component> dragTarget;
    Handle<Component> hovered;
};

struct UiState {
    std::vector<Handle<Canvas>> canvases;
    // In draw order: canvas by canvas, with a parent's graphic before those of its children.
    std::vector<Node> nodes;
    std::size_t laidOut = 0;
    /// Viewports of the scroll areas being visited whose clipping starts below them.
    std::vector<const RectTransform*> pendingViewports;
    UiDrawList drawList;
    std::unordered_map<int, PointerState> pointers;
    Handle<InputField> focus;
    Vector2 screen{1280, 720};
    float dragThreshold = UiSystem::DEFAULT_DRAG_THRESHOLD;
    // Zero means that no layout hook is installed.
    int hookId = 0;
};

UiState& S() { return EngineContext::Current().Get<UiState>(); }

// Compares addresses without dereferencing `o`, so it can be asked about a graphic that is already
// gone. Looking up the id also rejects a new object that happens to reuse the old address.
bool IsLive(const Object* o, ObjectId id) { return o && Object::Find(id) == o; }

// ---- layout ------------------------------------------------------------------------------------

/// The components of one object the layout pass cares about.
struct NodeParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ScrollRect* scroll = nullptr;
    Selectable* selectable = nullptr;
    bool mask = false;
};

/// What one component type can be to the layout pass, worked out once per type.
enum Role : std::uint8_t {
    // The values are separate bits because one component can fill several roles: a type that is
    // both a Graphic and a Selectable gets 16 | 64 = 80.
    ROLE_NONE = 0,
    ROLE_RECT = 1,
    ROLE_GROUP = 2,
    ROLE_MASK = 4,
    ROLE_SCROLL = 8,
    ROLE_GRAPHIC = 16,
    ROLE_LAYOUT = 32,
    ROLE_SELECTABLE = 64,
};

std::uint8_t RolesOf(Component* c) {
    // Few component types exist; a scan over their type_info addresses beats hashing their names.
    static std::vector<std::pair<const std::type_info*, std::uint8_t>> cache;
    // typeid of the dereferenced component gives its dynamic type, so the dynamic_casts below run
    // only the first time a type is met.
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, roles] : cache)
        if (t == type) return roles;
    std::uint8_t roles = ROLE_NONE;
    if (dynamic_cast<RectTransform*>(c)) roles |= ROLE_RECT;
    if (dynamic_cast<CanvasGroup*>(c)) roles |= ROLE_GROUP;
    if (dynamic_cast<RectMask*>(c)) roles |= ROLE_MASK;
    if (dynamic_cast<ScrollRect*>(c)) roles |= ROLE_SCROLL;
    if (dynamic_cast<Graphic*>(c)) roles |= ROLE_GRAPHIC;
    if (dynamic_cast<LayoutGroup*>(c)) roles |= ROLE_LAYOUT;
    if (dynamic_cast<Selectable*>(c)) roles |= ROLE_SELECTABLE;
    cache.emplace_back(type, roles);
    return roles;
}

NodeParts CollectParts(const GameObject& go) {
    NodeParts parts;
    const auto& components = go.Components();
    // The first component is always the Transform.
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyRequested()) continue;
        const std::uint8_t roles = RolesOf(c);
        if (roles == ROLE_NONE) continue;
        // Read before the Enabled check, so a disabled RectTransform still positions its object.
        // The static_casts here rely on RolesOf having proved the type with dynamic_cast.
        if ((roles & ROLE_RECT) && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
        // A disabled graphic or selectable is still collected: the graphic gets a node, so it can
        // be drawn as soon as it is enabled, and the selectable keeps its group state current.
        // Other disabled parts have no effect on the layout.
        if (!c->Enabled()) {
            if ((roles & ROLE_GRAPHIC) && !parts.graphic) parts.graphic = static_cast<Graphic*>(c);
            if ((roles & ROLE_SELECTABLE) && !parts.selectable) parts.selectable = static_cast<Selectable*>(c);
            continue;
        }
        if ((roles & ROLE_GROUP) && !parts.group) parts.group = static_cast<CanvasGroup*>(c);
        if (roles & ROLE_MASK) parts.mask = true;
        if ((roles & ROLE_SCROLL) && !parts.scroll) parts.scroll = static_cast<ScrollRect*>(c);
        if ((roles & ROLE_GRAPHIC) && !parts.graphic) parts.graphic = static_cast<Graphic*>(c);
        if ((roles & ROLE_LAYOUT) && !parts.layout) parts.layout = static_cast<LayoutGroup*>(c);
        if ((roles & ROLE_SELECTABLE) && !parts.selectable) parts.selectable = static_cast<Selectable*>(c);
    }
    return parts;
}

/// Screen rect, unit scale and unscaled size in canvas units of a RectTransform inside `parent`, whose
/// interior has `k` pixels per unit.
void PlaceRect(const RectTransform& rt, const Rect& parent, Vector2 k, Rect& rect, Vector2& scale, Vector2& size) {
    // Example: parent {0, 0, 1280, 720}, k = 2, both anchors and the pivot at 0.5, position (10,
    // 20), size delta (100, 40), local scale 1. The anchors meet at (640, 360), w = 200, h = 80,
    // the pivot lands at (660, 320), and the rect is {560, 280, 200, 80} with size (100, 40).
    const Vector2 aMin = rt.AnchorMin(), aMax = rt.AnchorMax(), pivot = rt.Pivot();
    const Vector2 pos = rt.AnchoredPosition(), delta = rt.SizeDelta();
    const Vector3 local = rt.GetTransform().LocalScale();
    // Anchors count from the parent's bottom edge upwards; screen y counts from the top downwards.
    const float left = parent.x + aMin.x * parent.width;
    const float right = parent.x + aMax.x * parent.width;
    const float bottom = parent.YMax() - aMin.y * parent.height;
    const float top = parent.YMax() - aMax.y * parent.height;
    // The size delta is added to the span between the anchors. With anchors 0 and 1 in a 1280
    // pixel parent, k = 1 and a delta of -20, the width is 1260.
    const float w = (right - left) + delta.x * k.x;
    const float h = (bottom - top) + delta.y * k.y;
    const float pivotX = left + (right - left) * pivot.x + pos.x * k.x;
    const float pivotY = bottom - (bottom - top) * pivot.y - pos.y * k.y;
    // The local scale grows the rect around the pivot. pivot.y counts upwards while rect.y is the
    // top edge, hence 1 - pivot.y.
    rect = {pivotX - w * pivot.x * local.x, pivotY - h * (1 - pivot.y) * local.y, w * local.x, h * local.y};
    // A negative local scale mirrors the rect across its pivot. With the pivot at x = 660, w =
    // 200, pivot 0.5 and scale -1, x is 760 and the width -200, which becomes x = 560 and width
    // 200. Intersect and Contains then get a non-negative extent.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    scale = {k.x * std::abs(local.x), k.y * std::abs(local.y)};
    // The local scale is left out, so children are arranged in the unscaled size. A zero k gives
    // size 0 instead of a division by zero.
    size = {k.x != 0 ? w / k.x : 0.0f, k.y != 0 ? h / k.y : 0.0f};
}

void LayoutTree(Transform& t, const Rect& parentRect, Vector2 parentScale, const Rect& clip, Inherited inherited,
                bool isCanvasRoot) {
    auto& s = S();
    GameObject& go = t.GetGameObject();
    // Returning here skips the whole subtree, so its objects get no nodes and their RectTransforms
    // keep the result of an earlier pass.
    if (!go.ActiveSelf() || go.IsDestroyRequested()) return;
    const NodeParts parts = CollectParts(go);
    ++s.laidOut;

    Rect rect = parentRect;
    Vector2 scale = parentScale;
    Vector2 size{parentScale.x != 0 ? parentRect.width / parentScale.x : 0.0f,
                 parentScale.y != 0 ? parentRect.height / parentScale.y : 0.0f};
    // A canvas root keeps the screen rect it was given, whatever its own RectTransform says.
    if (parts.rect && !isCanvasRoot) PlaceRect(*parts.rect, parentRect, parentScale, rect, scale, size);
    if (parts.rect) parts.rect->SetLayoutResult(rect, scale, size);

    // The object's own group is applied before its graphic is recorded, so it affects that graphic
    // too. `inherited` is a by-value copy, so siblings are untouched; nested groups of alpha 0.5
    // and 0.5 give 0.25.
    if (parts.group) {
        inherited.alpha *= parts.group->Alpha();
        inherited.interactable = inherited.interactable && parts.group->Interactable();
        inherited.blocksRaycasts = inherited.blocksRaycasts && parts.group->BlocksRaycasts();
    }
    if (parts.graphic) {
        Node node;
        node.graphic = parts.graphic;
        node.graphicId = parts.graphic->Id();
        node.rect = rect;
        node.clip = clip;
        node.unitScale = scale;
        node.alpha = inherited.alpha;
        node.blocksRaycasts = inherited.blocksRaycasts;
        s.nodes.push_back(node);
        if (parts.graphic->Enabled()) parts.graphic->OnLayout({rect, clip, scale, inherited.alpha});
    }
    if (parts.selectable) parts.selectable->SetGroupInteractable(inherited.interactable);

    Rect childClip = clip;
    const bool isPendingViewport = parts.rect && std::find(s.pendingViewports.begin(), s.pendingViewports.end(),
                                                           parts.rect) != s.pendingViewports.end();
    // Clips can only shrink on the way down, because each one is intersected with the clip
    // inherited from above.
    if (parts.mask || isPendingViewport) childClip = childClip.Intersect(rect);
    bool pushedViewport = false;
    if (parts.scroll) {
        const RectTransform* viewport = parts.scroll->Viewport();
        if (viewport == parts.rect) childClip = childClip.Intersect(rect);
        else if (viewport) {
            // The viewport is expected further down the tree, so its clip waits until the walk
            // reaches it. Children of the scroll object that lie outside the viewport keep the
            // wider clip.
            s.pendingViewports.push_back(viewport);
            pushedViewport = true;
        }
    }
    // Gets the size in canvas units, since the children's positions and sizes are multiplied by
    // the scale only when PlaceRect visits them.
    if (parts.layout) parts.layout->ArrangeChildren(size);

    const auto& children = t.Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        LayoutTree(*children[i], rect, scale, childClip, inherited, false);
    // Pushes and pops must pair up, so that a viewport is pending only while the subtree of its
    // scroll area is being visited.
    if (pushedViewport) s.pendingViewports.pop_back();
}

std::vector<Canvas*> RootCanvasesInOrder() {
    auto& s = S();
    // Dead handles are dropped first because the loop below dereferences each canvas without a
    // null check.
    std::erase_if(s.canvases, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> roots;
    for (const auto& h : s.canvases) {
        Canvas* c = h.Get();
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested() && c->IsRootCanvas()) roots.push_back(c);
    }
    // Later canvases draw on top and are hit first. With sorting orders 0, 5, 0 and enable serials
    // 1, 2, 3, the result is serial 1, 3, 2.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->EnableSerial() < b->EnableSerial();
    });
    return roots;
}

// ---- events ------------------------------------------------------------------------------------

/// The nearest enabled component implementing H on `from` or above it.
template <class H>
Component* FindHandler(GameObject* from) {
    // Disabled handlers are passed over, so the event goes on to the next one above. On one object
    // the first matching component wins, and a null `from` finds nothing.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        for (const auto& owned : t->GetGameObject().Components()) {
            Component* c = owned.get();
            if (!c->IsDestroyRequested() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return c;
        }
    return nullptr;
}

/// Calls `f` with the target's H side, inside the exception boundary, if it is still live and enabled.
template <class H, class F>
void Send(const Handle<Component>& target, const char* what, F&& f) {
    // Resolved at the moment of the call, because an earlier callback of the same event may have
    // destroyed or disabled the target. An empty handle makes this a no-op.
    Component* c = target.Get();
    if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) return;
    auto* handler = dynamic_cast<H*>(c);
    if (!handler) return;
    SafeCall(what, c, [&] { f(*handler); });
}

PointerEventData EventOf(int id, const PointerState& p) {
    PointerEventData e;
    e.pointerId = id;
    e.position = p.position;
    e.delta = p.delta;
    e.pressPosition = p.pressPosition;
    e.button = p.button;
    e.dragging = p.dragging;
    return e;
}

void MoveTo(PointerState& p, Vector2 position) {
    // The first known position has no predecessor, so its delta is zero rather than a jump from
    // the origin.
    p.delta = p.known ? position - p.position : Vector2(0);
    p.position = position;
    p.known = true;
}

/// Moves the hover of a pointer to the enter handler above `hit` (what lies under it now).
void UpdateHover(int id, PointerState& p, GameObject* hit) {
    Component* now = FindHandler<IPointerEnterHandler>(hit);
    if (now == p.hovered.Get()) return;
    const Handle<Component> old = p.hovered;
    // Stored before either callback runs, so a handler that triggers another hover update starts
    // from the new target. Exit is sent before enter.
    p.hovered = now;
    const PointerEventData e = EventOf(id, p);
    Send<IPointerExitHandler>(old, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    Send<IPointerEnterHandler>(p.hovered, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void LeaveHover(int id, PointerState& p) {
    const Handle<Component> old = p.hovered;
    p.hovered = nullptr;
    const PointerEventData e = EventOf(id, p);
    Send<IPointerExitHandler>(old, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
}

// Position, known and hovered are kept, since a mouse goes on hovering after its button is
// released.
void ClearPress(PointerState& p) {
    p.down = false;
    p.pressedUi = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.downTarget = p.upTarget = p.clickTarget = p.dragTarget = nullptr;
}

/// Starts the drag of a pressed pointer once its drag handler wants it to.
void MaybeBeginDrag(int id, PointerState& p) {
    Component* drag = p.dragTarget.Get();
    if (!drag || !drag->IsActiveAndEnabled()) return;
    // Not checked for null because dragTarget is only ever set from FindHandler<IDragHandler>.
    auto* handler = dynamic_cast<IDragHandler*>(drag);
    // Measures the straight distance from the press, not the path travelled. At threshold 10, a
    // press at (100, 100) does not drag at (106, 106), about 8.5 pixels away, but does at (108,
    // 108), about 11.3 away. Exactly 10 starts the drag.
    if (handler->UseDragThreshold() && glm::length(p.position - p.pressPosition) < S().dragThreshold) return;
    p.dragging = true;
    const PointerEventData e = EventOf(id, p);
    // When the drag handler is also the component pressed, the press goes on, and a click can
    // still follow the drag.
    if (p.downTarget.Get() != drag) {
        // The drag takes the pointer from the widget it went down on: that one is released, no click.
        const Handle<Component> up = p.upTarget;
        p.downTarget = p.upTarget = p.clickTarget = nullptr;
        p.eligibleForClick = false;
        Send<IPointerUpHandler>(up, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    Send<IBeginDragHandler>(p.dragTarget, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void EndPress(int id, Vector2 position, bool allowClick) {
    auto& s = S();
    auto it = s.pointers.find(id);
    // A release without a matching press, or a second release, ends here and sends nothing.
    if (it == s.pointers.end() || !it->second.down) return;
    PointerState& p = it->second;
    MoveTo(p, position);
    // Taken before ClearPress, so the handlers still see whether the pointer was dragging.
    const PointerEventData e = EventOf(id, p);
    const Handle<Component> up = p.upTarget, click = p.clickTarget, drag = p.dragTarget;
    const bool clickable = allowClick && p.eligibleForClick && click;
    const bool wasDragging = p.dragging;
    // The press is cleared before any callback, so a handler that asks IsPointerTaken sees the
    // pointer released. The targets needed below were copied above.
    ClearPress(p);
    Send<IPointerUpHandler>(up, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to bubble to the same handler as the press; the graphics hit may
    // differ, such as two children of one button. The raycast runs after OnPointerUp, so a handler
    // disabled there gets no click.
    if (clickable && FindHandler<IPointerClickHandler>(UiSystem::Raycast(position)) == click.Get())
        Send<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (wasDragging) Send<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    if (id == MOUSE_POINTER_ID) return;
    // A lifted finger is gone: it no longer hovers anything.
    auto again = s.pointers.find(id);
    if (again == s.pointers.end() || again->second.down) return;
    LeaveHover(id, again->second);
    s.pointers.erase(id);
}

} // namespace

// ---- installation and settings -------------------------------------------------------------------

void UiSystem::Install() {
    auto& s = S();
    // Removing the previous hook keeps a repeated Install from running the layout twice per frame.
    if (s.hookId) PhaseHooks::Remove(s.hookId);
    s.hookId = PhaseHooks::Add(
        Schedule::At(FramePhase::PostLate, Runner::UiLayout), [] { Layout(); }, "UI layout");
    Touch::TouchInputSource::Install();
}

void UiSystem::Uninstall() {
    auto& s = S();
    if (s.hookId) PhaseHooks::Remove(s.hookId);
    s.hookId = 0;
    Touch::TouchInputSource::Uninstall();
}

void UiSystem::Reset() {
    Uninstall();
    auto& s = S();
    s.canvases.clear();
    s.nodes.clear();
    s.laidOut = 0;
    s.pendingViewports.clear();
    s.drawList.Clear();
    s.pointers.clear();
    s.focus = nullptr;
    s.screen = {1280, 720};
    s.dragThreshold = DEFAULT_DRAG_THRESHOLD;
}

// Each side is at least one pixel, so a size of 0 by 0 is stored as 1 by 1.
void UiSystem::SetScreenSize(Vector2 size) { S().screen = {std::max(1.0f, size.x), std::max(1.0f, size.y)}; }
Vector2 UiSystem::ScreenSize() { return S().screen; }
// Negative values become 0, and at 0 the first move of a pressed pointer starts the drag.
void UiSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(0.0f, pixels); }
float UiSystem::DragThreshold() { return S().dragThreshold; }

void UiSystem::RegisterCanvas(Canvas& canvas) {
    auto& list = S().canvases;
    // Dead handles are purged before the empty test; otherwise leftovers of destroyed canvases
    // would keep the first new canvas from installing.
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h; });
    // The first canvas (again) installs: after a shutdown cleared the frame hooks and input sources,
    // every canvas is gone too.
    if (list.empty()) Install();
    const Handle<Canvas> h(&canvas);
    if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(S().canvases, [&](const Handle<Canvas>& h) { return h.Id() == canvas.Id(); });
}

// ---- layout and drawing --------------------------------------------------------------------------

void UiSystem::Layout() {
    auto& s = S();
    s.nodes.clear();
    s.laidOut = 0;
    s.pendingViewports.clear();
    const Rect screen{0, 0, s.screen.x, s.screen.y};
    for (Canvas* canvas : RootCanvasesInOrder()) {
        // Each canvas has its own factor: at a factor of 2, a 1280 pixel wide screen is 640 canvas
        // units wide.
        const float f = canvas->ScaleFactorFor(s.screen);
        LayoutTree(canvas->GetTransform(), screen, {f, f}, screen, Inherited{}, true);
    }
}

std::size_t UiSystem::LaidOutCount() { return S().laidOut; }

const UiDrawList& UiSystem::BuildDrawList() {
    auto& s = S();
    s.drawList.Clear();
    const Node* caretNode = nullptr;
    const InputField* focused = s.focus.Get();
    const Label* caretLabel = focused && focused->IsActiveAndEnabled() ? focused->TextComponent() : nullptr;
    for (const Node& node : s.nodes) {
        // Objects may have been destroyed or disabled since the layout, so liveness is tested
        // before the graphic is touched.
        if (!IsLive(node.graphic, node.graphicId) || !node.graphic->IsActiveAndEnabled()) continue;
        // Noted before the visibility tests below, so the caret does not depend on its label being
        // populated.
        if (node.graphic == caretLabel) caretNode = &node;
        if (node.alpha <= 0 || node.graphic->DrawColor(node.alpha).a <= 0) continue;
        const Rect visible = node.rect.Intersect(node.clip);
        if (visible.width <= 0 || visible.height <= 0) continue;
        node.graphic->Populate(s.drawList, {node.rect, node.clip, node.unitScale, node.alpha});
    }
    // Added last, so the caret is drawn over all other graphics, though still within its label's
    // clip.
    if (caretNode && caretNode->alpha > 0) {
        UiQuad caret;
        caret.rect = focused->CaretRect();
        caret.color = caretLabel->DrawColor(caretNode->alpha);
        caret.clip = caretNode->clip;
        s.drawList.AddQuad(std::move(caret));
    }
    return s.drawList;
}

GameObject* UiSystem::Raycast(Vector2 position) {
    const auto& nodes = S().nodes;
    // Tests the rects of the last layout, so an object moved since then is hit at its old place.
    // Alpha is not considered: a fully transparent raycast target can still be hit.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& node = *it;
        if (!node.blocksRaycasts || !node.rect.Contains(position) || !node.clip.Contains(position)) continue;
        if (!IsLive(node.graphic, node.graphicId)) continue;
        const Graphic* g = node.graphic;
        if (!g->RaycastTarget() || g->IsDestroyRequested() || !g->IsActiveAndEnabled()) continue;
        return g->gameObject();
    }
    return nullptr;
}

// ---- pointers ------------------------------------------------------------------------------------

void UiSystem::PointerDown(int pointerId, Vector2 position, int button) {
    auto& s = S();
    PointerState& p = s.pointers[pointerId];
    if (p.down) return;
    MoveTo(p, position);
    GameObject* hit = Raycast(position);
    // Hover is updated before the press is sent, so a finger's target gets OnPointerEnter before
    // OnPointerDown.
    UpdateHover(pointerId, p, hit);
    p.down = true;
    p.pressedUi = hit != nullptr;
    p.dragging = false;
    p.eligibleForClick = true;
    p.button = button;
    p.pressPosition = position;
    p.delta = {0, 0};
    // Each kind of event bubbles separately, so one press can have a button as its down and click
    // target and a scroll area above it as its drag target.
    p.downTarget = FindHandler<IPointerDownHandler>(hit);
    p.upTarget = FindHandler<IPointerUpHandler>(hit);
    p.clickTarget = FindHandler<IPointerClickHandler>(hit);
    p.dragTarget = FindHandler<IDragHandler>(hit);
    // The focused field loses focus before OnPointerDown is sent, unless the press landed on that
    // field itself.
    if (InputField* focused = s.focus.Get(); focused && p.downTarget.Get() != focused) SetFocus(nullptr);
    const PointerEventData e = EventOf(pointerId, p);
    Send<IPointerDownHandler>(p.downTarget, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::PointerMove(int pointerId, Vector2 position) {
    auto& s = S();
    auto it = s.pointers.find(pointerId);
    if (it == s.pointers.end()) {
        // A finger exists only while pressed; the mouse also hovers.
        if (pointerId != MOUSE_POINTER_ID) return;
        it = s.pointers.emplace(pointerId, PointerState{}).first;
    }
    PointerState& p = it->second;
    MoveTo(p, position);
    UpdateHover(pointerId, p, Raycast(position));
    if (!p.down) return;
    // The move that starts a drag also sends its first OnDrag, right after OnBeginDrag.
    if (!p.dragging) MaybeBeginDrag(pointerId, p);
    if (!p.dragging) return;
    const PointerEventData e = EventOf(pointerId, p);
    Send<IDragHandler>(p.dragTarget, "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerUp(int pointerId, Vector2 position) { EndPress(pointerId, position, true); }

void UiSystem::PointerCancel(int pointerId) {
    auto& s = S();
    auto it = s.pointers.find(pointerId);
    // Reuses the last position, so the event has a zero delta. The pressed handler still gets
    // OnPointerUp, and a running drag its OnEndDrag.
    if (it != s.pointers.end()) EndPress(pointerId, it->second.position, false);
}

bool UiSystem::IsPointerOverUi(int pointerId) {
    auto& s = S();
    auto it = s.pointers.find(pointerId);
    return it != s.pointers.end() && it->second.known && Raycast(it->second.position) != nullptr;
}

bool UiSystem::IsPointerTaken(int pointerId) {
    auto& s = S();
    auto it = s.pointers.find(pointerId);
    // Decided where the press began: a pointer that went down outside the UI and slides over it is
    // not taken.
    return it != s.pointers.end() && it->second.down && it->second.pressedUi;
}

// ---- text ----------------------------------------------------------------------------------------

void UiSystem::TextInput(const std::string& utf8) {
    InputField* field = S().focus.Get();
    // Text is dropped while the field is not interactable, but the field keeps the focus.
    if (!field || !field->IsInteractable()) return;
    SafeCall("TextInput", field, [&] { field->InsertText(utf8); });
}

void UiSystem::KeyDown(UiKey key) {
    InputField* field = S().focus.Get();
    if (!field || !field->IsInteractable()) return;
    SafeCall("KeyDown", field, [&] { field->ProcessKey(key); });
}

bool UiSystem::WantsTextInput() { return S().focus.Get() != nullptr; }

InputField* UiSystem::FocusedInputField() { return S().focus.Get(); }

void UiSystem::SetFocus(InputField* field) {
    auto& s = S();
    InputField* old = s.focus.Get();
    // Setting the same field again does nothing, so its current edit is not ended and restarted.
    if (old == field) return;
    // Stored before the callbacks, so the field losing focus already sees the new one in
    // FocusedInputField().
    s.focus = field;
    if (old) SafeCall("OnFocusChanged", old, [&] { old->OnFocusChanged(false); });
    if (field) SafeCall("OnFocusChanged", field, [&] { field->OnFocusChanged(true); });
}

// ---- the window system's input -------------------------------------------------------------------

namespace {

class UiInputTarget final : public Input::IUiInputTarget {
public:
    // This interface passes no button, so presses arriving through it use the default button 0.
    void PointerDown(int pointerId, Vector2 position) override { UiSystem::PointerDown(pointerId, position); }
    void PointerMove(int pointerId, Vector2 position) override { UiSystem::PointerMove(pointerId, position); }
    void PointerUp(int pointerId, Vector2 position) override { UiSystem::PointerUp(pointerId, position); }
    void PointerCancel(int pointerId) override { UiSystem::PointerCancel(pointerId); }
    bool IsPointerTaken(int pointerId) const override { return UiSystem::IsPointerTaken(pointerId); }
    void TextInput(const std::string& utf8) override { UiSystem::TextInput(utf8); }
    void KeyDown(UiKey key) override { UiSystem::KeyDown(key); }
    bool WantsTextInput() const override { return UiSystem::WantsTextInput(); }
    void SetScreenSize(Vector2 size) override { UiSystem::SetScreenSize(size); }
};

} // namespace

Input::IUiInputTarget& UiSystem::InputTarget() {
    // One shared instance is enough because it holds no state; each call looks up the UiState of
    // the current context.
    static UiInputTarget target;
    return target;
}

} // namespace Engine::UI
