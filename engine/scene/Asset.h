#pragma once
// Configuration assets: read-only settings objects loaded from content and shared by reference.
#include <string>

namespace Engine {

/// Base of every configuration asset. Loaded once per path; everyone who names it shares it.
class Asset {
public:
    virtual ~Asset() = default;
    /// The content path it was loaded from (its name).
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Called once after every field is read.
    virtual void OnLoaded() {}

private:
    std::string _name;
};

} // namespace Engine
