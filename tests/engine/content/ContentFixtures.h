/*
 * Supplies the content tests with types to load, a directory to load them from and a fixture that
 * joins the two. The reflected fields define which JSON keys a file may set, and the probe
 * component records in a shared log what its references held when it was awoken. ContentTest
 * registers the types, clears that log and points the loader at its own directory before each
 * test, so a test only has to write files and load them.
 */
#pragma once
// Small registered component and asset types and a throwaway content directory for the content tests.
#include "engine/content/ContentLoader.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistration.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ContentFixtures {

using namespace Engine;

enum class ProbeMood { Calm, Angry };

} // namespace ContentFixtures

// A specialization has to stand in a namespace that encloses the template, so ContentFixtures is
// closed here and reopened below. It also has to come before the first use of the enum's names.
template <>
struct Engine::EnumNames<ContentFixtures::ProbeMood> {
    static constexpr bool Defined = true;
    // The strings are what content files write, such as "Mood": "Angry".
    static std::vector<std::pair<const char*, ContentFixtures::ProbeMood>> Values() {
        return {{"Calm", ContentFixtures::ProbeMood::Calm}, {"Angry", ContentFixtures::ProbeMood::Angry}};
    }
};

namespace ContentFixtures {

using namespace Engine;

// Refers to its own type through Next, which lets tests build chains and cycles of assets, and to
// a template through Prefab.
class ProbeSettings : public Asset {
public:
    float Speed = 0;
    std::string Label;
    std::shared_ptr<ProbeSettings> Next;
    Handle<GameObject> Prefab;
    int LoadedCalls = 0;

    // LoadedCalls is left out on purpose: content cannot set it, so it counts nothing but calls of
    // OnLoaded.
    static void Reflect(TypeBuilder<ProbeSettings>& b) {
        b.Field("Speed", &ProbeSettings::Speed)
            .Field("Label", &ProbeSettings::Label)
            .Field("Next", &ProbeSettings::Next)
            .Field("Prefab", &ProbeSettings::Prefab);
    }
    void OnLoaded() override { ++LoadedCalls; }
};

// A second asset type, for loads that find a valid file of the wrong type.
class OtherSettings : public Asset {
public:
    int Value = 0;
    static void Reflect(TypeBuilder<OtherSettings>& b) { b.Field("Value", &OtherSettings::Value); }
};

// Has no fields; it stands in front of a Probe on the same object to show that a reference picks
// by type and not by position.
class ProbeMarker : public Component {};

// A nested value inside a component. Errors name its fields with a dot, as in "Record.Weight".
struct ProbeRecord {
    int Weight = 0;
    Handle<Transform> Anchor;
    static void Reflect(TypeBuilder<ProbeRecord>& b) {
        b.Field("Weight", &ProbeRecord::Weight).Field("Anchor", &ProbeRecord::Anchor);
    }
};

/// A component with a field of every kind content can set; its Awake writes what its references see.
class Probe : public Component {
public:
    int Count = 0;
    float Weight = 0;
    std::string Label;
    Vector3 Offset{0};
    ProbeMood Mood = ProbeMood::Calm;
    Handle<Transform> Target;
    Handle<GameObject> Other;
    Handle<Probe> Peer;
    Handle<Component> Any;
    std::vector<Handle<Transform>> Points;
    std::shared_ptr<ProbeSettings> Settings;
    ProbeRecord Record;

    // One log for the whole process, so it has to be cleared before each test.
    static std::vector<std::string>& AwakeLog() {
        static std::vector<std::string> log;
        return log;
    }
    static void Reflect(TypeBuilder<Probe>& b) {
        b.Field("Count", &Probe::Count)
            .Field("Weight", &Probe::Weight)
            .Field("Label", &Probe::Label)
            .Field("Offset", &Probe::Offset)
            .Field("Mood", &Probe::Mood)
            .Field("Target", &Probe::Target)
            .Field("Other", &Probe::Other)
            .Field("Peer", &Probe::Peer)
            .Field("Any", &Probe::Any)
            .Field("Points", &Probe::Points)
            .Field("Settings", &Probe::Settings)
            .Field("Record", &Probe::Record);
    }
    void Awake() override {
        // An unset reference is written as "none". A full entry reads "crate target=Hinge peer=lid
        // settings=fast".
        AwakeLog().push_back(Label + " target=" + (Target ? Target->GetGameObject().Name() : "none") + " peer=" +
                             (Peer ? Peer->Label : "none") + " settings=" + (Settings ? Settings->Label : "none"));
    }
};

inline void RegisterTypes() {
    // The registry outlives a single test while SetUp runs before each one, so the types are
    // registered on the first call only.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<Probe>("Probe");
    TypeRegistry::RegisterComponent<ProbeMarker>("ProbeMarker");
    TypeRegistry::RegisterAsset<ProbeSettings>("ProbeSettings");
    TypeRegistry::RegisterAsset<OtherSettings>("OtherSettings");
}

/// A content directory in the temp folder, removed again at the end.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        // The process id separates test runs going on at the same time, and the counter separates
        // the directories within one run. A directory left behind under the same name is emptied
        // first.
        _dir = std::filesystem::temp_directory_path() /
               ("content_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~TempContent() {
        std::error_code ec;
        // The error_code form does not throw when the removal fails, which matters inside a
        // destructor.
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    /// Writes the file of a content path ("templates/Crate" -> <dir>/templates/Crate.json).
    void Write(const std::string& path, const std::string& text) const {
        const auto file = _dir / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        // Writing the same path again replaces the old text.
        std::ofstream(file) << text;
    }
    /// What a tree needs for the game to start: a build of one empty scene and an empty project scope.
    void WriteStartRequirements() const {
        Write("scenes/Build", R"json({"scenes": ["Empty"]})json");
        Write("scenes/Empty", R"json({"name": "Empty"})json");
        Write("templates/ProjectScope", R"json({"name": "ProjectScope"})json");
    }
    std::string Dir() const { return _dir.string(); }
    /// The file name errors use for a content path.
    std::string File(const std::string& path) const { return (_dir / (path + ".json")).lexically_normal().string(); }

private:
    std::filesystem::path _dir;
};

inline const char* LAYERS_JSON = R"json({"layers": {"Default": 0, "Props": 9, "Walls": 12}})json";

/// Registers the fixture types, resets the scene and points the loader at a fresh content directory.
class ContentTest : public EngineTest {
protected:
    void SetUp() override {
        // Types and the layer table are in place before the loader is given the directory, so the
        // first load of a test can already use both.
        RegisterTypes();
        Probe::AwakeLog().clear();
        content.Write("config/Layers", LAYERS_JSON);
        Content::ContentLoader::SetRoot(content.Dir());
    }
    void TearDown() override {
        // The scene source and the build list are static state. Clearing them keeps a later test
        // from loading scenes out of a directory that is gone by then.
        SceneManager::SetSceneSource({});
        SceneManager::SetBuildScenes({});
    }

    TempContent content;
};

} // namespace ContentFixtures
