#pragma once
// A key-value store in memory for one run of the application (nothing is written to disk).
#include "engine/di/Implements.h"

#include <string>
#include <unordered_map>

namespace Ui::CheatPanel {

class IInGamePrefs {
public:
    virtual ~IInGamePrefs() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    /// 0 when absent.
    virtual int GetInt(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// Empty when absent.
    virtual std::string GetString(const std::string& key) const = 0;
    /// Stores 1 or 0 under the int key.
    virtual void SetBool(const std::string& key, bool value) = 0;
    /// True only when the int under the key is 1.
    virtual bool GetBool(const std::string& key) const = 0;
};

class InGamePrefs final : public Engine::Di::Implements<IInGamePrefs> {
public:
    void SetInt(const std::string& key, int value) override { _ints[key] = value; }
    int GetInt(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override { _strings[key] = value; }
    std::string GetString(const std::string& key) const override;
    void SetBool(const std::string& key, bool value) override { SetInt(key, value ? 1 : 0); }
    bool GetBool(const std::string& key) const override { return GetInt(key) == 1; }

private:
    std::unordered_map<std::string, int> _ints;
    std::unordered_map<std::string, std::string> _strings;
};

} // namespace Ui::CheatPanel
