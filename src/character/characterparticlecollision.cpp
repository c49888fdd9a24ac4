/*
 * Makes each watered object grow once: the first particle hit retags it, switches its box collider
 * off and scales it up to v.
 */
#include "character/characterparticlecollision.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenService.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(characterparticlecollision)

namespace {

constexpr float kGrowSeconds = 1;

} // namespace

void characterparticlecollision::declare(ClassBuilder<characterparticlecollision>& c) {
    c.fields<&characterparticlecollision::v, &characterparticlecollision::id,
             &characterparticlecollision::count, &characterparticlecollision::total,
             &characterparticlecollision::gm>();
}

void characterparticlecollision::Start() {
    // Without a tagged manager gm keeps its earlier value; the collision code below does not use
    // it.
    if (GameObject* manager = engine().FindWithTag(tags::GameManager)) {
        gm = manager->GetComponent<LevelManager>();
    }
}

void characterparticlecollision::OnParticleCollision(GameObject* other) {
    if (other == nullptr || !other->CompareTag(tags::Watering)) {
        return;
    }
    // Particles can hit the same object many times. Once the tag is changed, later hits fail the
    // check above, so the object grows and counts only once.
    other->setTag(std::string(tags::Un));
    if (auto* box = other->GetComponent<BoxCollider>()) {
        box->setEnabled(false);
    }
    tweens(*this).scaleTo(other->transform(), v, kGrowSeconds).setEase(Ease::OutBounce);
    // Other ids still make the object grow but leave the count alone: three objects watered with
    // id 1 add 3, with id 2 nothing.
    if (id == 1) {
        ++count;
    }
}

} // namespace furrow
