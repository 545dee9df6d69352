#pragma once
// The engine's facility graph and the check of its includes. Each folder of engine/ is a facility; the
// build declares which facilities each one may use (engine/CMakeLists.txt) and writes them as a graph
// file, one facility a line: "name: used used ...". A file of a facility may include headers of its own
// facility and of the facilities it declares, nothing else: using a facility that is only reachable
// through another one needs its own declaration. Includes are read from `#include "engine/<facility>/..."`
// and `<engine/...>` lines and from relative includes that leave the facility's folder; every folder of
// the tree must be a declared facility, and the declarations must form no cycle.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tools::IncludeGraph {

/// The declared graph: each facility with the facilities it may use.
struct Graph {
    std::map<std::string, std::set<std::string>> Uses;
};

/// Reads a graph file's text; appends an error naming `file` and the line for each malformed line,
/// repeated facility and use of an undeclared facility.
Graph ParseGraph(const std::string& text, const std::string& file, std::vector<std::string>& errors);

/// A cycle of declared uses as "a -> b -> a", or "" when there is none.
std::string FindCycle(const Graph& graph);

/// Every include of the tree at `engineDir` (the engine/ folder) that the graph does not allow, as
/// "engine/<path>:<line>: <facility> includes <facility> (<header>) ...", plus every folder of the
/// tree that is not a declared facility. Paths in the texts are relative to the parent of `engineDir`.
std::vector<std::string> CheckTree(const std::filesystem::path& engineDir, const Graph& graph);

} // namespace Tools::IncludeGraph
