/*
 * Publishes a scene object's points in the shared PathTable under a name while it is enabled.
 * Enabling checks that no living component holds the name, takes a snapshot of the points and
 * remembers the name; disabling gives that remembered name back.
 */
#include "platform/path/WaypointPath.h"

#include "platform/core/Engine.h"
#include "platform/path/PathTable.h"

namespace furrow {

FURROW_REGISTER(WaypointPath)

std::string WaypointPath::listedName() const {
    return pathName.empty() ? gameObject().name() : pathName;
}

std::vector<Vec3> WaypointPath::worldPoints() const {
    if (!points.empty()) {
        return points;
    }
    std::vector<Vec3> fromChildren;
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        fromChildren.push_back(self.GetChild(i)->position());
    }
    return fromChildren;
}

void WaypointPath::OnEnable() {
    PathTable& table = engine().service<PathTable>();
    const std::string name = listedName();
    const ObjectId holder = table.owner(name);
    if (!holder.isNull() && holder != id()) {
        // An owner id that no longer resolves to a component does not block the name; this path
        // takes it over.
        if (auto* other = dynamic_cast<Component*>(Object::resolve(holder))) {
            engine().error(
                "WaypointPath on {}: a path named \"{}\" is already defined by {}; this one is not listed",
                gameObject().path(), name, other->gameObject().path());
            return;
        }
    }
    std::vector<Vec3> listed = worldPoints();
    if (listed.empty()) {
        engine().error("WaypointPath on {}: path \"{}\" has no points (no list and no children); not listed",
                       gameObject().path(), name);
        return;
    }
    table.define(name, std::move(listed), id());
    // Kept because pathName or the object's name may change while listed; removal must use the
    // name that was defined.
    registered_ = name;
}

void WaypointPath::OnDisable() {
    if (!registered_.empty()) {
        engine().service<PathTable>().remove(registered_, id());
        registered_.clear();
    }
}

void WaypointPath::Refresh() {
    if (isActiveAndEnabled()) {
        // Frees the old name first, so a changed name moves; if no points are left, the path stays
        // unlisted.
        OnDisable();
        OnEnable();
    }
}

} // namespace furrow
