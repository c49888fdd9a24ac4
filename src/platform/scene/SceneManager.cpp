/*
 * Turns scene names and build indices into parsed files and swaps the running scene for the one
 * they describe. Requests made through LoadScene and LoadSceneAsync are read and parsed at once,
 * then wait in a single synchronous slot or a queue until endFrame hands them to replaceWith;
 * loadNow goes there directly. replaceWith builds the new scene while the old one still exists, so
 * a refused file leaves the current scene in place. The build list is cached and read again after
 * the scene directories change.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/detail/SceneBuilding.h"
#include "platform/scene/JsonFile.h"

#include <algorithm>

namespace furrow {

SceneManager::SceneManager(Engine& engine)
    : Service(engine) {}

void SceneManager::setSceneDirectories(std::vector<std::filesystem::path> directories) {
    directories_ = std::move(directories);
    // The list belongs to the first directory, so it is dropped here and read again on the next
    // use. References and name pointers taken from the old list end with it.
    buildList_.reset();
}

const BuildList& SceneManager::buildList() {
    if (!buildList_) {
        std::string error;
        const std::filesystem::path path =
            (directories_.empty() ? std::filesystem::path("data/scenes") : directories_.front()) /
            "build.json";
        buildList_ = BuildList::read(path, error);
        if (!buildList_) {
            engine().error("{}", error);
            // An empty list is stored after a failed read, so later calls neither try the file
            // again nor log the error again until the directories change.
            buildList_ = BuildList();
        }
    }
    return *buildList_;
}

std::optional<std::filesystem::path> SceneManager::sceneFile(std::string_view nameOrFile) const {
    std::error_code ec;
    // A name ending in .json is taken as a path as it stands and is not looked up in the scene
    // directories. The error_code overload makes a failing file system check count as not found
    // instead of throwing.
    if (nameOrFile.ends_with(".json")) {
        const std::filesystem::path path(nameOrFile);
        return std::filesystem::exists(path, ec) ? std::optional(path) : std::nullopt;
    }
    for (const auto& directory : directories_) {
        std::filesystem::path path = directory / (std::string(nameOrFile) + ".json");
        if (std::filesystem::exists(path, ec)) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> SceneManager::templateDirectories() const {
    std::vector<std::filesystem::path> result;
    for (const auto& directory : directories_) {
        result.push_back(directory / "templates");
    }
    return result;
}

// Finds and parses the file without building anything. Both ways to fail are logged here, so
// callers only need to test for nullopt.
std::optional<SceneFile> SceneManager::readScene(std::string_view nameOrFile) {
    const auto path = sceneFile(nameOrFile);
    if (!path) {
        engine().error("Scene '{}' couldn't be loaded: there is no scene file {}", nameOrFile,
                       nameOrFile.ends_with(".json") ? std::string(nameOrFile)
                                                     : std::string(nameOrFile) + ".json");
        return std::nullopt;
    }
    std::string error;
    auto doc = readJsonFile(*path, error);
    if (!doc) {
        engine().error("{}", error);
        return std::nullopt;
    }
    return SceneFile{path->string(), std::move(*doc)};
}

// The pointer returned leads into the cached build list and holds until setSceneDirectories resets
// it; null means the index was refused and the error is already logged.
const std::string* SceneManager::nameForIndex(int buildIndex) {
    const std::string* name = buildList().nameAt(buildIndex);
    if (name == nullptr) {
        engine().error("Scene with build index {} couldn't be loaded: the build list has {} scenes",
                       buildIndex, buildList().scenes().size());
    }
    return name;
}

void SceneManager::LoadScene(int buildIndex) {
    if (const std::string* name = nameForIndex(buildIndex)) {
        LoadScene(*name);
    }
}

void SceneManager::LoadScene(std::string_view name) {
    if (auto file = readScene(name)) {
        // There is one slot, so the last readable request of a frame wins. A request whose file
        // cannot be read leaves an earlier one waiting.
        pendingSync_ = std::move(file);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (const std::string* name = nameForIndex(buildIndex)) {
        return LoadSceneAsync(*name);
    }
    // A bad index still gives the caller an operation to look at, already marked failed and never
    // queued.
    auto failed = std::make_shared<AsyncOperation>();
    failed->failed_ = true;
    return failed;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    auto file = readScene(name);
    if (!file) {
        operation->failed_ = true;
        return operation;
    }
    pendingAsync_.push_back({std::move(*file), operation});
    return operation;
}

bool SceneManager::loadNow(std::string_view nameOrFile, std::vector<std::string>& problems) {
    const auto path = sceneFile(nameOrFile);
    if (!path) {
        problems.push_back(
            fmt::format("no scene {} (looked in {})", nameOrFile,
                        directories_.empty() ? std::string("no directory") : directories_.front().string()));
        return false;
    }
    std::string error;
    auto doc = readJsonFile(*path, error);
    if (!doc) {
        problems.push_back(error);
        return false;
    }
    return replaceWith(SceneFile{path->string(), std::move(*doc)}, problems);
}

// Returns false with the current scene and active_ unchanged when the file is refused.
bool SceneManager::replaceWith(const SceneFile& file, std::vector<std::string>& problems) {
    Engine& engine = this->engine();
    std::vector<GameObject*> old;
    for (const auto& object : engine.objects()) {
        // Collected before the build, so the new roots cannot end up in the list. Template roots
        // are not exempt: they go with their scene unless they survive scene loads.
        if (object->parent() == nullptr && !object->isDestroyed() && !object->survivesSceneLoad()) {
            old.push_back(object.get());
        }
    }
    // Held over the build and the removal of the old scene: the new objects wake once the old
    // ones are gone, and not at all when the new scene is refused.
    detail::SceneBuilding::ActivationBatch batch(engine);
    SceneLoader loader(engine, templateDirectories());
    BuiltScene built;
    if (!loader.build(file, built, problems)) {
        return false;
    }
    // The index is looked up by the name the scene gives itself, which may differ from its file
    // name when the file has a "scene" entry.
    const int index = buildList().indexOf(built.name);
    active_ = Scene{built.name, index, file.path};
    engine.trace("scene", index >= 0 ? fmt::format("load {} (build index {})", built.name, index)
                                     : fmt::format("load {}", built.name));
    for (GameObject* object : old) {
        detail::SceneBuilding::destroyNow(engine, *object);
    }
    return true;
}

GameObject* SceneManager::findTemplate(std::string_view name) {
    // Templates already present are preferred, and the template file is read only when none has
    // this name. Only roots count, so a child of a template is not found by its own name.
    for (const auto& object : engine().objects()) {
        if (object->isTemplate() && object->parent() == nullptr && !object->isDestroyed() &&
            object->name() == name) {
            return object.get();
        }
    }
    std::vector<std::string> problems;
    SceneLoader loader(engine(), templateDirectories());
    GameObject* found = loader.loadTemplate(name, problems);
    logProblems(problems);
    return found;
}

void SceneManager::logProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        engine().error("{}", problem);
    }
}

void SceneManager::failedLoad(const SceneFile& file, const std::vector<std::string>& problems) {
    if (!failedLoadsStopTheRun_) {
        logProblems(problems);
        return;
    }
    std::string reason = fmt::format("the scene {} cannot be loaded", SceneLoader::sceneName(file));
    for (const std::string& problem : problems) {
        // The reason is one text: the headline, then each problem on a line of its own.
        reason += "\n" + problem;
    }
    engine().stopRun(std::move(reason));
}

void SceneManager::endFrame() {
    if (pendingSync_) {
        const SceneFile file = std::move(*pendingSync_);
        // A moved-from optional still holds a value, so without the reset the next frame would try
        // to load an emptied file. Clearing it before replaceWith also keeps a request made during
        // the load for the next endFrame.
        pendingSync_.reset();
        std::vector<std::string> problems;
        if (!replaceWith(file, problems)) {
            failedLoad(file, problems);
        } else {
            logProblems(problems);
        }
    }
    if (pendingAsync_.empty()) {
        return;
    }
    // A load held back that nobody holds any more could never be let through: it is dropped, so
    // the loads asked for after it are not stuck behind it.
    while (!pendingAsync_.empty() && !pendingAsync_.front().operation->allowSceneActivation &&
           pendingAsync_.front().operation.use_count() == 1) {
        engine().trace("scene", fmt::format("load {} dropped (held back, and nothing can let it through)",
                                            SceneLoader::sceneName(pendingAsync_.front().file)));
        pendingAsync_.pop_front();
    }
    if (pendingAsync_.empty()) {
        return;
    }
    // One background load at a time, in the order they were asked for.
    PendingLoad& load = pendingAsync_.front();
    AsyncOperation& operation = *load.operation;
    // With 10 frames, the first call gives 1 and progress 0.09, the tenth gives 10 and 0.9. The
    // cap holds progress at 0.9 while allowSceneActivation is false, and brings the count down if
    // the setting is lowered meanwhile.
    operation.frames_ = std::min(operation.frames_ + 1, asyncFrames_);
    operation.progress_ = 0.9f * static_cast<float>(operation.frames_) / static_cast<float>(asyncFrames_);
    if (operation.frames_ < asyncFrames_ || !operation.allowSceneActivation) {
        return;
    }
    // Taken off the queue before the load runs, so a failed load is not tried again and the next
    // one can start in the following frame. `load` and `operation` refer to the removed entry and
    // must not be used below.
    const PendingLoad done = std::move(load);
    pendingAsync_.pop_front();
    std::vector<std::string> problems;
    if (replaceWith(done.file, problems)) {
        done.operation->progress_ = 1;
        done.operation->done_ = true;
    } else {
        done.operation->failed_ = true;
        failedLoad(done.file, problems);
    }
}

} // namespace furrow
