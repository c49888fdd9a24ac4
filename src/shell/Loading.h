#pragma once
// A loading screen: loads the scene named `level` in the background with its activation held back
// and animates the fill of `load` after the real progress, in one-second steps with half-second
// pauses. Once the scene is loaded the bar always takes five more seconds to fill, then the black
// screen shows for `wait_after_loading` seconds before the new scene becomes active. Without a bar
// the new scene becomes active as soon as it is loaded.

#include "platform/core/Declare.h"

#include <memory>
#include <string>

namespace furrow {

class AsyncOperation;
class Image;

class Loading final : public Behaviour {
    FURROW_CLASS(Loading, Behaviour)
    static void declare(ClassBuilder<Loading>& c);

    Ref<Image> load;
    Ref<Image> blackscreen;
    /// The running scene load.
    std::shared_ptr<AsyncOperation> async;
    /// Name of the scene to load.
    std::string level;
    float wait_after_loading = 1;

    void Start() override;

    /// The bar: it follows the progress, fills up once the scene is loaded, then shows the black
    /// screen and lets the scene become active `wait_after_loading` seconds later.
    Routine _Loading();
    /// Lets the loaded scene become active.
    void LoadingCompleted();
    /// For a button: loads the scene `level` at once, activating it when loaded; the bar stays empty.
    void OnClick(std::string sceneName);
    /// Shows the device's large activity indicator.
    static void startDialog();

private:
    void hideBanner();
};

} // namespace furrow
