/*
 * Keeps a run-time table of component types, so that code holding only a name or a live object can
 * create a component, fill its fields, copy them or write them out. Register stores an entry and
 * hands back a builder, whose calls append type-erased bindings to that same entry; each binding
 * leaves the conversion to FieldCodec for the field's own type. An entry records its base as a
 * type id, which is how fields registered on a base serve the derived types too. The macro at the
 * end does the registering during static initialisation, before main runs.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/CloneMap.h"
#include "platform/Component.h"
#include "platform/FieldCodec.h"

namespace platform {

// One field of a component type as templates name it.
class FieldBinding {
public:
    explicit FieldBinding(std::string name) : name(std::move(name)) {}
    virtual ~FieldBinding() = default;
    // The bindings built below downcast with static_cast and no check, so the component passed in
    // must be of the type the binding was registered on, or derived from it.
    virtual void Read(Component& c, const nlohmann::json& value, TemplateContext& ctx) const = 0;
    virtual void Copy(Component& dst, const Component& src, const CloneMap& map) const = 0;
    virtual nlohmann::json Write(const Component& c) const = 0;
    std::string name;
};

// A component type known by name: how to make one and which fields templates may set.
struct ComponentType {
    std::string name;
    // type_index has no default constructor; typeid(void) stands in until Register fills in the
    // real types.
    std::type_index type{typeid(void)};
    std::type_index baseType{typeid(void)};
    // Empty for a type that is abstract or has no default constructor, so test it before calling,
    // as CloneTree in Engine.cpp does.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::unique_ptr<FieldBinding>> fields;
    // Extra copy step for state that is not a plain field (for example child lists).
    std::function<void(Component& dst, const Component& src, const CloneMap& map)> copyExtra;

    const ComponentType* base() const;
    const FieldBinding* FindField(const std::string& field) const;  // own fields, then the bases'
    void CopyAll(Component& dst, const Component& src, const CloneMap& map) const;
    nlohmann::json WriteAll(const Component& c) const;
};

template <class T>
class ComponentTypeBuilder;

// Every component type that templates and scenes can name. Types register themselves from a
// static initialiser in their own .cpp (see STACKFRONT_REGISTER_COMPONENT); the libraries are
// linked whole so those initialisers always run.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T, class Base = Component>
    ComponentTypeBuilder<T> Register(const std::string& name);

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    // Through a reference, typeid gives the dynamic type of a polymorphic object, so a Component&
    // that is really a MeleeUnit looks up MeleeUnit.
    const ComponentType* FindFor(const Component& c) const { return Find(std::type_index(typeid(c))); }
    std::vector<std::string> Names() const;

private:
    ComponentType& Add(std::unique_ptr<ComponentType> t);
    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    // Plain pointers to entries owned through unique_ptr; an entry keeps its address when the
    // containers grow.
    std::unordered_map<std::type_index, ComponentType*> byType_;
    // Add returns a reference that the builder goes on writing to, so a refused entry needs an
    // owner as well.
    std::vector<std::unique_ptr<ComponentType>> refused_;  // second registrations of a name
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& t) : t_(t) {}

    // Owner is deduced from the member pointer and may be a base of T: if UnitBase declares hp,
    // &MeleeUnit::hp has the type of a UnitBase member. The assertion then ensures that T really
    // contains the field.
    template <class M, class Owner>
    ComponentTypeBuilder& Field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        struct Binding : FieldBinding {
            M Owner::*member;
            Binding(std::string n, M Owner::*m) : FieldBinding(std::move(n)), member(m) {}
            void Read(Component& c, const nlohmann::json& v, TemplateContext& ctx) const override {
                FieldCodec<M>::Read(static_cast<T&>(c).*member, v, ctx);
            }
            void Copy(Component& d, const Component& s, const CloneMap& map) const override {
                FieldCodec<M>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, map);
            }
            nlohmann::json Write(const Component& c) const override {
                return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
            }
        };
        t_.fields.push_back(std::make_unique<Binding>(name, member));
        return *this;
    }

    // A field behind accessors (for state that must react to being set).
    template <class M>
    ComponentTypeBuilder& Property(const std::string& name, std::function<M(const T&)> get, std::function<void(T&, const M&)> set) {
        struct Binding : FieldBinding {
            std::function<M(const T&)> get;
            std::function<void(T&, const M&)> set;
            Binding(std::string n, std::function<M(const T&)> g, std::function<void(T&, const M&)> s)
                : FieldBinding(std::move(n)), get(std::move(g)), set(std::move(s)) {}
            void Read(Component& c, const nlohmann::json& v, TemplateContext& ctx) const override {
                // Starts from the present value, so whatever the codec leaves untouched keeps its
                // state; the setter then runs once with the complete result.
                M value = get(static_cast<const T&>(c));
                FieldCodec<M>::Read(value, v, ctx);
                set(static_cast<T&>(c), value);
            }
            void Copy(Component& d, const Component& s, const CloneMap& map) const override {
                // Unlike Read, this starts from an empty value, so nothing of the destination's
                // old state mixes in. M must therefore be default-constructible.
                M value{};
                FieldCodec<M>::Copy(value, get(static_cast<const T&>(s)), map);
                set(static_cast<T&>(d), value);
            }
            nlohmann::json Write(const Component& c) const override { return FieldCodec<M>::Write(get(static_cast<const T&>(c))); }
        };
        t_.fields.push_back(std::make_unique<Binding>(name, std::move(get), std::move(set)));
        return *this;
    }

    ComponentTypeBuilder& CopyExtra(std::function<void(T& dst, const T& src, const CloneMap& map)> f) {
        // There is one slot per type: a second call replaces the first function.
        t_.copyExtra = [f](Component& d, const Component& s, const CloneMap& m) { f(static_cast<T&>(d), static_cast<const T&>(s), m); };
        return *this;
    }

private:
    ComponentType& t_;
};

// Name, type ids and factory are filled in before Add takes the entry; fields follow through the
// returned builder. With Base left out the recorded base is Component, even if T derives from
// another registered type, so name the parent explicitly.
template <class T, class Base>
ComponentTypeBuilder<T> ComponentRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Base, T>);
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = std::type_index(typeid(T));
    t->baseType = std::type_index(typeid(Base));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        t->create = [] {
            auto c = std::make_unique<T>();
            // Engine::Register reads this mask to pick the step lists a component joins, so it has
            // to be set before the component reaches a live object.
            c->engineState().steps = StepsOf<T>();
            return std::unique_ptr<Component>(std::move(c));
        };
    }
    return ComponentTypeBuilder<T>(Add(std::move(t)));
}

// Registers a component type when the program starts:
//   STACKFRONT_REGISTER_COMPONENT(MeleeUnit, UnitBase) { type.Field("dame", &MeleeUnit::dame); }
#define STACKFRONT_REGISTER_COMPONENT_NAMED(Type, Base, Name)                                   \
    static void StackfrontRegister_##Type(::platform::ComponentTypeBuilder<Type>& type);          \
    namespace {                                                                                  \
    const bool stackfrontRegistered_##Type = [] {                                                \
        auto builder = ::platform::ComponentRegistry::Instance().Register<Type, Base>(Name);     \
        StackfrontRegister_##Type(builder);                                                      \
        return true;                                                                             \
    }();                                                                                         \
    }                                                                                            \
    static void StackfrontRegister_##Type([[maybe_unused]] ::platform::ComponentTypeBuilder<Type>& type)
// Type is pasted into identifiers as well as turned into the name, so it must be one plain
// identifier, without a namespace qualifier or template arguments.
#define STACKFRONT_REGISTER_COMPONENT(Type, Base) STACKFRONT_REGISTER_COMPONENT_NAMED(Type, Base, #Type)

}  // namespace platform
