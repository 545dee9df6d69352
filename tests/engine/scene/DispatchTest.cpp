// The frame loop's cached state: active-in-hierarchy, the per-phase callback lists and the world
// transforms. Each case first warms the cache (a frame, or a read), then changes what it depends on.
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_log;

/// Logs every per-frame call it gets; `OnUpdate` runs inside its Update.
class Probe : public Component {
public:
    std::string Tag;
    std::function<void()> OnUpdate;

    void OnEnable() override { g_log.push_back("OnEnable:" + Tag); }
    void OnDisable() override { g_log.push_back("OnDisable:" + Tag); }
    void Start() override { g_log.push_back("Start:" + Tag); }
    void Update() override {
        g_log.push_back("Update:" + Tag);
        // Runs after the log entry, so the call is recorded even when the hook destroys this
        // probe, and nothing here touches the probe afterwards.
        if (OnUpdate) OnUpdate();
    }
    void LateUpdate() override { g_log.push_back("Late:" + Tag); }
};

/// Implements no per-frame callback: the walks drop it, which must not disturb its neighbours.
class Silent : public Component {};

/// Implements only the physics-step callback.
class FixedOnly : public Component {
public:
    std::string Tag;
    void FixedUpdate() override { g_log.push_back("Fixed:" + Tag); }
};

class Dispatch : public ::testing::Test {
protected:
    // The table-driven tests also call this by hand before each case, so it has to bring scene,
    // hooks, clock, physics remainder and log back to the start from whatever the last case left.
    // Pointers from the previous case must not be used after it.
    void SetUp() override {
        SceneManager::Reset();
        PhaseHooks::Clear();
        Time::Reset(std::make_shared<ManualClock>());
        // Left-over physics time would otherwise carry into the next case and could add a second
        // step to its first frame.
        FrameLoop::ResetAccumulator();
        g_log.clear();
    }
    void TearDown() override { SceneManager::Reset(); }

    static GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform());
        return go;
    }
    static Probe* AddProbe(GameObject* go, const std::string& tag) {
        auto* p = go->AddComponent<Probe>();
        // Set after AddComponent, so calls made while the component is being added would log an
        // empty tag.
        p->Tag = tag;
        return p;
    }
    /// One frame with one physics step, returning what it logged.
    static std::vector<std::string> Frame(const std::string& prefix = "Update:") {
        g_log.clear();
        // The frame is one fixed step long, so FixedUpdate runs once in it at normal time scale.
        FrameLoop::RunFrame(static_cast<float>(Time::FixedDeltaTime()));
        std::vector<std::string> out;
        for (auto& line : g_log)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

using Lines = std::vector<std::string>;

// ---- active in hierarchy ------------------------------------------------------------------------

/// root > mid > leaf (leaf has a probe), plus `other` at the root, all active and warmed by a frame.
struct Tree {
    GameObject* Root;
    GameObject* Mid;
    GameObject* Leaf;
    GameObject* Other;
};

// Each case changes flags or parents on a fresh, warmed tree and checks three views of the result:
// the enable calls it caused, the flag itself and what the next walk calls. A stale cache shows up
// as a disagreement between them.
TEST_F(Dispatch, ActiveInHierarchyFollowsEveryChangeOfFlagsParentsAndScenes) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        bool leafActive;
        Lines enableCalls; // OnEnable/OnDisable of the leaf caused by the change
    };
    const Case cases[] = {
        {"reparent into an inactive parent",
         [](Tree& t) {
             // `other` goes inactive while the leaf is still elsewhere, so the single OnDisable
             // comes from the reparenting.
             t.Other->SetActive(false);
             t.Leaf->GetTransform().SetParent(&t.Other->GetTransform());
         },
         false,
         {"OnDisable:leaf"}},
        {"reparent the middle into an inactive parent",
         [](Tree& t) {
             t.Other->SetActive(false);
             t.Mid->GetTransform().SetParent(&t.Other->GetTransform());
         },
         false,
         {"OnDisable:leaf"}},
        {"reparent out of an inactive parent to the root",
         [](Tree& t) {
             // This logs the OnDisable; the move to the root then logs the OnEnable, because the
             // leaf's own flag was never cleared.
             t.Mid->SetActive(false);
             t.Leaf->GetTransform().SetParent(nullptr);
         },
         true,
         {"OnDisable:leaf", "OnEnable:leaf"}},
        {"deactivate the grandparent", [](Tree& t) { t.Root->SetActive(false); }, false, {"OnDisable:leaf"}},
        {"reactivate the grandparent under an inactive parent",
         [](Tree& t) {
             t.Root->SetActive(false);
             t.Mid->SetActive(false);
             // The middle object's own flag is still off, so this must not enable the leaf again
             // and the log keeps its one OnDisable.
             t.Root->SetActive(true);
         },
         false,
         {"OnDisable:leaf"}},
        {"reactivate both",
         [](Tree& t) {
             // Only the first and last of these four steps change the leaf's state: the root going
             // off disables it, and the middle coming back on enables it.
             t.Root->SetActive(false);
             t.Mid->SetActive(false);
             t.Root->SetActive(true);
             t.Mid->SetActive(true);
         },
         true,
         {"OnDisable:leaf", "OnEnable:leaf"}},
        {"kept across loads", [](Tree& t) { SceneManager::DontDestroyOnLoad(*t.Leaf); }, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Tree t{Object("root"), nullptr, nullptr, Object("other")};
        t.Mid = Object("mid", t.Root);
        t.Leaf = Object("leaf", t.Mid);
        AddProbe(t.Leaf, "leaf");
        ASSERT_EQ(Frame(), Lines{"Update:leaf"});
        g_log.clear();

        c.change(t);
        EXPECT_EQ(g_log, c.enableCalls);
        EXPECT_EQ(t.Leaf->ActiveInHierarchy(), c.leafActive);
        EXPECT_EQ(Frame(), c.leafActive ? Lines{"Update:leaf"} : Lines{}) << "the walk reads the same flag";
    }
}

// The copy is inactive only through its parent, not by its own flag. A probe added below it stays
// unwalked until that parent is activated, then runs in the next frame.
TEST_F(Dispatch, InstantiateUnderAnInactiveParentMakesAnInactiveCopy) {
    auto* source = Object("source");
    Object("child", source);
    auto* parent = Object("parent");
    parent->SetActive(false);
    GameObject* copy = SceneManager::Instantiate(*source, &parent->GetTransform());
    GameObject* copyChild = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copyChild->ActiveInHierarchy()) << "the copy's subtree follows the parent it was linked to";
    AddProbe(copyChild, "copy");
    EXPECT_EQ(Frame(), Lines{});
    parent->SetActive(true);
    EXPECT_TRUE(copyChild->ActiveInHierarchy());
    EXPECT_EQ(Frame(), Lines{"Update:copy"});
}

TEST_F(Dispatch, DeepChainSeesActivationAndTransformChangesAtItsRoot) {
    constexpr int DEPTH = 3000;
    std::vector<GameObject*> chain{Object("0")};
    for (int i = 1; i < DEPTH; ++i) {
        chain.push_back(Object(std::to_string(i), chain.back()));
        // Each object but the first sits 1 above its parent, so the leaf of the 3000 ends at y =
        // 2999.
        chain.back()->GetTransform().SetLocalPosition({0, 1, 0});
    }
    GameObject* leaf = chain.back();
    AddProbe(leaf, "leaf");
    ASSERT_EQ(Frame(), Lines{"Update:leaf"});
    EXPECT_FLOAT_EQ(leaf->GetTransform().Position().y, DEPTH - 1);

    chain.front()->GetTransform().SetPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(leaf->GetTransform().Position().x, 5) << "a change at the root reaches the leaf";
    chain.front()->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_EQ(Frame(), Lines{});
    // Cleared while the root is off, so nothing visible changes until the root comes back and this
    // object, number 1500, takes over hiding the leaf.
    chain[DEPTH / 2]->SetActive(false);
    chain.front()->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy()) << "an inactive middle still hides the leaf";
    chain[DEPTH / 2]->SetActive(true);
    EXPECT_EQ(Frame(), Lines{"Update:leaf"});
}

// ---- per-phase walks ----------------------------------------------------------------------------

/// Four probes on their own objects in creation order a, b, c, d, with objects that implement no callback
/// and one that implements only FixedUpdate between them; the frame before the case has run.
struct Row {
    Probe* A;
    Probe* B;
    Probe* C;
    Probe* D;
};

// The change is made inside Update of `a`, the first probe, so b, c and d are still to be walked.
// A later probe that is disabled or destroyed must be skipped in the same frame, while an added
// one waits for the next.
TEST_F(Dispatch, ChangesDuringAnUpdateWalkTakeEffectAsTheSchedulePromises) {
    struct Case {
        const char* name;
        std::function<void(Row&)> duringUpdateOfA;
        Lines thisFrame;
        Lines nextFrame;
    };
    const Case cases[] = {
        {"nothing",
         [](Row&) {},
         {"Update:a", "Update:b", "Update:c", "Update:d"},
         {"Update:a", "Update:b", "Update:c", "Update:d"}},
        {"adds a component: it starts next frame and runs last",
         [](Row& r) { AddProbe(r.B->gameObject(), "e"); },
         {"Update:a", "Update:b", "Update:c", "Update:d"},
         {"Update:a", "Update:b", "Update:c", "Update:d", "Update:e"}},
        {"deactivates a later one's grandparent",
         [](Row& r) { r.C->GetTransform().Parent()->Parent()->GetGameObject().SetActive(false); },
         {"Update:a", "Update:b", "Update:d"},
         {"Update:a", "Update:b", "Update:d"}},
        {"disables a later one",
         [](Row& r) { r.C->SetEnabled(false); },
         {"Update:a", "Update:b", "Update:d"},
         {"Update:a", "Update:b", "Update:d"}},
        {"destroys a later one at once",
         [](Row& r) { SceneManager::DestroyImmediate(r.C->gameObject()); },
         {"Update:a", "Update:b", "Update:d"},
         {"Update:a", "Update:b", "Update:d"}},
        {"destroys a later one at frame end",
         [](Row& r) { SceneManager::Destroy(r.C); },
         {"Update:a", "Update:b", "Update:d"},
         {"Update:a", "Update:b", "Update:d"}},
        {"destroys itself at once",
         [](Row& r) { SceneManager::DestroyImmediate(r.A); },
         {"Update:a", "Update:b", "Update:c", "Update:d"},
         {"Update:b", "Update:c", "Update:d"}},
        {"disables and re-enables a later one: it keeps its place",
         [](Row& r) {
             // b has not been walked yet in this frame. It must still run once, between a and c:
             // the toggle may neither cost it its turn, give it a second one nor send it to the
             // end.
             r.B->SetEnabled(false);
             r.B->SetEnabled(true);
         },
         {"Update:a", "Update:b", "Update:c", "Update:d"},
         {"Update:a", "Update:b", "Update:c", "Update:d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Row r{};
        // Creation order decides the walk order, so these lines must stay in sequence; the silent
        // and fixed-only objects sit between the probes to be left out of the Update walk.
        r.A = AddProbe(Object("a"), "a");
        Object("silent")->AddComponent<Silent>();
        r.B = AddProbe(Object("b"), "b");
        Object("fixed")->AddComponent<FixedOnly>()->Tag = "fixed";
        GameObject* grandparent = Object("grandparent");
        r.C = AddProbe(Object("c", Object("parent", grandparent)), "c");
        r.D = AddProbe(Object("d"), "d");
        r.D->gameObject()->AddComponent<Silent>();
        ASSERT_EQ(Frame(), (Lines{"Update:a", "Update:b", "Update:c", "Update:d"}));

        // Makes the change happen once. Where `a` survives, the later frames call the hook again
        // and would, for example, add another e each time.
        bool done = false;
        // Touches nothing after the change: "destroys itself" frees this very closure.
        r.A->OnUpdate = [&] {
            if (done) return;
            // Set before the change, because after it the closure and its captures may be gone.
            done = true;
            c.duringUpdateOfA(r);
        };
        EXPECT_EQ(Frame(), c.thisFrame);
        // The frame after shows the settled state: e has joined at the end, and a self-destroyed
        // `a` is gone though it finished its own call.
        EXPECT_EQ(Frame(), c.nextFrame);
        EXPECT_EQ(Frame("Fixed:"), Lines{"Fixed:fixed"}) << "the physics-step walk keeps its own member";
    }
}

// Six probes lose 1, whose whole object goes, and 4, where only the component goes, which leaves
// 0, 2, 3 and 5.
TEST_F(Dispatch, WalksKeepCreationOrderAcrossDropsCompactionAndLateObjects) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = Object("p" + std::to_string(i));
        go->AddComponent<Silent>();
        probes.push_back(AddProbe(go, std::to_string(i)));
    }
    Frame(); // drops the silent components
    SceneManager::Destroy(probes[1]->gameObject());
    SceneManager::Destroy(probes[4]);
    Frame(); // frees them and compacts the lists
    // Created after the lists were compacted, so it must land behind 5 and not in a freed place.
    AddProbe(Object("late"), "late");
    // Toggling an early probe must not send it behind `late`.
    probes[0]->SetEnabled(false);
    probes[0]->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"Update:0", "Update:2", "Update:3", "Update:5", "Update:late"}));
    EXPECT_EQ(Frame("Late:"), (Lines{"Late:0", "Late:2", "Late:3", "Late:5", "Late:late"}));
}

// ---- handles ------------------------------------------------------------------------------------

/// An interface before the component base, so the object part does not sit at the start of the class.
struct Named {
    virtual ~Named() = default;
    virtual std::string Label() const { return "named"; }
};
// With Named as the first base, converting to Component or Object changes the address on the usual
// class layouts, which is what the handle checks below need.
class NamedProbe : public Named, public Probe {};

TEST_F(Dispatch, HandlesGiveBackTheirObjectThroughAnyBaseAndNothingOnceItIsFreed) {
    auto* go = Object("holder");
    auto* probe = go->AddComponent<NamedProbe>();
    const Handle<NamedProbe> exact(probe);
    const Handle<Component> asComponent(exact);
    const Handle<Engine::Object> asObject(probe);
    EXPECT_EQ(exact.Get(), probe);
    EXPECT_EQ(exact->Label(), "named") << "the pointer is adjusted to the class, not reinterpreted";
    EXPECT_EQ(asComponent.Get(), static_cast<Component*>(probe));
    EXPECT_EQ(asObject.Get(), static_cast<Engine::Object*>(probe));

    SceneManager::DestroyImmediate(probe);
    std::vector<GameObject*> reuse;
    for (int i = 0; i < 4; ++i) reuse.push_back(Object("reuse")); // takes the freed slots with new generations
    EXPECT_FALSE(exact) << "a freed slot taken by an object of another type";
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(asObject);
}

// ---- world transforms ---------------------------------------------------------------------------

/// The world matrix composed from the local values, without any cache.
Matrix4 Composed(const Transform& t) {
    // The product acts on column vectors from right to left: scale, then rotation, then
    // translation.
    const Matrix4 local = glm::translate(Matrix4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                          glm::scale(Matrix4(1), t.LocalScale());
    // Recurses up to the root, so ancestors are applied after the local matrix. Stack use grows
    // with depth, which suits the short chains here.
    return t.Parent() ? Composed(*t.Parent()) * local : local;
}

void ExpectNear(const Matrix4& a, const Matrix4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// Each case warms the caches, changes something above the child and compares with Composed, which
// reads only local values and so cannot share a stale world matrix.
TEST_F(Dispatch, GrandchildSeesEveryChangeAboveIt) {
    struct Case {
        const char* name;
        std::function<void(Transform& grandparent, Transform& parent, Transform& other)> change;
    };
    const Case cases[] = {
        {"grandparent moved",
         [](Transform& g, Transform&, Transform&) {
             g.SetPosition({1, 2, 3});
         }},
        {"grandparent turned",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalEulerAngles({0, 90, 0});
         }},
        {"grandparent scaled",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalScale({2, 2, 2});
         }},
        {"grandparent put under a moved object",
         [](Transform& g, Transform&, Transform& o) { g.SetParent(&o, false); }},
        {"parent moved to another branch keeping its local pose",
         [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, false); }},
        {"parent moved to another branch keeping its world pose",
         [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, true); }},
        {"a moved ancestor put above the grandparent",
         [](Transform& g, Transform&, Transform& o) {
             // `other` is put under the grandparent and taken out again before it goes above it,
             // since linking the grandparent to its own descendant would form a cycle.
             o.SetParent(&g, false);
             g.SetParent(nullptr);
             o.SetParent(nullptr);
             g.SetParent(&o, true);
             // Moved after linking, so the child can only see this through the new ancestor.
             o.SetPosition({0, -4, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Transform& grandparent = Object("grandparent")->GetTransform();
        Transform& parent = Object("parent", grandparent.gameObject())->GetTransform();
        Transform& child = Object("child", parent.gameObject())->GetTransform();
        Transform& other = Object("other")->GetTransform();
        // With these values the child starts at world (1, 1, 2): the grandparent gives (0, 1, 0),
        // the parent adds (0, 0, 2), and its turn about x leaves the child's offset (1, 0, 0) as
        // it is.
        grandparent.SetPosition({0, 1, 0});
        parent.SetLocalPosition({0, 0, 2});
        parent.SetLocalEulerAngles({30, 0, 0});
        child.SetLocalPosition({1, 0, 0});
        child.SetLocalScale({1, 3, 1});
        other.SetPositionAndRotation({-5, 0, 0}, Math::Euler(0, 0, 45));
        // Warm every cache.
        (void)child.Position();
        (void)child.WorldToLocal();
        (void)other.Position();
        const auto stampBefore = child.ChangeStamp();

        c.change(grandparent, parent, other);
        const Matrix4 expected = Composed(child);
        ExpectNear(child.LocalToWorld(), expected);
        // Checks the inverse on its own, since a refreshed world matrix does not prove that the
        // world-to-local one was refreshed.
        ExpectNear(child.WorldToLocal(), glm::inverse(expected));
        const Vector3 position = child.Position();
        // Column 3 of an affine matrix holds its translation, which is the world position.
        EXPECT_NEAR(glm::distance(position, Vector3(expected[3])), 0, 1e-4f);
        // w = 1 makes the translation count, and the point (0, 1, 0) lies on the axis the child
        // stretches by 3, so a lost scale shows.
        EXPECT_NEAR(glm::distance(child.TransformPoint({0, 1, 0}), Vector3(expected * Vector4(0, 1, 0, 1))), 0, 1e-4f);
        EXPECT_GT(child.ChangeStamp(), stampBefore) << "a change above a transform changes its stamp";
        const auto stampAfter = child.ChangeStamp();
        (void)other.Position();
        EXPECT_EQ(child.ChangeStamp(), stampAfter) << "reads change nothing";
    }
}

} // namespace
