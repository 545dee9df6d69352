/*
 * Turns JSON text into a document in two passes over the same text. The first builds the value
 * and, on a syntax error, ends with the message alone. The second runs only after a good parse and
 * streams the text through a finder for repeated keys, since the built value has already merged
 * them. The finder keeps one stack frame per open container and writes each path straight into the
 * document's list. Reading a file is a separate step that only supplies the text.
 */
#include "engine/content/JsonReader.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Engine::Content {
namespace {

/// SAX pass that builds nothing and records keys repeated within one object.
class DuplicateKeyFinder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DuplicateKeyFinder(std::vector<std::vector<std::string>>& out) : _out(out) {}

    bool null() { return ValueDone(); }
    bool boolean(bool) { return ValueDone(); }
    bool number_integer(number_integer_t) { return ValueDone(); }
    bool number_unsigned(number_unsigned_t) { return ValueDone(); }
    bool number_float(number_float_t, const string_t&) { return ValueDone(); }
    bool string(string_t&) { return ValueDone(); }
    bool binary(binary_t&) { return ValueDone(); }
    bool start_object(std::size_t) { return Push(true); }
    bool start_array(std::size_t) { return Push(false); }
    bool end_object() { return Pop(); }
    bool end_array() { return Pop(); }
    bool key(string_t& k) {
        Frame& top = _stack.back();
        // The set keeps the first occurrence, so a key written three times in one object is
        // reported twice.
        if (!top.keys.insert(k).second) {
            auto path = PathToTop();
            path.push_back(k);
            _out.push_back(std::move(path));
        }
        // Containers opened as this key's value take their path step from here.
        top.key = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        bool object = false;
        std::set<std::string> keys;
        std::string key;
        std::size_t index = 0;
    };

    bool Push(bool object) {
        _stack.push_back(Frame{object, {}, {}, 0});
        return true;
    }
    bool Pop() {
        _stack.pop_back();
        // A closed container is itself a value of its parent, so the parent's index advances only
        // after the pop.
        return ValueDone();
    }
    /// A value of the enclosing list is complete: the next one has the next index.
    bool ValueDone() {
        if (!_stack.empty() && !_stack.back().object) ++_stack.back().index;
        return true;
    }
    /// The keys and indices leading to the innermost open container.
    std::vector<std::string> PathToTop() const {
        std::vector<std::string> path;
        // The innermost frame is left out because the caller appends the repeated key itself. For
        // {"a":[{},{"b":1,"b":2}]} the open frames are the root at "a", the list at index 1 and
        // the inner object, which gives "a", "1" and then "b".
        for (std::size_t i = 0; i + 1 < _stack.size(); ++i)
            path.push_back(_stack[i].object ? _stack[i].key : std::to_string(_stack[i].index));
        return path;
    }

    std::vector<std::vector<std::string>>& _out;
    std::vector<Frame> _stack;
};

std::string WithoutExceptionPrefix(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 3, ..." -> "parse error at line 3, ..."
    if (!what.empty() && what[0] == '[') {
        const auto close = what.find("] ");
        // Skips both the bracket and the space after it.
        if (close != std::string::npos) return what.substr(close + 2);
    }
    return what;
}

} // namespace

JsonDocument JsonReader::Parse(const std::string& text) {
    JsonDocument doc;
    try {
        doc.Value = Json::parse(text);
    } catch (const Json::parse_error& e) {
        doc.SyntaxError = WithoutExceptionPrefix(e.what());
        doc.Value = Json();
        return doc;
    }
    DuplicateKeyFinder finder(doc.DuplicateKeys);
    Json::sax_parse(text, &finder);
    return doc;
}

bool JsonReader::ReadFile(const std::string& file, std::string& text) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace Engine::Content
