/*
 * Turns the full script list into the plan for one run: the file name gives each script its level,
 * levels below the start are dropped, and the kept scripts are copied with their placeholder
 * filled in. The caller clamps the stored unlock value first and passes the result on as the start
 * level. Order is kept and the input list is left unchanged.
 */
#include "AutopilotPlan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace furrow {

int scriptLevel(std::string_view file) {
    const std::string name = std::filesystem::path(file).filename().string();
    // Something must follow the hyphen, so "03-" alone is not numbered. The casts keep isdigit
    // defined for bytes above 127.
    const bool numbered = name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0])) != 0 &&
                          std::isdigit(static_cast<unsigned char>(name[1])) != 0 && name[2] == '-';
    if (!numbered) {
        return 0;
    }
    const int level = (name[0] - '0') * 10 + (name[1] - '0');
    return level >= 1 && level <= kLastLevel ? level : 0;
}

int firstLevelToPlay(int levelUnlock) {
    return std::clamp(levelUnlock, 1, kLastLevel);
}

namespace {

void replaceLevel(std::string& text, const std::string& level) {
    static constexpr std::string_view kToken = "{level}";
    // The search resumes after the inserted number, so replaced text is not scanned again.
    for (std::size_t at = text.find(kToken); at != std::string::npos;
         at = text.find(kToken, at + level.size())) {
        text.replace(at, kToken.size(), level);
    }
}

Scenario withLevel(Scenario script, int firstLevel) {
    const std::string level = std::to_string(firstLevel);
    for (ScenarioStep& step : script.steps) {
        for (std::string* text :
             {&step.source, &step.path, &step.name, &step.condition.path, &step.condition.value}) {
            replaceLevel(*text, level);
        }
    }
    return script;
}

} // namespace

std::vector<Scenario> scriptsFrom(const std::vector<Scenario>& scripts, int firstLevel) {
    std::vector<Scenario> plan;
    for (const Scenario& script : scripts) {
        const int level = scriptLevel(script.file);
        // With a start level of 4, "00-menu" (level 0) and 04 to 12 stay; 01 to 03 go.
        if (level == 0 || level >= firstLevel) {
            plan.push_back(withLevel(script, firstLevel));
        }
    }
    return plan;
}

} // namespace furrow
