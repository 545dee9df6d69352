// The whole content tree must load without a single error: every scene, template, asset and sound, with
// every type, field and reference known, from any working directory. And a tree broken in one place
// must fail there: each case copies the shipped tree, breaks one thing and expects an error that names
// the broken file and field.
#include "Scripts/GameTypes.h"

#include "engine/content/Validator.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The path is made absolute at once because ElsewhereScope later changes the working directory and
// unsets CONTENT_DIR. Call this before such a scope is entered: inside one, the result would be
// "content" under the scope's directory.
fs::path ShippedContent() {
    // An unset variable gives null and an empty one gives a pointer to the terminator. Both fall
    // back to "content" under the current directory, so a run from /work with no variable yields
    // /work/content.
    const char* dir = std::getenv("CONTENT_DIR");
    return fs::absolute(dir && *dir ? fs::path(dir) : fs::path("content"));
}

// Builds the text an error has to start with. With root /tmp/content_corpus_42/case0 and path
// "scenes/Build" it gives /tmp/content_corpus_42/case0/scenes/Build.json. Normalising removes
// doubled separators and dots, so that the later comparison is between plain paths.
std::string FileOf(const fs::path& root, const std::string& path) {
    return (root / (path + ".json")).lexically_normal().string();
}

// A file that cannot be opened reads as an empty string. EditJson then throws from the parser, and
// EditText fails its search for the text to replace.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// reader sees the whole text. The parent directory must exist already, as a stream does not create
// it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

/// Reads a content file, lets `edit` change it and writes it back.
void EditJson(const fs::path& root, const std::string& path, const std::function<void(Json&)>& edit) {
    // `path` is a content path without extension, the same form that Fault::File uses.
    const fs::path file = root / (path + ".json");
    // Parsing throws on malformed text, so a file that EditText has made syntactically invalid
    // cannot be edited here afterwards. Structured edits come first, textual ones last.
    Json doc = Json::parse(Read(file));
    edit(doc);
    // The document is written back compact, without spaces after colons. Later EditText calls on
    // the same file must search for the compact form, while searches such as "Mass": 20 with a
    // space match only the formatting of the untouched shipped file.
    Write(file, doc.dump());
}

/// Replaces the first `from` in a content file's text (for faults a parsed document cannot hold).
void EditText(const fs::path& root, const std::string& path, const std::string& from, const std::string& to) {
    const fs::path file = root / (path + ".json");
    std::string text = Read(file);
    const auto at = text.find(from);
    // A missing text means the shipped file changed and the case no longer breaks anything. The
    // assertion leaves only this helper; the caller goes on with the file unmodified and the
    // failure recorded.
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    // Only the found stretch is exchanged, so replacement and original may differ in length, as
    // when a 24-character placeholder gives way to thousands of nested objects.
    Write(file, text.replace(at, from.size(), to));
}

/// The first component of `type` in the object tree under `node`, depth first.
Json* FindComponent(Json& node, const std::string& type) {
    // An object's own components are looked at before its children, so a component on the root
    // wins over one of the same type deeper down. The result points into `node` and is valid only
    // until the document around it is restructured.
    if (node.contains("components"))
        for (auto& c : node["components"])
            if (c.value("type", "") == type) return &c;
    // The search ends at the first child whose subtree has a match; later siblings are not
    // visited.
    if (node.contains("children"))
        for (auto& child : node["children"])
            if (Json* found = FindComponent(child, type)) return found;
    // Null tells the caller that the whole subtree lacks the type; SetField turns it into a test
    // failure.
    return nullptr;
}

/// Sets `field` of the first `type` component of the template or scene object at `path`.
void SetField(const fs::path& root, const std::string& path, const std::string& type, const std::string& field,
              Json value) {
    // The edit runs exactly once per call, which is why `value` can be captured by reference and
    // moved from inside it.
    EditJson(root, path, [&](Json& doc) {
        Json* component = nullptr;
        // A scene file keeps a list of root objects under "objects", whereas a template file is
        // itself the root object. The presence of that key decides where the search starts.
        if (doc.contains("objects")) {
            // Roots are tried in file order until one yields the component. In a scene with
            // several components of a type, only the first is changed, so an expected object name
            // in a Fault has to be that first one.
            for (auto& object : doc["objects"])
                if ((component = FindComponent(object, type))) break;
        } else {
            component = FindComponent(doc, type);
        }
        // This assertion returns from the lambda only. EditJson still writes the document back,
        // unchanged in content, and the recorded failure names the component type and file.
        ASSERT_NE(component, nullptr) << type << " in " << path;
        (*component)["fields"][field] = std::move(value);
    });
}

/// A chain of `depth` objects, each the only child of the one before.
/// The text of a chain `depth` objects deep, written without a recursive serializer.
std::string ChainText(int depth) {
    // The openers for the outer objects come first, then the innermost object, then as many
    // closers. A depth of 3 gives two openers, one plain Link and two "]}" pairs; a depth of 1
    // gives just the plain Link.
    std::string text;
    for (int i = 1; i < depth; ++i) text += R"({"name":"Link","children":[)";
    text += R"({"name":"Link"})";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text;
}

// Works from the inside out: each pass wraps the chain so far as the single child of a new Link,
// so Chain(300) wraps 299 times. The result goes through EditJson's serializer, which recurses per
// level; use ChainText for depths in the thousands.
Json Chain(int depth) {
    Json node = {{"name", "Link"}};
    for (int i = 1; i < depth; ++i) node = Json{{"name", "Link"}, {"children", Json::array({std::move(node)})}};
    return node;
}

/// The VFX table's rows.
void SetVfxRow(const fs::path& root, const std::string& field, Json value) {
    // The edit goes to row 0, hence the "_particleData[0]" in the expected texts of these cases.
    // The other rows keep their shipped values.
    EditJson(root, "data/vfx/VFXData", [&](Json& doc) { doc["fields"]["_particleData"][0][field] = std::move(value); });
}

const char* MARKERS = "data/ui/WorldSpaceUISO";

/// A marker table row whose template (written beside the table) has a RectTransform or not.
Json MarkerRow(const std::string& key, bool placeable) {
    // A brace list of pairs that each begin with a text becomes a JSON object, so the doubled
    // braces around "template" yield {"template": "..."} and not a list.
    return {{"Key", key},
            {"UiElement", {{"template", placeable ? "templates/ui/TestMarker" : "templates/ui/TestFlatMarker"}}}};
}

/// Writes both test marker templates and replaces the marker table's rows.
void SetMarkerRows(const fs::path& root, Json rows) {
    // Both templates are written whichever rows are used, so a row's template reference resolves
    // and the only fault left is the one the case is about. They differ just in the RectTransform.
    Write(root / "templates/ui/TestMarker.json",
          R"({"name": "TestMarker", "components": [{"type": "RectTransform"}, {"type": "WorldSpaceUI"}]})");
    Write(root / "templates/ui/TestFlatMarker.json",
          R"({"name": "TestFlatMarker", "components": [{"type": "WorldSpaceUI"}]})");
    // Replacing the whole list instead of appending fixes the indices: the rows of a case are
    // _uis[0], _uis[1] and so on, as the expected texts spell them.
    EditJson(root, MARKERS, [&](Json& doc) { doc["fields"]["_uis"] = std::move(rows); });
}

// One way to break the tree and the error it must cause. File is where the error is reported,
// which need not be the file that Break changes: deleting a sound is reported by the template that
// plays it. The entries of Says must occur together in a single error.
struct Fault {
    const char* Name;
    /// The content path of the file the error must name.
    const char* File;
    /// Breaks the copied tree at `root`.
    std::function<void(const fs::path& root)> Break;
    /// Texts the error must contain besides the file (object, field and what is wrong).
    std::vector<std::string> Says;
};

// Content paths used by several cases, relative to the tree's root and without ".json", so that
// one constant serves both as Fault::File and as the argument of the edit helpers.
const char* CRATE = "templates/props/Crate";
const char* SANDBOX = "scenes/Sandbox-Base";
const char* PISTOLMAN = "templates/characters/Pistolman";
const char* VFX = "data/vfx/VFXData";

// Each row gives the name, the reporting file, the edit and the expected texts, in the order of
// Fault's members. The edits are generic lambdas held in a std::function, so `r` is the constant
// root path of that case's own copy, and cases cannot affect each other's files.
std::vector<Fault> Faults() {
    return {
        // What the game refuses at start.
        {"the build lists no scene",
         "scenes/Build",
         [](auto& r) { Write(r / "scenes/Build.json", R"({"scenes": []})"); },
         {"field \"scenes\"", "lists no scene"}},
        {"the build names a scene without a file",
         "scenes/Build",
         [](auto& r) { Write(r / "scenes/Build.json", R"({"scenes": ["Launch", "Nowhere"]})"); },
         {"field \"scenes[1]\"", "scene \"Nowhere\" not found"}},
        {"the project scope template is missing",
         "templates/ProjectScope",
         [](auto& r) { fs::remove(r / "templates/ProjectScope.json"); },
         {"file not found", "project scope"}},
        {"a scene named unlike its file",
         SANDBOX,
         [](auto& r) { EditJson(r, SANDBOX, [](Json& d) { d["name"] = "Other"; }); },
         {"field \"name\"", "is named \"Other\""}},
        // Sounds come from the tree being checked.
        {"the tree has no sounds",
         "data/characters/Pistolman",
         [](auto& r) { fs::remove_all(r / "sounds"); },
         {"field \"FootSteps[0]\"", "no sound \"footstep\""}},
        {"one sound is missing",
         "templates/props/BreakableBox",
         [](auto& r) { fs::remove(r / "sounds/break_wood.wav"); },
         {"field \"_deathSound\"", "no sound \"break_wood\""}},
        // Ranges the simulation needs.
        {"a dynamic body without mass",
         CRATE,
         [](auto& r) { SetField(r, CRATE, "Rigidbody", "Mass", 0); },
         {"component \"Rigidbody\", field \"Mass\"", "above 0"}},
        {"a dynamic body with negative mass",
         CRATE,
         [](auto& r) { SetField(r, CRATE, "Rigidbody", "Mass", -5); },
         {"field \"Mass\"", "above 0"}},
        {"a mass beyond a float",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"Mass\": 20", "\"Mass\": 1e39"); },
         {"field \"Mass\"", "out of range"}},
        {"a flat box collider",
         CRATE,
         [](auto& r) {
             // Three numbers in braces become a JSON list. Only the middle extent is zero, so the
             // check has to look at each axis and not just at the whole size.
             SetField(r, CRATE, "BoxCollider", "Size", {1, 0, 1});
         },
         {"component \"BoxCollider\", field \"Size\"", "above 0"}},
        {"a sphere collider without radius",
         PISTOLMAN,
         [](auto& r) { SetField(r, PISTOLMAN, "SphereCollider", "Radius", 0); },
         {"component \"SphereCollider\", field \"Radius\"", "above 0"}},
        {"a capsule collider of negative height",
         PISTOLMAN,
         [](auto& r) { SetField(r, PISTOLMAN, "CapsuleCollider", "Height", -1); },
         {"component \"CapsuleCollider\", field \"Height\"", "above 0"}},
        {"an object beyond the world's bounds",
         SANDBOX,
         [](auto& r) {
             EditJson(r, SANDBOX, [](Json& d) {
                 // The object is picked by name, not by index, so reordering the scene does not
                 // matter. If the name disappears, nothing is edited and the case fails for lack
                 // of the expected error.
                 for (auto& o : d["objects"])
                     if (o["name"] == "OutOfLevelCatcher") o["position"] = {0, -25, 1e6};
             });
         },
         {"object \"OutOfLevelCatcher\"", "field \"position\"", "world's bounds"}},
        // Counts that would make start-up allocate for ever.
        {"a preload count of two billion",
         VFX,
         [](auto& r) { SetVfxRow(r, "PreloadCount", 2000000000); },
         {"field \"_particleData[0].PreloadCount\"", "outside 0-10000"}},
        {"a negative pool size",
         VFX,
         [](auto& r) { SetVfxRow(r, "MaxCount", -1); },
         {"field \"_particleData[0].MaxCount\"", "outside 0-10000"}},
        {"a count beyond a whole number field",
         VFX,
         [](auto& r) { SetVfxRow(r, "PreloadCount", 4294967297LL); },
         {"field \"_particleData[0].PreloadCount\"", "out of range"}},
        {"a particle system of two billion particles",
         "templates/effects/Dust",
         [](auto& r) { SetField(r, "templates/effects/Dust", "ParticleSystem", "maxParticles", 2000000000); },
         {"component \"ParticleSystem\", field \"maxParticles\"", "outside 0-10000"}},
        {"a decal painter keeping a hundred million decals",
         SANDBOX,
         [](auto& r) { SetField(r, SANDBOX, "DecalPainter", "maxCount", 100000000); },
         {"object \"BloodPainter\"", "field \"maxCount\"", "outside 1-10000"}},
        // Firearms that could never fire.
        {"a pattern gun without patterns",
         "templates/items/firearms/PatternGun",
         [](auto& r) {
             // Json::array() is an empty list. A default Json would be null, which is a different
             // fault from a list of the right type with nothing in it.
             SetField(r, "templates/items/firearms/PatternGun", "ProjectileWeaponBulletPatterns", "_patternsData",
                      Json::array());
         },
         {"component \"ProjectileWeaponBulletPatterns\", field \"_patternsData\"", "at least one pattern"}},
        {"a multi-barrel gun without barrels",
         "templates/items/firearms/MultiGun",
         [](auto& r) {
             SetField(r, "templates/items/firearms/MultiGun", "MultiOriginProjectileWeaponContext", "_originNames",
                      Json::array());
         },
         {"component \"MultiOriginProjectileWeaponContext\", field \"_originNames\"", "at least one origin name"}},
        // Nesting that would exhaust the stack.
        {"a template nested 3000 deep",
         CRATE,
         [](auto& r) {
             // A small placeholder child goes in through the parser first, and the text step then
             // swaps it for the long chain. That keeps the 3000 levels away from the recursive
             // serializer.
             EditJson(r, CRATE, [](Json& d) { d["children"].push_back(Json{{"name", "DeepChainHere"}}); });
             // The search text has no spaces because the step before wrote the file compact. The
             // two steps therefore depend on their order and on dump() keeping its default layout.
             EditText(r, CRATE, R"({"name":"DeepChainHere"})", ChainText(3000));
         },
         {"object \"Crate/Link/Link", "field \"children\"", "nested deeper than 256 levels"}},
        {"a scene nested 300 deep",
         SANDBOX,
         [](auto& r) { EditJson(r, SANDBOX, [](Json& d) { d["objects"].push_back(Chain(300)); }); },
         {"object \"Link/Link", "field \"children\"", "nested deeper than 256 levels"}},
        // The usual.
        {"a reference to no object",
         CRATE,
         [](auto& r) {
             // The pair in double braces becomes the object {"ref": "Lid"}, a well-formed
             // reference, so the failure comes from resolving it and not from its type.
             SetField(r, CRATE, "MonoInteractProvider", "_context", {{"ref", "Lid"}});
         },
         {"component \"MonoInteractProvider\", field \"_context\"", "no object at \"Lid\""}},
        {"a missing template",
         VFX,
         [](auto& r) {
             SetVfxRow(r, "Particle", {{"template", "templates/effects/Nope"}});
         },
         {"field \"_particleData[0].Particle\"", "template \"templates/effects/Nope\" not found"}},
        {"a missing asset",
         CRATE,
         [](auto& r) { SetField(r, CRATE, "PhysicEntityDamagable", "BehaviourData", "data/damage/Nope"); },
         {"field \"BehaviourData\"", "asset \"data/damage/Nope\" not found"}},
        {"an unknown component type",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"type\": \"Rigidbody\"", "\"type\": \"Rigidbod\""); },
         {"component \"Rigidbod\"", "unknown component type"}},
        {"an unknown asset type",
         VFX,
         [](auto& r) { EditJson(r, VFX, [](Json& d) { d["type"] = "VFXTable"; }); },
         {"field \"type\"", "unknown asset type \"VFXTable\""}},
        {"an unknown field",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"Mass\": 20", "\"Mas\": 20"); },
         {"field \"Mas\"", "unknown field of Rigidbody"}},
        {"an unknown object key",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"layer\"", "\"layr\""); },
         {"field \"layr\"", "unknown key of an object"}},
        {"an unknown layer",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"Objects\"", "\"Object\""); },
         {"field \"layer\"", "unknown layer \"Object\""}},
        {"a duplicate key",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"Mass\": 20", "\"Mass\": 20, \"Mass\": 21"); },
         {"field \"Mass\"", "duplicate key \"Mass\""}},
        {"a text for a number",
         CRATE,
         [](auto& r) { SetField(r, CRATE, "Rigidbody", "Mass", "heavy"); },
         {"field \"Mass\"", "expected a number"}},
        {"a fraction for a whole number",
         VFX,
         [](auto& r) { SetVfxRow(r, "PreloadCount", 2.5); },
         {"field \"_particleData[0].PreloadCount\"", "expected a whole number"}},
        {"a list for a text",
         VFX,
         [](auto& r) { SetVfxRow(r, "Name", Json::array()); },
         {"field \"_particleData[0].Name\"", "expected a text"}},
        {"a marker table naming one key twice",
         MARKERS,
         [](auto& r) {
             // Two rows with the same key are both valid alone. The error is expected at index 1,
             // the later row, since the first use of a key is legitimate.
             SetMarkerRows(r, {MarkerRow("Supply", true), MarkerRow("Supply", true)});
         },
         {"field \"_uis[1].Key\"", "\"Supply\" is already in the table"}},
        {"a marker that cannot be placed on the screen",
         MARKERS,
         [](auto& r) { SetMarkerRows(r, {MarkerRow("Supply", false)}); },
         {"field \"_uis[0].UiElement\"", "no RectTransform"}},
        // The spawn menu's pages and the HUD's tab row.
        {"a spawn-menu element naming a record the catalogue lacks",
         "data/ui/panels/Props",
         [](auto& r) {
             // Only the record id of the second element changes, so the index 1 here and the
             // "ElementItems[1]" in the expected text have to move together.
             EditJson(r, "data/ui/panels/Props",
                      [](Json& d) { d["fields"]["ElementItems"][1]["ItemObjectDataId"] = "ghost"; });
         },
         {"field \"ElementItems[1].ItemObjectDataId\"", "\"ghost\" is not in"}},
        {"a spawn-menu element adding a prop to the inventory",
         "data/ui/panels/Props",
         [](auto& r) {
             EditJson(r, "data/ui/panels/Props",
                      [](Json& d) { d["fields"]["ElementItems"][1]["ElementType"] = "InventoryAdd"; });
         },
         {"field \"ElementItems[1].ElementType\"", "is no inventory item to add"}},
        {"a spawn-menu element listed twice",
         "data/ui/panels/Props",
         [](auto& r) {
             EditJson(r, "data/ui/panels/Props", [](Json& d) {
                 // The id is copied from the neighbour instead of written out, so the case holds
                 // whatever record the shipped page lists there. The repeat, element 2, is the one
                 // reported, not element 1.
                 d["fields"]["ElementItems"][2]["ItemObjectDataId"] =
                     d["fields"]["ElementItems"][1]["ItemObjectDataId"];
             });
         },
         {"field \"ElementItems[2].ItemObjectDataId\"", "is listed already"}},
        {"a spawn-menu element listed on two pages",
         "data/ui/PanelsData",
         [](auto& r) {
             // Each page stays valid alone; the clash shows only when the pages are compared. So
             // the error belongs to PanelsData, which lists them, and the file edited here is not
             // the one named.
             EditJson(r, "data/ui/panels/Characters",
                      [](Json& d) { d["fields"]["ElementItems"][0]["ItemObjectDataId"] = "barrel"; });
         },
         {"field \"_panels[1]\"", "\"barrel\" is listed on page \"characters\" already"}},
        {"a shop tickets tab of another id than the wallet asks for",
         "data/ui/PanelsData",
         [](auto& r) { EditJson(r, "data/ui/shop/TicketsShop", [](Json& d) { d["fields"]["PanelId"] = "coins"; }); },
         {"field \"_ticketsShop\"", "PanelId is \"coins\", not \"tickets\""}},
        {"a tab row without the character menu's tab",
         "config/installers/SandboxUiInstaller",
         [](auto& r) {
             // The tab is reached by position: second child, fourth component. Reordering the
             // shipped template means changing these indices. The row then has no tab for the
             // character menu, which is reported at the installer's reference to the template.
             EditJson(r, "templates/ui/SelectMenuButtonsView",
                      [](Json& d) { d["children"][1]["components"][3]["fields"]["MenuName"] = "SpawnMenuWindow"; });
         },
         {"field \"_selectMenuButtonsView\"", "no tab opens \"CharacterMenuWindow\""}},
        // Characters the player could never become.
        {"a character whose body the object factory does not know",
         "data/catalogue/brawler",
         [](auto& r) {
             // The field is present and is a text, but leads nowhere. The next case removes it
             // altogether, and the two must give different messages.
             EditJson(r, "data/catalogue/brawler", [](Json& d) { d["fields"]["Model"]["PlayerId"] = "nobody"; });
         },
         {"field \"Model.PlayerId\"", "\"nobody\" is no key of the object factory table"}},
        {"a character without a body",
         "data/catalogue/rifleman",
         [](auto& r) {
             // Erasing the key, not emptying it, tests the requirement that the field exists at
             // all.
             EditJson(r, "data/catalogue/rifleman", [](Json& d) { d["fields"]["Model"].erase("PlayerId"); });
         },
         {"field \"Model.PlayerId\"", "needs the object-factory key of its player body"}},
        // Pictures that no texture answers (drawn plain white).
        {"a catalogue icon that names no texture",
         "data/catalogue/barrel",
         [](auto& r) {
             // The value is still a text, so it passes the type check and the error has to come
             // from looking up the texture.
             EditJson(r, "data/catalogue/barrel", [](Json& d) { d["fields"]["Model"]["Ico"] = "ui/icons/barel"; });
         },
         {"field \"Model.Ico\"", "names no texture \"ui/icons/barel\""}},
        {"a character preview that names no texture",
         "data/catalogue/pistolman",
         [](auto& r) {
             EditJson(r, "data/catalogue/pistolman",
                      [](Json& d) { d["fields"]["Model"]["FullSizePreview"] = "textures/nobody"; });
         },
         {"field \"Model.FullSizePreview\"", "names no texture \"textures/nobody\""}},
        {"a syntax error",
         CRATE,
         [](auto& r) { EditText(r, CRATE, "\"layer\": \"Objects\",", "\"layer\": \"Objects\",,"); },
         {"parse error at line"}},
        {"a store page address that a program could take for an option",
         "data/services/StoreReviewSettings",
         [](auto& r) {
             // The text contains no colon, so there is no scheme to read from it, though as a JSON
             // text it is valid.
             EditJson(r, "data/services/StoreReviewSettings",
                      [](Json& d) { d["fields"]["StorePageAddress"] = "--new-window "; });
         },
         {"field \"StorePageAddress\"", "has no URL scheme"}},
        {"a negative review delay",
         "data/services/StoreReviewSettings",
         [](auto& r) {
             // The value is a number of the right kind and just below the limit, so only the range
             // check can reject it.
             EditJson(r, "data/services/StoreReviewSettings", [](Json& d) { d["fields"]["ReviewDelaySeconds"] = -1; });
         },
         {"field \"ReviewDelaySeconds\"", "must not be negative"}},
    };
}

// Gives each test an empty scratch directory of its own process, where broken copies are made, so
// the shipped tree is only read.
class ContentCorpus : public EngineTest {
protected:
    void SetUp() override {
        // Has to come before validation: the game's own component and asset types must be known,
        // or intact files would be reported too.
        Game::RegisterTypes();
        // The process id keeps test processes that run at the same time apart; process 42 works in
        // content_corpus_42.
        _scratch = fs::temp_directory_path() / ("content_corpus_" + std::to_string(::getpid()));
        // A run that was killed may have left its directory behind, and ids are reused. Leftover
        // files would make the recursive copy throw, as it is not told to overwrite.
        fs::remove_all(_scratch);
        fs::create_directories(_scratch);
    }
    void TearDown() override {
        // The overload with an error code does not throw for file system errors, so a failed
        // clean-up cannot turn a passed test into a failed one.
        std::error_code ignored;
        fs::remove_all(_scratch, ignored);
    }
    /// A fresh copy of the shipped tree (each its own directory, so nothing cached by file carries over).
    fs::path CopyOfShipped(const std::string& name) {
        const fs::path root = _scratch / name;
        // The target does not exist yet, so the contents of the shipped tree land directly in it,
        // giving case0/scenes and not case0/content/scenes. The source is looked up on each call,
        // which must therefore happen outside an ElsewhereScope.
        fs::copy(ShippedContent(), root, fs::copy_options::recursive);
        return root;
    }

    fs::path _scratch;
};

/// Restores the working directory and CONTENT_DIR on scope exit.
struct ElsewhereScope {
    // The old directory is saved in the initializer list, before the body changes it.
    ElsewhereScope(const fs::path& cwd) : _cwd(fs::current_path()) {
        // The text is copied, since the pointer from getenv must not be relied on once the
        // variable is unset.
        if (const char* dir = std::getenv("CONTENT_DIR")) _contentDir = dir;
        ::unsetenv("CONTENT_DIR");
        fs::current_path(cwd);
    }
    ~ElsewhereScope() {
        fs::current_path(_cwd);
        // Set again only if it was set before; otherwise it stays unset, as the test found it. The
        // final 1 asks to overwrite an existing value.
        if (_contentDir) ::setenv("CONTENT_DIR", _contentDir->c_str(), 1);
    }
    fs::path _cwd;
    // Empty means the variable was not set, which differs from holding an empty text.
    std::optional<std::string> _contentDir;
};

TEST_F(ContentCorpus, TheShippedContentTreeHasNoErrorsFromAnyWorkingDirectory) {
    // Fetched once before the loop, while CONTENT_DIR and the original directory are still in
    // place, so both passes check the same tree.
    const fs::path shipped = ShippedContent();
    const fs::path empty = _scratch / "elsewhere";
    fs::create_directories(empty);
    // The list is built before the first scope is entered, so its first entry is the directory the
    // test was started in. The second holds no files, so a lookup relative to the working
    // directory would fail there.
    for (const fs::path& cwd : {fs::current_path(), empty}) {
        ElsewhereScope elsewhere(cwd);
        const auto errors = Engine::Content::ValidateTree(shipped.string());
        // Each error becomes a failure of its own, so one run shows the full list instead of
        // stopping at the first.
        for (const auto& e : errors) ADD_FAILURE() << "from " << cwd << ": " << e;
        EXPECT_TRUE(errors.empty()) << "from " << cwd;
    }
}

TEST_F(ContentCorpus, EachBrokenTreeReportsItsFaultWithTheFileAndField) {
    const std::vector<Fault> faults = Faults();
    for (std::size_t i = 0; i < faults.size(); ++i) {
        const Fault& fault = faults[i];
        SCOPED_TRACE(fault.Name);
        // The index in the name gives each case its own directory, such as case0 and case1.
        // Copying and breaking must come before the scope below, which hides CONTENT_DIR from
        // ShippedContent.
        const fs::path root = CopyOfShipped("case" + std::to_string(i));
        fault.Break(root);
        // Validated from a directory without content, so only the given root can supply anything.
        ElsewhereScope elsewhere(_scratch);
        const auto errors = Engine::Content::ValidateTree(root.string());
        const std::string file = FileOf(root, fault.File);
        bool found = false;
        for (const auto& e : errors) {
            // Searching backwards from position 0 can match only there, so this is a test for a
            // prefix: the error must begin with the file's path, not merely mention it.
            bool all = e.rfind(file, 0) == 0;
            // The texts are checked against one error at a time. If one error names the field and
            // another the reason, neither counts. Further errors beside the matching one are
            // tolerated.
            for (const auto& text : fault.Says) all = all && e.find(text) != std::string::npos;
            found = found || all;
        }
        // Collects the errors for the failure message, so a changed wording can be compared with
        // the expected texts directly.
        std::string all;
        for (const auto& e : errors) all += "\n  " + e;
        EXPECT_TRUE(found) << "no error of " << file << " saying all of the expected texts; errors:" << all;
        // Clears the scene manager between cases, so that scene state left by one broken tree does
        // not reach the validation of the next.
        Engine::SceneManager::Reset();
    }
}

} // namespace
