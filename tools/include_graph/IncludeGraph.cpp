/*
 * Parses a facility graph, searches it for a cycle and holds the includes of a source tree against
 * it. The public functions share no state: the Graph that ParseGraph returns is what FindCycle and
 * CheckTree read. CheckTree hands the source files of each declared folder to CheckFile, which
 * turns an include line into a path with IncludedPath, then into a facility with FacilityOf, and
 * looks that up in the declared uses. Parsing and checking collect their errors and carry on,
 * while FindCycle stops at the first cycle.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace Tools::IncludeGraph {
namespace fs = std::filesystem;
namespace {

// Strips '\r' too, since std::getline leaves it at the end of a line with CRLF endings.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// An empty set gives "nothing", so that the message in CheckFile still reads as a sentence.
std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out.empty() ? "nothing" : out;
}

bool IsSource(const fs::path& file) {
    const auto ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

/// The facility an engine-relative path ("ui/Canvas.h") lies in, or "" for a path outside the tree.
std::string FacilityOf(const fs::path& relative) {
    // A path of one component is a file directly in the engine folder and belongs to no facility:
    // "ui/Canvas.h" gives "ui", "Canvas.h" gives "". The empty test must come first, because
    // std::next needs a component to step over.
    if (relative.empty() || *relative.begin() == ".." || std::next(relative.begin()) == relative.end()) return "";
    return relative.begin()->string();
}

/// The engine-relative path of an include, or an empty path when it does not point into the engine.
fs::path IncludedPath(const std::string& header, bool quoted, const fs::path& includerDir, const fs::path& engineDir) {
    const fs::path path(header);
    // "engine/ui/Canvas.h" becomes "ui/Canvas.h" in either include form, whether or not the file
    // exists.
    if (!path.empty() && *path.begin() == "engine") return path.lexically_relative("engine");
    if (!quoted) return {};
    // A quoted include is searched beside the includer first.
    const fs::path beside = (includerDir / path).lexically_normal();
    // Nothing beside the includer means the header is found some other way, so the empty path
    // makes CheckFile skip it.
    if (!fs::exists(beside)) return {};
    // The comparison is purely textual, so both sides are normalized first. From engine/ui,
    // "../core/Log.h" becomes "core/Log.h"; a result that climbs out starts with ".." and is
    // dropped.
    const fs::path relative = beside.lexically_relative(engineDir.lexically_normal());
    return FacilityOf(relative).empty() ? fs::path() : relative;
}

void CheckFile(const fs::path& file, const std::string& facility, const fs::path& engineDir, const Graph& graph,
               std::vector<std::string>& errors) {
    // Group 1 is the opening delimiter, group 2 the header. The anchor keeps an include behind
    // "//" from matching.
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    // at() throws for an undeclared facility, so CheckTree must filter those folders out before
    // calling.
    const std::set<std::string>& uses = graph.Uses.at(facility);
    const std::string shown = (fs::path("engine") / file.lexically_relative(engineDir)).generic_string();
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, INCLUDE)) continue;
        const fs::path included = IncludedPath(m[2], m[1] == "\"", file.parent_path(), engineDir);
        const std::string target = FacilityOf(included);
        // Only direct uses count: with "a: b" and "b: c", a file of a that includes a header of c
        // is an error.
        if (target.empty() || target == facility || uses.count(target)) continue;
        const std::string header = (fs::path("engine") / included).generic_string();
        if (!graph.Uses.count(target)) {
            errors.push_back(shown + ":" + std::to_string(number) + ": " + facility + " includes " + header +
                             ", which is in no declared facility");
            continue;
        }
        errors.push_back(shown + ":" + std::to_string(number) + ": " + facility + " includes " + target + " (" +
                         header + "), but " + facility + " may use only: " + Join(uses) +
                         " (declare the use in engine/CMakeLists.txt if it does not make a cycle)");
    }
}

} // namespace

Graph ParseGraph(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    Graph graph;
    std::istringstream in(text);
    std::string line;
    std::map<std::string, int> declaredAt;
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        const auto colon = line.find(':');
        // A missing colon gives an empty name, so it ends in the same error as a line starting
        // with ':'.
        const std::string name = colon == std::string::npos ? "" : Trim(line.substr(0, colon));
        if (name.empty() || name.find_first_of(" \t") != std::string::npos) {
            errors.push_back(where + "expected \"facility: used used ...\"");
            continue;
        }
        // emplace keeps the existing entry, so the first declaration wins and the uses on a
        // repeated line are dropped.
        if (!declaredAt.emplace(name, number).second) {
            errors.push_back(where + "facility \"" + name + "\" is declared twice");
            continue;
        }
        // Creates the entry even when no uses follow: "core:" declares a facility that may use
        // only itself.
        auto& uses = graph.Uses[name];
        std::istringstream words(line.substr(colon + 1));
        for (std::string used; words >> used;) uses.insert(used);
    }
    // Runs after all lines are read, so a facility may use one declared further down.
    for (auto& [name, uses] : graph.Uses)
        for (auto& used : uses) {
            if (!graph.Uses.count(used))
                errors.push_back(file + ":" + std::to_string(declaredAt[name]) + ": facility \"" + name + "\" uses \"" +
                                 used + "\", which is not declared");
            else if (used == name)
                errors.push_back(file + ":" + std::to_string(declaredAt[name]) + ": facility \"" + name +
                                 "\" uses itself");
        }
    return graph;
}

// Depth-first search in which Open marks the names on the current path. With "a: b", "b: c" and
// "c: b", the path is a, b, c when c meets the open b, and the result is "b -> c -> b", without
// the a that only leads there.
std::string FindCycle(const Graph& graph) {
    enum class Mark { New, Open, Done };
    // New must stay the first enumerator: operator[] value-initializes a missing mark to zero,
    // which is how unvisited names read as New.
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& name) {
        marks[name] = Mark::Open;
        path.push_back(name);
        auto it = graph.Uses.find(name);
        if (it != graph.Uses.end())
            for (auto& used : it->second) {
                if (used == name || !graph.Uses.count(used)) continue; // reported by ParseGraph
                if (marks[used] == Mark::Open) {
                    auto from = std::find(path.begin(), path.end(), used);
                    for (; from != path.end(); ++from) cycle += *from + " -> ";
                    cycle += used;
                    return true;
                }
                if (marks[used] == Mark::New && visit(used)) return true;
            }
        path.pop_back();
        // Everything reachable from here is free of cycles, so a later path that arrives at this
        // name need not descend again.
        marks[name] = Mark::Done;
        return false;
    };
    for (auto& [name, uses] : graph.Uses)
        if (marks[name] == Mark::New && visit(name)) return cycle;
    return "";
}

std::vector<std::string> CheckTree(const fs::path& engineDir, const Graph& graph) {
    std::vector<std::string> errors;
    std::vector<fs::path> folders;
    // Takes direct subfolders only; files lying in the engine folder itself are not checked.
    for (auto& entry : fs::directory_iterator(engineDir))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Directory iteration has no specified order; sorting folders and files keeps the error list
    // the same between runs.
    std::sort(folders.begin(), folders.end());
    for (auto& folder : folders) {
        const std::string facility = folder.filename().string();
        if (!graph.Uses.count(facility)) {
            errors.push_back("engine/" + facility + ": the folder is not a facility declared in engine/CMakeLists.txt");
            continue;
        }
        std::vector<fs::path> files;
        for (auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (auto& file : files) CheckFile(file, facility, engineDir, graph, errors);
    }
    return errors;
}

} // namespace Tools::IncludeGraph
