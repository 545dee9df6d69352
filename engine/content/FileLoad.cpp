/*
 * Turns one content file into a template, the roots of a scene or an asset, gathering errors as it
 * goes. Open parses the file and reports duplicate keys, then one of the Build methods makes the
 * result. Meanwhile _at follows the object, component and field being read, so an error can name
 * its place and count against one root or the whole file. Object references are queued during the
 * build and resolved once the tree is complete. Those failure marks decide what is kept: a scene
 * drops its failed roots, while a template or asset falls as a whole.
 */
#include "engine/content/FileLoad.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine::Content {
namespace {

const char* KindWord(FileKind kind) {
    switch (kind) {
    case FileKind::Template: return "template";
    case FileKind::Scene: return "scene";
    case FileKind::Asset: return "asset";
    }
    return "file";
}

bool IsIndex(const std::string& token) {
    // The empty check is needed because all_of is true for an empty range, and an empty key must
    // not reach stoul as a number.
    return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

/// "items", "[2]", "x" -> "items[2].x"
std::string FieldPath(const std::vector<std::string>& fields) {
    std::string out;
    for (auto& f : fields) {
        // A dot goes between two names, but not at the start and not before an index, which
        // attaches directly to the list's name.
        if (!out.empty() && (f.empty() || f[0] != '[')) out += '.';
        out += f;
    }
    return out;
}

std::string NameOf(const Json& node) {
    auto it = node.find("name");
    // An object without a usable name reads as "?", the same text BuildNode uses, so duplicate-key
    // errors and build errors show the same object path.
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

/// A readable name of the type a reference asks for.
std::string TypeLabel(const std::type_info& want) {
    if (want == typeid(GameObject)) return "GameObject";
    if (want == typeid(Transform)) return "Transform";
    if (const TypeInfo* info = TypeRegistry::Find(std::type_index(want))) return info->Name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null returned on failure. In that case the raw type name is used.
    char* demangled = abi::__cxa_demangle(want.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : want.name();
    std::free(demangled);
    return out;
}

/// Offers `object` and then each of its components to `accepts`; the first accepted one.
Object* FirstAccepted(GameObject& object, const std::function<bool(Object*)>& accepts) {
    if (accepts(&object)) return &object;
    for (auto& c : object.Components())
        if (accepts(c.get())) return c.get();
    return nullptr;
}

// Must list each key that ReadNodeKeys handles: a key read there but absent here would be reported
// as unknown and fail its root.
const std::vector<std::string> NODE_KEYS = {"name",     "layer", "tag",        "active",  "position",
                                            "rotation", "scale", "components", "children"};
const std::vector<std::string> COMPONENT_KEYS = {"type", "enabled", "fields"};

bool IsOneOf(const std::string& key, const std::vector<std::string>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// _file is computed from the member _path, because the parameter has already been moved from. This
// relies on _path being declared before _file in the class.
FileLoad::FileLoad(ContentCache& cache, std::string path, FileKind kind)
    : _cache(cache), _path(std::move(path)), _file(cache.FileOf(_path)), _kind(kind) {}

FileLoad::~FileLoad() = default;

// ---- errors -------------------------------------------------------------------------------------

std::string FileLoad::Where() const {
    std::vector<std::string> parts;
    if (!_at.Objects.empty()) parts.push_back("object \"" + Join(_at.Objects, "/") + "\"");
    if (!_at.Subject.empty()) parts.push_back(_at.Subject);
    if (!_at.Fields.empty()) parts.push_back("field \"" + FieldPath(_at.Fields) + "\"");
    return parts.empty() ? _file : _file + ": " + Join(parts, ", ");
}

// A root of 0 or more fails that root alone, and -1 fails the whole file. In a scene, an error at
// root 2 leaves roots 0 and 1 to be kept; for a template or asset either mark is enough to reject
// it, since Failed() looks at both.
void FileLoad::ErrorAt(const std::string& where, int root, const std::string& message) {
    _cache.AddError(where + ": " + message);
    if (root >= 0) _failedRoots.insert(root);
    else _failed = true;
}

void FileLoad::Error(const std::string& message) { ErrorAt(Where(), _at.Root, message); }

void FileLoad::Flaw(const std::string& message) { _cache.AddError(Where() + ": " + message); }

std::string FileLoad::ContentRoot() const { return _cache.Root(); }

void FileLoad::MarkFailed() {
    if (_at.Root >= 0) _failedRoots.insert(_at.Root);
    else _failed = true;
}

// ---- reading the file ---------------------------------------------------------------------------

std::optional<Json> FileLoad::Open(FileLoad* referrer) {
    std::string text;
    if (!std::filesystem::is_regular_file(_file) || !JsonReader::ReadFile(_file, text)) {
        // With a referrer the missing file is reported at the field that names it, which also
        // fails the referring root. ErrorAt is then not called for this file, so _failed is set
        // separately below.
        if (referrer) referrer->Error(std::string(KindWord(_kind)) + " \"" + _path + "\" not found (" + _file + ")");
        else ErrorAt(_file, -1, "file not found");
        _failed = true;
        return std::nullopt;
    }
    JsonDocument doc = JsonReader::Parse(text);
    if (!doc.IsValid()) {
        ErrorAt(_file, -1, doc.SyntaxError);
        return std::nullopt;
    }
    // Duplicates do not stop the load: the document is still returned and built, so its other
    // errors are reported in the same run, and the failure marks set here reject the result at the
    // end.
    ReportDuplicates(doc.Value, doc.DuplicateKeys);
    return std::move(doc.Value);
}

void FileLoad::ReportDuplicates(const Json& doc, const std::vector<std::vector<std::string>>& duplicates) {
    for (auto& pointer : duplicates) {
        // Error() takes its place from _at, so _at is pointed at the duplicate for one report and
        // then put back.
        const Location saved = _at;
        _at = LocationOf(doc, pointer);
        Error("duplicate key \"" + pointer.back() + "\"");
        _at = saved;
    }
}

// Translates a path of JSON keys into the terms errors use. In a scene,
// objects/2/components/0/fields/mass gives Root 2, the name of that root, the component's type as
// Subject and "mass" as the field. A path that does not lead into a root keeps Root at -1, so its
// error counts against the whole file.
FileLoad::Location FileLoad::LocationOf(const Json& doc, const std::vector<std::string>& pointer) const {
    Location loc;
    std::size_t i = 0;
    const Json* node = nullptr;
    if (_kind == FileKind::Template && doc.is_object()) {
        node = &doc;
        loc.Objects.push_back(NameOf(doc));
        loc.Root = 0;
    } else if (_kind == FileKind::Scene && pointer.size() >= 2 && pointer[0] == "objects" && IsIndex(pointer[1])) {
        const auto objects = doc.find("objects");
        const std::size_t index = std::stoul(pointer[1]);
        if (objects != doc.end() && objects->is_array() && index < objects->size()) {
            node = &(*objects)[index];
            loc.Objects.push_back(NameOf(*node));
            loc.Root = static_cast<int>(index);
            i = 2;
        }
    } else if (_kind == FileKind::Asset && doc.is_object()) {
        if (auto type = doc.find("type"); type != doc.end() && type->is_string())
            loc.Subject = "asset \"" + type->get<std::string>() + "\"";
        if (!pointer.empty() && pointer[0] == "fields") i = 1;
    }
    // Walk down children and components while the path names them.
    while (node && i + 1 < pointer.size() && IsIndex(pointer[i + 1]) &&
           (pointer[i] == "children" || pointer[i] == "components")) {
        const auto list = node->find(pointer[i]);
        const std::size_t index = std::stoul(pointer[i + 1]);
        // The path may not match the parsed value, since a repeated key can leave a different
        // value behind. The walk then stops, and the remaining keys are listed as fields.
        if (list == node->end() || !list->is_array() || index >= list->size()) break;
        const Json& item = (*list)[index];
        if (pointer[i] == "children") {
            node = &item;
            loc.Objects.push_back(NameOf(item));
            i += 2;
            continue;
        }
        const auto type = item.is_object() ? item.find("type") : item.end();
        loc.Subject = item.is_object() && type != item.end() && type->is_string()
                          ? "component \"" + type->get<std::string>() + "\""
                          : "component #" + pointer[i + 1];
        i += 2;
        // "fields" is skipped when something follows it, as build errors do not show it either. If
        // it is the last key, it is itself the duplicate and stays visible as the field.
        if (i < pointer.size() - 1 && pointer[i] == "fields") ++i;
        break;
    }
    for (; i < pointer.size(); ++i) loc.Fields.push_back(IsIndex(pointer[i]) ? "[" + pointer[i] + "]" : pointer[i]);
    return loc;
}

// ---- building -----------------------------------------------------------------------------------

GameObject* FileLoad::BuildTemplate(const Json& doc) {
    _asTemplates = true;
    try {
        _at = Location{};
        // The single root counts as index 0. Queued references copy this number, so their later
        // errors are charged to it as well.
        _at.Root = 0;
        BuildNode(doc, nullptr, 1);
        _at = Location{};
        ResolveReferences();
    } catch (const std::exception& e) {
        // An exception skips the code that pops _at.Objects and clears _at.Subject, so during the
        // build Where() still names the object and component being read. The error fails the whole
        // file, because the tree may be half built.
        ErrorAt(Where(), -1, std::string("failed to load: ") + e.what());
    }
    GameObject* root = _roots.empty() ? nullptr : _roots[0];
    if (Failed()) {
        // Runs after resolution, so one load reports both build errors and broken references
        // before the tree is destroyed.
        if (root) SceneManager::DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

std::vector<GameObject*> FileLoad::BuildScene(const Json& doc, Scene* scene) {
    _scene = scene;
    // Without a scene to fill, the roots are made as template objects instead.
    _asTemplates = scene == nullptr;
    std::vector<GameObject*> kept;
    try {
        if (!doc.is_object()) {
            ErrorAt(_file, -1, "expected an object with \"name\" and \"objects\"");
            return kept;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "name" && it.key() != "objects") {
                FieldScope field(*this, it.key());
                Error("unknown key of a scene");
            }
        // Takes the part after the first slash: "scenes/Launch" gives "Launch". Without a slash,
        // find returns npos, npos + 1 wraps to 0 and the whole path is the name.
        const std::string sceneName = _path.substr(_path.find('/') + 1);
        if (auto name = doc.find("name"); name != doc.end()) {
            FieldScope field(*this, "name");
            if (!name->is_string()) Error("expected a text");
            else if (name->get<std::string>() != sceneName)
                Error("the scene in " + sceneName + ".json is named \"" + name->get<std::string>() + "\"");
        }
        if (auto objects = doc.find("objects"); objects != doc.end()) {
            if (!objects->is_array()) {
                FieldScope field(*this, "objects");
                Error("expected a list of objects");
            } else {
                for (std::size_t i = 0; i < objects->size(); ++i) {
                    _at = Location{};
                    // Root is the element's index in the file. BuildNode adds exactly one entry to
                    // _roots for each element, so the same number finds the object and its failure
                    // mark in the loop at the end.
                    _at.Root = static_cast<int>(i);
                    BuildNode((*objects)[i], nullptr, 1);
                }
            }
        }
        _at = Location{};
        ResolveReferences();
    } catch (const std::exception& e) {
        ErrorAt(Where(), -1, std::string("failed to load: ") + e.what());
    }
    // Failed roots are destroyed after references are resolved, so a reference to one of them
    // still finds its target and adds no second error. An error charged to the file makes
    // RootFailed true for each index, and nothing is kept.
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        GameObject* root = _roots[i];
        if (!root) continue;
        if (RootFailed(static_cast<int>(i))) SceneManager::DestroyImmediate(root);
        else kept.push_back(root);
    }
    return kept;
}

// _at.Root stays at -1 throughout, so any error here, or in a template or asset this one loads,
// fails the whole asset.
std::shared_ptr<Asset> FileLoad::BuildAsset(const Json& doc) {
    std::shared_ptr<Asset> asset;
    try {
        if (!doc.is_object()) {
            ErrorAt(_file, -1, "expected an object with \"type\" and \"fields\"");
            return nullptr;
        }
        const auto type = doc.find("type");
        if (type == doc.end() || !type->is_string()) {
            FieldScope field(*this, "type");
            Error("missing; expected the name of a registered asset type");
            return nullptr;
        }
        const std::string typeName = type->get<std::string>();
        // Set before the keys are checked, so the errors that follow name the asset's type.
        _at.Subject = "asset \"" + typeName + "\"";
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "fields") {
                FieldScope field(*this, it.key());
                Error("unknown key of an asset");
            }
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (!info || info->Kind != TypeKind::Asset || !info->CreateAsset) {
            FieldScope field(*this, "type");
            Error(info ? "\"" + typeName + "\" is not an asset type" : "unknown asset type \"" + typeName + "\"");
            return nullptr;
        }
        asset = info->CreateAsset();
        asset->SetName(_path);
        if (auto fields = doc.find("fields"); fields != doc.end()) {
            if (!fields->is_object()) {
                FieldScope field(*this, "fields");
                Error("expected an object of field values");
            } else {
                ReadFields(info->Fields, info->AssetSelf(asset.get()), *fields, *this, info->Name);
            }
        }
        // Runs even when "fields" is missing, so the type's default values must pass the checks
        // too.
        RunValueChecks(*info, info->AssetSelf(asset.get()));
        // OnLoaded is called after fields and checks, and just when nothing has failed, so it can
        // count on values that passed both.
        if (!Failed()) asset->OnLoaded();
    } catch (const std::exception& e) {
        Error(std::string("failed to load: ") + e.what());
    }
    return Failed() ? nullptr : asset;
}

GameObject* FileLoad::BuildNode(const Json& node, GameObject* parent, int depth) {
    if (!node.is_object()) {
        Error("expected an object node with a \"name\"");
        // Keeps _roots in step with the file's list. Without this empty entry, a bad element 1
        // would shift element 2 to index 1, and failures would be matched to the wrong root.
        if (!parent) _roots.push_back(nullptr);
        return nullptr;
    }
    const auto nameIt = node.find("name");
    const bool named = nameIt != node.end() && nameIt->is_string();
    // A nameless object is still built, as "?", so the errors in its components and children are
    // found in the same load. The error below makes sure its root is not kept.
    const std::string name = named ? nameIt->get<std::string>() : "?";
    _at.Objects.push_back(name);
    GameObject* go = _asTemplates ? SceneManager::CreateTemplateObject(name) : GameObject::Create(name, _scene);
    // Must come before the node's keys are read, because ReadPosition checks the world position,
    // which depends on the parent.
    if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
    else _roots.push_back(go);
    // Entered in the cache before its keys are read, so the root is already recorded if reading
    // them throws.
    if (_asTemplates && _kind == FileKind::Scene && !parent) _cache._built.emplace_back(go);
    if (!named) {
        FieldScope field(*this, "name");
        Error("missing; every object needs a name");
    }
    ReadNodeKeys(node, *go, depth);
    _at.Objects.pop_back();
    return go;
}

// depth is 1 for a root. A node at MAX_HIERARCHY_DEPTH may carry an empty "children" list, but no
// actual child.
void FileLoad::ReadNodeKeys(const Json& node, GameObject& go, int depth) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsOneOf(it.key(), NODE_KEYS)) {
            FieldScope field(*this, it.key());
            Error("unknown key of an object");
        }
    Transform& t = go.GetTransform();
    if (auto v = node.find("layer"); v != node.end()) {
        FieldScope field(*this, "layer");
        ReadLayer(*v, go);
    }
    if (auto v = node.find("tag"); v != node.end()) {
        FieldScope field(*this, "tag");
        if (v->is_string()) go.SetTag(v->get<std::string>());
        else Error("expected a text");
    }
    if (auto v = node.find("position"); v != node.end()) {
        FieldScope field(*this, "position");
        ReadPosition(*v, t);
    }
    if (auto v = node.find("rotation"); v != node.end()) {
        FieldScope field(*this, "rotation");
        // Starts from the current rotation, so whatever Read does not change keeps its value.
        // Scale and position are read the same way.
        Quaternion q = t.LocalRotation();
        FieldTraits<Quaternion>::Read(q, *v, *this);
        t.SetLocalRotation(q);
    }
    if (auto v = node.find("scale"); v != node.end()) {
        FieldScope field(*this, "scale");
        Vector3 s = t.LocalScale();
        FieldTraits<Vector3>::Read(s, *v, *this);
        t.SetLocalScale(s);
    }
    if (auto v = node.find("components"); v != node.end()) {
        if (!v->is_array()) {
            FieldScope field(*this, "components");
            Error("expected a list of components");
        } else {
            for (std::size_t i = 0; i < v->size(); ++i) BuildComponent((*v)[i], i, go);
        }
    }
    // Children follow position, rotation and scale, because each child's bounds check needs the
    // final transform of its parent.
    if (auto v = node.find("children"); v != node.end()) {
        if (!v->is_array()) {
            FieldScope field(*this, "children");
            Error("expected a list of objects");
        } else if (depth >= SceneManager::MAX_HIERARCHY_DEPTH && !v->empty()) {
            // Refused rather than followed: every level costs stack in the loader and in each walk of the tree.
            FieldScope field(*this, "children");
            Error("objects nested deeper than " + std::to_string(SceneManager::MAX_HIERARCHY_DEPTH) + " levels");
        } else {
            for (std::size_t i = 0; i < v->size(); ++i) {
                // Checked here although BuildNode would refuse it too, so the error can give the
                // index, as in "children[2]".
                if (!(*v)[i].is_object()) {
                    FieldScope field(*this, "children[" + std::to_string(i) + "]");
                    Error("expected an object node with a \"name\"");
                    continue;
                }
                BuildNode((*v)[i], &go, depth + 1);
            }
        }
    }
    if (auto v = node.find("active"); v != node.end()) {
        FieldScope field(*this, "active");
        if (v->is_boolean()) go.SetActive(v->get<bool>());
        else Error("expected true or false");
    }
}

void FileLoad::ReadPosition(const Json& value, Transform& transform) {
    Vector3 local = transform.LocalPosition();
    FieldTraits<Vector3>::Read(local, value, *this);
    const Vector3 old = transform.LocalPosition();
    // The position is applied first and measured afterwards, as the limit holds for the world
    // position. Under an unrotated, unscaled parent at x = 9000, a local x of 2000 gives 11000,
    // which is over 10000 and refused.
    transform.SetLocalPosition(local);
    const Vector3 world = transform.Position();
    const float bound = ContentLoader::WORLD_BOUND;
    // Written as "within bounds, so return" so that a NaN coordinate, for which each comparison is
    // false, ends in the error.
    if (std::abs(world.x) <= bound && std::abs(world.y) <= bound && std::abs(world.z) <= bound) return;
    // Puts the old position back, so the children are not measured from a refused one and do not
    // each repeat the error.
    transform.SetLocalPosition(old);
    Error("lies outside the world's bounds (each coordinate within " + std::to_string(static_cast<int>(bound)) + " m)");
}

void FileLoad::RunValueChecks(const TypeInfo& info, const void* self) {
    for (auto& check : info.ValueChecks) check(self, *this);
}

void FileLoad::ReadLayer(const Json& value, GameObject& go) {
    if (value.is_number_integer()) {
        // Read as 64 bits and range-checked before narrowing: 4294967305 would become layer 9 if
        // it were cut to 32 bits first.
        const auto layer = value.get<long long>();
        if (layer >= 0 && layer < LayerTable::LAYER_COUNT) go.SetLayer(static_cast<int>(layer));
        else Error("layer " + std::to_string(layer) + " is outside 0-31");
        return;
    }
    if (value.is_string()) {
        const int layer = _cache.Layers().NameToLayer(value.get<std::string>());
        if (layer >= 0) go.SetLayer(layer);
        else Error("unknown layer \"" + value.get<std::string>() + "\"");
        return;
    }
    Error("expected a layer name or a number 0-31");
}

void FileLoad::BuildComponent(const Json& entry, std::size_t index, GameObject& go) {
    if (!entry.is_object()) {
        FieldScope field(*this, "components[" + std::to_string(index) + "]");
        Error("expected a component object with a \"type\"");
        return;
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        // Without a type there is no name to show, so the error gives the component's position in
        // the list, counted from 0.
        _at.Subject = "component #" + std::to_string(index);
        FieldScope field(*this, "type");
        Error("missing; expected the name of a registered component type");
        // Subject has no scope guard, so each return after it is set must clear it. Otherwise
        // later errors of this object or its children would be blamed on this component.
        _at.Subject.clear();
        return;
    }
    const std::string typeName = type->get<std::string>();
    _at.Subject = "component \"" + typeName + "\"";
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsOneOf(it.key(), COMPONENT_KEYS)) {
            FieldScope field(*this, it.key());
            Error("unknown key of a component");
        }
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) Error("unknown component type");
    else if (info->Kind != TypeKind::Component) Error("\"" + typeName + "\" is not a component type");
    else if (!info->CreateComponent) Error("this component type cannot be made from content");
    if (!info || info->Kind != TypeKind::Component || !info->CreateComponent) {
        _at.Subject.clear();
        return;
    }
    auto owned = info->CreateComponent();
    // Fetched before ownership moves to the object. The fields are then written into the attached
    // component, so one with bad values stays in place until its root is dropped.
    void* self = info->ComponentSelf(owned.get());
    Component* component = go.Attach(std::move(owned), false);
    if (auto fields = entry.find("fields"); fields != entry.end()) {
        if (!fields->is_object()) {
            FieldScope field(*this, "fields");
            Error("expected an object of field values");
        } else {
            ReadFields(info->Fields, self, *fields, *this, info->Name);
        }
    }
    // Must follow ReadFields, as the checks look at the final values. They also run when the entry
    // has no "fields", and so cover the defaults.
    RunValueChecks(*info, self);
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
        FieldScope field(*this, "enabled");
        if (enabled->is_boolean()) component->SetEnabled(enabled->get<bool>());
        else Error("expected true or false");
    }
    _at.Subject.clear();
}

// ---- references ---------------------------------------------------------------------------------

void FileLoad::ResolveReference(const std::string& path, const std::type_info& want, std::function<bool(Object*)> set) {
    // An asset has no object tree in which a path could be looked up.
    if (_kind == FileKind::Asset) {
        Error("an asset cannot refer to objects by path; use {\"template\": path}");
        return;
    }
    // Queued because the target may come later in the file. The place and root are stored now,
    // since _at will have moved on by the time the reference is resolved. Keeping a pointer to the
    // type_info is fine, as it lives until the program ends.
    _pending.push_back(PendingReference{path, &want, std::move(set), Where(), _at.Root});
}

GameObject* FileLoad::LoadTemplate(const std::string& path) {
    // Passes itself as the referrer, so a missing file is reported at the field being read here.
    GameObject* root = _cache.LoadTemplate(path, this);
    // The cause is already in the error list, so the current root is marked as failed without a
    // second message.
    if (!root) MarkFailed();
    return root;
}

std::shared_ptr<Asset> FileLoad::LoadAsset(const std::string& path) {
    auto asset = _cache.LoadAsset(path, this);
    if (!asset) MarkFailed();
    return asset;
}

Object* FileLoad::ComponentOf(GameObject* object, const std::type_info&, const std::function<bool(Object*)>& accepts) {
    // The type argument is unused: accepts alone decides what fits, and a null object gives null.
    return object ? FirstAccepted(*object, accepts) : nullptr;
}

void FileLoad::ResolveReferences() {
    // Walks a list of its own, so a reference queued while a Set callback runs goes into _pending
    // and cannot invalidate this loop.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& ref : pending) {
        GameObject* target = FindByPath(ref.Path);
        if (!target) {
            ErrorAt(ref.Where, ref.Root, "no object at \"" + ref.Path + "\"");
            continue;
        }
        // Set both tests and stores: it is offered the object, then its components in order, and
        // the first one it accepts ends the search. If it accepts none, the path was right but the
        // wanted type is not there.
        if (!FirstAccepted(*target, ref.Set))
            ErrorAt(ref.Where, ref.Root, "object \"" + ref.Path + "\" has no " + TypeLabel(*ref.Want));
    }
}

GameObject* FileLoad::FindByPath(const std::string& path) const {
    std::string rest = path;
    while (rest.rfind("./", 0) == 0) rest = rest.substr(2);
    if (rest == ".") rest.clear();
    auto descend = [](GameObject* from, const std::string& sub) -> GameObject* {
        if (!from) return nullptr;
        if (sub.empty()) return from;
        Transform* t = from->GetTransform().Find(sub);
        return t ? &t->GetGameObject() : nullptr;
    };
    // A template path starts below the root, so the root's own name is not part of it and an empty
    // path means the root itself.
    if (_kind == FileKind::Template) return descend(_roots.empty() ? nullptr : _roots[0], rest);
    // In a scene the first name is a root object's.
    const auto slash = rest.find('/');
    // "Crate/Lid" splits into "Crate" and "Lid". A plain "Crate" has no slash, so substr takes it
    // whole, and the empty rest makes descend return the root.
    const std::string first = rest.substr(0, slash);
    const std::string below = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (first.empty()) return nullptr;
    // Root names may repeat, so the search goes on when the first match lacks the rest of the
    // path: of two "Crate" roots, the one with a "Lid" is found.
    for (GameObject* root : _roots)
        if (root && root->Name() == first)
            if (GameObject* found = descend(root, below)) return found;
    return nullptr;
}

} // namespace Engine::Content
