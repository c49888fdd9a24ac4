#include "ViewSnapshot.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace furrow {

namespace {

using nlohmann::json;

/// Rounded so that the snapshot stays small and reads the same on every machine.
double rounded(float value) {
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

json colour(const Color& c, float alpha = 1) {
    return json::array({rounded(c.r), rounded(c.g), rounded(c.b), rounded(c.a * alpha)});
}

/// The engine's left-handed matrix in the page's right-handed world: z negated on both sides.
json pageMatrix(const Mat4& engineMatrix) {
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    const Mat4 page = flip * engineMatrix * flip;
    json out = json::array();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            out.push_back(rounded(page[column][row]));
        }
    }
    return out;
}

std::string_view meshName(PrimitiveMesh mesh) {
    for (const EnumEntry& entry : enumEntries(mesh)) {
        if (entry.value == static_cast<int>(mesh)) {
            return entry.name;
        }
    }
    return "None";
}

void addMesh(const MeshRenderer& renderer, json& meshes) {
    if (!renderer.isActiveAndEnabled() || renderer.mesh == PrimitiveMesh::None) {
        return;
    }
    const GameObject& object = renderer.gameObject();
    const Mat4 fitted = glm::scale(
        glm::translate(object.transform().localToWorldMatrix(), renderer.boundsCenter), renderer.boundsSize);
    const Material* material = renderer.sharedMaterial.get();
    json entry = {{"p", object.path()},
                  {"n", object.name()},
                  {"g", object.tag()},
                  {"m", meshName(renderer.mesh)},
                  {"c", colour(material != nullptr ? material->color : Color{})},
                  {"x", pageMatrix(fitted)}};
    if (material != nullptr && material->mainTexture.get() != nullptr) {
        entry["t"] = material->mainTexture->name();
    }
    meshes.push_back(std::move(entry));
}

struct UiWalk {
    bool inCanvas = false;
    int order = 0;
    float alpha = 1;
};

struct UiEntry {
    int order = 0;
    json value;
};

void addGraphic(const GameObject& object, const Graphic& graphic, const UiWalk& walk,
                std::vector<UiEntry>& out) {
    const UiRect* rect = object.GetComponent<UiRect>();
    if (rect == nullptr || !graphic.isActiveAndEnabled()) {
        return;
    }
    const ScreenRect screen = rect->screenRect();
    json entry = {{"p", object.path()},
                  {"n", object.name()},
                  {"g", object.tag()},
                  {"r", json::array({rounded(screen.min.x), rounded(screen.min.y), rounded(screen.size().x),
                                     rounded(screen.size().y)})},
                  {"c", colour(graphic.color, walk.alpha)}};
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        entry["k"] = "i";
        entry["f"] = rounded(image->fillAmount());
        const Selectable* widget = object.GetComponent<Button>();
        if (widget == nullptr) {
            widget = object.GetComponent<Toggle>();
        }
        if (widget != nullptr) {
            entry["b"] = widget->acceptsClicks() ? 1 : 0;
        }
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        entry["k"] = "t";
        entry["t"] = text->text;
    } else {
        return;
    }
    out.push_back({walk.order, std::move(entry)});
}

void walkUi(const GameObject& object, UiWalk walk, std::vector<UiEntry>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) {
            return;
        }
        walk.inCanvas = true;
        walk.order = canvas->effectiveSortingOrder();
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        walk.alpha *= group->alpha();
    }
    if (walk.inCanvas) {
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            addGraphic(object, *graphic, walk, out);
        }
    }
    for (const GameObject* child : object.children()) {
        walkUi(*child, walk, out);
    }
}

} // namespace

std::string frameSnapshot(Engine& engine, long frame) {
    json meshes = json::array();
    std::vector<UiEntry> graphics;
    for (GameObject* root : engine.roots()) {
        if (root->isTemplate()) {
            continue;
        }
        for (const MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            addMesh(*renderer, meshes);
        }
        walkUi(*root, {}, graphics);
    }
    // Higher orders are drawn over lower ones; within one order, hierarchy order.
    std::stable_sort(graphics.begin(), graphics.end(),
                     [](const UiEntry& a, const UiEntry& b) { return a.order < b.order; });
    json ui = json::array();
    for (UiEntry& entry : graphics) {
        entry.value["o"] = entry.order;
        ui.push_back(std::move(entry.value));
    }

    const Vec2 screen = engine.service<UiService>().screenSize();
    json camera = nullptr;
    if (const Camera* main = Camera::main()) {
        const Transform& pose = main->gameObject().transform();
        const Mat4 unscaled = glm::translate(Mat4(1.0f), pose.position()) * glm::mat4_cast(pose.rotation());
        camera = {{"x", pageMatrix(unscaled)},
                  {"fov", rounded(main->fieldOfView)},
                  {"near", rounded(main->nearClipPlane)},
                  {"far", rounded(main->farClipPlane)}};
    }
    const json out = {{"n", frame},
                      {"time", rounded(engine.clock().time())},
                      {"scene", engine.service<SceneManager>().GetActiveScene().name},
                      {"screen", json::array({rounded(screen.x), rounded(screen.y)})},
                      {"camera", std::move(camera)},
                      {"covered", engine.service<InputService>().fullScreenCovered()},
                      {"meshes", std::move(meshes)},
                      {"ui", std::move(ui)}};
    return out.dump();
}

} // namespace furrow
