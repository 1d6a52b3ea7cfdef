/*
 * Converts component fields from and to the JSON of template files, with one codec per kind of
 * field, picked at compile time from the field's type. Read reports a mismatch through the
 * TemplateContext and returns, Copy fills the field of a clone, and Write produces JSON. Vectors,
 * rotations and numeric colours go through ReadFloats, which hands its numbers to ReadNumber, so
 * they get the same range check as a plain number field. Lists call the codec of their element
 * type and pass the CloneMap down to it, which is how references inside a list reach Remap.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/CloneMap.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/TemplateContext.h"
#include "platform/Transform.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace platform {

// Names of an enumeration's values for template files; specialise with
//   template <> struct EnumNames<MyEnum> { static constexpr const char* names[] = {"A", "B"}; };
// Without a specialisation enums are written as integers.
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
// Chosen only when EnumNames<E>::names is well formed. An enum without a specialisation leaves
// EnumNames<E> incomplete, so substitution fails quietly and the false version above applies.
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

// How a field of type M is read from a template file, copied into a clone and written back for
// inspection. Specialised below for every kind of field a component may expose.
template <class M, class = void>
struct FieldCodec;

namespace detail {
// A JSON number as a value of type M (an integer or floating type, not bool). A value M cannot
// hold, or one that is not finite, is an error naming the range and leaves `out` alone: templates
// are edited by hand, and a wrapped or undefined conversion would give a unit of negative health.
// A fraction read into an integer is cut towards zero.
template <class M>
bool ReadNumber(const nlohmann::json& j, M& out, TemplateContext& ctx) {
    static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>);
    using Limits = std::numeric_limits<M>;
    if (!j.is_number()) {
        ctx.Error("expected a number");
        return false;
    }
    // Returns false so that each failing check can report and leave in one statement.
    const auto outOfRange = [&] {
        std::ostringstream range;  // "-2147483648 to 2147483647", "-3.40282e+38 to 3.40282e+38"
        // The unary plus promotes 8-bit types to int; without it their limits would print as
        // characters instead of -128 and 127.
        range << +Limits::lowest() << " to " << +Limits::max();
        ctx.Error(j.dump() + " is out of range for this field (" + range.str() + ")");
        return false;
    };
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d)) {
            ctx.Error("expected a finite number");
            return false;
        }
        // The integer branch compares against one past each end because the fraction is cut
        // afterwards: for a 32-bit int 2147483647.9 passes and becomes 2147483647, while
        // 2147483648.0 is refused. For an unsigned type -0.5 passes and becomes 0.
        if constexpr (std::is_floating_point_v<M>) {
            if (std::fabs(d) > static_cast<double>(Limits::max())) return outOfRange();
        } else {
            // max() + 1 is a power of two, so it is exact as a double even where max() is not.
            if (!(d > static_cast<double>(Limits::lowest()) - 1.0 && d < static_cast<double>(Limits::max()) + 1.0))
                return outOfRange();
        }
        out = static_cast<M>(d);
        return true;
    }
    // An integer needs no range check here: the largest 64-bit value, about 1.8e19, is far below
    // the largest float. It may still be rounded, as 16777217 becomes 16777216 in a float.
    if constexpr (std::is_floating_point_v<M>) {
        out = j.get<M>();
        return true;
    } else if (j.is_number_unsigned()) {
        // Read as unsigned first, since values above the int64 maximum would not survive the
        // signed path below. For an 8-bit unsigned field 300 exceeds 255 and is refused.
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) return outOfRange();
        out = static_cast<M>(u);
        return true;
    } else {
        const auto i = j.get<std::int64_t>();
        // The sign is tested before the cast: -1 cast to uint64 is the largest value there is and
        // would pass the upper check of a 64-bit field.
        if constexpr (std::is_unsigned_v<M>) {
            if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())) return outOfRange();
        } else {
            if (i < static_cast<std::int64_t>(Limits::lowest()) || i > static_cast<std::int64_t>(Limits::max())) return outOfRange();
        }
        out = static_cast<M>(i);
        return true;
    }
}

// Reads n numbers, at most 4 because of the key table. An array must have at least n entries, and
// further ones are ignored. Elements are stored as they are read, so after a failure `out` may be
// half filled; callers therefore pass a temporary and assign their field only on true.
inline bool ReadFloats(const nlohmann::json& j, float* out, int n, TemplateContext& ctx, const char* what) {
    if (j.is_array() && static_cast<int>(j.size()) >= n) {
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                ctx.Error(std::string("expected numbers for ") + what);
                return false;
            }
            if (!ReadNumber(j[i], out[i], ctx)) return false;
        }
        return true;
    }
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i) {
            // A key that is absent leaves the caller's preset in out[i], so the presets decide
            // what a partial object means.
            auto it = j.find(keys[i]);
            if (it != j.end() && it->is_number() && !ReadNumber(*it, out[i], ctx)) return false;
        }
        return true;
    }
    ctx.Error(std::string("expected an array of ") + std::to_string(n) + " numbers for " + what);
    return false;
}
}  // namespace detail

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M>>> {
    static void Read(M& v, const nlohmann::json& j, TemplateContext& ctx) {
        // Booleans are kept apart because ReadNumber refuses bool at compile time. Integers are
        // accepted too, any nonzero one meaning true; a fraction such as 1.0 is an error.
        if constexpr (std::is_same_v<M, bool>) {
            if (j.is_boolean()) v = j.get<bool>();
            else if (j.is_number_integer()) v = j != 0;
            else ctx.Error("expected true or false");
        } else {
            detail::ReadNumber(j, v, ctx);
        }
    }
    static void Copy(M& dst, const M& src, const CloneMap&) { dst = src; }
    static nlohmann::json Write(const M& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_number_integer()) {
            // Goes through int so that a number too large for it is reported instead of wrapped.
            // The value is not compared with the names, so an integer without a name is accepted.
            int raw = 0;
            if (detail::ReadNumber(j, raw, ctx)) v = static_cast<E>(raw);
            return;
        }
        if constexpr (HasEnumNames<E>::value) {
            if (j.is_string()) {
                // A name's position in the list is its value, so the list must follow enumerators
                // that count up from 0 without gaps. With names {"A", "B"}, "B" is found at i = 1
                // and gives the enumerator of value 1.
                int i = 0;
                for (const char* n : EnumNames<E>::names) {
                    if (j.get<std::string>() == n) {
                        v = static_cast<E>(i);
                        return;
                    }
                    ++i;
                }
                ctx.Error("unknown value '" + j.get<std::string>() + "'");
                return;
            }
        }
        ctx.Error("expected an enumeration value");
    }
    static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
    static nlohmann::json Write(const E& v) {
        if constexpr (HasEnumNames<E>::value) {
            // The reverse of the lookup in Read: value 1 of {"A", "B"} writes "B", while a value
            // past the end of the list, such as 5, falls through and is written as the integer.
            int i = static_cast<int>(v), k = 0;
            for (const char* n : EnumNames<E>::names)
                if (k++ == i) return n;
        }
        return static_cast<int>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const nlohmann::json& j, TemplateContext& ctx) {
        // Null empties the text; a number or any other kind is an error and keeps the old one.
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else ctx.Error("expected a text");
    }
    static void Copy(std::string& dst, const std::string& src, const CloneMap&) { dst = src; }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& v, const nlohmann::json& j, TemplateContext& ctx) {
        // Starting from the current value lets an object change one axis: {"x": 5} on (1, 2) gives
        // (5, 2).
        float f[2] = {v.x, v.y};
        if (detail::ReadFloats(j, f, 2, ctx, "a 2D vector")) v = {f[0], f[1]};
    }
    static void Copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& v, const nlohmann::json& j, TemplateContext& ctx) {
        float f[3] = {v.x, v.y, v.z};
        if (detail::ReadFloats(j, f, 3, ctx, "a 3D vector")) v = {f[0], f[1], f[2]};
    }
    static void Copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
};

// Rotations are written as Euler angles in degrees [x, y, z], or as {"x","y","z","w"}.
template <>
struct FieldCodec<Quaternion> {
    static void Read(Quaternion& q, const nlohmann::json& j, TemplateContext& ctx) {
        // The "w" key alone tells the two object forms apart. Without it an object is read as
        // Euler angles, so {"y": 90} is a turn of 90 degrees about y.
        if (j.is_object() && j.contains("w")) {
            // Missing keys fall back to the identity rotation, not to the field's current value as
            // with vectors. The result is normalised because hand-written components seldom have
            // length 1.
            float f[4] = {0, 0, 0, 1};
            if (detail::ReadFloats(j, f, 4, ctx, "a rotation")) q = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
            return;
        }
        float f[3] = {0, 0, 0};
        if (detail::ReadFloats(j, f, 3, ctx, "a rotation")) q = Quaternion::Euler(f[0], f[1], f[2]);
    }
    static void Copy(Quaternion& d, const Quaternion& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const Quaternion& q) {
        Vector3 e = q.eulerAngles();
        return {e.x, e.y, e.z};
    }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(Color& c, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            // The length, counting the '#', selects the form: 7 characters carry no alpha, 9 do,
            // and Hex is told which. Eight hex digits just fit the 32-bit value.
            if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
                // If stoul throws, control falls out of the empty handler to the same error that a
                // wrong length gets.
                try {
                    std::uint32_t v = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
                    c = Color::Hex(v, s.size() == 9);
                    return;
                } catch (...) {
                }
            }
            ctx.Error("bad colour '" + s + "'");
            return;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Three entries make the colour opaque, whatever alpha the field had before: [1, 0, 0]
            // gives alpha 1. Objects are not accepted, unlike for vectors.
            float f[4] = {c.r, c.g, c.b, 1};
            if (detail::ReadFloats(j, f, static_cast<int>(j.size()), ctx, "a colour")) c = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.0f};
            return;
        }
        ctx.Error("expected a colour");
    }
    static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

// A reference to an object of the same file, written as its path ("Model/Body"), or to a template
// of the resource store, written as {"resource": "Prefabs/..."}; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    // Finds what a Ref<T> should point to on the resolved object: the object itself, its
    // transform, or the first component that matches T. Null when there is no such component.
    static T* Pick(GameObject* g) {
        if (!g) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return g;
        else if constexpr (std::is_same_v<T, Transform>) return g->transform();
        else return g->GetComponent<T>();
    }
    // Only an explicit null clears the reference. Each failure, be it a wrong form, an unknown
    // path or a missing component, reports and leaves the earlier reference in place.
    static void Read(Ref<T>& r, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_null()) {
            r = {};
            return;
        }
        GameObject* g = nullptr;
        std::string where;
        if (j.is_string()) {
            where = j.get<std::string>();
            g = ctx.ResolvePath(where);
        } else if (j.is_object() && j.contains("resource") && j["resource"].is_string()) {
            where = j["resource"].get<std::string>();
            g = ctx.ResolveResource(where);
        } else {
            ctx.Error("expected a path or {\"resource\": path}");
            return;
        }
        if (!g) {
            ctx.Error("no object at '" + where + "'");
            return;
        }
        T* t = Pick(g);
        if (!t) {
            ctx.Error(std::string("object '") + where + "' has no " + typeid(T).name());
            return;
        }
        r = Ref<T>(t);
    }
    // A plain assignment would leave the clone with the source's own reference; the map decides
    // what the clone's field gets.
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) { d = map.Remap(s); }
    static nlohmann::json Write(const Ref<T>& r) {
        T* p = r.get();
        if (!p) return nullptr;
        // Gives the object's bare name and not its path, and for a component the name of the
        // object it sits on.
        if constexpr (std::is_same_v<T, GameObject>) return p->name;
        else return p->gameObject() ? nlohmann::json(p->gameObject()->name) : nlohmann::json(nullptr);
    }
};

// An asset of the resource store, written as its resource path.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Read(std::shared_ptr<A>& a, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_null()) {
            a.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.Error("expected a resource path");
            return;
        }
        // Assigned before the check, so a failed load leaves the field null instead of keeping the
        // earlier asset.
        a = Resources::Load<A>(j.get<std::string>());
        if (!a) ctx.Error("resource '" + j.get<std::string>() + "' could not be loaded");
    }
    // Copies the pointer only: a clone shares the asset with its source.
    static void Copy(std::shared_ptr<A>& d, const std::shared_ptr<A>& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const std::shared_ptr<A>& a) { return a ? nlohmann::json(a->path) : nlohmann::json(nullptr); }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static void Read(std::vector<M>& v, const nlohmann::json& j, TemplateContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return;
        }
        // Clearing before the resize makes each element start from its default, not from what the
        // list held before. An element that fails to read keeps its place, so later indices still
        // match the file.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<M>::Read(v[i], j[i], ctx);
    }
    static void Copy(std::vector<M>& d, const std::vector<M>& s, const CloneMap& map) {
        d.resize(s.size());
        // Element by element, so that a list of references is remapped one by one.
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<M>::Copy(d[i], s[i], map);
    }
    static nlohmann::json Write(const std::vector<M>& v) {
        // Created as an array explicitly, since a default json is null and an empty list would be
        // written as null.
        nlohmann::json out = nlohmann::json::array();
        for (auto& e : v) out.push_back(FieldCodec<M>::Write(e));
        return out;
    }
};

}  // namespace platform
