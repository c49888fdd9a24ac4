# The README's commands. Each target installs what it needs first (see tools/deps.sh).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FURROW_RELEASE := build/release/app/furrow

.PHONY: deps build test play bench format format-check clean

deps:
	@bash tools/deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

SOURCES = $(shell find src app tests bench -name '*.h' -o -name '*.cpp')

# Formatting, unit tests under release and under the sanitizers, scenario scripts under the sanitizers.
test: deps format-check
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Plays the game headless by the autopilot scripts, on a store in memory.
play: build
	$(FURROW_RELEASE) play --autopilot --fresh

bench: build
	@for program in build/release/bench/bench_*; do \
	  echo "== $$program"; "$$program" --benchmark_min_time=0.1 || exit 1; \
	done

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "formatting: ok"

clean:
	rm -rf build
