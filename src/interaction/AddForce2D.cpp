/*
 * Pushes the object's 2D body once at start; the z part of the up direction is dropped, so an
 * object tilted out of the X-Y plane gets a weaker push.
 */
#include "interaction/AddForce2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace furrow {

FURROW_REGISTER(AddForce2D)

void AddForce2D::declare(ClassBuilder<AddForce2D>& c) {
    c.fields<&AddForce2D::thrust, &AddForce2D::rb>();
}

void AddForce2D::Start() {
    rb = GetComponent<Rigidbody2D>();
    if (!rb) {
        engine().error("AddForce2D on '{}': no Rigidbody2D on its object to push", gameObject().path());
        return;
    }
    const Vec3 push = transform().up() * thrust;
    rb->AddForce({push.x, push.y});
}

} // namespace furrow
