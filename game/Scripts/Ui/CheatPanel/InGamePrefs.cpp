/*
 * Looks keys up with find rather than operator[], so reading an absent key returns the default
 * without inserting it.
 */
#include "Scripts/Ui/CheatPanel/InGamePrefs.h"

namespace Ui::CheatPanel {

int InGamePrefs::GetInt(const std::string& key) const {
    auto it = _ints.find(key);
    return it == _ints.end() ? 0 : it->second;
}

std::string InGamePrefs::GetString(const std::string& key) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? std::string() : it->second;
}

} // namespace Ui::CheatPanel
