#pragma once
// A named path defined in a scene: its points are the `points` list (world positions) or, when
// that is empty, the world positions of the object's children in child order, taken when the
// component is enabled. It is in the path table while it is enabled on an active object.

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow {

class WaypointPath : public Behaviour {
    FURROW_CLASS(WaypointPath, Behaviour)

    /// The name followers use; the object's name when empty.
    std::string pathName;
    std::vector<Vec3> points;

    /// The name this path is listed under.
    [[nodiscard]] std::string listedName() const;
    /// The points as listed (from `points` or the children).
    [[nodiscard]] std::vector<Vec3> worldPoints() const;
    /// Lists the path again after its points or children changed.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    static void declare(ClassBuilder<WaypointPath>& c) {
        c.fields<&WaypointPath::pathName, &WaypointPath::points>().methods<&WaypointPath::Refresh>();
    }

private:
    std::string registered_; // the name this component holds in the table, empty when none
};

} // namespace furrow
