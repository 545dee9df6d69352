/*
 * Reads the JSON that maps keys and mouse input to named controls, and builds an InputMap from it.
 * FromFile loads the text and passes it to FromJson, which gives each text its own MapReader; the
 * reader checks the document's shape, then each entry, and turns key names into bindings through
 * TryParseBinding. Reading stops at the first fault with an exception, so a caller gets a complete
 * map or none. The same path is registered as a content check when the program starts.
 */
#include "engine/input/InputMap.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Validator.h"

#include <SDL.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Engine::Input {
namespace {

using Json = nlohmann::json;

struct MouseButtonName {
    const char* Name;
    int Code;
};
// The codes follow the numbering of DeviceEvent::Code for mouse buttons; the two must stay in
// step.
constexpr MouseButtonName MOUSE_BUTTONS[] = {{"Mouse Left", 1}, {"Mouse Middle", 2}, {"Mouse Right", 3}};

/// Reads one file; every failure is a std::runtime_error whose text starts with the file and entry.
class MapReader {
public:
    // One reader serves one text: _controls fills up during Read, so reading the same text again
    // would report its controls as mapped twice.
    explicit MapReader(std::string origin) : _origin(std::move(origin)) {}

    InputMap Read(const std::string& text) {
        const Content::JsonDocument doc = Content::JsonReader::Parse(text);
        // Syntax comes first, as the later checks need a parsed value. Only the first duplicate
        // key is named.
        if (!doc.IsValid()) Fail(_origin + ": " + doc.SyntaxError);
        if (!doc.DuplicateKeys.empty()) Fail(_origin + ": duplicate key \"" + doc.DuplicateKeys.front().back() + "\"");
        if (!doc.Value.is_object()) Fail(_origin + ": expected an object with \"buttons\" and \"axes\"");
        for (auto it = doc.Value.begin(); it != doc.Value.end(); ++it)
            if (it.key() != "buttons" && it.key() != "axes") Fail(_origin + ": unknown key \"" + it.key() + "\"");
        InputMap map;
        // Buttons are read before axes, so a control present in both lists is reported at its axis
        // entry. Either list may be missing; an empty object gives an empty map.
        ReadList(doc.Value, "buttons",
                 [&](const Json& e, const std::string& where) { map.AddButton(ReadButton(e, where)); });
        ReadList(doc.Value, "axes", [&](const Json& e, const std::string& where) { map.AddAxis(ReadAxis(e, where)); });
        return map;
    }

private:
    [[noreturn]] static void Fail(const std::string& message) { throw std::runtime_error(message); }

    template <class Fn>
    void ReadList(const Json& doc, const char* key, Fn&& readEntry) {
        if (!doc.contains(key)) return;
        const Json& list = doc[key];
        if (!list.is_array()) Fail(_origin + ": \"" + key + "\" must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Error prefix such as: origin: buttons[0]. The control's name is appended below once
            // it is known to be a non-empty string.
            std::string where = _origin + ": " + key + "[" + std::to_string(i) + "]";
            const Json& e = list[i];
            if (!e.is_object()) Fail(where + ": expected an object");
            if (!e.contains("control") || !e["control"].is_string() || e["control"].get<std::string>().empty())
                Fail(where + ": \"control\" must name a control");
            const std::string control = e["control"].get<std::string>();
            where += " (\"" + control + "\")";
            // The set is shared by both lists: "Jump" as a button and again as an axis is refused,
            // just like two buttons of that name.
            if (!_controls.insert(control).second) Fail(where + ": the control is mapped twice");
            readEntry(e, where);
        }
    }

    // Refusing unknown keys catches a misspelt optional one such as "sensitivity", which would
    // otherwise be ignored without a word. "control" is accepted for both kinds of entry.
    static void CheckKeys(const Json& e, const std::string& where, std::initializer_list<const char*> allowed) {
        for (auto it = e.begin(); it != e.end(); ++it) {
            bool known = it.key() == "control";
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) Fail(where + ": unknown key \"" + it.key() + "\"");
        }
    }

    // The key must be present, because operator[] on a const Json does not allow a missing one;
    // callers test with contains first. An empty list is refused, so a result has at least one
    // binding.
    static std::vector<InputBinding> ReadBindings(const Json& e, const char* key, const std::string& where) {
        const Json& list = e[key];
        if (!list.is_array() || list.empty()) Fail(where + ": \"" + key + "\" must be a list of key names");
        std::vector<InputBinding> out;
        for (const Json& name : list) {
            InputBinding binding;
            if (!name.is_string()) Fail(where + ": \"" + key + "\" must be a list of key names");
            if (!InputMap::TryParseBinding(name.get<std::string>(), binding))
                Fail(where + ": unknown key name \"" + name.get<std::string>() + "\"");
            out.push_back(binding);
        }
        return out;
    }

    static ButtonMapping ReadButton(const Json& e, const std::string& where) {
        CheckKeys(e, where, {"keys"});
        if (!e.contains("keys")) Fail(where + ": \"keys\" must be a list of key names");
        return {e["control"].get<std::string>(), ReadBindings(e, "keys", where)};
    }

    static AxisMapping ReadAxis(const Json& e, const std::string& where) {
        CheckKeys(e, where, {"positive", "negative", "mouse", "sensitivity"});
        AxisMapping axis;
        axis.Control = e["control"].get<std::string>();
        const bool byKeys = e.contains("positive") || e.contains("negative");
        const bool byMouse = e.contains("mouse");
        // Equal flags mean that both kinds of input were given or neither was; exactly one is
        // accepted.
        if (byKeys == byMouse) Fail(where + ": needs either \"positive\" and \"negative\" keys or \"mouse\"");
        if (byKeys) {
            // One direction alone is not enough: an entry with only "positive" gets this far and
            // is refused here.
            if (!e.contains("positive") || !e.contains("negative"))
                Fail(where + ": needs both \"positive\" and \"negative\" keys");
            axis.Positive = ReadBindings(e, "positive", where);
            axis.Negative = ReadBindings(e, "negative", where);
        } else {
            const Json& m = e["mouse"];
            // A value that is no string matches none of the three names and ends in the same error
            // as a wrong one.
            const std::string name = m.is_string() ? m.get<std::string>() : "";
            if (name == "X") axis.Mouse = MouseAxis::X;
            else if (name == "Y") axis.Mouse = MouseAxis::Y;
            else if (name == "Wheel") axis.Mouse = MouseAxis::Wheel;
            else Fail(where + ": \"mouse\" must be \"X\", \"Y\" or \"Wheel\"");
        }
        // Without this key the axis keeps the default that AxisMapping gives it.
        if (e.contains("sensitivity")) {
            if (!e["sensitivity"].is_number()) Fail(where + ": \"sensitivity\" must be a number");
            axis.Sensitivity = e["sensitivity"].get<float>();
        }
        return axis;
    }

    std::string _origin;
    std::set<std::string> _controls;
};

/// The content validator checks the mapping with the same reader the game uses.
[[maybe_unused]] const bool VALIDATION_REGISTERED = [] {
    // Runs during static initialisation, as part of setting the constant, so no explicit call is
    // needed to register the check.
    Content::Validator::AddFileCheck("config/InputMap",
                                     [](const std::string& file, const Json& doc, std::vector<std::string>& errors) {
                                         try {
                                             // The map itself is discarded; only a thrown message
                                             // counts. Since the reader stops at the first fault,
                                             // one run adds at most one error for the file.
                                             InputMap::FromJson(doc.dump(), file);
                                         } catch (const std::exception& e) {
                                             errors.emplace_back(e.what());
                                         }
                                     });
    return true;
}();

} // namespace

InputMap InputMap::FromJson(const std::string& text, const std::string& origin) { return MapReader(origin).Read(text); }

// The path also serves as the origin, so messages about the content begin with it.
InputMap InputMap::FromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return FromJson(ss.str(), path);
}

// Returns false and leaves the binding untouched when the name is unknown. Mouse names must match
// exactly, including case; anything else is looked up as an SDL scancode name.
bool InputMap::TryParseBinding(const std::string& name, InputBinding& binding) {
    for (const auto& button : MOUSE_BUTTONS)
        if (name == button.Name) {
            binding = {InputBinding::Device::MouseButton, button.Code};
            return true;
        }
    // A pure table lookup: it needs no initialised video or event system.
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    binding = {InputBinding::Device::Key, static_cast<int>(code)};
    return true;
}

// The throwing form of TryParseBinding, for callers that treat an unknown name as an error.
InputBinding InputMap::Binding(const std::string& name) {
    InputBinding binding;
    if (!TryParseBinding(name, binding)) throw std::invalid_argument("unknown key name \"" + name + "\"");
    return binding;
}

// Buttons come first, then axes, each in stored order. Names are not filtered for duplicates here;
// for a map from MapReader they are already unique.
std::vector<std::string> InputMap::Controls() const {
    std::vector<std::string> out;
    for (const auto& b : _buttons) out.push_back(b.Control);
    for (const auto& a : _axes) out.push_back(a.Control);
    return out;
}

} // namespace Engine::Input
