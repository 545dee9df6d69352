/*
 * Keeps 32 layer names and a symmetric collision matrix, one 32-bit row per layer, in which bit b
 * of row a says whether a and b collide. A document is parsed into a separate table that replaces
 * the current one only when no error was added. Names must be read before the collision pairs,
 * because the pairs are resolved through them. Each engine context holds its own main table, while
 * the function that makes it is shared by the whole process.
 */
#include "engine/scene/Layers.h"

#include <nlohmann/json.hpp>
#include "engine/core/EngineContext.h"

namespace Engine {
namespace {

constexpr const char* ALL_LAYERS = "*";

bool InRange(int layer) { return layer >= 0 && layer < LayerTable::LAYER_COUNT; }

using Source = LayerTable (*)();

// A function-local static, so a source can be installed even during static initialization,
// whatever the order of the translation units.
Source& MainSource() {
    static Source source = nullptr;
    return source;
}

} // namespace

LayerTable::LayerTable() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _collides.fill(0xFFFFFFFFu);
}

bool LayerTable::Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    auto error = [&](const std::string& where, const std::string& message) {
        errors.push_back(file + ": " + (where.empty() ? "" : "field \"" + where + "\": ") + message);
    };
    if (!doc.is_object()) {
        error("", "expected an object with \"layers\" and \"ignoreCollisions\"");
        return false;
    }
    LayerTable table;
    // Drops the built-in names, so a document has to list "Default" and the others itself to keep
    // them. The matrix stays as constructed, with every pair colliding.
    table._names.fill("");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignoreCollisions") error(it.key(), "unknown key");

    const auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_object()) {
        error("layers", "expected an object of layer name to index");
    } else {
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            const std::string where = "layers." + it.key();
            if (it.key().empty()) {
                error(where, "a layer name must not be empty");
                continue;
            }
            if (it.key() == ALL_LAYERS) {
                error(where, "\"*\" is reserved for every layer");
                continue;
            }
            if (!it->is_number_integer() || !InRange(it->get<int>())) {
                error(where, "expected a layer index 0-31");
                continue;
            }
            const int index = it->get<int>();
            // An index holds one name: the first one read keeps it and a later one is reported.
            if (!table._names[static_cast<std::size_t>(index)].empty()) {
                error(where, "index " + std::to_string(index) + " is already \"" +
                                 table._names[static_cast<std::size_t>(index)] + "\"");
                continue;
            }
            table._names[static_cast<std::size_t>(index)] = it.key();
        }
    }

    const auto ignore = doc.find("ignoreCollisions");
    if (ignore != doc.end()) {
        if (!ignore->is_array()) {
            error("ignoreCollisions", "expected a list of [layer, layer] pairs");
        } else {
            for (std::size_t i = 0; i < ignore->size(); ++i) {
                const auto& pair = (*ignore)[i];
                const std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    error(where, "expected a pair of layer names");
                    continue;
                }
                // The layers each side stands for: one for a name, all 32 for "*", none for an
                // unknown name. An empty side makes the loops below do nothing.
                std::vector<int> sides[2];
                for (std::size_t s = 0; s < 2; ++s) {
                    const auto name = pair[s].get<std::string>();
                    if (name == ALL_LAYERS) {
                        for (int l = 0; l < LAYER_COUNT; ++l) sides[s].push_back(l);
                    } else if (int l = table.Find(name); l >= 0) {
                        sides[s].push_back(l);
                    } else {
                        error(where, "unknown layer \"" + name + "\"");
                    }
                }
                // ["OnlyRaycast", "*"] makes 1 x 32 calls, which clear that layer's whole row and
                // its bit in every other row.
                for (int a : sides[0])
                    for (int b : sides[1]) table.SetCollision(a, b, false);
            }
        }
    }
    // Compared with the count at entry, since the caller's list may already hold errors from
    // elsewhere.
    if (errors.size() != before) return false;
    // The assignment would overwrite the lookup count with the new table's 0, so it is carried
    // across.
    const auto lookups = _lookups;
    *this = table;
    _lookups = lookups;
    return true;
}

int LayerTable::Find(const std::string& name) const {
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (!name.empty() && _names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

int LayerTable::NameToLayer(const std::string& name) const {
    ++_lookups;
    return Find(name);
}

std::string LayerTable::LayerToName(int layer) const {
    return InRange(layer) ? _names[static_cast<std::size_t>(layer)] : std::string();
}

int LayerTable::GetMask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    // "Water" (4) and "UI" (5) give 16 + 32 = 48. Layer 31 sets the sign bit, so the result can be
    // negative and should be tested by bits, not by comparing with 0.
    return static_cast<int>(mask);
}

bool LayerTable::ShouldCollide(int a, int b) const {
    // The range tests come first because they guard both the array index and the shift, which is
    // undefined for 32 or more.
    return InRange(a) && InRange(b) && (_collides[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void LayerTable::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    // Both rows are written to keep the matrix symmetric; for a == b they are the same row and the
    // second write changes nothing.
    auto& ra = _collides[static_cast<std::size_t>(a)];
    auto& rb = _collides[static_cast<std::size_t>(b)];
    if (collide) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
}

std::uint32_t LayerTable::CollisionMask(int layer) const {
    return InRange(layer) ? _collides[static_cast<std::size_t>(layer)] : 0u;
}

namespace {

/// The main table of one engine context, read from its source on first use.
struct MainLayers {
    // Runs once per context, when its state is first made. A source installed after that does not
    // affect this context's table.
    LayerTable table = MainSource() ? MainSource()() : LayerTable();
};

} // namespace

LayerTable& LayerTable::Main() { return EngineContext::Current().Get<MainLayers>().table; }

void LayerTable::SetMainSource(LayerTable (*source)()) { MainSource() = source; }

} // namespace Engine
