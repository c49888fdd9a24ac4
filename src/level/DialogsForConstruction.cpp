/*
 * Runs a fixed script as one coroutine: each step waits, hides the previous speaker's bubble and
 * lets say open the next one with its line. A bubble that cannot show its line costs an error but
 * does not stop the script, so the step is still reported at the end.
 */
#include "level/DialogsForConstruction.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(DialogsForConstruction)

namespace {
// Used for five waits: lines at 3, 6, 9 and 12 s, the report at 15 s.
constexpr double kLineSeconds = 3;
} // namespace

void DialogsForConstruction::declare(ClassBuilder<DialogsForConstruction>& c) {
    c.field<&DialogsForConstruction::contractorL1_Dialog>(FieldFlags::Required)
        .field<&DialogsForConstruction::builderL1_Dialog>(FieldFlags::Required)
        .fields<&DialogsForConstruction::skipBtn, &DialogsForConstruction::skipMe>();
}

void DialogsForConstruction::Start() {
    StartCoroutine(Conversation());
}

Routine DialogsForConstruction::Conversation() {
    co_await WaitForSeconds{kLineSeconds};
    say<&DialogsForConstruction::contractorL1_Dialog>("Hi..! How are you??");
    co_await WaitForSeconds{kLineSeconds};
    // Hidden before the other speaker's line, so that one bubble shows at a time.
    hide(contractorL1_Dialog);
    say<&DialogsForConstruction::builderL1_Dialog>("I am fine. What you want to construct??");
    co_await WaitForSeconds{kLineSeconds};
    hide(builderL1_Dialog);
    say<&DialogsForConstruction::contractorL1_Dialog>("I want to construct a fire station in this city");
    co_await WaitForSeconds{kLineSeconds};
    hide(contractorL1_Dialog);
    say<&DialogsForConstruction::builderL1_Dialog>("Ok sir. I build it");
    co_await WaitForSeconds{kLineSeconds};
    hide(contractorL1_Dialog);
    hide(builderL1_Dialog);
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

// The bubble is a template argument, a member pointer, so that the error below can name the field
// that is set up wrongly.
template <auto Bubble>
void DialogsForConstruction::say(std::string_view line) {
    GameObject* object = required<Bubble>();
    if (object == nullptr) {
        return;
    }
    // Switched on before the label is looked up, so a bubble without a label still appears, with
    // whatever it holds.
    object->SetActive(true);
    // The child count is tested first, so a bubble without children ends in the error below.
    Transform* labelObject = object->transform().childCount() > 0 ? object->transform().GetChild(0) : nullptr;
    Text* label = labelObject != nullptr ? labelObject->GetComponent<Text>() : nullptr;
    if (label == nullptr) {
        engine().error(
            "DialogsForConstruction on '{}': {} has no Text on its first child, line \"{}\" not shown",
            gameObject().path(), memberName<Bubble>(), line);
        return;
    }
    label->text = std::string(line);
}

void DialogsForConstruction::hide(const Ref<GameObject>& bubble) {
    // An unset bubble is passed over without an error line here.
    if (GameObject* object = bubble.get()) {
        object->SetActive(false);
    }
}

} // namespace furrow
