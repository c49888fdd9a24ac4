# The README's commands. Each target installs what it needs first (see tools/deps.sh).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FURROW_RELEASE := build/release/app/furrow

.PHONY: deps build test play bench format clean

deps:
	@bash tools/deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Unit tests under release and under the sanitizers; scenario scripts under the sanitizers.
test: deps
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
	find src app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
