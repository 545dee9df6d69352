#pragma once
// Rich-text colour tags for debug log lines.
#include <string>
#include <string_view>

namespace Utils {

class ConsoleUtils {
public:
    /// `source` wrapped in a colour tag: "<color='red'>text</color>".
    static std::string SetColor(std::string_view source, std::string_view color) {
        std::string out;
        out.reserve(source.size() + color.size() + 18);
        out.append("<color='").append(color).append("'>").append(source).append("</color>");
        return out;
    }
    /// The same as SetColor.
    static std::string SetTextColor(std::string_view source, std::string_view color) { return SetColor(source, color); }
};

} // namespace Utils
