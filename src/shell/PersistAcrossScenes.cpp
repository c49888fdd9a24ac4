/*
 * Lets one carrier per run survive scene loads: the copy whose Awake runs first sets a static
 * flag, and a later copy destroys its whole game object.
 */
#include "shell/PersistAcrossScenes.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(PersistAcrossScenes)

bool PersistAcrossScenes::created = false;

void PersistAcrossScenes::declare(ClassBuilder<PersistAcrossScenes>& /*c*/) {}

void PersistAcrossScenes::Awake() {
    engine().log("Dont destroy : {}", gameObject().name());
    if (!created) {
        engine().DontDestroyOnLoad(gameObject());
        created = true;
    } else {
        engine().Destroy(&gameObject());
    }
}

} // namespace furrow
