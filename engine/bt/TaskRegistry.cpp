/*
 * Keeps the process-wide table of task descriptions and adapts the content field readers to task
 * parameters. Registration and lookup share one lock, and lookups hand out plain pointers; entries
 * are never replaced or removed, so a pointer stays valid after the lock is released. Literals are
 * read through a context that refuses object, template and asset references and passes faults to
 * the binder.
 */
#include "engine/bt/TaskRegistry.h"

#include <map>
#include <mutex>

namespace Engine::Bt {

namespace {

struct Registry {
    std::mutex Mutex;
    std::map<std::string, std::shared_ptr<const TaskInfo>, std::less<>> ByName;
};

Registry& Tasks() {
    // Built on first use, so registration does not depend on static initialisation order.
    static Registry r;
    return r;
}

/// Field readers' context for a literal: no references, templates or assets, faults to the bind context.
class LiteralContext : public ILoadContext {
public:
    explicit LiteralContext(BindContext& ctx) : _ctx(ctx) {}
    void ResolveReference(const std::string&, const std::type_info&, std::function<bool(Object*)>) override {
        Error("a task parameter cannot refer to an object");
    }
    GameObject* LoadTemplate(const std::string&) override {
        Error("a task parameter cannot name a template");
        return nullptr;
    }
    std::shared_ptr<Asset> LoadAsset(const std::string&) override {
        Error("a task parameter cannot name an asset");
        return nullptr;
    }
    void Error(const std::string& message) override { _ctx.Error(message); }
    Object* ComponentOf(GameObject*, const std::type_info&, const std::function<bool(Object*)>&) override {
        return nullptr;
    }

private:
    BindContext& _ctx;
};

} // namespace

void ReadPlainLiteral(const std::function<void(const Json&, ILoadContext&)>& read, const Json& value,
                      BindContext& ctx) {
    LiteralContext literal(ctx);
    read(value, literal);
}

// Null when the class describes no such parameter; otherwise the pointer lives as long as this
// TaskInfo's list.
const ParamInfo* TaskInfo::FindParam(std::string_view name) const {
    for (auto& p : Params)
        if (p.Name == name) return &p;
    return nullptr;
}

const TaskInfo* TaskRegistry::Find(std::string_view name) {
    auto& r = Tasks();
    std::lock_guard lock(r.Mutex);
    auto it = r.ByName.find(name);
    return it == r.ByName.end() ? nullptr : it->second.get();
}

void TaskRegistry::Add(TaskInfo info) {
    auto& r = Tasks();
    std::lock_guard lock(r.Mutex);
    // The first registration stands: lookups hand out pointers into it.
    std::string name = info.Name;
    // The key is copied beforehand because argument evaluation order is unspecified: reading
    // info.Name beside the move could find it emptied.
    r.ByName.emplace(std::move(name), std::make_shared<const TaskInfo>(std::move(info)));
}

} // namespace Engine::Bt
