/*
 * Interns names in a process-wide table: a map leads from name to id and a vector leads back. One
 * mutex guards both, and entries are never removed, so an id stays valid once given.
 */
#include "engine/render/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine::Render {

namespace {

struct NameTable {
    std::mutex Mutex;
    std::unordered_map<std::string, int> Ids;
    std::vector<std::string> Names; // Names[id - 1]
};

NameTable& Table() {
    static NameTable table;
    return table;
}

} // namespace

int ShaderProperty::PropertyToId(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.Mutex);
    std::string key(name);
    if (auto it = t.Ids.find(key); it != t.Ids.end()) return it->second;
    t.Names.push_back(key);
    // Taken after the push, so the first name gets id 1 and sits at Names[0]; IdToName subtracts
    // the 1 again.
    const int id = static_cast<int>(t.Names.size());
    t.Ids.emplace(std::move(key), id);
    return id;
}

std::string ShaderProperty::IdToName(int id) {
    auto& t = Table();
    std::lock_guard lock(t.Mutex);
    if (id < 1 || id > static_cast<int>(t.Names.size())) return {};
    return t.Names[static_cast<std::size_t>(id - 1)];
}

int ShaderProperty::Count() {
    auto& t = Table();
    std::lock_guard lock(t.Mutex);
    return static_cast<int>(t.Names.size());
}

} // namespace Engine::Render
