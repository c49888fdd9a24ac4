/*
 * Checks that the fill amount and alpha of an image and the alpha of a group stay between 0 and 1.
 * The setters clamp without a log line, while a NaN given as fill amount is refused with an error.
 * The fill amount is clamped once more when it is read.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"

#include <cmath>
#include <limits>

namespace furrow::testing {
namespace {

using FillAndAlpha = UiFixture;

TEST_F(FillAndAlpha, WritesAreClampedToZeroToOne) {
    GameObject* object = panel("Bar", layer("Canvas"));
    auto* image = object->GetComponent<Image>();
    auto* group = object->AddComponent<CanvasGroup>();
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.5f, 1}};
    for (const Case& c : cases) {
        image->setFillAmount(c.in);
        image->setAlpha(c.in);
        group->setAlpha(c.in);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
        EXPECT_FLOAT_EQ(image->color.a, c.out) << c.in;
        EXPECT_FLOAT_EQ(group->alpha(), c.out) << c.in;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FillAndAlpha, NotANumberIsRefusedWithOneErrorAndTheValueKept) {
    auto* image = panel("Bar", layer("Canvas"))->GetComponent<Image>();
    image->setFillAmount(0.4f);
    // A NaN is neither below 0 nor above 1, so comparing it with the limits does not catch it.
    image->setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("Canvas/Bar"), std::string::npos) << log.lines()[0].text;
}

TEST_F(FillAndAlpha, AStoredValueOutsideTheRangeReadsClamped) {
    auto* image = panel("Bar", layer("Canvas"))->GetComponent<Image>();
    // Writing through the field's address goes round setFillAmount, so only the getter is left to
    // turn 3 into 1.
    const FieldInfo* field = image->decl().findField("fillAmount");
    ASSERT_NE(field, nullptr);
    *static_cast<float*>(field->address(static_cast<Object*>(image))) = 3;
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

} // namespace
} // namespace furrow::testing
