#pragma once
// A scene load in the background. Its progress advances each frame over the scene manager's
// load length up to 0.9, where it stays while `allowSceneActivation` is false; the new scene's
// objects are created only when it activates, at the end of a frame, and then `isDone` is true.
// Background loads run one at a time, in the order they were asked for; a load held back whose
// operation nobody holds any more is dropped, since nothing could ever let it through.

namespace furrow {

class AsyncOperation {
public:
    /// Whether the loaded scene may replace the current one; true unless the game holds it back.
    bool allowSceneActivation = true;

    /// 0..0.9 while loading, 0.9 while waiting for activation, 1 once done.
    [[nodiscard]] float progress() const noexcept { return progress_; }
    [[nodiscard]] bool isDone() const noexcept { return done_; }
    /// The scene could not be loaded (the reason was logged); the operation never completes.
    [[nodiscard]] bool failed() const noexcept { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    int frames_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

} // namespace furrow
