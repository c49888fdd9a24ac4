/*
 * Converts JSON values into typed memory and reports what does not fit. readValue() dispatches on
 * the declared type; lists and records call back into it for their elements and fields, while Nest
 * objects extend the location used in messages. A reader that returns false may have filled part
 * of its destination, as nothing is rolled back here. wrongType() and outOfRange() return false so
 * that they can end a return expression. References and event calls are checked against live
 * objects, so those must exist before their fields are read.
 */
#include "platform/scene/detail/SceneBuild.h"

#include "platform/core/EventList.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace furrow::detail {

namespace {

/// A JSON integer that fits an int; a larger one would wrap into some other number.
bool readInt(const json& value, int& out) {
    // The parser stores a non-negative integer as unsigned, and 3000000000 is refused here as
    // above 2147483647. Read as int64 instead, 18446744073709551615 would turn into -1 and pass
    // the range check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

/// A JSON number that fits a float; a larger one would become infinity.
bool readFloat(const json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const auto number = value.get<double>();
    // The negated "<=" refuses NaN, for which the comparison is false, along with values such as
    // 1e39. `out` is untouched on refusal.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

} // namespace

// `out` must point to `count` consecutive floats. They are written one by one, so a bad third
// element leaves the first two stored. Nothing is reported here; that is left to the callers.
bool SceneBuild::readVector(const json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!readFloat(value[i], out[i])) {
            return false;
        }
    }
    return true;
}

bool SceneBuild::wrongType(std::string_view expected, const json& value) {
    fieldProblem(fmt::format("expected {}, found {}", expected, describeJson(value)));
    return false;
}

// The wording follows the kind of the JSON value, not of the field. That works because a JSON
// integer is at most about 1.8e19 and fits a float, so an integer can arrive here only from an int
// target.
bool SceneBuild::outOfRange(std::string_view expected, const json& value) {
    const bool integer = value.is_number_integer();
    fieldProblem(fmt::format("expected {} {}, found {}", expected,
                             integer ? "from -2147483648 to 2147483647"
                                     : "within the float range "
                                       "(about ±3.4e38)",
                             describeJson(value)));
    return false;
}

bool SceneBuild::readValue(const TypeDesc& type, void* dst, const json& value) {
    switch (type.kind) {
    case TypeKind::Int:
        // Kind comes before range: 3.0 is held as a floating-point value and reported as a wrong
        // type, so a false from readInt() can only mean an integer outside the int range.
        if (!value.is_number_integer()) {
            return wrongType("an integer", value);
        }
        return readInt(value, *static_cast<int*>(dst)) || outOfRange("an integer", value);
    case TypeKind::Float:
        if (!value.is_number()) {
            return wrongType("a number", value);
        }
        return readFloat(value, *static_cast<float*>(dst)) || outOfRange("a number", value);
    case TypeKind::Double:
        if (!value.is_number()) {
            return wrongType("a number", value);
        }
        *static_cast<double*>(dst) = value.get<double>();
        return true;
    case TypeKind::Bool:
        if (!value.is_boolean()) {
            return wrongType("true or false", value);
        }
        *static_cast<bool*>(dst) = value.get<bool>();
        return true;
    case TypeKind::String:
        if (!value.is_string()) {
            return wrongType("a string", value);
        }
        *static_cast<std::string*>(dst) = value.get<std::string>();
        return true;
    case TypeKind::Enum:
        return readEnum(type, dst, value);
    case TypeKind::Vec2:
        // The address of x serves as a float array, which relies on the vector's members lying
        // next to each other in the order x, y, z, w.
        return readVector(value, &static_cast<Vec2*>(dst)->x, 2) || wrongType("[x, y]", value);
    case TypeKind::Vec3:
        return readVector(value, &static_cast<Vec3*>(dst)->x, 3) || wrongType("[x, y, z]", value);
    case TypeKind::Vec4:
        return readVector(value, &static_cast<Vec4*>(dst)->x, 4) || wrongType("[x, y, z, w]", value);
    // The angles go to a local first, so a bad value leaves the quaternion unchanged.
    case TypeKind::Quat: {
        Vec3 euler{};
        if (!readVector(value, &euler.x, 3)) {
            return wrongType("Euler angles [x, y, z] in degrees", value);
        }
        *static_cast<Quat*>(dst) = quatFromEuler(euler);
        return true;
    }
    case TypeKind::Color:
        return readColor(*static_cast<Color*>(dst), value);
    case TypeKind::Ref: {
        Object* target = nullptr;
        if (!resolveReference(value, &type.refClass(), target)) {
            return false;
        }
        // setRef() has to accept a null target, because the message for a refusal reads
        // target->decl().
        if (!type.setRef(dst, target)) {
            fieldProblem(fmt::format("{} is a {}, not a {}", describeJson(value), target->decl().name,
                                     type.refClass().name));
            return false;
        }
        return true;
    }
    case TypeKind::List: {
        if (!value.is_array()) {
            return wrongType("a list", value);
        }
        // Sized before the elements are read, so that at(dst, i) has a slot for each index; an
        // empty array gives an empty list.
        type.resize(dst, value.size());
        const TypeDesc& element = type.element();
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            Nest nest(*this, fmt::format("[{}]", i), fmt::format("/{}", i));
            // readValue() stands before "&& ok" so that it runs even after a failure; the other
            // way round, the first bad element would hide problems in later ones.
            ok = readValue(element, type.at(dst, i), value[i]) && ok;
        }
        return ok;
    }
    case TypeKind::Record:
        return readRecord(type.record(), dst, value);
    case TypeKind::EventList:
        return readEventList(*static_cast<EventList*>(dst), value);
    }
    return false;
}

// The match is exact, and a number is refused even if it equals an entry's value. A non-string and
// an unknown name both end in the message that lists the names.
bool SceneBuild::readEnum(const TypeDesc& type, void* dst, const json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (const EnumEntry& entry : type.enumEntries) {
            if (entry.name == text) {
                type.setEnum(dst, entry.value);
                return true;
            }
        }
    }
    std::string names;
    for (const EnumEntry& entry : type.enumEntries) {
        names += names.empty() ? "" : ", ";
        names += entry.name;
    }
    return wrongType(fmt::format("one of {}", names), value);
}

bool SceneBuild::readColor(Color& color, const json& value) {
    // The defaults give three-number colours an alpha of 1, and the local array keeps `color`
    // unchanged until the whole value has been read.
    float rgba[4] = {1, 1, 1, 1};
    if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
        readVector(value, rgba, value.size())) {
        color = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Seven characters give pairs at offsets 1, 3 and 5, and parts[3] stays 255, fully opaque;
        // nine add the pair at 7. "#FF8000" yields 255, 128, 0, 255, which is about 1, 0.502, 0, 1
        // after the division.
        if (text.size() == 7 || text.size() == 9) {
            unsigned parts[4] = {255, 255, 255, 255};
            bool ok = text[0] == '#';
            for (std::size_t i = 0; ok && i * 2 + 1 < text.size(); ++i) {
                // "%2x" alone is too lenient: for "1G" it reads 1 and reports success, and it also
                // skips leading blanks. The isxdigit() tests on both characters refuse these.
                ok = std::sscanf(text.c_str() + 1 + i * 2, "%2x", &parts[i]) == 1 &&
                     std::isxdigit(static_cast<unsigned char>(text[1 + i * 2])) &&
                     std::isxdigit(static_cast<unsigned char>(text[2 + i * 2]));
            }
            if (ok) {
                color = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
                return true;
            }
        }
    }
    return wrongType("a colour [r, g, b, a] or \"#RRGGBB\"", value);
}

// Goes by the keys in the file, so a field left out keeps the value it already had in `dst`. An
// unknown key is a failure, but the loop goes on and reports problems in later keys too.
bool SceneBuild::readRecord(const RecordDecl& record, void* dst, const json& value) {
    if (!value.is_object()) {
        return wrongType(fmt::format("a {} record", record.name), value);
    }
    bool ok = true;
    for (const auto& [key, item] : value.items()) {
        Nest nest(*this, "." + key, "/" + escapePointer(key));
        const FieldInfo* field = record.findField(key);
        if (field == nullptr) {
            fieldProblem(fmt::format("{} has no field {}", record.name, key));
            ok = false;
            continue;
        }
        ok = readValue(*field->type, field->address(dst), item) && ok;
    }
    return ok;
}

bool SceneBuild::readEventList(EventList& list, const json& value) {
    if (!value.is_array()) {
        return wrongType("a list of calls {target, component, method, argument}", value);
    }
    // Old calls are dropped only once the value is known to be an array. A bad call is left out
    // while the rest are still read.
    list.calls.clear();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        Nest nest(*this, fmt::format("[{}]", i), fmt::format("/{}", i));
        EventCall call;
        if (readEventCall(call, value[i])) {
            list.calls.push_back(std::move(call));
        } else {
            ok = false;
        }
    }
    return ok;
}

// Stops at the first problem, because the steps build on each other: the target leads to the
// class, the class to the method, and the method to the kind of argument. On false `call` may be
// half filled, and readEventList() discards it.
bool SceneBuild::readEventCall(EventCall& call, const json& node) {
    if (!node.is_object()) {
        return wrongType("a call {target, component, method, argument}", node);
    }
    for (const auto& [key, item] : node.items()) {
        if (key != "target" && key != "component" && key != "method" && key != "argument") {
            Nest nest(*this, "." + key, "/" + escapePointer(key));
            fieldProblem("unknown entry (expected target, component, method, argument)");
            return false;
        }
    }
    const auto target = node.find("target");
    const auto method = node.find("method");
    if (target == node.end() || method == node.end() || !method->is_string()) {
        fieldProblem("a call needs a \"target\" and a \"method\"");
        return false;
    }
    Object* targetObject = nullptr;
    {
        // The enclosing block ends this Nest early, so that ".target" does not stay in the
        // location of later messages.
        Nest nest(*this, ".target", "/target");
        if (!resolveReference(*target, nullptr, targetObject)) {
            return false;
        }
        if (targetObject == nullptr) {
            fieldProblem("a call needs a target");
            return false;
        }
    }
    call.target = targetObject;
    if (const auto component = node.find("component"); component != node.end()) {
        if (!component->is_string()) {
            Nest nest(*this, ".component", "/component");
            return wrongType("a component class name", *component);
        }
        call.component = component->get<std::string>();
    }
    call.method = method->get<std::string>();
    // Without a "component" entry the name passed is empty. A null result has already been
    // reported by methodOwnerDecl().
    const ClassDecl* ownerDecl = methodOwnerDecl(*targetObject, call.component);
    if (ownerDecl == nullptr) {
        return false;
    }
    const MethodInfo* info = ownerDecl->findMethod(call.method);
    if (info == nullptr) {
        Nest nest(*this, ".method", "/method");
        fieldProblem(fmt::format("{} has no by-name method {}", ownerDecl->name, call.method));
        return false;
    }
    const auto argument = node.find("argument");
    // A missing argument counts as null, which suits a method without a parameter and is a wrong
    // type for an integer, number, bool or string one.
    const json none;
    const json& arg = argument == node.end() ? none : *argument;
    Nest nest(*this, ".argument", "/argument");
    switch (info->param) {
    case ParamKind::None:
        if (!arg.is_null()) {
            fieldProblem(fmt::format("{}.{} takes no argument", ownerDecl->name, call.method));
            return false;
        }
        return true;
    case ParamKind::Int: {
        int number = 0;
        if (!arg.is_number_integer()) {
            return wrongType("an integer argument", arg);
        }
        if (!readInt(arg, number)) {
            return outOfRange("an integer argument", arg);
        }
        call.argument = StoredArg(number);
        return true;
    }
    case ParamKind::Float: {
        float number = 0;
        if (!arg.is_number()) {
            return wrongType("a number argument", arg);
        }
        if (!readFloat(arg, number)) {
            return outOfRange("a number argument", arg);
        }
        call.argument = StoredArg(number);
        return true;
    }
    case ParamKind::Bool:
        if (!arg.is_boolean()) {
            return wrongType("a true or false argument", arg);
        }
        call.argument = StoredArg(arg.get<bool>());
        return true;
    case ParamKind::String:
        if (!arg.is_string()) {
            return wrongType("a string argument", arg);
        }
        call.argument = StoredArg(arg.get<std::string>());
        return true;
    // Unlike the call's target, an object argument may resolve to null, and the null is stored.
    case ParamKind::Object: {
        Object* object = nullptr;
        if (!resolveReference(arg, nullptr, object)) {
            return false;
        }
        call.argument = StoredArg(object);
        return true;
    }
    }
    return false;
}

const ClassDecl* SceneBuild::methodOwnerDecl(Object& target, std::string_view component) {
    auto* object = dynamic_cast<GameObject*>(&target);
    // With no component named, or GameObject itself, the method is looked up in the target's own
    // class, whether that is an object or a component.
    if (component.empty() || component == GameObject::className) {
        return &target.decl();
    }
    Nest nest(*this, ".component", "/component");
    const ClassDecl* wanted = Registry::find(component);
    if (wanted == nullptr) {
        fieldProblem(fmt::format("unknown component {}", component));
        return nullptr;
    }
    // A target that is itself a component stands for the object it sits on, so a call can name a
    // sibling component through it.
    if (object == nullptr) {
        auto* asComponent = dynamic_cast<Component*>(&target);
        if (asComponent == nullptr) {
            fieldProblem(fmt::format("{} is not a scene object", target.name()));
            return nullptr;
        }
        object = &asComponent->gameObject();
    }
    const Component* found = object->GetComponent(*wanted);
    if (found == nullptr) {
        fieldProblem(fmt::format("{} has no {} component", objectLabel(*object), component));
        return nullptr;
    }
    // The class of the component found is returned rather than `wanted`, so the method is looked
    // up in what the object really holds.
    return &found->decl();
}

} // namespace furrow::detail
