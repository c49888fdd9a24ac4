/*
 * Turns the class registry into one JSON Schema document. sceneSchema() has a SchemaWriter
 * describe the creatable classes, and valueSchema() maps a field's declared type to a schema
 * fragment, calling itself for list elements and record fields. Record schemas gather in
 * definitions_ along the way, so that map must be copied into the result after the class loop.
 * Hand-written definitions for references, colours, events, objects and instances follow, reached
 * by "$ref". The value shapes mirror what SceneBuild::readValue() reads, so a change to one calls
 * for a change to the other.
 */
#include "platform/scene/SceneSchema.h"

#include "platform/core/Reflection.h"

#include <map>
#include <string>

namespace furrow {

using nlohmann::json;

namespace {

// An array of exactly `count` numbers, as readVector() refuses a shorter or a longer one.
json numbers(std::size_t count) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

class SchemaWriter {
public:
    json valueSchema(const TypeDesc& type) {
        switch (type.kind) {
        case TypeKind::Int:
            return {{"type", "integer"}};
        case TypeKind::Float:
        case TypeKind::Double:
            return {{"type", "number"}};
        case TypeKind::Bool:
            return {{"type", "boolean"}};
        case TypeKind::String:
            return {{"type", "string"}};
        // Entries are listed by name, not by number, because readEnum() compares the text with the
        // entry names.
        case TypeKind::Enum: {
            json names = json::array();
            for (const EnumEntry& entry : type.enumEntries) {
                names.push_back(entry.name);
            }
            return {{"enum", names}};
        }
        case TypeKind::Vec2:
            return numbers(2);
        case TypeKind::Vec3:
            return numbers(3);
        case TypeKind::Vec4:
            return numbers(4);
        // Three numbers rather than four: readValue() takes angles here and converts them to the
        // quaternion itself.
        case TypeKind::Quat: {
            json schema = numbers(3);
            schema["description"] = "Euler angles in degrees";
            return schema;
        }
        case TypeKind::Color:
            return {{"$ref", "#/definitions/color"}};
        case TypeKind::Ref:
            return {{"$ref", "#/definitions/reference"}, {"description", std::string(type.refClass().name)}};
        case TypeKind::List:
            return {{"type", "array"}, {"items", valueSchema(type.element())}};
        // The key must be in definitions_ before the fields are visited: a record holding a list
        // of its own type comes back here, finds the key and returns the "$ref" instead of
        // recursing without end.
        case TypeKind::Record: {
            const RecordDecl& record = type.record();
            const std::string key = "record." + std::string(record.name);
            if (!definitions_.contains(key)) {
                definitions_[key] = json::object(); // placeholder: records may nest themselves
                json properties = json::object();
                for (const FieldInfo& field : record.fields) {
                    properties[std::string(field.name)] = valueSchema(*field.type);
                }
                definitions_[key] = {
                    {"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
            }
            return {{"$ref", "#/definitions/" + key}};
        }
        case TypeKind::EventList:
            return {{"$ref", "#/definitions/eventList"}};
        }
        // An empty schema accepts any value; it is left for a kind the switch has no case for.
        return json::object();
    }

    // "class" is pinned by "const", so an entry in an "anyOf" list of these schemas can match only
    // the one for its own class. Fields are written after the fixed keys and replace one of the
    // same name, which is why "id" needs the extra step below.
    json classSchema(const ClassDecl& decl, bool asset) {
        json properties = {{"class", {{"const", std::string(decl.name)}}}, {"id", {{"type", "string"}}}};
        if (asset) {
            properties["name"] = {{"type", "string"}};
        }
        for (const FieldInfo* field : decl.allFields()) {
            properties[std::string(field->name)] = valueSchema(*field->type);
        }
        if (const FieldInfo* idField = decl.findField("id")) {
            // A text is the object's id for references; any other value sets the field.
            properties["id"] = {{"anyOf", json::array({{{"type", "string"}}, valueSchema(*idField->type)})}};
        }
        json required = asset ? json{"class", "name"} : json{"class"};
        return {{"type", "object"},
                {"properties", properties},
                {"required", required},
                {"additionalProperties", false}};
    }

    std::map<std::string, json> definitions_;
};

} // namespace

json sceneSchema() {
    SchemaWriter writer;
    json components = json::array();
    json assets = json::array();
    for (const ClassDecl* decl : Registry::all()) {
        // With neither creation function there is nothing to build an entry with, so the class
        // gets no definition of its own.
        if (decl->create == nullptr && decl->createAsset == nullptr) {
            continue;
        }
        const bool asset = decl->createAsset != nullptr;
        // The prefix keeps the groups apart in one definitions object: a component class Foo
        // becomes "component.Foo", while a record Foo sits at "record.Foo".
        const std::string key = (asset ? "asset." : "component.") + std::string(decl->name);
        writer.definitions_[key] = writer.classSchema(*decl, asset);
        (asset ? assets : components).push_back({{"$ref", "#/definitions/" + key}});
    }
    json definitions(writer.definitions_);
    // Checks the kind of value only; whether the text leads to an object is found out when the
    // scene is loaded.
    definitions["reference"] = {
        {"description", "\"#id\", \"Path/To/Object\", \"template:Name[/Path]\", an asset name, or null"},
        {"type", {"string", "null"}}};
    definitions["color"] = {
        {"oneOf",
         {{{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}},
          {{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}}}}};
    // Mirrors readEventCall(). The argument's type cannot be tied to the method here, since that
    // depends on the class of the resolved target.
    definitions["eventList"] = {
        {"type", "array"},
        {"items",
         {{"type", "object"},
          {"properties",
           {{"target", {{"$ref", "#/definitions/reference"}}},
            {"component", {{"type", "string"}}},
            {"method", {{"type", "string"}}},
            {"argument", {{"type", {"integer", "number", "boolean", "string", "null"}}}}}},
          {"required", {"target", "method"}},
          {"additionalProperties", false}}}};
    definitions["component"] = {{"anyOf", components}};
    definitions["asset"] = {{"anyOf", assets}};
    // An entry with an "instance" key fails the object definition, which lists no such key, and
    // one without it fails the instance definition, which requires it, so at most one of the two
    // matches.
    const json objectList = {
        {"type", "array"},
        {"items", {{"anyOf", {{{"$ref", "#/definitions/object"}}, {{"$ref", "#/definitions/instance"}}}}}}};
    const json placement = {
        {"tag", {{"type", "string"}}},
        {"active", {{"type", "boolean"}}},
        {"parentedAtRunTime",
         {{"description", "the game puts the object under its receiver while playing (a hooked load): upward "
                          "messages from it are not checked against this file"},
          {"type", "boolean"}}},
        {"position", numbers(3)},
        {"rotation", numbers(3)},
        {"scale", numbers(3)},
        {"components", {{"type", "array"}, {"items", {{"$ref", "#/definitions/component"}}}}},
        {"children", objectList}};
    // In an instance, a key naming a component class holds the fields to change on that component.
    const json componentChanges = {{"^[A-Z][A-Za-z0-9_]*$", {{"type", "object"}}}};
    // json copies by value, so adding name and id here leaves `placement` as it is for the
    // override definition.
    json objectProperties = placement;
    objectProperties["name"] = {{"type", "string"}};
    objectProperties["id"] = {{"type", "string"}};
    definitions["object"] = {{"type", "object"},
                             {"properties", objectProperties},
                             {"required", {"name"}},
                             {"additionalProperties", false}};
    json overrideProperties = placement;
    definitions["override"] = {{"type", "object"},
                               {"properties", overrideProperties},
                               {"patternProperties", componentChanges},
                               {"additionalProperties", false}};
    // An instance takes the object's keys but need not give a name. A key passes if it is listed
    // or fits the pattern: "Light" fits, an unknown lower-case key is refused.
    json instanceProperties = objectProperties;
    instanceProperties["instance"] = {
        {"description", "a template of this file, or a template file NAME or folder/NAME"},
        {"type", "string"}};
    instanceProperties["unpack"] = {
        {"description", "place the template's children without its root (its paths start below the root)"},
        {"type", "boolean"}};
    // The keys are paths and cannot be listed beforehand, so additionalProperties carries the
    // schema for their values instead of false.
    instanceProperties["overrides"] = {{"description", "a path inside the instance: what changes there"},
                                       {"type", "object"},
                                       {"additionalProperties", {{"$ref", "#/definitions/override"}}}};
    definitions["instance"] = {{"type", "object"},
                               {"properties", instanceProperties},
                               {"patternProperties", componentChanges},
                               {"required", {"instance"}},
                               {"additionalProperties", false}};
    // "$schema" is listed as a property because additionalProperties is false: a scene file naming
    // its schema would otherwise be refused.
    return {{"$schema", "http://json-schema.org/draft-07/schema#"},
            {"title", "Furrow scene file"},
            {"type", "object"},
            {"properties",
             {{"$schema", {{"type", "string"}}},
              {"scene", {{"type", "string"}}},
              {"description", {{"type", "string"}, {"description", "one line: what the scene shows"}}},
              {"assets", {{"type", "array"}, {"items", {{"$ref", "#/definitions/asset"}}}}},
              {"templates", {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}}},
              {"objects", objectList}}},
            {"additionalProperties", false},
            {"definitions", definitions}};
}

} // namespace furrow
