#pragma once
// Shader property ids of the property names the game's materials use.

namespace Utils::Constants {

/// Each field holds the engine's id of one shader property name, computed once at start-up.
struct ShHash {
    static const int MainTex;
    static const int DissolveSlider;
    static const int BaseMap;
    static const int EmissionMap;
    static const int Emission;
    static const int EmissionColor;
    static const int BlendingWeight;
    static const int Metallic;
    static const int Smoothness;
    static const int SmoothnessGlossMapScale;
};

} // namespace Utils::Constants
