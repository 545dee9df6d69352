/*
 * Checks the build settings and binds them for reflection. Problems collects all faults in one
 * pass, each as a pair of field name and message, so a designer can see them together, and an
 * empty list means the values are usable. Field names are written out as strings in both methods,
 * so renaming a member means changing them there too.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace Engine::Nav {

namespace {

// The finite test is needed for infinity, which would pass the comparison with 0.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

} // namespace

std::vector<std::pair<std::string, std::string>> NavMeshSettings::Problems() const {
    std::vector<std::pair<std::string, std::string>> out;
    auto positive = [&](const char* field, float v) {
        if (!Positive(v)) out.emplace_back(field, "must be above 0");
    };
    positive("CellSize", CellSize);
    positive("CellHeight", CellHeight);
    positive("AgentHeight", AgentHeight);
    positive("EdgeMaxLength", EdgeMaxLength);
    positive("EdgeMaxError", EdgeMaxError);
    positive("MaxAgentRadius", MaxAgentRadius);
    // Zero is allowed here, unlike for AgentHeight: the mesh then keeps no distance from walls.
    if (!(std::isfinite(AgentRadius) && AgentRadius >= 0)) out.emplace_back("AgentRadius", "must be 0 or more");
    if (!(std::isfinite(AgentMaxClimb) && AgentMaxClimb >= 0)) out.emplace_back("AgentMaxClimb", "must be 0 or more");
    // The upper bound is exclusive: 45 passes, while 90, the slope of a vertical wall, is refused.
    if (!(std::isfinite(AgentMaxSlope) && AgentMaxSlope >= 0 && AgentMaxSlope < 90))
        out.emplace_back("AgentMaxSlope", "must be from 0 up to below 90 degrees");
    // The size is used squared, so 8 stands for 64 cells, and a negative value would lose its
    // sign.
    if (RegionMinSize < 0) out.emplace_back("RegionMinSize", "must be 0 or more");
    if (RegionMergeSize < 0) out.emplace_back("RegionMergeSize", "must be 0 or more");
    // A polygon needs three vertices, and Detour's polygons hold at most six.
    if (VertsPerPoly < 3 || VertsPerPoly > 6) out.emplace_back("VertsPerPoly", "must be from 3 to 6");
    if (!(std::isfinite(DetailSampleDistance) && DetailSampleDistance >= 0))
        out.emplace_back("DetailSampleDistance", "must be 0 or more");
    if (!(std::isfinite(DetailSampleMaxError) && DetailSampleMaxError >= 0))
        out.emplace_back("DetailSampleMaxError", "must be 0 or more");
    // Only an empty list is reported; the names themselves are not checked here.
    if (Layers.empty()) out.emplace_back("Layers", "must name at least one layer");
    if (MaxAgents < 1 || MaxAgents > 1024) out.emplace_back("MaxAgents", "must be from 1 to 1024");
    // One message covers all three sides, since a single zero side already makes the search box
    // flat.
    if (!(Positive(PlacementExtents.x) && Positive(PlacementExtents.y) && Positive(PlacementExtents.z)))
        out.emplace_back("PlacementExtents", "every side must be above 0");
    return out;
}

// Every setting is bound here and checked in Problems, so a new one needs an entry in both.
void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& b) {
    b.Field("CellSize", &NavMeshSettings::CellSize)
        .Field("CellHeight", &NavMeshSettings::CellHeight)
        .Field("AgentHeight", &NavMeshSettings::AgentHeight)
        .Field("AgentRadius", &NavMeshSettings::AgentRadius)
        .Field("AgentMaxClimb", &NavMeshSettings::AgentMaxClimb)
        .Field("AgentMaxSlope", &NavMeshSettings::AgentMaxSlope)
        .Field("RegionMinSize", &NavMeshSettings::RegionMinSize)
        .Field("RegionMergeSize", &NavMeshSettings::RegionMergeSize)
        .Field("EdgeMaxLength", &NavMeshSettings::EdgeMaxLength)
        .Field("EdgeMaxError", &NavMeshSettings::EdgeMaxError)
        .Field("VertsPerPoly", &NavMeshSettings::VertsPerPoly)
        .Field("DetailSampleDistance", &NavMeshSettings::DetailSampleDistance)
        .Field("DetailSampleMaxError", &NavMeshSettings::DetailSampleMaxError)
        .Field("Layers", &NavMeshSettings::Layers)
        .Field("MaxAgents", &NavMeshSettings::MaxAgents)
        .Field("MaxAgentRadius", &NavMeshSettings::MaxAgentRadius)
        .Field("PlacementExtents", &NavMeshSettings::PlacementExtents);
}

} // namespace Engine::Nav
