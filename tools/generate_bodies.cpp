// Writes the humanoid body templates from the shared skeleton and muscle table plus one variant file
// per body kind, all in content/data/bodies/. A table file has "bones"; a variant file names its table
// ("table") and its output template ("output") and gives materials, health, character data and the limb
// settings per part kind. The output is deterministic (keys in a fixed order, numbers rounded to 0.1 mm)
// and committed; regenerate after editing the data:
//
//   generate_bodies [content dir]      (default: content)
//   e.g. /work/build/tools/generate_bodies content
//
// Template layout: the root (layer "Character") carries the body's components; "CharacterController"
// is the animated skeleton at the feet (bones at their joints, a "<Bone>Pin" child at each muscle's
// body centre as the muscle's target, the aim target and the aim rig); "Ragdoll" holds one body per
// muscle at its centre with collider, rigid body, joint to its parent muscle's body, limb receiver,
// drag handle and its "Visual" primitives.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

/// Longest line an array or object is kept on when printed.
constexpr std::size_t INLINE_WIDTH = 110;
/// Part kinds in the order of the body's Limbs list (DoMassDamage walks it in this order).
const std::vector<std::string> PART_ORDER = {"Head", "Body", "Arms", "Legs"};
// These lists are the spellings ReadTable accepts. A value outside them is an error naming the
// allowed ones, so a new shape must be added here and also get its own reading in ReadTable and
// its own branch in ColliderOf, whose last return takes whatever is not a box or a sphere as a
// capsule.
const std::vector<std::string> SHAPES = {"Box", "Capsule", "Sphere"};
// Checked on reading and copied unchanged into the ragdoll's muscle entries; nothing in the
// generator branches on a group.
const std::vector<std::string> GROUPS = {"Hips", "Spine", "Head", "Arm", "Hand", "Leg", "Foot"};
// A visual names one of these slots and the variant maps the slot to a material, so variants
// sharing one table can look different. "shirt" and "trousers" are also read by name for the
// root's BodyMaterial and LegMaterial, so renaming them here is not enough.
const std::vector<std::string> MATERIAL_SLOTS = {"skin", "shirt", "trousers", "shoes"};

/// A content error naming the file and the field.
class DataError : public std::runtime_error {
public:
    // The message reads, for example: table.json: field "body.aim.arm": missing. Main catches it
    // as a std::exception and prints it, so the text has to be enough to find the spot in the
    // data.
    DataError(const std::string& file, const std::string& field, const std::string& message)
        : std::runtime_error(file + ": field \"" + field + "\": " + message) {}
};

// Kept in double and left unrounded while reading and subtracting. Rounding happens once, in N on
// output, so differences between positions do not add up two rounding errors.
struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
};

// Rounds to four decimals: 0.12344 becomes 0.1234. A tiny negative such as -0.00004 rounds to
// negative zero, which compares equal to 0 and is replaced, so noise in a subtraction does not
// flip a sign in the committed output.
double Round(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r; // no "-0.0"
}

/// A rounded number, written as an integer when it is whole.
Json N(double v) {
    // Rounding comes first, so 1.00004 counts as whole and prints as 1, not 1.0. The 1e9 bound
    // keeps the cast well inside the 64-bit range; larger values stay floating point.
    const double r = Round(v);
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<std::int64_t>(r);
    return r;
}

Json ToJson(const Vec3& v) { return Json::array({N(v.x), N(v.y), N(v.z)}); }

/// Reads the fields of one data object with errors that name the file and the field path.
class Reader {
public:
    // The JSON value is held by reference, not copied, so the document must outlive the reader and
    // every reader made from it. Here the documents live in main, in Variant::Doc and in
    // Table::Body for as long as they are read.
    Reader(std::string file, const Json& value, std::string path)
        : _file(std::move(file)), _value(value), _path(std::move(path)) {}

    // Gives false on a value that is not an object, where Get throws. A key present with null
    // counts as present, so the overloads with a fallback then fail on its type and do not use the
    // fallback.
    bool Has(const std::string& key) const { return _value.is_object() && _value.contains(key); }
    // Builds the dotted path used in errors: the key "arm" in a reader at "body.aim" gives
    // "body.aim.arm".
    std::string Field(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
    // The other typed getters that take a key end up here, so a missing field or a parent of the
    // wrong type is reported in one way. The reference returned points into the document.
    const Json& Get(const std::string& key) const {
        if (!_value.is_object()) throw DataError(_file, _path, "expected an object");
        auto it = _value.find(key);
        if (it == _value.end()) throw DataError(_file, Field(key), "missing");
        return *it;
    }
    // Checks just that the key exists. If the child is not an object, the first Get on the new
    // reader reports it under the child's path.
    Reader Child(const std::string& key) const { return Reader(_file, Get(key), Field(key)); }
    std::string String(const std::string& key) const {
        const Json& v = Get(key);
        if (!v.is_string()) throw DataError(_file, Field(key), "expected a string");
        return v.get<std::string>();
    }
    // The fallback covers an absent key alone; a present value of the wrong type is still an
    // error, so a typing mistake in optional data does not pass unnoticed.
    std::string String(const std::string& key, const std::string& fallback) const {
        return Has(key) ? String(key) : fallback;
    }
    double Number(const std::string& key) const {
        const Json& v = Get(key);
        if (!v.is_number()) throw DataError(_file, Field(key), "expected a number");
        return v.get<double>();
    }
    double Number(const std::string& key, double fallback) const { return Has(key) ? Number(key) : fallback; }
    double Positive(const std::string& key) const {
        const double v = Number(key);
        // Written as a negated comparison so that NaN would be refused together with zero and
        // negative values.
        if (!(v > 0)) throw DataError(_file, Field(key), "must be greater than 0");
        return v;
    }
    /// The value itself as a string.
    std::string Text() const {
        // For list entries such as the default item names, which have no key of their own. The
        // error therefore gives the reader's own path, with its index.
        if (!_value.is_string()) throw DataError(_file, _path, "expected a string");
        return _value.get<std::string>();
    }
    bool Bool(const std::string& key) const {
        const Json& v = Get(key);
        if (!v.is_boolean()) throw DataError(_file, Field(key), "expected true or false");
        return v.get<bool>();
    }
    Vec3 Vector(const std::string& key) const {
        const Json& v = Get(key);
        // The size is tested before the elements, as indexing past the end of a const JSON array
        // is undefined.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw DataError(_file, Field(key), "expected [x, y, z]");
        return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    }
    Vec3 Vector(const std::string& key, const Vec3& fallback) const { return Has(key) ? Vector(key) : fallback; }
    std::string OneOf(const std::string& key, const std::vector<std::string>& names) const {
        const std::string s = String(key);
        if (std::find(names.begin(), names.end(), s) == names.end()) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            throw DataError(_file, Field(key), "\"" + s + "\" is none of " + list);
        }
        return s;
    }
    // Each element gets its own reader with the index in its path, as in "body.grips.arms[0]", so
    // an error inside a list names the entry. An empty array gives an empty vector; callers that
    // need at least one entry check for it themselves.
    std::vector<Reader> Items(const std::string& key) const {
        const Json& v = Get(key);
        if (!v.is_array()) throw DataError(_file, Field(key), "expected an array");
        std::vector<Reader> out;
        for (std::size_t i = 0; i < v.size(); ++i)
            out.emplace_back(_file, v[i], Field(key) + "[" + std::to_string(i) + "]");
        return out;
    }
    // For rules that span several fields or tables, which the typed getters cannot check. Being
    // noreturn, it lets callers carry on as if the checked condition held.
    [[noreturn]] void Fail(const std::string& key, const std::string& message) const {
        throw DataError(_file, Field(key), message);
    }
    const Json& Value() const { return _value; }

private:
    std::string _file;
    const Json& _value;
    std::string _path;
};

// ---- the shared table -----------------------------------------------------------------------------

struct Bone {
    // Bone names are unique and not empty (ReadTable refuses others), because they serve as lookup
    // keys and as node names in the paths.
    std::string Name;
    // Index into Table::Bones, -1 for the root. It is always lower than the bone's own index,
    // since a parent must be listed first; the walks up the tree rely on this to end.
    int Parent = -1;
    Vec3 Position; // model space
    // Index into Table::Muscles, -1 while the bone has none. ReadTable fills it in when it reaches
    // the muscle, so during reading it also tells which muscles have been listed so far.
    int Muscle = -1;
};

// Which fields count depends on Kind: Size for a box, Radius for a sphere, Radius and Height for a
// capsule. The rest keep their zero defaults and are not written.
struct Shape {
    std::string Kind;
    Vec3 Size;
    double Radius = 0, Height = 0;
};

// Read only for muscles with a parent. LowX and HighX are separate bounds with LowX not above
// HighX, while Y and Z are one number each.
struct JointLimits {
    Vec3 Axis{1, 0, 0};
    double LowX = 0, HighX = 0, Y = 0, Z = 0;
};

// One simulated body of the ragdoll. Centre is in model space like Bone::Position, and the two
// usually differ: the bone's position is the joint, Centre is where the body, its collider and its
// pin sit.
struct MuscleDef {
    std::string Bone;
    int BoneIndex = -1;
    std::string Group, Part;
    Vec3 Centre;
    double Mass = 1;
    Shape Collider;
    JointLimits Joint;
    // Index into Table::Muscles, lower than the muscle's own. It is -1 for the first muscle alone,
    // which makes muscle 0 the root of the ragdoll.
    int Parent = -1;
};

// Position and Rotation are relative to the muscle's body, not to the model, because the node ends
// up under that body's "Visual" child. Material is a slot name, not a material.
struct VisualDef {
    std::string Name, Primitive, Material;
    Vec3 Size, Position, Rotation;
};

// The shared data after checking. Bones and muscles refer to each other by index, so neither list
// may be reordered once read.
struct Table {
    std::string File;
    std::vector<Bone> Bones;
    std::vector<MuscleDef> Muscles;
    std::map<int, std::vector<VisualDef>> Visuals; // by muscle
    // Kept as raw JSON and read again by BuildTemplate for each variant. A mistake in it therefore
    // shows up when a variant is built, not when the table is read.
    Json Body;
};

// Gives -1 for an unknown name. While the table is being read it sees just the bones added so far,
// which is how ReadTable enforces the parents-first order.
int FindBone(const Table& t, const std::string& name) {
    for (std::size_t i = 0; i < t.Bones.size(); ++i)
        if (t.Bones[i].Name == name) return static_cast<int>(i);
    return -1;
}

// The sections are read in the order bones, muscles, visuals, because each one looks up names in
// the one before. The first problem throws, so a returned table has consistent indices.
Table ReadTable(const std::string& file, const Json& doc) {
    Table t;
    t.File = file;
    Reader root(file, doc, "");
    for (const Reader& b : root.Items("bones")) {
        Bone bone;
        bone.Name = b.String("name");
        if (bone.Name.empty()) b.Fail("name", "must not be empty");
        if (FindBone(t, bone.Name) >= 0) b.Fail("name", "a second bone \"" + bone.Name + "\"");
        // The field is required for the root too, which gives it as an empty string. Leaving it
        // out is reported as missing and does not quietly make a second root.
        const std::string parent = b.String("parent");
        if (!parent.empty()) {
            // Searching before the new bone is added means a bone cannot be its own parent and no
            // cycle can form. It also forces the first bone to be the root, as no name can be
            // found yet.
            bone.Parent = FindBone(t, parent);
            if (bone.Parent < 0) b.Fail("parent", "\"" + parent + "\" is no bone listed before this one");
        } else if (!t.Bones.empty()) {
            b.Fail("parent", "only the first bone may be the root");
        }
        bone.Position = b.Vector("position");
        t.Bones.push_back(bone);
    }
    if (t.Bones.empty()) root.Fail("bones", "no bones");
    for (const Reader& m : root.Items("muscles")) {
        MuscleDef def;
        def.Bone = m.String("bone");
        def.BoneIndex = FindBone(t, def.Bone);
        if (def.BoneIndex < 0) m.Fail("bone", "\"" + def.Bone + "\" is no bone");
        // One muscle per bone, because the pin and the ragdoll body take their names from the
        // bone; two would share the same paths.
        if (t.Bones[static_cast<std::size_t>(def.BoneIndex)].Muscle >= 0)
            m.Fail("bone", "\"" + def.Bone + "\" has a muscle already");
        def.Group = m.OneOf("group", GROUPS);
        def.Part = m.OneOf("part", PART_ORDER);
        def.Centre = m.Vector("centre");
        def.Mass = m.Positive("mass");
        Reader s = m.Child("shape");
        def.Collider.Kind = s.OneOf("kind", SHAPES);
        if (def.Collider.Kind == "Box") def.Collider.Size = s.Vector("size");
        else def.Collider.Radius = s.Positive("radius");
        if (def.Collider.Kind == "Capsule") def.Collider.Height = s.Positive("height");
        // The parent muscle is the nearest ancestor bone with a muscle; muscles are listed parents first.
        for (int b = t.Bones[static_cast<std::size_t>(def.BoneIndex)].Parent; b >= 0;
             b = t.Bones[static_cast<std::size_t>(b)].Parent)
            if (t.Bones[static_cast<std::size_t>(b)].Muscle >= 0) {
                // The walk starts above the muscle's own bone and skips bones without a muscle.
                // With Hips, Spine, Neck, Head in a chain and muscles on all but Neck, Head passes
                // Neck and gets Spine's muscle. Only muscles already listed are seen, so the order
                // of the list decides the result.
                def.Parent = t.Bones[static_cast<std::size_t>(b)].Muscle;
                break;
            }
        if (def.Parent < 0 && !t.Muscles.empty())
            m.Fail("bone", "only the first muscle may lack a parent muscle (list parents first)");
        // The joint ties a body to its parent muscle's body, so it is required with a parent and
        // refused without one. Refusing it stops limits written for the root from being silently
        // ignored.
        if (def.Parent >= 0) {
            Reader j = m.Child("joint");
            def.Joint.Axis = j.Vector("axis");
            def.Joint.LowX = j.Number("lowX");
            def.Joint.HighX = j.Number("highX");
            def.Joint.Y = j.Number("y");
            def.Joint.Z = j.Number("z");
            if (def.Joint.LowX > def.Joint.HighX) j.Fail("lowX", "greater than highX");
            if (def.Joint.Y < 0 || def.Joint.Y > 90) j.Fail("y", "must lie in [0, 90]");
        } else if (m.Has("joint")) {
            m.Fail("joint", "the root muscle has no joint");
        }
        // Must come just before the push: the current size is the index the new muscle is about to
        // get. The parent search above has already run by then.
        t.Bones[static_cast<std::size_t>(def.BoneIndex)].Muscle = static_cast<int>(t.Muscles.size());
        t.Muscles.push_back(def);
    }
    if (t.Muscles.empty()) root.Fail("muscles", "no muscles");
    for (const Reader& v : root.Items("visuals")) {
        const std::string muscle = v.String("muscle");
        const int bone = FindBone(t, muscle);
        // Visuals hang on ragdoll bodies, so a bone that exists but has no muscle is refused as
        // well.
        if (bone < 0 || t.Bones[static_cast<std::size_t>(bone)].Muscle < 0)
            v.Fail("muscle", "\"" + muscle + "\" is no muscle");
        VisualDef def;
        def.Name = v.String("name");
        def.Primitive = v.OneOf("primitive", {"Box", "Sphere", "Capsule", "Cylinder"});
        def.Size = v.Vector("size");
        def.Position = v.Vector("position", {});
        def.Rotation = v.Vector("rotation", {});
        def.Material = v.OneOf("material", MATERIAL_SLOTS);
        // Indexing creates the list on first use, so a muscle without visuals has no entry in the
        // map. Later code must use find and expect nothing.
        auto& list = t.Visuals[t.Bones[static_cast<std::size_t>(bone)].Muscle];
        // Names must differ within one muscle because BodyRenders refers to each visual by a path
        // ending in its name. The same name on another muscle is fine.
        for (const auto& other : list)
            if (other.Name == def.Name) v.Fail("name", "a second visual \"" + def.Name + "\" on " + muscle);
        list.push_back(def);
    }
    t.Body = root.Get("body");
    return t;
}

// ---- template building ----------------------------------------------------------------------------

Json Ref(const std::string& path) { return Json{{"ref", path}}; }
// With a type, the reference means a component on the node at that path; the overload without one
// refers to the node itself.
Json Ref(const std::string& path, const std::string& type) { return Json{{"ref", path}, {"type", type}}; }

// Leaves out "fields" when there are none, so a component passed an empty object, such as
// RigBuilder, is written as its type alone.
Json Component(const std::string& type, Json fields) {
    Json c{{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

/// Path of a bone from the template root.
std::string BonePath(const Table& t, int bone) {
    // Climbs from the bone to the root and puts each name in front: for Head under Spine under
    // Hips the result is "CharacterController/Hips/Spine/Head". It must mirror the nesting
    // BoneNode writes, or references to bones would point at nothing.
    std::string path;
    for (int b = bone; b >= 0; b = t.Bones[static_cast<std::size_t>(b)].Parent)
        path = t.Bones[static_cast<std::size_t>(b)].Name + (path.empty() ? "" : "/" + path);
    return "CharacterController/" + path;
}

// Used both for the node in BoneNode and for the path below, so the pin's name and the references
// to it cannot drift apart.
std::string PinName(const MuscleDef& m) { return m.Bone + "Pin"; }
std::string PinPath(const Table& t, const MuscleDef& m) { return BonePath(t, m.BoneIndex) + "/" + PinName(m); }
// Ragdoll bodies lie side by side under "Ragdoll" and are not nested like the bones, so the bone's
// name is enough. RagdollBody names its node the same way.
std::string BodyPath(const MuscleDef& m) { return "Ragdoll/" + m.Bone; }

// Turns a bone name in the table's body section into a muscle index, not a bone index. A known
// bone without a muscle fails too, since the callers need a ragdoll body.
int MuscleOfBone(const Table& t, const Reader& body, const std::string& key) {
    const std::string name = body.String(key);
    const int bone = FindBone(t, name);
    if (bone < 0 || t.Bones[static_cast<std::size_t>(bone)].Muscle < 0) body.Fail(key, "\"" + name + "\" is no muscle");
    return t.Bones[static_cast<std::size_t>(bone)].Muscle;
}

/// The bone tree under CharacterController: local positions at the joints, identity rotations, a pin
/// at each muscle's body centre.
Json BoneNode(const Table& t, int index, const std::map<int, std::vector<Json>>& extras) {
    const Bone& bone = t.Bones[static_cast<std::size_t>(index)];
    // Table positions are in model space, nodes need them relative to the parent. With no rotation
    // on any bone, plain subtraction does it: a parent at height 1 and a bone at 1.25 give 0.25.
    // The root is measured from the origin.
    const Vec3 parent = bone.Parent >= 0 ? t.Bones[static_cast<std::size_t>(bone.Parent)].Position : Vec3{};
    Json node{{"name", bone.Name}, {"layer", "Character"}, {"position", ToJson(bone.Position - parent)}};
    Json children = Json::array();
    if (bone.Muscle >= 0) {
        const MuscleDef& m = t.Muscles[static_cast<std::size_t>(bone.Muscle)];
        // The pin is a child of the bone, so the bone's position is taken off the muscle's centre.
        // In the starting pose it thus coincides with the muscle's ragdoll body.
        children.push_back(
            Json{{"name", PinName(m)}, {"layer", "Character"}, {"position", ToJson(m.Centre - bone.Position)}});
    }
    // Extra children, keyed by bone index, come after the pin and before the child bones.
    // BuildTemplate uses this to hang the shoot origin on a bone.
    if (auto it = extras.find(index); it != extras.end())
        for (const Json& extra : it->second) children.push_back(extra);
    // Children follow table order, which keeps the output stable. The recursion ends because a
    // child always has a higher index than its parent.
    for (std::size_t i = 0; i < t.Bones.size(); ++i)
        if (t.Bones[i].Parent == index) children.push_back(BoneNode(t, static_cast<int>(i), extras));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// Owns the document that the readers in BuildTemplate point into, and keeps the path for their
// messages.
struct Variant {
    std::string File;
    Json Doc;
};

Json ColliderOf(const MuscleDef& m) {
    const Shape& s = m.Collider;
    if (s.Kind == "Box") return Component("BoxCollider", Json{{"Size", ToJson(s.Size)}});
    if (s.Kind == "Sphere") return Component("SphereCollider", Json{{"Radius", N(s.Radius)}});
    return Component("CapsuleCollider", Json{{"Radius", N(s.Radius)}, {"Height", N(s.Height)}, {"Direction", 1}});
}

// Settings come from the variant's entry for the muscle's part kind, so both arms, for example,
// share one set. The references to Rigidbody and MuscleLink count on RagdollBody adding those
// components to the same node.
Json LimbReceiver(const MuscleDef& m, const Reader& limb) {
    return Component("CharacterPartDamagable", Json{{"BehaviourData", limb.String("damage")},
                                                    {"TargetContext", Ref("", "CharacterContext")},
                                                    {"_characterContext", Ref("", "CharacterContext")},
                                                    {"PartType", m.Part},
                                                    {"_bloodLoss", limb.Bool("bloodLoss")},
                                                    {"_rigidbody", Ref(BodyPath(m), "Rigidbody")},
                                                    {"_impactSpeed", N(limb.Positive("impactSpeed"))},
                                                    {"_impactDamage", N(limb.Number("impactDamage"))},
                                                    {"_dismemberMaxHealth", N(limb.Positive("dismemberHealth"))},
                                                    {"_impactAnimation", limb.Bool("impactAnimation")},
                                                    {"_broadcaster", Ref(BodyPath(m), "MuscleLink")}});
}

// Builds one node directly under "Ragdoll". That parent has no offset, so the muscle's centre in
// model space is used as the position without a subtraction.
Json RagdollBody(const Table& t, int index, const Reader& variant, const Reader& body, const std::string& lookAtMuscle,
                 const Vec3& lookAt) {
    const MuscleDef& m = t.Muscles[static_cast<std::size_t>(index)];
    const Bone& bone = t.Bones[static_cast<std::size_t>(m.BoneIndex)];
    Json components = Json::array();
    components.push_back(ColliderOf(m));
    components.push_back(
        Component("Rigidbody", Json{{"Mass", N(m.Mass)}, {"AngularDrag", N(body.Number("angularDrag"))}}));
    if (m.Parent >= 0) {
        // The anchor is the bone's joint as seen from the body's centre, the opposite sign of the
        // pin's offset: a joint at height 1.0 and a centre at 1.2 give -0.2. Position is locked on
        // all three axes, so the limb turns about that point without leaving it.
        const JointLimits& j = m.Joint;
        // The second axis must not be parallel to the first, or the joint's frame is undefined. A
        // main axis along X gets Y; one mostly along Y gets X.
        const Vec3 secondary = std::abs(j.Axis.y) > 0.5 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        components.push_back(
            Component("ConfigurableJoint",
                      Json{{"ConnectedBody", Ref(BodyPath(t.Muscles[static_cast<std::size_t>(m.Parent)]), "Rigidbody")},
                           {"Anchor", ToJson(bone.Position - m.Centre)},
                           {"Axis", ToJson(j.Axis)},
                           {"SecondaryAxis", ToJson(secondary)},
                           {"XMotion", "Locked"},
                           {"YMotion", "Locked"},
                           {"ZMotion", "Locked"},
                           {"AngularXMotion", "Limited"},
                           {"AngularYMotion", "Limited"},
                           {"AngularZMotion", "Limited"},
                           {"LowAngularXLimit", N(j.LowX)},
                           {"HighAngularXLimit", N(j.HighX)},
                           {"AngularYLimit", N(j.Y)},
                           {"AngularZLimit", N(j.Z)}}));
    }
    // The index is the muscle's place in the table, and BuildTemplate writes ActiveRagdoll's
    // Muscles in the same order. Reordering one side alone would link limbs to the wrong muscles.
    components.push_back(Component("MuscleLink", Json{{"Ragdoll", Ref("", "ActiveRagdoll")}, {"MuscleIndex", index}}));
    components.push_back(LimbReceiver(m, variant.Child("limbs").Child(m.Part)));
    // The physics tool's handle on the limb: holding it carries the limb and lets the whole body go limp.
    components.push_back(
        Component("PuppetPartDragInteraction", Json{{"TargetRigidbody", Ref(BodyPath(m), "Rigidbody")},
                                                    {"CharacterContext", Ref("", "CharacterContext")}}));
    // Lists the two interactions added to this node just above, damage first and dragging second.
    // Its references name them by type, so renaming either component has to be done here as well.
    components.push_back(
        Component("CharacterPartProxy",
                  Json{{"_context", Ref("", "CharacterContext")},
                       {"_interactions",
                        Json::array({Json{{"InteractionType", "MonoInteraction"},
                                          {"MonoInteraction", Ref(BodyPath(m), "CharacterPartDamagable")}},
                                     Json{{"InteractionType", "MonoInteraction"},
                                          {"MonoInteraction", Ref(BodyPath(m), "PuppetPartDragInteraction")}}})}}));

    Reader materials = variant.Child("materials");
    Json visuals = Json::array();
    // The table is const and muscles without visuals have no entry, hence find and not indexing.
    // Such a body still gets its "Visual" node, with an empty child list.
    auto it = t.Visuals.find(index);
    if (it != t.Visuals.end())
        for (const VisualDef& v : it->second) {
            Json node{{"name", v.Name}, {"layer", "Ragdoll"}};
            // A zero position or rotation is left out to keep the file short. The test uses the
            // unrounded value, so 0.00001 is still written, as [0, 0, 0].
            if (v.Position.x != 0 || v.Position.y != 0 || v.Position.z != 0) node["position"] = ToJson(v.Position);
            if (v.Rotation.x != 0 || v.Rotation.y != 0 || v.Rotation.z != 0) node["rotation"] = ToJson(v.Rotation);
            node["components"] = Json::array(
                {Component("MeshRenderer", Json{{"primitive", v.Primitive},
                                                {"size", ToJson(v.Size)},
                                                {"materials", Json::array({materials.String(v.Material)})}})});
            visuals.push_back(std::move(node));
        }
    Json children = Json::array();
    children.push_back(Json{{"name", "Visual"}, {"layer", "Ragdoll"}, {"children", std::move(visuals)}});
    // Just the one muscle chosen in the table gets this child. Its name completes the path
    // BuildTemplate stores in _lookAtTransform.
    if (m.Bone == lookAtMuscle)
        children.push_back(Json{{"name", "LookAt"}, {"layer", "Ragdoll"}, {"position", ToJson(lookAt)}});
    return Json{{"name", m.Bone},
                {"layer", "Ragdoll"},
                {"position", ToJson(m.Centre)},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// Reads from two files, so it keeps two readers: errors in the variant name the variant's file,
// errors in the shared body section name the table's. Nothing is written to disk here; any missing
// or wrong field throws before main opens the output.
Json BuildTemplate(const Table& t, const Variant& variantFile) {
    Reader variant(variantFile.File, variantFile.Doc, "");
    Reader body(t.File, t.Body, "body");
    const std::string name = variant.String("name");
    // Checked for every part kind up front, even one that no muscle of this table uses, so a
    // variant stays complete if the table later gains such a muscle.
    Reader limbs = variant.Child("limbs");
    for (const std::string& part : PART_ORDER)
        if (!limbs.Has(part)) limbs.Fail(part, "missing: every part kind needs its limb settings");
    Reader materials = variant.Child("materials");
    // Called for the check alone; the result is dropped. A slot without a material fails here even
    // when no visual uses it.
    for (const std::string& slot : MATERIAL_SLOTS) materials.String(slot);

    // Limbs in DoMassDamage order: part kinds in PART_ORDER, muscles in table order within a kind.
    std::vector<int> limbOrder;
    // For muscles listed as Hips (Body), Head (Head), LeftArm (Arms), the order becomes 1, 0, 2.
    // The values are muscle indices, so the table itself keeps its order.
    for (const std::string& part : PART_ORDER)
        for (std::size_t i = 0; i < t.Muscles.size(); ++i)
            if (t.Muscles[i].Part == part) limbOrder.push_back(static_cast<int>(i));

    Reader lookAt = body.Child("lookAt");
    const int lookAtMuscle = MuscleOfBone(t, lookAt, "muscle");
    const std::string lookAtPath = BodyPath(t.Muscles[static_cast<std::size_t>(lookAtMuscle)]) + "/LookAt";
    const int cameraMuscle = MuscleOfBone(t, body, "cameraTarget");
    const int leftFoot = MuscleOfBone(t, body, "leftFoot");
    const int rightFoot = MuscleOfBone(t, body, "rightFoot");

    // Root components.
    Reader health = variant.Child("health");
    Json limbsRefs = Json::array(), providers = Json::array(), renders = Json::array();
    // Limbs and Providers are filled in the same pass and so match entry for entry.
    for (int i : limbOrder) {
        limbsRefs.push_back(Ref(BodyPath(t.Muscles[static_cast<std::size_t>(i)]), "CharacterPartDamagable"));
        providers.push_back(Ref(BodyPath(t.Muscles[static_cast<std::size_t>(i)]), "CharacterPartProxy"));
    }
    // Renderers follow table order, not limb order. Each path must match the nesting RagdollBody
    // writes: body, then "Visual", then the visual's name.
    for (std::size_t i = 0; i < t.Muscles.size(); ++i) {
        auto it = t.Visuals.find(static_cast<int>(i));
        if (it == t.Visuals.end()) continue;
        for (const VisualDef& v : it->second)
            renders.push_back(Ref(BodyPath(t.Muscles[i]) + "/Visual/" + v.Name, "MeshRenderer"));
    }
    // Read once and written as both the maximum and the current health, so a new body starts at
    // full health.
    const double maxHealth = health.Positive("maxHealth");
    Json context{
        {"Interactions",
         Json::array({Json{
             {"InteractionType", "GlobalInteraction"},
             {"InteractionKey", "GlobalCharacterDamageInteraction"},
             {"ReferenceData", variant.String("globalInteractions", "data/characters/GlobalCharacterInteractions")}}})},
        {"Providers", std::move(providers)},
        {"Faction", variant.String("faction")},
        {"CameraTargetRoot", Ref(BodyPath(t.Muscles[static_cast<std::size_t>(cameraMuscle)]))},
        {"_health", Json{{"_maxHealth", N(maxHealth)},
                         {"_currentHealth", N(maxHealth)},
                         {"_dieFromBloodLoss", health.Bool("dieFromBloodLoss")},
                         {"_maxBloodLevel", N(health.Positive("maxBloodLevel"))},
                         {"BloodLossParticleKey", health.String("bloodLossParticleKey")}}},
        {"CharacterAnimator", Ref("", "CharacterAnimator")},
        {"CharacterController", Ref("CharacterController")},
        {"CharacterOutline", Ref("", "OutlineHighLight")},
        {"RagdollBehaviour", Ref("", "BalanceBehaviour")},
        {"Limbs", std::move(limbsRefs)},
        {"RagdollController", Ref("", "ActiveRagdoll")},
        {"_monoRigProvider", Ref("", "MonoRigProvider")},
        {"ProceduralLegs", Ref("", "ProceduralLegs")},
        {"_lookAtTransform", Ref(lookAtPath)},
        {"_impactIgnoreTime", N(body.Number("impactIgnoreTime"))},
        {"CharacterData", variant.String("characterData")},
        {"BodyRenders", std::move(renders)},
        {"BodyMaterial", materials.String("shirt")},
        {"LegMaterial", materials.String("trousers")},
        {"Inventory", Ref("", "BaseInventory")}};

    // Positions in this array are what "Parent" below, MuscleIndex and the foot numbers refer to,
    // so it has to stay in table order with no muscle left out.
    Json muscles = Json::array();
    for (std::size_t i = 0; i < t.Muscles.size(); ++i) {
        const MuscleDef& m = t.Muscles[i];
        Json entry{{"Name", m.Bone}, {"Target", Ref(PinPath(t, m))}, {"Body", Ref(BodyPath(m), "Rigidbody")}};
        // The root muscle has no ConfigurableJoint component, so a reference to one would have no
        // target. Its "Parent" is written as -1.
        if (m.Parent >= 0) entry["Joint"] = Ref(BodyPath(m), "ConfigurableJoint");
        entry["Group"] = m.Group;
        entry["Parent"] = m.Parent;
        muscles.push_back(std::move(entry));
    }
    // Starts from a copy of the table's settings. The keys set below replace any of the same name
    // in the data, as they depend on muscle numbering and paths known only here.
    Json legs = body.Get("legs");
    legs["LeftFoot"] = leftFoot;
    legs["RightFoot"] = rightFoot;
    // Muscle 0 is the root of the ragdoll, which ReadTable guarantees by letting only the first
    // muscle lack a parent. StepBody refers to the same muscle's body.
    legs["Hips"] = 0;
    legs["StepBody"] = Ref(BodyPath(t.Muscles[0]), "Rigidbody");

    Reader aim = body.Child("aim");
    // Refers to nodes that are built further down, AimRig and AimTarget. The names are plain
    // strings in both places, so a rename must change both.
    Json rigData{{"Rig", Ref("CharacterController/AimRig", "Rig")}, {"Target", Ref("CharacterController/AimTarget")},
                 {"EnableTime", N(aim.Number("EnableTime"))},       {"EnableDelay", N(aim.Number("EnableDelay"))},
                 {"DisableTime", N(aim.Number("DisableTime"))},     {"DisableDelay", N(aim.Number("DisableDelay"))}};

    Json rootComponents = Json::array();
    rootComponents.push_back(Component("CharacterContext", std::move(context)));
    // solverIterations is cut to a whole number, not rounded: 6.9 gives 6. The muscles array is
    // moved in here and must not be used afterwards.
    rootComponents.push_back(
        Component("ActiveRagdoll", Json{{"TargetRoot", Ref("CharacterController")},
                                        {"Muscles", std::move(muscles)},
                                        {"SolverIterations", static_cast<int>(body.Number("solverIterations"))}}));
    // Copied as it stands in the table: no field is checked or rounded, and an absent section is
    // an error.
    rootComponents.push_back(Component("BalanceBehaviour", body.Get("balance")));
    rootComponents.push_back(Component("ProceduralLegs", std::move(legs)));
    rootComponents.push_back(Component("CharacterAnimator", Json{{"Animator", Ref("CharacterController", "Animator")},
                                                                 {"ClipToOverride", body.String("actionClip")}}));
    // Hand grips of held items: a two-bone reach of each arm towards a target the held item moves.
    Reader grips = body.Child("grips");
    // The aim rig is the first entry, and each arm in the grip list adds one more with its own
    // key.
    Json rigSetup = Json::array({Json{{"Key", "aim"}, {"Data", std::move(rigData)}}});
    Json gripChildren = Json::array();
    for (const Reader& grip : grips.Items("arms")) {
        const std::string key = grip.String("key");
        // Root, mid and tip are looked up as bones and need no muscle, since the reach works on
        // the animated skeleton and not on the ragdoll.
        const int root = FindBone(t, grip.String("root"));
        if (root < 0) grip.Fail("root", "\"" + grip.String("root") + "\" is no bone");
        const int mid = FindBone(t, grip.String("mid"));
        if (mid < 0) grip.Fail("mid", "\"" + grip.String("mid") + "\" is no bone");
        const int tip = FindBone(t, grip.String("tip"));
        if (tip < 0) grip.Fail("tip", "\"" + grip.String("tip") + "\" is no bone");
        // This path is used by both the set-up entry and the constraint, and must match the target
        // node added at the end of the loop.
        const std::string target = "CharacterController/Grips/" + key + "Target";
        // The four times are read from the grips section and not from the single arm, so all arms
        // blend in and out alike.
        rigSetup.push_back(Json{{"Key", key},
                                {"Data", Json{{"Rig", Ref("CharacterController/Grips/" + key, "Rig")},
                                              {"Target", Ref(target)},
                                              {"EnableTime", N(grips.Number("EnableTime"))},
                                              {"EnableDelay", N(grips.Number("EnableDelay"))},
                                              {"DisableTime", N(grips.Number("DisableTime"))},
                                              {"DisableDelay", N(grips.Number("DisableDelay"))}}}});
        // The rig is written with weight 0, while the constraint inside it gives the target's
        // position full weight and its rotation none.
        gripChildren.push_back(
            Json{{"name", key},
                 {"layer", "Character"},
                 {"components", Json::array({Component("Rig", Json{{"name", key}, {"weight", 0}})})},
                 {"children",
                  Json::array({Json{{"name", "Reach"},
                                    {"layer", "Character"},
                                    {"components", Json::array({Component("TwoBoneIKConstraint",
                                                                          Json{{"root", Ref(BonePath(t, root))},
                                                                               {"mid", Ref(BonePath(t, mid))},
                                                                               {"tip", Ref(BonePath(t, tip))},
                                                                               {"target", Ref(target)},
                                                                               {"targetPositionWeight", 1},
                                                                               {"targetRotationWeight", 0}})})}}})}});
        // A sibling of the rig, not a child of it. No position is written for it.
        gripChildren.push_back(Json{{"name", key + "Target"}, {"layer", "Character"}});
    }
    rootComponents.push_back(Component("MonoRigProvider", Json{{"_rigSetupData", std::move(rigSetup)}}));
    rootComponents.push_back(Component("OutlineHighLight", Json::object()));
    // Shots of the body's weapons leave from the shoot origin, a point where the held gun's muzzle sits.
    // The aim rig turns it to face the aim target, so shots go where the body aims whatever the arms do
    // (the gripping arms follow the held model, not the aim).
    Reader shootOrigin = body.Child("shootOrigin");
    // Any bone will do, with or without a muscle. The point is part of the animated skeleton, and
    // the path built from it is used by the aim rig and by CharacterOriginProvider.
    const int shootBone = FindBone(t, shootOrigin.String("bone"));
    if (shootBone < 0) shootOrigin.Fail("bone", "\"" + shootOrigin.String("bone") + "\" is no bone");
    const std::string shootOriginPath = BonePath(t, shootBone) + "/ShootOrigin";
    std::map<int, std::vector<Json>> boneExtras;
    // Handed to BoneNode below, which adds it as a child of that bone. Its name must stay the last
    // part of shootOriginPath.
    boneExtras[shootBone].push_back(Json{{"name", "ShootOrigin"},
                                         {"layer", "Character"},
                                         {"position", ToJson(shootOrigin.Vector("position"))},
                                         {"rotation", ToJson(shootOrigin.Vector("rotation"))}});
    rootComponents.push_back(
        Component("CharacterOriginProvider", Json{{"CharacterContext", Ref("", "CharacterContext")},
                                                  {"CharacterShootOrigin", Ref(shootOriginPath)}}));
    // The list is optional: without the key the inventory gets an empty array. An entry that is
    // not a string is an error giving its index.
    Json defaultItems = Json::array();
    if (variant.Has("defaultItems"))
        for (const Reader& item : variant.Items("defaultItems")) defaultItems.push_back(item.Text());
    rootComponents.push_back(
        Component("BaseInventory", Json{{"InventoryTransform", Ref("CharacterController/Inventory")},
                                        {"DefaultItems", std::move(defaultItems)},
                                        {"OriginProvider", Ref("", "CharacterOriginProvider")}}));

    // The aim rig: the trunk bends part of the way, the right arm points (it hangs along -Y in its bone).
    Json trunkBones = Json::array();
    // Each trunk bone carries its own weight, so the data spreads the bend along the trunk. An
    // empty list is accepted and leaves the constraint without bones.
    for (const Reader& b : aim.Items("trunk")) {
        const int bone = FindBone(t, b.String("bone"));
        if (bone < 0) b.Fail("bone", "\"" + b.String("bone") + "\" is no bone");
        trunkBones.push_back(Json{{"bone", Ref(BonePath(t, bone))}, {"weight", N(b.Number("weight"))}});
    }
    const int armBone = FindBone(t, aim.String("arm"));
    if (armBone < 0) aim.Fail("arm", "\"" + aim.String("arm") + "\" is no bone");
    // Three constraints share one target. Trunk and shoot origin aim along +Z, the arm along -Y.
    // The trunk's and the arm's largest angles come from the data; the shoot origin has 180, the
    // widest angle two directions can form, so its limit never holds it back.
    Json aimRig{
        {"name", "AimRig"},
        {"layer", "Character"},
        {"components", Json::array({Component("Rig", Json{{"name", "aim"}, {"weight", 0}})})},
        {"children",
         Json::array(
             {Json{{"name", "AimTrunk"},
                   {"layer", "Character"},
                   {"components", Json::array({Component("MultiAimConstraint",
                                                         Json{{"bones", std::move(trunkBones)},
                                                              {"target", Ref("CharacterController/AimTarget")},
                                                              {"aimAxis", Json::array({0, 0, 1})},
                                                              {"upAxis", Json::array({0, 1, 0})},
                                                              {"worldUp", Json::array({0, 1, 0})},
                                                              {"maxAngle", N(aim.Number("trunkMaxAngle"))}})})}},
              Json{{"name", "AimShot"},
                   {"layer", "Character"},
                   {"components",
                    Json::array(
                        {Component("MultiAimConstraint",
                                   Json{{"bones", Json::array({Json{{"bone", Ref(shootOriginPath)}, {"weight", 1}}})},
                                        {"target", Ref("CharacterController/AimTarget")},
                                        {"aimAxis", Json::array({0, 0, 1})},
                                        {"upAxis", Json::array({0, 1, 0})},
                                        {"worldUp", Json::array({0, 1, 0})},
                                        {"maxAngle", 180}})})}},
              Json{{"name", "AimArm"},
                   {"layer", "Character"},
                   {"components",
                    Json::array({Component(
                        "MultiAimConstraint",
                        Json{{"bones", Json::array({Json{{"bone", Ref(BonePath(t, armBone))}, {"weight", 1}}})},
                             {"target", Ref("CharacterController/AimTarget")},
                             {"aimAxis", Json::array({0, -1, 0})},
                             {"upAxis", Json::array({0, 0, 1})},
                             {"worldUp", Json::array({0, 0, 0})},
                             {"maxAngle", N(aim.Number("armMaxAngle"))}})})}}})}};

    Json controllerChildren = Json::array();
    // Bone 0 is the root and every other bone descends from it, so this one call writes the whole
    // skeleton.
    controllerChildren.push_back(BoneNode(t, 0, boneExtras));
    controllerChildren.push_back(
        Json{{"name", "AimTarget"}, {"layer", "Character"}, {"position", ToJson(body.Vector("aimTarget"))}});
    controllerChildren.push_back(std::move(aimRig));
    controllerChildren.push_back(
        Json{{"name", "Grips"}, {"layer", "Character"}, {"children", std::move(gripChildren)}});
    // Held items hang here, so they move with the animated body.
    controllerChildren.push_back(Json{{"name", "Inventory"}, {"layer", "Character"}});
    // The Animator here is the one the root's CharacterAnimator refers to by this node's name.
    // RigBuilder sits on the same node, above the aim and grip rigs.
    Json controller{{"name", "CharacterController"},
                    {"layer", "Character"},
                    {"components", Json::array({Component("Animator", Json{{"controller", body.String("animator")}}),
                                                Component("RigBuilder", Json::object())})},
                    {"children", std::move(controllerChildren)}};

    Json ragdollChildren = Json::array();
    // One body per muscle, in table order and not in limb order. The look-at muscle is passed by
    // name, and RagdollBody compares it to decide which body gets the extra child.
    for (std::size_t i = 0; i < t.Muscles.size(); ++i)
        ragdollChildren.push_back(RagdollBody(t, static_cast<int>(i), variant, body,
                                              t.Muscles[static_cast<std::size_t>(lookAtMuscle)].Bone,
                                              lookAt.Vector("position")));
    Json ragdoll{{"name", "Ragdoll"}, {"layer", "Character"}, {"children", std::move(ragdollChildren)}};

    // The name is the variant's "name" field. Where the file goes is a separate field, "output",
    // which main reads.
    return Json{{"name", name},
                {"layer", "Character"},
                {"components", std::move(rootComponents)},
                {"children", Json::array({std::move(controller), std::move(ragdoll)})}};
}

// ---- output ---------------------------------------------------------------------------------------

/// Pretty-prints with short arrays and objects kept on one line, so the files stay readable and diffable.
void Print(std::ostringstream& out, const Json& v, int indent) {
    const std::string flat = v.dump();
    // The width counts the compact text plus the indent: at indent 4, 106 characters stay on one
    // line and 107 are split. The key in front and the spaces added below are not counted, so a
    // printed line can be somewhat longer. An empty array or object stays as one pair of brackets
    // at any depth.
    if ((!v.is_structured() || flat.size() + static_cast<std::size_t>(indent) <= INLINE_WIDTH) || v.empty()) {
        // nlohmann prints compact JSON without spaces; add them after separators for readability.
        Json::string_t text;
        // Spaces go in only outside strings, so {"a":"x,y"} becomes {"a": "x,y"} and the value
        // itself is left alone.
        bool inString = false;
        for (std::size_t i = 0; i < flat.size(); ++i) {
            const char c = flat[i];
            text += c;
            if (c == '"' && (i == 0 || flat[i - 1] != '\\')) inString = !inString;
            if (!inString && (c == ',' || c == ':')) text += ' ';
        }
        out << text;
        return;
    }
    // Children sit two columns deeper, and the closing bracket returns to the caller's indent. The
    // caller writes the padding, never Print for its own first line, because a value may follow a
    // key on the same line.
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    if (v.is_array()) {
        out << "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out << pad;
            Print(out, v[i], indent + 2);
            out << (i + 1 < v.size() ? ",\n" : "\n");
        }
        out << std::string(static_cast<std::size_t>(indent), ' ') << "]";
        return;
    }
    out << "{\n";
    std::size_t i = 0;
    // Walks the keys in the order they were inserted, which ordered_json keeps. The order of the
    // fields in the building code is therefore the order in the file. The separate counter is
    // there to leave out the comma after the last entry.
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        // The key goes through a JSON value so that it is quoted and escaped like any other
        // string.
        out << pad << Json(it.key()).dump() << ": ";
        Print(out, it.value(), indent + 2);
        out << (i + 1 < v.size() ? ",\n" : "\n");
    }
    out << std::string(static_cast<std::size_t>(indent), ' ') << "}";
}

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot read");
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        // The parser's own message gives a position but no file, so the path is put in front
        // before it is thrown on.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    const fs::path content = argc > 1 ? argv[1] : "content";
    const fs::path dataDir = content / "data" / "bodies";
    try {
        std::vector<fs::path> files;
        // Looks at this one directory without descending, and takes regular files ending in .json.
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified. Sorting makes the order of work, and the first error
        // reported, the same on every machine.
        std::sort(files.begin(), files.end());
        std::map<std::string, Table> tables;
        std::vector<Variant> variants;
        for (const auto& path : files) {
            Json doc = ReadJson(path);
            // A "bones" key is what makes a file a table; everything else is taken as a variant.
            // The table is known by its file name without the extension, so humanoid.json is named
            // "humanoid". Its reader has finished by the end of this line, so the document may go.
            if (doc.contains("bones")) tables.emplace(path.stem().string(), ReadTable(path.string(), doc));
            else variants.push_back({path.string(), std::move(doc)});
        }
        if (variants.empty()) throw std::runtime_error(dataDir.string() + ": no body variants");
        // A second pass, because a variant may sort before the table it names. Variants are
        // written one at a time: when one fails, the templates written before it stay on disk.
        for (const Variant& v : variants) {
            Reader r(v.File, v.Doc, "");
            const std::string tableName = r.String("table");
            auto it = tables.find(tableName);
            if (it == tables.end()) r.Fail("table", "no table \"" + tableName + "\" in " + dataDir.string());
            // Built and printed to memory before the output is opened, so an error in the data
            // leaves the existing template file untouched.
            const Json tmpl = BuildTemplate(it->second, v);
            // The output field is a path below the content directory without its extension:
            // "data/x/Body" is written to data/x/Body.json there.
            const fs::path outPath = content / (r.String("output") + ".json");
            std::ostringstream text;
            Print(text, tmpl, 0);
            text << "\n";
            fs::create_directories(outPath.parent_path());
            // Binary mode keeps line ends as a single newline on every platform, so the committed
            // files do not change with the machine that made them.
            std::ofstream out(outPath, std::ios::binary);
            // Also catches a file that could not be opened, since writing to a stream that failed
            // to open fails too.
            if (!(out << text.str())) throw std::runtime_error(outPath.string() + ": cannot write");
            std::printf("wrote %s\n", outPath.string().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_bodies: %s\n", e.what());
        return 1;
    }
    return 0;
}
