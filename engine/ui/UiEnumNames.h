/*
 * Specialises Engine::EnumNames for five UI enumerations, giving each a Defined flag and a
 * Values() list that pairs content names with enumerators. The strings are separate from the C++
 * identifiers, so renaming an enumerator leaves existing content names as they are. A
 * specialisation has to be visible before the first use that would instantiate the primary
 * template for its type, so the include order matters.
 */
#pragma once
// Content names of the UI enumerations, so templates write "MiddleCenter" rather than 4.
// Included by the sources that declare fields of these types, before they declare them.
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"

template <>
struct Engine::EnumNames<Engine::UI::TextAnchor> {
    static constexpr bool Defined = true;
    // The table is built anew and returned by value on each call, so the caller owns its copy.
    static std::vector<std::pair<const char*, Engine::UI::TextAnchor>> Values() {
        using A = Engine::UI::TextAnchor;
        return {{"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
                {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
    }
};

template <>
struct Engine::EnumNames<Engine::UI::CanvasScaleMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::UI::CanvasScaleMode>> Values() {
        using M = Engine::UI::CanvasScaleMode;
        return {{"ConstantPixelSize", M::ConstantPixelSize}, {"ScaleWithScreenSize", M::ScaleWithScreenSize}};
    }
};

template <>
struct Engine::EnumNames<Engine::UI::ImageType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::UI::ImageType>> Values() {
        using T = Engine::UI::ImageType;
        return {{"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Filled", T::Filled}};
    }
};

template <>
struct Engine::EnumNames<Engine::UI::FillMethod> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::UI::FillMethod>> Values() {
        using F = Engine::UI::FillMethod;
        // An enumerator added to FillMethod has no content name until a pair is added here, and
        // the compiler does not report the gap.
        return {{"Horizontal", F::Horizontal}, {"Vertical", F::Vertical}, {"Radial360", F::Radial360}};
    }
};

template <>
struct Engine::EnumNames<Engine::UI::GridConstraint> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::UI::GridConstraint>> Values() {
        using C = Engine::UI::GridConstraint;
        return {
            {"Flexible", C::Flexible}, {"FixedColumnCount", C::FixedColumnCount}, {"FixedRowCount", C::FixedRowCount}};
    }
};
