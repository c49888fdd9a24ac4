/*
 * Writes the engine's current scene as one JSON text and copies out the texture pixels that the
 * text refers to. frameSnapshot goes through the roots for meshes and canvas graphics, sorts the
 * graphics into drawing order, then adds the camera, the touch controls and the ads. Textures
 * appear in the JSON by size, name and id only; PictureShelf makes the id and queues the pixels
 * when it first meets it, so one shelf has to be kept from frame to frame. Several keys are
 * written only when they apply, so their absence carries meaning for the reader.
 */
#include "ViewSnapshot.h"

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/AxisButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace furrow {

namespace {

using nlohmann::json;

/// Rounded so that the snapshot stays small and reads the same on every machine.
double rounded(float value) {
    // Widening to double before rounding matters: 0.1f comes out as 0.1 and not as 0.10000000149.
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

json colour(const Color& c, float alpha = 1) {
    // The extra alpha scales the fourth channel alone: a colour of alpha 0.8 under a group alpha
    // of 0.5 goes out as 0.4.
    return json::array({rounded(c.r), rounded(c.g), rounded(c.b), rounded(c.a * alpha)});
}

/// The engine's left-handed matrix in the page's right-handed world: z negated on both sides.
json pageMatrix(const Mat4& engineMatrix) {
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    // The right-hand flip takes a page point into the engine's world and the left-hand one brings
    // the result back. A translation of (1, 2, 3) becomes (1, 2, -3), while a scale along z keeps
    // its sign.
    const Mat4 page = flip * engineMatrix * flip;
    json out = json::array();
    // Written column by column, so the translation lands in elements 12 to 14.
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
    // Reached when the value has no entry in the enum's table.
    return "None";
}

/// A picture as the page draws it: its size, its name, and the id of its pixels when it has any.
json picture(const Texture& texture, PictureShelf& pictures) {
    json out = {{"w", texture.width()}, {"h", texture.height()}, {"n", texture.name()}};
    // idOf reads the pixels without checking for them, so this test has to stay in front of it.
    if (!texture.pixels().empty()) {
        out["i"] = pictures.idOf(texture);
    }
    return out;
}

json rounded4(Vec4 v) {
    return json::array({rounded(v.x), rounded(v.y), rounded(v.z), rounded(v.w)});
}

void addMesh(const MeshRenderer& renderer, json& meshes, PictureShelf& pictures) {
    if (!renderer.isActiveAndEnabled() || renderer.mesh == PrimitiveMesh::None) {
        return;
    }
    const GameObject& object = renderer.gameObject();
    // Places the mesh inside the renderer's bounds first and applies the object's own transform
    // after that. With centre (0, 1, 0) and size (2, 2, 2), the mesh point (0.5, 0, 0) becomes (1,
    // 1, 0) in local space.
    const Mat4 fitted = glm::scale(
        glm::translate(object.transform().localToWorldMatrix(), renderer.boundsCenter), renderer.boundsSize);
    const Material* material = renderer.sharedMaterial.get();
    json entry = {{"p", object.path()},
                  {"n", object.name()},
                  {"g", object.tag()},
                  {"m", meshName(renderer.mesh)},
                  {"c", colour(material != nullptr ? material->color : Color{})},
                  {"x", pageMatrix(fitted)}};
    if (const Texture* texture = material != nullptr ? material->mainTexture.get() : nullptr) {
        entry["t"] = picture(*texture, pictures);
        // Written only when it differs from offset 0, 0 and scale 1, 1. The offset's two numbers
        // come before the scale's.
        if (material->mainTextureScale != Vec2{1, 1} || material->mainTextureOffset != Vec2{0, 0}) {
            entry["uv"] = rounded4(Vec4{material->mainTextureOffset, material->mainTextureScale});
        }
    }
    meshes.push_back(std::move(entry));
}

// What a branch of the UI inherits from its ancestors. It is passed by value, so a canvas or group
// affects its own subtree and not its siblings.
struct UiWalk {
    PictureShelf* pictures = nullptr;
    bool inCanvas = false;
    int order = 0;
    float alpha = 1;
};

// Keeps the sorting order beside the JSON so that frameSnapshot can sort without reading it back
// out of each value.
struct UiEntry {
    int order = 0;
    json value;
};

// Adds at most one entry. An object without a UiRect, an inactive graphic, or one that is not an
// Image, Text or RawImage adds nothing. walk.pictures is dereferenced for textures, so it must be
// set.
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
        // A sprite cut from a texture shows that part of its picture; a sprite of a size alone
        // has nothing to show but the colour.
        const Sprite* sprite = image->sprite.get();
        const Texture* texture = sprite != nullptr ? sprite->texture.get() : nullptr;
        // The positive sizes also protect the divisions below.
        if (texture != nullptr && texture->width() > 0 && texture->height() > 0) {
            entry["pic"] = picture(*texture, *walk.pictures);
            const Vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
            // Turns the sprite's pixel rect into fractions of the texture: (64, 0, 32, 32) in a
            // 128 by 64 texture gives 0.5, 0, 0.25, 0.5.
            entry["uv"] = rounded4(Vec4{sprite->rect.x / size.x, sprite->rect.y / size.y,
                                        sprite->rect.z / size.x, sprite->rect.w / size.y});
            if (image->preserveAspect) {
                entry["a"] = 1;
            }
        }
        // A Button is preferred to a Toggle on the same object. With neither, "b" is left out,
        // which differs from the 0 of a widget that takes no clicks at present.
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
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        entry["k"] = "r";
        if (const Texture* texture = raw->texture.get(); texture != nullptr && texture->width() > 0) {
            entry["pic"] = picture(*texture, *walk.pictures);
            entry["uv"] = rounded4(raw->uvRect);
        }
    } else {
        return;
    }
    out.push_back({walk.order, std::move(entry)});
}

void walkUi(const GameObject& object, UiWalk walk, std::vector<UiEntry>& out) {
    // Returning here leaves out the whole subtree, as does a disabled canvas below.
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) {
            return;
        }
        walk.inCanvas = true;
        // A nested canvas replaces the inherited order for everything below it.
        walk.order = canvas->effectiveSortingOrder();
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        // Group alphas multiply on the way down, so 0.5 inside 0.5 leaves 0.25. This comes before
        // the graphics so that a group also fades those on its own object.
        walk.alpha *= group->alpha();
    }
    // Graphics outside a canvas are skipped, yet the children are still visited because a canvas
    // may sit deeper.
    if (walk.inCanvas) {
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            addGraphic(object, *graphic, walk, out);
        }
    }
    // Children follow their parent in `out`, which is the hierarchy order that the later stable
    // sort preserves.
    for (const GameObject* child : object.children()) {
        walkUi(*child, walk, out);
    }
}

json rectOf(Vec2 min, Vec2 size) {
    return json::array({rounded(min.x), rounded(min.y), rounded(size.x), rounded(size.y)});
}

/// The controls a touch can press or hold, as the page offers them to the keyboard: what kind each
/// is ("axis", "button", "hold", "stick", "toggle", "press") and, for a hold, what it holds.
json controls(Engine& engine) {
    json out = json::array();
    for (const ScreenControl& control : engine.service<UiService>().screenControls()) {
        json entry = {{"p", control.path},
                      {"n", control.control->gameObject().name()},
                      {"r", rectOf(control.rect.min, control.rect.size())}};
        // The first cast that succeeds decides the kind, so a derived type has to be tested before
        // its base. Whatever matches none of them becomes "press".
        if (const auto* axis = dynamic_cast<const AxisButton*>(control.control)) {
            entry["k"] = "axis";
            // The + in the format keeps the sign of positive values: an axis named Horizontal
            // gives "Horizontal +1" or "Horizontal -1".
            entry["d"] = fmt::format("{} {:+g}", axis->axisName, axis->axisValue);
        } else if (const auto* button = dynamic_cast<const HoldButton*>(control.control)) {
            entry["k"] = "button";
            entry["d"] = button->buttonName;
        } else if (dynamic_cast<const HoldControl*>(control.control) != nullptr) {
            entry["k"] = "hold";
        } else if (const auto* stick = dynamic_cast<const Joystick*>(control.control)) {
            entry["k"] = "stick";
            entry["h"] = stick->horizontalAxis;
            entry["v"] = stick->verticalAxis;
            entry["m"] = rounded(stick->movementRange);
        } else if (dynamic_cast<const Toggle*>(control.control) != nullptr) {
            entry["k"] = "toggle";
        } else {
            entry["k"] = "press";
        }
        if (!control.label.empty()) {
            entry["l"] = control.label;
        }
        // Present only on controls that cannot be used now; a missing "x" means interactable.
        if (!control.interactable) {
            entry["x"] = 1;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

/// The ads on screen, earliest first: a view (banner, native express) in its rect, with the
/// native creative's texts and pictures; a full-screen ad (interstitial, rewarded video, a video
/// network's video) over everything, an interstitial with its close button once it shows.
json ads(Engine& engine) {
    MobileAds& sdk = engine.service<MobileAds>();
    const Vec2 screen = engine.service<Screen>().size();
    json out = json::array();
    for (const AdObject* ad : sdk.ads()) {
        const AdCoverage covers = ad->coverage(screen);
        if (covers.kind == AdCoverage::Kind::None) {
            continue;
        }
        json entry = {{"k", ad->format()}, {"u", ad->adUnitId()}};
        // An ad that covers the screen gets no "r", so its absence marks a full-screen ad. The
        // coverage is given as two corners and rectOf wants a size, hence the subtraction.
        if (covers.kind == AdCoverage::Kind::Rect) {
            entry["r"] = rectOf(covers.min, covers.max - covers.min);
        }
        if (const auto* interstitial = dynamic_cast<const InterstitialAd*>(ad)) {
            entry["x"] = interstitial->closeButtonShown();
            entry["s"] = InterstitialAd::kCloseButtonSize;
        }
        if (ad->format() == "native express") {
            const NativeAdCreative& creative = sdk.settings.nativeCreative;
            entry["h"] = creative.headline;
            entry["b"] = creative.body;
            entry["a"] = creative.callToAction;
            entry["v"] = creative.advertiser;
            entry["st"] = creative.starRating;
            // The simulated network serves its pictures by size alone.
            const auto sized = [](const AdTexture& picture) {
                return json{{"w", picture.width}, {"h", picture.height}, {"n", picture.url}};
            };
            entry["i"] = sized(creative.icon);
            // Only the first image is sent, and "m" is missing when the creative has none.
            if (!creative.images.empty()) {
                entry["m"] = sized(creative.images.front());
            }
        }
        out.push_back(std::move(entry));
    }
    // The video is not part of the ad list above, so it is asked for separately and appended last.
    if (const VideoAds& video = engine.service<VideoAds>(); video.isShowing()) {
        out.push_back({{"k", "video"}, {"u", video.showingPlacement()}});
    }
    return out;
}

} // namespace

// Gives a texture's current pixels a stable name and, when the shelf does not hold that name,
// queues a copy for the page. The id joins index, generation and revision, such as 7-2-5, so a
// changed revision yields a new id. The texture must have pixels, four bytes each.
std::string PictureShelf::idOf(const Texture& texture) {
    const std::string id =
        fmt::format("{}-{}-{}", texture.id().index, texture.id().generation, texture.revision());
    // A known id keeps its place in order_, which therefore runs by when pictures were added and
    // not by last use.
    if (sent_.contains(id)) {
        return id;
    }
    // Nearest pixels of a picture scaled down to the page's largest side.
    const int width = texture.width();
    const int height = texture.height();
    // Never above 1, so small pictures are not enlarged. If kMaxSide were 1024, a 2048 by 512
    // texture would get 0.5 and become 1024 by 256.
    const double scale = std::min(1.0, static_cast<double>(PagePicture::kMaxSide) / std::max(width, height));
    auto copy = std::make_shared<PagePicture>();
    copy->id = id;
    // A long thin picture could otherwise shrink to nothing: a height of 1 at scale 0.25 truncates
    // to 0 and is raised to 1.
    copy->width = std::max(1, static_cast<int>(width * scale));
    copy->height = std::max(1, static_cast<int>(height * scale));
    copy->rgba.resize(static_cast<std::size_t>(copy->width) * static_cast<std::size_t>(copy->height) * 4);
    const std::uint8_t* from = texture.pixels().data();
    for (int y = 0; y < copy->height; ++y) {
        // Dividing by the scale leads back to the source: at 0.5, row 3 reads source row 6. The
        // min keeps rounding from going past the last row.
        const int sourceY = std::min(height - 1, static_cast<int>(y / scale));
        for (int x = 0; x < copy->width; ++x) {
            const int sourceX = std::min(width - 1, static_cast<int>(x / scale));
            // The offsets are widened before multiplying so that large textures do not overflow an
            // int.
            std::copy_n(from + (static_cast<std::size_t>(sourceY) * width + sourceX) * 4, 4,
                        copy->rgba.begin() + (static_cast<std::ptrdiff_t>(y) * copy->width + x) * 4);
        }
    }
    sent_.insert(id);
    order_.push_back(id);
    new_.push_back(std::move(copy));
    // Each call adds one id at most, so removing the oldest one is enough to get back to the
    // limit. Once out of sent_, that id is copied and queued again when next asked for.
    if (order_.size() > kMaxPictures) {
        sent_.erase(order_.front());
        dropped_.push_back(order_.front());
        order_.pop_front();
    }
    return id;
}

std::string frameSnapshot(Engine& engine, long frame, PictureShelf& pictures) {
    json meshes = json::array();
    std::vector<UiEntry> graphics;
    for (GameObject* root : engine.roots()) {
        // A template root is left out with everything below it, meshes and UI alike.
        if (root->isTemplate()) {
            continue;
        }
        for (const MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            addMesh(*renderer, meshes, pictures);
        }
        walkUi(*root, UiWalk{&pictures}, graphics);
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
    // Stays null in the JSON when there is no main camera.
    json camera = nullptr;
    if (const Camera* main = Camera::main()) {
        const Transform& pose = main->gameObject().transform();
        // Built from position and rotation only, so a scaled parent does not distort the view.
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
                      {"ui", std::move(ui)},
                      {"controls", controls(engine)},
                      {"ads", ads(engine)}};
    // ViewLink::state splices this text in unparsed, so it has to be one complete JSON value.
    return out.dump();
}

} // namespace furrow
