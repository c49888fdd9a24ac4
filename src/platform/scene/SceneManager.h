#pragma once
// Scene loading by build index or name, synchronous or asynchronous. A load asked for during a
// frame happens at its end; loading replaces every object except those marked to survive scene
// loads (Engine::DontDestroyOnLoad), and only once the new scene was built completely.

#include "platform/core/Service.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneLoader.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

struct Scene {
    std::string name;
    int buildIndex = -1; // -1: not in the build list
    std::string path;
    [[nodiscard]] bool isValid() const noexcept { return !name.empty(); }
};

class SceneManager final : public Service {
public:
    explicit SceneManager(Engine& engine);

    /// Where scene files NAME.json are looked up, in order (default "data/scenes"); the build list
    /// is the first directory's build.json, template files live in each directory's templates/.
    void setSceneDirectories(std::vector<std::filesystem::path> directories);
    [[nodiscard]] const std::vector<std::filesystem::path>& sceneDirectories() const noexcept {
        return directories_;
    }
    /// Frames an asynchronous load takes to reach 0.9 (a setting; at least 1).
    void setAsyncLoadFrames(int frames) noexcept { asyncFrames_ = frames < 1 ? 1 : frames; }
    [[nodiscard]] int asyncLoadFrames() const noexcept { return asyncFrames_; }
    /// The build list, read on first use; empty (with one error logged) when it cannot be read.
    const BuildList& buildList();

    /// Loads the scene at the end of the current frame.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    /// Starts loading in the background; see AsyncOperation. Never null.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    [[nodiscard]] Scene GetActiveScene() const { return active_; }

    /// Loads a scene (a name or a file path) at once; for the runner and tests, between frames.
    bool loadNow(std::string_view nameOrFile, std::vector<std::string>& problems);
    /// The file of a scene name (or the path itself when given one); nullopt when there is none.
    [[nodiscard]] std::optional<std::filesystem::path> sceneFile(std::string_view nameOrFile) const;
    /// A template of the current scene by name, or the template file NAME.json (loaded once per scene).
    GameObject* findTemplate(std::string_view name);

    /// A load asked for during a frame that fails is logged (false, the default), or stops the run
    /// with its problems (true: Engine::stopRun), so that a script runner reports it as its error.
    void setFailedLoadsStopTheRun(bool stop) noexcept { failedLoadsStopTheRun_ = stop; }
    [[nodiscard]] bool failedLoadsStopTheRun() const noexcept { return failedLoadsStopTheRun_; }

    void endFrame() override;

private:
    struct PendingLoad {
        SceneFile file;
        std::shared_ptr<AsyncOperation> operation; // null for a synchronous load
    };

    std::optional<SceneFile> readScene(std::string_view nameOrFile);
    const std::string* nameForIndex(int buildIndex);
    bool replaceWith(const SceneFile& file, std::vector<std::string>& problems);
    void logProblems(const std::vector<std::string>& problems);
    /// What becomes of the problems of a load that failed at the end of a frame.
    void failedLoad(const SceneFile& file, const std::vector<std::string>& problems);
    std::vector<std::filesystem::path> templateDirectories() const;

    std::vector<std::filesystem::path> directories_{"data/scenes"};
    std::optional<BuildList> buildList_;
    int asyncFrames_ = 10;
    bool failedLoadsStopTheRun_ = false;
    Scene active_;
    std::optional<SceneFile> pendingSync_;
    std::deque<PendingLoad> pendingAsync_;
};

} // namespace furrow
