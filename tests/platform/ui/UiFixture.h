/*
 * Gives UI tests a running engine, its UI service and short calls that build a canvas, a panel or
 * a button. A test makes a layer first and hangs widgets under it, then sends input through the
 * service and runs frames. The probe component records calls made to it by name, so bound events
 * can be checked by value and order.
 */
#pragma once
// A screen of 1280 x 720 pixels (centre 640, 360) with helpers that build layers and widgets.

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::testing {

/// Counts by-name calls, for designer-bound event calls.
class UiProbe final : public Behaviour {
    FURROW_CLASS(UiProbe, Behaviour)
    int hits = 0;
    std::vector<bool> flags;
    std::vector<int> numbers;
    void Hit() { ++hits; }
    void SetFlag(bool value) { flags.push_back(value); }
    void SetNumber(int value) { numbers.push_back(value); }
    // Methods that stored calls reach by name are listed here.
    static void declare(ClassBuilder<UiProbe>& c) {
        c.methods<&UiProbe::Hit, &UiProbe::SetFlag, &UiProbe::SetNumber>();
    }
};

class UiFixture : public ::testing::Test, public EngineFixture {
protected:
    GameObject* layer(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr) {
        // Without a parent the layer becomes a root object.
        GameObject* object = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }

    /// An object with a rect and a raycast-target image.
    GameObject* panel(const std::string& name, GameObject* parent, Vec2 position = {0, 0},
                      Vec2 size = {100, 100}) {
        // Unlike in layer, the parent is required and must not be null.
        GameObject* object = engine.CreateGameObject(name, &parent->transform());
        auto* rect = object->AddComponent<UiRect>();
        rect->anchoredPosition = position;
        rect->size = size;
        object->AddComponent<Image>();
        return object;
    }

    Button* button(const std::string& name, GameObject* parent, Vec2 position = {0, 0},
                   Vec2 size = {100, 100}) {
        return panel(name, parent, position, size)->AddComponent<Button>();
    }

    // A widget at position 0, 0 directly under a root layer is centred here, so its offset added
    // to this gives the point to press.
    static constexpr Vec2 kCentre{640, 360};

    UiService& ui = engine.service<UiService>();
};

} // namespace furrow::testing
