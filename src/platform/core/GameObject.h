#pragma once
// A scene object: name, tag, active flag, parent and children, and components (the transform first).

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

namespace detail {
// A forward declaration is enough here, since the type is only named as a friend.
struct SceneBuilding;
} // namespace detail

// The tag an object carries until setTag replaces it.
inline constexpr std::string_view kUntagged = "Untagged";
inline constexpr std::string_view kMainCameraTag = "MainCamera";

class GameObject final : public Object {
public:
    using Super = void;
    static constexpr std::string_view className = "GameObject";
    [[nodiscard]] const ClassDecl& decl() const noexcept override;
    static void declare(ClassBuilder<GameObject>& c);

    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    [[nodiscard]] Engine& engine() const noexcept { return *engine_; }
    [[nodiscard]] Transform& transform() const noexcept { return *transform_; }

    [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Compares the whole text, and case matters.
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }

    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    /// Activating calls Awake (once), OnEnable and queues Start on the subtree's enabled components;
    /// deactivating calls OnDisable and stops their routines.
    void SetActive(bool active);

    [[nodiscard]] bool isDestroyed() const noexcept { return destroyed_; }
    /// Kept when another scene is loaded.
    [[nodiscard]] bool survivesSceneLoad() const noexcept;
    /// A template (copied by Instantiate) never takes part in the world.
    [[nodiscard]] bool isTemplate() const noexcept { return isTemplate_; }

    [[nodiscard]] GameObject* parent() const noexcept { return parent_; }
    [[nodiscard]] const std::vector<GameObject*>& children() const noexcept { return children_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
        return components_;
    }
    /// Whether a component it has or had overrides a contact hook (OnTriggerEnter and the like).
    [[nodiscard]] bool hearsContacts() const noexcept { return (hooks_ & kHookContacts) != 0; }

    /// Adds a component; on an active object it wakes and enables at once.
    template <class T>
    T* AddComponent() {
        // The cast is sound because addComponent returns the very component made here. T must be
        // default-constructible, and its constructor runs before the component has an owner.
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }

    // Finds by C++ type, so T may also be an interface that the component implements. The overload
    // below goes by declaration instead.
    template <class T>
    [[nodiscard]] T* GetComponent() const noexcept;
    [[nodiscard]] Component* GetComponent(const ClassDecl& decl) const noexcept;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    /// This object's component or the first one found depth-first below it.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const noexcept;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object's component or the nearest ancestor's.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const noexcept;

    // By default a message that reaches no one is logged as an error. The result is true when at
    // least one component took it.
    bool SendMessage(MethodName method, MessageArg arg = {},
                     SendOptions options = SendOptions::RequireReceiver);
    bool SendMessageUpwards(MethodName method, MessageArg arg = {},
                            SendOptions options = SendOptions::RequireReceiver);

    /// Path of names from the root ("Level/Tractor/Hook").
    [[nodiscard]] std::string path() const;

private:
    // Private steps such as attachChild and initActive have no caller within this class; these
    // friends are the ones that can use them.
    friend class Engine;
    friend class Transform;
    friend struct detail::SceneBuilding;

    void initActive(bool active);
    Component* addComponent(std::unique_ptr<Component> component);
    /// Delivers to this object's components only; the count of receivers.
    int deliverMessage(std::uint64_t methodHash, const MessageArg& arg) {
        // A quick filter: if any wanted bit is missing from the union, no component declares the
        // method and the search is skipped. Having all the bits proves nothing, since different
        // methods can share bits, so deliverToComponents still looks up the hash. For example, a
        // mask of 0110 passes a wanted 0010 on to the search but rejects 1000 at once.
        const std::uint64_t wanted = methodMaskOf(methodHash);
        return (methodMask_ & wanted) == wanted ? deliverToComponents(methodHash, arg) : 0;
    }

    int deliverToComponents(std::uint64_t methodHash, const MessageArg& arg);
    void attachChild(GameObject* child);
    void detachChild(GameObject* child);

    Engine* engine_;
    Transform* transform_ = nullptr;
    std::string tag_{kUntagged};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t methodMask_ = 0; // union of the components' method masks
    std::uint32_t hooks_ = 0;      // union of the components' hooks
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a new object takes no messages until its
    // activation has been worked out.
    bool activeInHierarchy_ = false;
    // GameObject itself only reads this flag and the two below it; a friend has to set them.
    bool destroyed_ = false;
    bool isTemplate_ = false;
    bool keepAlive_ = false;
};

template <class T>
T* GameObject::GetComponent() const noexcept {
    for (const auto& component : components_) {
        if (!component->isDestroyed()) {
            // The dynamic cast also accepts classes derived from T, so asking for a base type
            // returns the first component of any kind under it.
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (!component->isDestroyed()) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const noexcept {
    // Returning here cuts off the whole branch, so nothing below an inactive object is looked at
    // unless includeInactive is set.
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const GameObject* child : children_) {
        // The flag is passed down, so each child applies the same test to itself. With children A
        // and B, everything under A is tried before B.
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    // An inactive start gives an empty list, not an error.
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    // Own matches come first, then each child's branch in child order, so the first element is
    // what GetComponentInChildren would return with the same flag.
    const std::vector<T*> own = GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    for (const GameObject* child : children_) {
        const std::vector<T*> below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const noexcept {
    // Starts at this object and goes up to the root. Activity is not checked, so a component on an
    // inactive ancestor is found too.
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// Defined here because it needs the full GameObject type. gameObject_ must be set already, so a
// component must not call it from its constructor, which runs before addComponent fills in the
// owner.
template <class T>
T* Component::GetComponent() const noexcept {
    return gameObject_->GetComponent<T>();
}

} // namespace furrow
