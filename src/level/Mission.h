#pragma once
// The twelve levels' missions: the briefing the typewriter types and the step counter's value once
// the level is complete. The texts are the designer's, trailing blanks included.

#include <string_view>

namespace furrow {

struct Mission {
    std::string_view briefing;
    int taskAfterCompletion = 2;
};

/// The mission of `level` (1 to 12), or null for any other level number.
[[nodiscard]] const Mission* missionOf(int level) noexcept;

} // namespace furrow
