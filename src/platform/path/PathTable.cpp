/*
 * Keeps named paths in an ordered map, where the latest definition of a name sets both its points
 * and its owner.
 */
#include "platform/path/PathTable.h"

#include "platform/core/Engine.h"

namespace furrow {

PathTable& PathTable::current() {
    return Engine::running().service<PathTable>();
}

void PathTable::define(std::string name, std::vector<Vec3> points, ObjectId owner) {
    paths_.insert_or_assign(std::move(name), Entry{std::move(points), owner});
}

bool PathTable::remove(std::string_view name, ObjectId owner) {
    const auto found = paths_.find(name);
    // If one component defines a path and a second redefines it, the first one's later remove
    // returns false and the path stays.
    if (found == paths_.end() || (!owner.isNull() && found->second.owner != owner)) {
        return false;
    }
    paths_.erase(found);
    return true;
}

const std::vector<Vec3>* PathTable::find(std::string_view name) const {
    const auto found = paths_.find(name);
    // Points into the map entry, so it is valid until the name is removed; redefining the name
    // changes the points behind it.
    return found == paths_.end() ? nullptr : &found->second.points;
}

ObjectId PathTable::owner(std::string_view name) const {
    const auto found = paths_.find(name);
    return found == paths_.end() ? ObjectId{} : found->second.owner;
}

std::vector<std::string> PathTable::names() const {
    std::vector<std::string> result;
    for (const auto& [name, entry] : paths_) {
        result.push_back(name);
    }
    return result;
}

} // namespace furrow
