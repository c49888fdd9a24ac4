# The README's commands. Each target installs what it needs first (see tools/deps.sh).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FURROW_RELEASE := build/release/app/furrow

.PHONY: deps build test fuzz play bench format format-check clean

deps:
	@bash tools/deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

SOURCES = $(shell find src app tests bench fuzz -name '*.h' -o -name '*.cpp')

# Formatting; unit tests and the monkey under release (GCC); every test, scenario and sandbox script, and a short
# run of each fuzz target, under clang's sanitizers.
test: deps format-check
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	@cat build/asan/fuzz/*.summary

# Each fuzz target for FUZZ_SECONDS seconds, on a corpus kept in build/asan/fuzz/.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) cmake --build --preset asan --target fuzz

# Plays the game headless by the autopilot scripts, on a store in memory.
play: build
	$(FURROW_RELEASE) play --autopilot --fresh

# A benchmark that fails (or a count the soak holds) ends the run; a time that misses its target is
# marked MISSED and summed up at the end, since a shared or loaded machine can slow any time.
bench: build
	@rm -f build/bench-figures.txt; for program in build/release/bench/bench_*; do \
	  echo "== $$program"; "$$program" --benchmark_min_time=0.1 > build/bench-out.txt; status=$$?; \
	  cat build/bench-out.txt; cat build/bench-out.txt >> build/bench-figures.txt; \
	  [ $$status -eq 0 ] || exit 1; \
	done; \
	missed=$$(grep -c ' MISSED$$' build/bench-figures.txt); \
	if [ "$$missed" -gt 0 ]; then echo "== $$missed figures missed their target:"; grep ' MISSED$$' build/bench-figures.txt; \
	else echo "== every figure met its target"; fi

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "formatting: ok"

clean:
	rm -rf build
