/*
 * Runs a list of stored calls, each holding a target object, a component name, a method name and
 * an argument, by looking the method up by name at the moment of the call. Invoke walks the list
 * in order and hands each entry to callMethod, which finds the owner and its method through the
 * class declarations and then runs it. A failed lookup or a refused argument is logged and
 * reported as false, which Invoke ignores, so the later entries still run.
 */
#include "platform/core/EventList.h"

#include "platform/core/Engine.h"

#include <optional>
#include <utility>

namespace furrow {

void EventList::Invoke() const {
    Invoke(MessageArg::none());
}

// Callbacks in runtime_ run after the whole stored list and get no value, whatever was passed in.
void EventList::Invoke(const MessageArg& value) const {
    for (const EventCall& call : calls) {
        Object* target = call.target.get();
        if (target == nullptr) {
            // Without an engine the entry is skipped silently, whereas callMethod goes through
            // Engine::running(), which throws.
            if (Engine* engine = Engine::current()) {
                engine->error("Event call {} has no target", call.method);
            }
            continue;
        }
        const MessageArg stored = call.argument.view();
        // The entry's own argument wins: with 5 stored, Invoke(3) passes 5; with none stored, it
        // passes 3.
        callMethod(*target, call.component, call.method, stored.kind == ParamKind::None ? value : stored);
    }
    runtime_.invoke();
}

namespace {

Object* methodOwner(Object& target, std::string_view component) {
    auto* gameObject = dynamic_cast<GameObject*>(&target);
    if (component.empty() || component == GameObject::className) {
        return gameObject ? static_cast<Object*>(gameObject) : &target;
    }
    // A component target stands for its whole object here, so a call can reach a sibling
    // component.
    if (gameObject == nullptr) {
        auto* asComponent = dynamic_cast<Component*>(&target);
        if (asComponent == nullptr) {
            return nullptr;
        }
        gameObject = &asComponent->gameObject();
    }
    const ClassDecl* wanted = Registry::find(component);
    // An unregistered class name gives null too, and so ends in the same error as an absent
    // component.
    return wanted ? gameObject->GetComponent(*wanted) : nullptr;
}

/// The component of `target` that answers to `component` and its method `method`; nullopt, with one
/// error line, when there is no such component or no such method.
std::optional<std::pair<Object*, const MethodInfo*>>
findMethod(Engine& engine, Object& target, std::string_view component, std::string_view method) {
    Object* owner = methodOwner(target, component);
    if (owner == nullptr) {
        engine.error("{} has no component {} for {}", target.name(), component, method);
        return std::nullopt;
    }
    const MethodInfo* info = owner->decl().findMethod(method);
    if (info == nullptr) {
        engine.error("{} has no method {}", owner->decl().name, method);
        return std::nullopt;
    }
    return std::pair{owner, info};
}

} // namespace

bool callMethod(Object& target, std::string_view component, std::string_view method, const MessageArg& arg) {
    Engine& engine = Engine::running();
    const auto found = findMethod(engine, target, component, method);
    if (!found) {
        return false;
    }
    const auto [owner, info] = *found;
    if (!info->invoke(owner, arg)) {
        // The call has already been refused; invokeTwo only decides which error explains it.
        if (info->invokeTwo != nullptr) {
            engine.error("{}.{} takes two arguments", owner->decl().name, method);
            return false;
        }
        engine.error("{}.{} cannot take a {} argument", owner->decl().name, method, paramKindName(arg.kind));
        return false;
    }
    return true;
}

bool callMethod(Object& target, std::string_view component, std::string_view method, const MessageArg& first,
                const MessageArg& second) {
    Engine& engine = Engine::running();
    const auto found = findMethod(engine, target, component, method);
    if (!found) {
        return false;
    }
    const auto [owner, info] = *found;
    // Checked before the call, since invokeTwo is null for methods without a two-argument form.
    if (info->invokeTwo == nullptr) {
        engine.error("{}.{} takes one argument at most", owner->decl().name, method);
        return false;
    }
    if (!info->invokeTwo(owner, first, second)) {
        engine.error("{}.{} cannot take a {} and a {} argument", owner->decl().name, method,
                     paramKindName(first.kind), paramKindName(second.kind));
        return false;
    }
    return true;
}

} // namespace furrow
