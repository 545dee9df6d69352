#pragma once
// Shared helpers: random choice and shuffling with the engine's generator, index search, seconds,
// a Bezier point, layers, angle clamping, short number texts and debug drawing.
#include "Scripts/Utils/ColliderByDistanceSort.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/di/TypeName.h"

namespace Engine::UI {
class RectTransform;
class Canvas;
} // namespace Engine::UI

#include <chrono>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Utils {

class Util {
public:
    /// A span of seconds, as the game hands delays to its waits.
    using Seconds = std::chrono::duration<double>;

    /// An element at a uniformly drawn index in [0, count); an empty collection is an argument error.
    /// Collections without random access are copied first.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> GetRandom(const R& coll) {
        using V = std::ranges::range_value_t<R>;
        if constexpr (std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>) {
            const int count = static_cast<int>(std::ranges::size(coll));
            if (count == 0) throw Engine::ArgumentException("Collection " + CollectionText<V>() + " Empty", "");
            return std::ranges::begin(coll)[Engine::Random::Range(0, count)];
        } else {
            std::vector<V> copy(std::ranges::begin(coll), std::ranges::end(coll));
            return GetRandom(copy);
        }
    }
    template <class T>
    static T GetRandom(std::initializer_list<T> coll) {
        return GetRandom(std::vector<T>(coll));
    }

    /// Shuffles in place: for each index but the last, swaps it with a drawn index in [index, count).
    template <std::ranges::random_access_range R>
    static R& Shuffle(R& ts) {
        const int count = static_cast<int>(std::ranges::size(ts));
        auto first = std::ranges::begin(ts);
        for (int index = 0; index < count - 1; ++index) {
            const int j = Engine::Random::Range(index, count);
            using std::swap;
            swap(first[index], first[j]);
        }
        return ts;
    }

    /// The position of the first element that satisfies `predicate`, or -1.
    template <std::ranges::input_range R, class Pred>
    static int IndexOf(const R& source, Pred predicate) {
        int index = 0;
        for (const auto& element : source) {
            if (predicate(element)) return index;
            ++index;
        }
        return -1;
    }

    /// A time span of `value` seconds.
    static Seconds ToSec(float value) { return Seconds(value); }

    /// De Casteljau's reduction in place over the first `len` points at `step` (clamped to [0, 1]);
    /// the curve point is then element 0. The points are overwritten.
    template <std::ranges::random_access_range R>
    static R& GetBezierCurvePoint(R& points, int len, float step) {
        if (len > static_cast<int>(std::ranges::size(points)))
            throw Engine::ArgumentOutOfRangeException("len", std::to_string(len));
        step = Engine::Math::Clamp01(step);
        auto p = std::ranges::begin(points);
        for (int length = len; length > 1; --length)
            for (int i = 0; i < length - 1; ++i) p[i] = Engine::Math::Lerp(p[i], p[i + 1], step);
        return points;
    }

    /// Sets the layer of `obj` and of all its descendants, depth first; a null object does nothing.
    static void SetLayerRecursively(Engine::GameObject* obj, int newLayer);

    /// Wraps once by 360 (below -360 or above 360), then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    /// The shared collider comparer, made on first use.
    static ColliderByDistanceSort& GetColliderByDistanceSort() {
        static ColliderByDistanceSort colliderBy;
        return colliderBy;
    }

    /// Width and height in pixels of the element's laid-out rectangle on its canvas.
    static Engine::Vector2 ActualSize(const Engine::UI::RectTransform& trans, const Engine::UI::Canvas& canvas);

    /// A compact text of a count: "1.1K", "101K", "1.1M", "11M"; up to 1000 the plain number.
    static std::string ToShortString(int num);

    /// Debug lines around a circle of `radius` in the local X-Y plane, turned by `rotation` and moved to
    /// `position`; nothing when `radius` or `segments` is not positive.
    static void DrawCircle(const Engine::Vector3& position, const Engine::Quaternion& rotation, float radius,
                           int segments, const Engine::Color& color, float duration);
    /// Debug lines along the twelve edges of an axis-aligned box.
    static void DrawBounds(const Engine::Vector3& center, const Engine::Vector3& size, const Engine::Color& color = {},
                           float duration = 0);
    /// Debug circles of a sphere in the three axis planes.
    static void DrawSphere(const Engine::Vector3& position, float radius, const Engine::Color& color = {},
                           float duration = 0);
    /// A one-frame debug arrow from `pos` along `direction`.
    static void ForGizmo(const Engine::Vector3& pos, const Engine::Vector3& direction, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20.0f);
    static void ForGizmo(const Engine::Vector3& pos, const Engine::Vector3& direction, const Engine::Color& color,
                         float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    /// A debug arrow from `pos` along `direction`, shown for `duration` seconds.
    static void ForDebug(const Engine::Vector3& pos, const Engine::Vector3& direction, const Engine::Color& color = {},
                         float duration = 0, float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);

private:
    template <class V>
    static std::string CollectionText() {
        return Engine::Di::TypeName<V>() + "[]";
    }
};

} // namespace Utils
