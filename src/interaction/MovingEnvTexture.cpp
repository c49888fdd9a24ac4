/*
 * Scrolls the main texture by writing its offset every frame, after Start has found the renderer
 * and reported what is missing.
 */
#include "interaction/MovingEnvTexture.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace furrow {

FURROW_REGISTER(MovingEnvTexture)

void MovingEnvTexture::declare(ClassBuilder<MovingEnvTexture>& c) {
    c.fields<&MovingEnvTexture::scrollSpeedx, &MovingEnvTexture::scrollSpeedY, &MovingEnvTexture::rend>();
}

void MovingEnvTexture::Start() {
    rend = GetComponent<Renderer>();
    if (!rend) {
        engine().error("MovingEnvTexture on '{}': no Renderer on its object, nothing scrolls",
                       gameObject().path());
    } else if (!rend->sharedMaterial) {
        engine().error("MovingEnvTexture on '{}': its Renderer has no material, nothing scrolls",
                       gameObject().path());
    }
}

void MovingEnvTexture::Update() {
    Renderer* renderer = rend.get();
    Material* material = renderer ? renderer->material() : nullptr;
    if (material == nullptr) {
        return; // said once at start
    }
    // The offset comes from total time, not from a sum of frame steps, so the frame rate does not
    // change the speed: at 0.5 per second it is 2 after 4 seconds.
    const float elapsed = engine().clock().time();
    material->mainTextureOffset = {elapsed * scrollSpeedx, elapsed * scrollSpeedY};
}

} // namespace furrow
