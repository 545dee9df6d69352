#pragma once
// The keystash on the engine's persistent key-value store; holds nothing itself.
//
// Storage per type: int as int; bool as int 1/0 (read true exactly when the int is 1); float as float;
// std::int64_t as its decimal text; std::string as string; DateTime as its round-trip text.
// A key is read through the engine store's accessor of the type asked for, whatever was written: an int key read
// as float gives 0, and one read as std::int64_t or DateTime gives a parse error on its empty text.
// Unparsable text raises std::invalid_argument (std::out_of_range for a number beyond 64 bits).
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "engine/di/Implements.h"

namespace Core::Keystash::Impl {

class PersistentKeystashManager final : public Engine::Di::Implements<IKeystashManager> {
public:
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

protected:
    void SetBoxed(const std::string& key, std::any value) override;
    std::any GetBoxed(const std::string& key, const std::type_info& type) override;
    std::any GetBoxedOrDefault(const std::string& key, std::any defaultValue) override;
};

} // namespace Core::Keystash::Impl
