/*
 * Follows the toggle from Awake() on and gives two objects opposite active states at each change,
 * handling them separately so that one unset field does not stop the other.
 */
#include "shell/SwitchPanels.h"

#include "platform/core/Engine.h"
#include "platform/ui/Toggle.h"

namespace furrow {

FURROW_REGISTER(SwitchPanels)

void SwitchPanels::declare(ClassBuilder<SwitchPanels>& c) {
    c.fields<&SwitchPanels::Menu, &SwitchPanels::Panel>().methods<&SwitchPanels::OnToggleClick>();
}

void SwitchPanels::Awake() {
    Toggle* toggle = GetComponent<Toggle>();
    if (toggle == nullptr) {
        engine().error("SwitchPanels on '{}' has no Toggle on its object to follow", gameObject().path());
        return;
    }
    // The toggle may outlive this component; the listener then reaches no one.
    toggle->AddListener(whileAlive(*this, [this](bool isOn) { OnToggleClick(isOn); }));
}

void SwitchPanels::OnToggleClick(bool isActive) {
    GameObject* menu = Menu.get();
    GameObject* panel = Panel.get();
    if (menu == nullptr || panel == nullptr) {
        // One message covers both fields: with both unset it names Menu.
        engine().error("SwitchPanels on '{}' has no {} set", gameObject().path(),
                       menu == nullptr ? "Menu" : "Panel");
    }
    if (menu != nullptr) {
        menu->SetActive(isActive);
    }
    if (panel != nullptr) {
        panel->SetActive(!isActive);
    }
}

} // namespace furrow
