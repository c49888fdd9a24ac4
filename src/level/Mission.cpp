/*
 * Maps a level number to its entry in a constant table; callers get a pointer into that table, so
 * it stays valid for the whole run.
 */
#include "level/Mission.h"

#include <array>

namespace furrow {

namespace {

constexpr std::array<Mission, 12> kMissions{{
    {"Plow the area with the Plower", 2},
    {"Begin Seeding the Small Field", 2},
    {"Water the Field", 3},
    {"Plow the Area with horse ", 3},
    {"Water the larger field", 2},
    {"Pick the plants from the small field", 2},
    {"Seeding of the larger field", 2},
    {"Drive to the Store to get a Harvester", 2},
    {"Harvest", 3},
    {"Use Thresher to Excavate Rice", 2},
    {"Take Trolley to the Store ", 2},
    {"Go Back", 2},
}};

} // namespace

const Mission* missionOf(int level) noexcept {
    // Checked before the cast, because 0 would wrap to a huge index; level 1 reads entry 0 and
    // level 12 entry 11.
    if (level < 1 || level > static_cast<int>(kMissions.size())) {
        return nullptr;
    }
    return &kMissions[static_cast<std::size_t>(level - 1)];
}

} // namespace furrow
