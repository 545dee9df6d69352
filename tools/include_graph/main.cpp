// Checks the engine's includes against its declared facility graph (the build runs it on every change):
//   include_graph_check <graph file> <engine dir> [stamp file]
// Prints each include that the graph does not allow, naming the file, the line and the edge, and exits 1;
// on success writes the stamp file (when given) and exits 0.
#include "IncludeGraph.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace Tools::IncludeGraph;

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: include_graph_check <graph file> <engine dir> [stamp file]\n";
        return 2;
    }
    const std::string graphFile = argv[1];
    std::ifstream in(graphFile);
    if (!in) {
        std::cerr << graphFile << ": file not found\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const Graph graph = ParseGraph(text.str(), graphFile, errors);
    if (const std::string cycle = FindCycle(graph); !cycle.empty())
        errors.push_back(graphFile + ": the declared uses form a cycle: " + cycle);
    if (errors.empty() && !std::filesystem::is_directory(argv[2]))
        errors.push_back(std::string(argv[2]) + ": not a directory");
    if (errors.empty()) errors = CheckTree(argv[2], graph);
    for (auto& e : errors) std::cerr << e << '\n';
    if (!errors.empty()) {
        // A stamp of an earlier pass must not let the next build skip the check.
        if (argc == 4) std::filesystem::remove(argv[3]);
        std::cerr << errors.size() << (errors.size() == 1 ? " include breaks" : " includes break")
                  << " the engine's facility graph\n";
        return 1;
    }
    if (argc == 4) std::ofstream(argv[3]) << "ok\n";
    return 0;
}
