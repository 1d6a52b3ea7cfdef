/*
 * Stores component types by name and by C++ type, and finds, copies and writes fields by walking
 * from a type through its registered bases. The name table owns the entries and the type table
 * only points at them. The walk ends at Component or at the first base that is not registered.
 */
#include "platform/ComponentRegistry.h"

#include "platform/Log.h"

namespace platform {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> t) {
    ComponentType& ref = *t;
    if (byName_.count(t->name)) {
        // The first keeps the name; the second is kept aside so its builder still has a target.
        Log::Error("component type registered twice: " + t->name + "; the second registration is ignored");
        refused_.push_back(std::move(t));
        return ref;
    }
    // The raw pointer has to be taken before the move below empties t. The entry itself stays
    // where it is on the heap, so both the pointer and ref remain valid.
    byType_[t->type] = t.get();
    byName_[t->name] = std::move(t);
    return ref;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

const ComponentType* ComponentType::base() const {
    if (baseType == std::type_index(typeid(Component))) return nullptr;
    return ComponentRegistry::Instance().Find(baseType);
}

const FieldBinding* ComponentType::FindField(const std::string& field) const {
    // The search starts at the most derived type, so its field hides a base field of the same
    // name.
    for (const ComponentType* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f->name == field) return f.get();
    return nullptr;
}

void ComponentType::CopyAll(Component& dst, const Component& src, const CloneMap& map) const {
    // Base fields first, so a derived type's copy step sees them in place.
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base()) chain.push_back(t);
    // The chain was collected from derived to base, so it is read backwards; each type's copyExtra
    // runs after its own fields and before those of the next derived type.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (auto& f : (*it)->fields) f->Copy(dst, src, map);
        if ((*it)->copyExtra) (*it)->copyExtra(dst, src, map);
    }
}

nlohmann::json ComponentType::WriteAll(const Component& c) const {
    // Starts as an empty object so that a type without fields writes {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    // Derived types come first and names already present are skipped, so the value written is that
    // of the field FindField would return.
    for (const ComponentType* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (!out.contains(f->name)) out[f->name] = f->Write(c);
    return out;
}

}  // namespace platform
