/*
 * Copies an object tree in two passes. copyTree() first creates the objects and components and
 * records in a map which copy stands for which source. instantiate() then copies the field values
 * and has remap() redirect references through that map. The passes are separate because a field
 * may refer to something created later in the walk. The public overloads differ only in the parent
 * and the pose they give the root.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/detail/SceneBuilding.h"

#include <unordered_map>

namespace furrow {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

struct ComponentPair {
    const Component* source;
    Component* copy;
};

// Walks depth first, each parent before its children, with one map and one pair list shared by the
// whole recursion. Field values are not copied here, only queued in `pairs`.
GameObject* copyTree(Engine& engine, const GameObject& source, Transform* parent, CopyMap& map,
                     std::vector<ComponentPair>& pairs) {
    GameObject* copy = engine.CreateGameObject(source.name(), parent);
    copy->setTag(source.tag());
    detail::SceneBuilding::initActive(*copy, source.activeSelf());
    Transform& to = copy->transform();
    const Transform& from = source.transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    map[&source] = copy;
    // The transform comes with the new object and is skipped in the loop below, so it needs its
    // own entry for references to it to be redirected.
    map[&from] = &to;
    for (const auto& component : source.components()) {
        if (component.get() == &from || component->isDestroyed()) {
            continue;
        }
        const ClassDecl& decl = component->decl();
        // Without a create function there is no copy and no map entry, so references to this
        // component keep pointing at the original.
        if (decl.create == nullptr) {
            engine.warning("Instantiate: {} on {} cannot be copied", decl.name, source.name());
            continue;
        }
        Component* added =
            detail::SceneBuilding::addComponent(*copy, std::unique_ptr<Component>(decl.create()));
        map[component.get()] = added;
        pairs.push_back({component.get(), added});
    }
    for (const GameObject* child : source.children()) {
        if (!child->isDestroyed()) {
            copyTree(engine, *child, &to, map, pairs);
        }
    }
    return copy;
}

// An object with no entry lies outside the copied tree and is returned unchanged.
Object* remapped(Object* object, const CopyMap& map) {
    const auto it = map.find(object);
    return it == map.end() ? object : it->second;
}

// Follows the type description down to the references: a list of records recurses into each
// element, then into each field. Kinds that hold no references fall through to the default.
void remap(const TypeDesc& type, void* value, const CopyMap& map) {
    switch (type.kind) {
    case TypeKind::Ref:
        if (Object* target = type.getRef(value)) {
            type.setRef(value, remapped(target, map));
        }
        break;
    case TypeKind::List: {
        const TypeDesc& element = type.element();
        const std::size_t count = type.size(value);
        for (std::size_t i = 0; i < count; ++i) {
            remap(element, type.at(value, i), map);
        }
        break;
    }
    case TypeKind::Record:
        for (const FieldInfo& field : type.record().fields) {
            remap(*field.type, field.address(value), map);
        }
        break;
    case TypeKind::EventList:
        for (EventCall& call : static_cast<EventList*>(value)->calls) {
            call.target = remapped(call.target.get(), map);
            // The argument is touched only when it holds an object; other kinds have nothing to
            // redirect.
            if (call.argument.kind() == ParamKind::Object) {
                call.argument.setObject(remapped(call.argument.object(), map));
            }
        }
        break;
    default:
        break;
    }
}

GameObject* instantiate(const GameObject& original, Transform* parent, auto&& place) {
    Engine& engine = original.engine();
    CopyMap map;
    std::vector<ComponentPair> pairs;
    GameObject* copy = nullptr;
    {
        // The batch must outlive the field loop: the copy wakes when it closes, with values set
        // and references redirected.
        detail::SceneBuilding::ActivationBatch batch(engine);
        copy = copyTree(engine, original, parent, map, pairs);
        copy->setName(original.name() + "(Clone)");
        place(copy->transform());
        for (const ComponentPair& pair : pairs) {
            for (const FieldInfo* field : pair.source->decl().allFields()) {
                void* to = field->address(pair.copy);
                // The copied value still refers to the source tree, so remap() has to run after
                // the copy, and on the copy alone.
                field->type->copy(to, field->address(const_cast<Component*>(pair.source)));
                remap(*field->type, to, map);
            }
        }
    }
    return copy;
}

} // namespace

// The world pose is set explicitly because copyTree() copies the local one. An original at local
// (1, 0, 0) under a plain parent at (10, 0, 0) gives a copy at (11, 0, 0), not (1, 0, 0).
GameObject* Instantiate(const GameObject& original) {
    const Vec3 position = original.transform().position();
    const Quat rotation = original.transform().rotation();
    return instantiate(original, nullptr, [&](Transform& t) {
        t.setPosition(position);
        t.setRotation(rotation);
    });
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
    const Vec3 position = original.transform().position();
    const Quat rotation = original.transform().rotation();
    return instantiate(original, parent, [&](Transform& t) {
        // Otherwise the local pose from copyTree() stands: local (1, 0, 0) under an unrotated,
        // unscaled parent at (5, 0, 0) ends at world (6, 0, 0).
        if (instantiateInWorldSpace) {
            t.setPosition(position);
            t.setRotation(rotation);
        }
    });
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Only position and rotation are replaced; the local scale stays as copied.
    return instantiate(original, parent, [&](Transform& t) {
        t.setPosition(position);
        t.setRotation(rotation);
    });
}

} // namespace furrow
