/*
 * Holds a scene object's own state and hands its consequences to the engine: activation changes,
 * added components and errors all go through engine_. Components are owned here, while parent and
 * child links are plain pointers that attachChild and detachChild keep in step on both sides.
 * Messages are matched by method hash, first against the object's combined mask and then component
 * by component.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(GameObject)

void GameObject::declare(ClassBuilder<GameObject>& c) {
    c.methods<&GameObject::SetActive>();
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine) {
    setName(std::move(name));
    // components_ owns the transform and transform_ merely points at it; pushing it here, before
    // any addComponent, gives it index 0.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_->trace("active", path() + (active ? " on" : " off"));
    engine_->refreshActivation(*this);
}

// Same change as SetActive but without the trace line.
void GameObject::initActive(bool active) {
    if (destroyed_ || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_->refreshActivation(*this);
}

// Only the root's flag counts: keepAlive_ set on a child is not consulted.
bool GameObject::survivesSceneLoad() const noexcept {
    const GameObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->keepAlive_;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->gameObject_ = this;
    added->decl_ = &added->decl();
    // Merged before componentAdded, because deliverMessage skips the object when the mask lacks
    // the method's bits. Bits are only ever added.
    methodMask_ |= added->decl_->methodMask;
    hooks_ |= added->decl_->hooks;
    components_.push_back(std::move(component));
    engine_->componentAdded(*this, *added);
    return added;
}

Component* GameObject::GetComponent(const ClassDecl& wanted) const noexcept {
    for (const auto& component : components_) {
        if (!component->isDestroyed() && component->decl().isA(wanted)) {
            return component.get();
        }
    }
    return nullptr;
}

int GameObject::deliverToComponents(std::uint64_t methodHash, const MessageArg& arg) {
    int receivers = 0;
    // Indexing (not iterators): a receiver may add components while the message is delivered.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The component lives on the heap, so this pointer stays good if the vector grows during
        // the call. The size is read again each round, so a component added meanwhile is reached
        // too.
        Component* component = components_[i].get();
        if (component->isDestroyed()) {
            continue;
        }
        const MethodInfo* method = component->declaration().findMethod(methodHash);
        if (method == nullptr) {
            continue;
        }
        // A refused argument is not counted, so if no other component accepts, a caller requiring
        // a receiver logs a second error.
        if (method->invoke(component, arg)) {
            ++receivers;
        } else {
            engine_->error("{}.{} cannot take a {} argument", component->decl().name, method->name,
                           paramKindName(arg.kind));
        }
    }
    return receivers;
}

bool GameObject::SendMessage(MethodName method, MessageArg arg, SendOptions options) {
    const int receivers = activeInHierarchy_ && !destroyed_ ? deliverMessage(method.hash, arg) : 0;
    if (receivers == 0 && options == SendOptions::RequireReceiver) {
        engine_->error("SendMessage {} has no receiver!", method.text);
    }
    return receivers > 0;
}

bool GameObject::SendMessageUpwards(MethodName method, MessageArg arg, SendOptions options) {
    const std::uint64_t hash = method.hash;
    int receivers = 0;
    for (GameObject* object = this; object != nullptr; object = object->parent_) {
        // An inactive or destroyed ancestor is passed over, but the walk continues above it.
        if (object->activeInHierarchy_ && !object->destroyed_) {
            receivers += object->deliverMessage(hash, arg);
        }
    }
    if (receivers == 0 && options == SendOptions::RequireReceiver) {
        engine_->error("SendMessage {} has no receiver!", method.text);
    }
    return receivers > 0;
}

std::string GameObject::path() const {
    if (parent_ == nullptr) {
        return name();
    }
    return parent_->path() + "/" + name();
}

// Does not touch a former parent's list, so the child must be detached from it first.
void GameObject::attachChild(GameObject* child) {
    child->parent_ = this;
    children_.push_back(child);
    ++engine_->hierarchyVersion_;
    child->transform().markMoved();
}

void GameObject::detachChild(GameObject* child) {
    std::erase(children_, child);
    child->parent_ = nullptr;
    ++engine_->hierarchyVersion_;
    child->transform().markMoved();
}

} // namespace furrow
