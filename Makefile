# The two commands of the README: `make play` and `make test`. Everything else is a step of those.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play test build deps asan-build bench fuzz format format-check clean

deps:
	@./scripts/setup-deps.sh

# A change to the flags below reaches build folders configured before it.
$(BUILD)/CMakeCache.txt: Makefile | deps
	cmake -S . -B $(BUILD) -DPB_WERROR=ON -DPB_BENCH=ON $(CMAKE_FLAGS)
	@touch $@

# The benchmarks are built here so they cannot rot, but only `make bench` runs them.
build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/packbreaker

$(ASAN_BUILD)/CMakeCache.txt: Makefile | deps
	cmake -S . -B $(ASAN_BUILD) -DPB_WERROR=ON -DPB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	@touch $@

asan-build: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The sanitizer build's tests carry their own sanitizer settings (leak detection included), so
# running ctest there by hand checks exactly what this does.
test: format-check build asan-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

format-check: deps
	./scripts/format.sh check

bench: deps
	cmake -S . -B build-bench -DPB_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/pb_bench

# libFuzzer targets built with clang in build-fuzz/, each run for FUZZ_SECONDS (a minute by default);
# never part of `make test`, which replays what they find (fuzz/crashes/).
FUZZ_SECONDS ?= 60
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh

format: deps
	./scripts/format.sh fix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-fuzz
