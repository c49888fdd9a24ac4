#pragma once
// The program-wide table of named waypoint paths (lists of world points). Paths come from code or
// from WaypointPath components in scenes; followers look them up by name.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class PathTable final : public Service {
public:
    explicit PathTable(Engine& engine)
        : Service(engine) {}

    /// The table of the engine that runs now.
    [[nodiscard]] static PathTable& current();

    /// Defines or replaces the path `name`; `owner` is the component that defined it, if any.
    void define(std::string name, std::vector<Vec3> points, ObjectId owner = {});
    /// Removes `name` if it is there and `owner` matches its owner (a null owner removes any).
    bool remove(std::string_view name, ObjectId owner = {});
    /// The path's points; null when no path has that name.
    [[nodiscard]] const std::vector<Vec3>* find(std::string_view name) const;
    /// The component that defined `name`; null for paths from code and for unknown names.
    [[nodiscard]] ObjectId owner(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> names() const;

private:
    struct Entry {
        std::vector<Vec3> points;
        ObjectId owner;
    };
    std::map<std::string, Entry, std::less<>> paths_;
};

} // namespace furrow
