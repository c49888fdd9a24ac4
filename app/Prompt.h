#pragma once
// The prompt of `furrow play` on a terminal: a person plays the game by typing scenario-script
// lines, one at a time, and looks at what is on screen between them.

namespace furrow {

class Engine;

/// Plays at the prompt until `quit`, the end of input or the game quitting; returns the exit code.
int runPrompt(Engine& engine);

} // namespace furrow
