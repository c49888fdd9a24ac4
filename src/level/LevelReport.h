#pragma once
// How task components tell the level manager that their task is done. Some reach the manager of
// the running level through GameManager::instance, others through the scene object tagged
// "GameManager"; both log one error naming the reporter when there is no manager to reach.

#include <string_view>

namespace furrow {

class Component;

/// Game_Play() on GameManager::instance.
void reportToLevelManager(const Component& reporter);
/// Game_Play() on the GameManager of the active object tagged "GameManager".
void reportToTaggedLevelManager(const Component& reporter);

} // namespace furrow
