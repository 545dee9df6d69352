/*
 * Turns particle settings written as JSON into module values, and module values into per-particle
 * numbers. Reflect functions bind plain fields to their content keys, while the FieldTraits
 * readers below handle the types that accept several notations or hold a curve. Bad input is
 * reported through ctx.Error, and the object and curve readers then go on with the remaining
 * entries. Once loaded, the ranges are sampled by Pick and the size curve by Factor.
 */
#include "engine/particles/ParticleModules.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"

namespace Engine::Particles {

// A fixed or reversed range draws nothing from the generator, so turning a constant into a real
// range shifts the later picks of a seeded run.
float FloatRange::Pick() const { return Max > Min ? Random::Range(Min, Max) : Min; }

Color ColorRange::Pick() const {
    // Equal ends return before the draw, so a constant colour does not advance the random
    // sequence.
    if (Min == Max) return Min;
    const float t = Random::Value();
    return Color{Min.r + (Max.r - Min.r) * t, Min.g + (Max.g - Min.g) * t, Min.b + (Max.b - Min.b) * t,
                 Min.a + (Max.a - Min.a) * t};
}

void Burst::Reflect(TypeBuilder<Burst>& b) {
    // The strings are the keys used in content: members can be renamed freely, but changing a
    // string breaks existing data.
    b.Field("time", &Burst::Time)
        .Field("count", &Burst::Count)
        .Field("cycles", &Burst::Cycles)
        .Field("interval", &Burst::Interval);
}

void EmissionModule::Reflect(TypeBuilder<EmissionModule>& b) {
    b.Field("enabled", &EmissionModule::Enabled)
        .Field("rateOverTime", &EmissionModule::RateOverTime)
        .Field("bursts", &EmissionModule::Bursts);
}

void ShapeModule::Reflect(TypeBuilder<ShapeModule>& b) {
    b.Field("enabled", &ShapeModule::Enabled)
        .Field("shapeType", &ShapeModule::Shape)
        .Field("radius", &ShapeModule::Radius)
        .Field("angle", &ShapeModule::Angle)
        .Field("boxSize", &ShapeModule::BoxSize)
        .Field("emitFromSurface", &ShapeModule::EmitFromSurface);
}

void ColorOverLifetimeModule::Reflect(TypeBuilder<ColorOverLifetimeModule>& b) {
    b.Field("enabled", &ColorOverLifetimeModule::Enabled)
        .Field("start", &ColorOverLifetimeModule::Start)
        .Field("end", &ColorOverLifetimeModule::End);
}

// An empty curve must give 1, because the result is multiplied into the start size.
float SizeOverLifetimeModule::Factor(float age01) const { return Curve.Length() == 0 ? 1.0f : Curve.Evaluate(age01); }

} // namespace Engine::Particles

namespace Engine {

void FieldTraits<Particles::FloatRange>::Read(Particles::FloatRange& f, const Json& v, ILoadContext& ctx) {
    const char* expected = "expected a number, [min, max] or {\"min\": number, \"max\": number}";
    if (v.is_number()) {
        f = Particles::FloatRange(v.get<float>());
        return;
    }
    // The order of the two numbers is not checked: [5, 2] loads as written, and Pick then returns
    // 5.
    if (v.is_array()) {
        if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            ctx.Error(expected);
            return;
        }
        f = Particles::FloatRange(v[0].get<float>(), v[1].get<float>());
        return;
    }
    if (v.is_object()) {
        // Keys that are absent leave their end untouched: a range holding 5 to 5 becomes 2 to 5
        // after {"min": 2}.
        for (auto it = v.begin(); it != v.end(); ++it) {
            FieldScope scope(ctx, it.key());
            if (it.key() == "min") FieldTraits<float>::Read(f.Min, *it, ctx);
            else if (it.key() == "max") FieldTraits<float>::Read(f.Max, *it, ctx);
            else ctx.Error("unknown key of a range (\"min\" or \"max\")");
        }
        return;
    }
    ctx.Error(expected);
}

void FieldTraits<Particles::ColorRange>::Read(Particles::ColorRange& f, const Json& v, ILoadContext& ctx) {
    // An array is one colour, used for both ends; two different colours need the object form.
    if (v.is_array()) {
        Color c;
        FieldTraits<Color>::Read(c, v, ctx);
        f = Particles::ColorRange(c);
        return;
    }
    if (!v.is_object()) {
        ctx.Error("expected a colour or {\"min\": colour, \"max\": colour}");
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        FieldScope scope(ctx, it.key());
        if (it.key() == "min") FieldTraits<Color>::Read(f.Min, *it, ctx);
        else if (it.key() == "max") FieldTraits<Color>::Read(f.Max, *it, ctx);
        else ctx.Error("unknown key of a colour range (\"min\" or \"max\")");
    }
}

void FieldTraits<Particles::SizeOverLifetimeModule>::Read(Particles::SizeOverLifetimeModule& f, const Json& v,
                                                          ILoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        FieldScope scope(ctx, it.key());
        if (it.key() == "enabled") {
            FieldTraits<bool>::Read(f.Enabled, *it, ctx);
            continue;
        }
        if (it.key() != "curve") {
            ctx.Error("unknown field (\"enabled\" or \"curve\")");
            continue;
        }
        if (!it->is_array()) {
            ctx.Error("expected a list of keys");
            continue;
        }
        std::vector<Keyframe> keys;
        for (std::size_t i = 0; i < it->size(); ++i) {
            FieldScope keyScope(ctx, "[" + std::to_string(i) + "]");
            const Json& k = (*it)[i];
            // The is_array test must come first; all_of is also true for an empty array, which the
            // size check below rejects.
            const bool numbers =
                k.is_array() && std::all_of(k.begin(), k.end(), [](const Json& n) { return n.is_number(); });
            // A malformed key is dropped and the others stay: [[0, 1], [0.5], [1, 0]] gives a
            // curve of two keys.
            if (!numbers || (k.size() != 2 && k.size() != 4)) {
                ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent]");
                continue;
            }
            Keyframe key;
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            // A two-number key keeps the default tangents of Keyframe.
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
            }
            keys.push_back(key);
        }
        // The list replaces the whole curve instead of adding to it.
        f.Curve = AnimationCurve(std::move(keys));
    }
}

} // namespace Engine
