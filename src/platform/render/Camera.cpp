/*
 * Converts between screen pixels and world space for a perspective view, asking the Screen service
 * for the size on each call. ScreenPointToRay and ScreenToWorldPoint rotate viewDirection's result
 * into the world, and WorldToScreenPoint undoes the same projection. Only the object's position
 * and rotation count, not its scale.
 */
#include "platform/render/Camera.h"

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace furrow {

FURROW_REGISTER(Camera)

void Camera::declare(ClassBuilder<Camera>& c) {
    c.fields<&Camera::fieldOfView, &Camera::nearClipPlane, &Camera::farClipPlane>();
}

int Camera::pixelWidth() const noexcept {
    return engine().service<Screen>().width();
}

int Camera::pixelHeight() const noexcept {
    return engine().service<Screen>().height();
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    if (engine == nullptr) {
        return nullptr;
    }
    for (GameObject* object : engine->FindGameObjectsWithTag(kMainCameraTag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

float Camera::aspect() const noexcept {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// With a 60 degree view on 1920 by 1080 pixels, the centre gives (0, 0, 1) and the top right
// corner about (1.03, 0.58, 1).
Vec3 Camera::viewDirection(float x, float y) const noexcept {
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const auto width = static_cast<float>(pixelWidth());
    const auto height = static_cast<float>(pixelHeight());
    const float ndcX = x / width * 2.0f - 1.0f;
    const float ndcY = y / height * 2.0f - 1.0f;
    return {ndcX * halfHeight * aspect(), ndcY * halfHeight, 1.0f};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const noexcept {
    const Vec3 direction = transform().rotation() * viewDirection(screen.x, screen.y);
    // The direction's camera-space z is 1, so this product ends exactly on the near plane, even
    // off centre.
    return Ray(transform().position() + direction * nearClipPlane, direction);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const noexcept {
    return transform().position() + transform().rotation() * (viewDirection(screen.x, screen.y) * screen.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const noexcept {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const auto width = static_cast<float>(pixelWidth());
    const auto height = static_cast<float>(pixelHeight());
    // Avoids dividing by a depth near zero by answering with the screen's centre. Behind the
    // camera the negative z mirrors x and y.
    if (std::abs(local.z) < 1e-6f || halfHeight <= 0) {
        return {width * 0.5f, height * 0.5f, local.z};
    }
    const float ndcX = local.x / (local.z * halfHeight * aspect());
    const float ndcY = local.y / (local.z * halfHeight);
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, local.z};
}

} // namespace furrow
