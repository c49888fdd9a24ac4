/*
 * Plays a fixed conversation by switching two speech bubbles on and off from one coroutine, then
 * reports to the level manager. Each step hides the last speaker's bubble before the next line is
 * shown, so the two are not up together. A bubble that is not set up loses its lines with an
 * error, but the timing and the report stay the same.
 */
#include "level/DialogsForConstruction.h"

#include "interaction/TaskReport.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(DialogsForConstruction)

namespace {
// Used for all five waits in Conversation: the lines come at 3, 6, 9 and 12 s, and the report at
// 15 s.
constexpr double kLineSeconds = 3;
} // namespace

void DialogsForConstruction::declare(ClassBuilder<DialogsForConstruction>& c) {
    c.field<&DialogsForConstruction::contractorL1_Dialog>("contractorL1_Dialog", FieldFlags::Required)
        .field<&DialogsForConstruction::builderL1_Dialog>("builderL1_Dialog", FieldFlags::Required)
        .field<&DialogsForConstruction::skipBtn>("skipBtn")
        .field<&DialogsForConstruction::skipMe>("skipMe");
}

void DialogsForConstruction::Start() {
    StartCoroutine(Conversation());
}

Routine DialogsForConstruction::Conversation() {
    co_await WaitForSeconds{kLineSeconds};
    say(contractorL1_Dialog, "contractorL1_Dialog", "Hi..! How are you??");
    co_await WaitForSeconds{kLineSeconds};
    hide(contractorL1_Dialog);
    say(builderL1_Dialog, "builderL1_Dialog", "I am fine. What you want to construct??");
    co_await WaitForSeconds{kLineSeconds};
    hide(builderL1_Dialog);
    say(contractorL1_Dialog, "contractorL1_Dialog", "I want to construct a fire station in this city");
    co_await WaitForSeconds{kLineSeconds};
    hide(contractorL1_Dialog);
    say(builderL1_Dialog, "builderL1_Dialog", "Ok sir. I build it");
    co_await WaitForSeconds{kLineSeconds};
    // The contractor's bubble is already off at this point, so only the builder's last line
    // disappears.
    hide(contractorL1_Dialog);
    hide(builderL1_Dialog);
    // A null manager has already been logged by the lookup, so the conversation simply ends
    // without a report.
    if (GameManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

void DialogsForConstruction::say(const Ref<GameObject>& bubble, const char* field, std::string_view line) {
    GameObject* object = bubble.get();
    if (object == nullptr) {
        engine().error("DialogsForConstruction on '{}': {} is not set, line \"{}\" not shown",
                       gameObject().path(), field, line);
        return;
    }
    // The bubble is switched on before its label is looked up, so one without a label still
    // appears, along with the error.
    object->SetActive(true);
    // The child count is tested first so that GetChild(0) is not asked of an object without
    // children.
    Transform* labelObject = object->transform().childCount() > 0 ? object->transform().GetChild(0) : nullptr;
    Text* label = labelObject != nullptr ? labelObject->GetComponent<Text>() : nullptr;
    if (label == nullptr) {
        engine().error(
            "DialogsForConstruction on '{}': {} has no Text on its first child, line \"{}\" not shown",
            gameObject().path(), field, line);
        return;
    }
    label->text = std::string(line);
}

// An unset bubble is passed over silently, because say has already logged it for the line that was
// due.
void DialogsForConstruction::hide(const Ref<GameObject>& bubble) {
    if (GameObject* object = bubble.get()) {
        object->SetActive(false);
    }
}

} // namespace furrow
