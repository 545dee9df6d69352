#pragma once
// A keystash that keeps values of any type in memory only, for tools and tests; the game does not use it.
// An absent key reads as T's default value; a key read as another type than stored throws InvalidCastException.
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "engine/di/Implements.h"

#include <map>

namespace Core::Keystash::Impl {

class InMemoryKeystashManager final : public Engine::Di::Implements<IKeystashManager> {
public:
    bool HasKey(const std::string& key) override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    /// Writes one debug line "key=value;key2=value2" of every entry in key order.
    void Save() override;

protected:
    void SetBoxed(const std::string& key, std::any value) override { _values[key] = std::move(value); }
    std::any GetBoxed(const std::string& key, const std::type_info& type) override;
    std::any GetBoxedOrDefault(const std::string& key, std::any defaultValue) override;

private:
    std::map<std::string, std::any> _values;
};

} // namespace Core::Keystash::Impl
