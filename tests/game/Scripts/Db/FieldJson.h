#pragma once
// Reads designer-set fields from JSON the way content loading does, for records, components and
// assets built in tests. Asset paths resolve to the assets given to the reader.
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistration.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FieldJson {

class Reader final : public Engine::ILoadContext {
public:
    /// Makes `asset` the answer to the asset path `path`.
    void AddAsset(const std::string& path, std::shared_ptr<Engine::Asset> asset) { _assets[path] = std::move(asset); }

    /// A record of type R read from `json`; every error fails the test.
    template <class R>
    R Record(const Engine::Json& json) {
        R record{};
        static const std::vector<Engine::FieldInfo> fields = Engine::ReflectFields<R>();
        Engine::ReadFields(fields, &record, json, *this, "record");
        ExpectNoErrors();
        return record;
    }
    /// Reads `json` into the registered fields of `target` (a registered component or asset type T).
    template <class T>
    void Apply(T& target, const Engine::Json& json) {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(typeid(T));
        ASSERT_NE(info, nullptr) << "type not registered";
        Engine::ReadFields(info->Fields, &target, json, *this, info->Name);
        ExpectNoErrors();
    }

    /// Makes `object` the answer to the reference {"ref": path}.
    void AddReference(const std::string& path, Engine::Object* object) { _references[path] = object; }

    void ResolveReference(const std::string& path, const std::type_info&,
                          std::function<bool(Engine::Object*)> accept) override {
        auto it = _references.find(path);
        if (it == _references.end()) {
            _errors.push_back("references are not supported here: " + path);
            return;
        }
        if (!accept(it->second)) _errors.push_back("the reference " + path + " is of another type");
    }
    Engine::GameObject* LoadTemplate(const std::string& path) override {
        _errors.push_back("templates are not supported here: " + path);
        return nullptr;
    }
    std::shared_ptr<Engine::Asset> LoadAsset(const std::string& path) override {
        auto it = _assets.find(path);
        if (it != _assets.end()) return it->second;
        _errors.push_back("no asset " + path);
        return nullptr;
    }
    void Error(const std::string& message) override { _errors.push_back(message); }
    Engine::Object* ComponentOf(Engine::GameObject*, const std::type_info&,
                                const std::function<bool(Engine::Object*)>&) override {
        return nullptr;
    }

private:
    void ExpectNoErrors() {
        for (const auto& e : _errors) ADD_FAILURE() << e;
        _errors.clear();
    }

    std::map<std::string, std::shared_ptr<Engine::Asset>> _assets;
    std::map<std::string, Engine::Object*> _references;
    std::vector<std::string> _errors;
};

} // namespace FieldJson
