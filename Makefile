# The two commands of the README: `make play` and `make test`. Everything else is a step of those.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play test build deps asan-build tsan-build web serve-web bench fuzz fuzz-build format format-check clean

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

# Built with clang, so that its instrumented libraries make the libFuzzer targets as well: one
# build compiles the code with the address sanitizer, not two.
$(ASAN_BUILD)/CMakeCache.txt: Makefile | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DPB_WERROR=ON -DPB_SANITIZE=ON -DPB_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	@touch $@

asan-build: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# It takes the sound clips the normal build made.
$(TSAN_BUILD)/CMakeCache.txt: Makefile | deps
	cmake -S . -B $(TSAN_BUILD) -DPB_WERROR=ON -DPB_TSAN=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DPB_SOUNDS_FROM=$(abspath $(BUILD))/sounds $(CMAKE_FLAGS)
	@touch $@

# Only what the tests of the threaded code need: no tools of their own, benchmarks or fuzz targets.
tsan-build: build $(TSAN_BUILD)/CMakeCache.txt
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target pb_tests pb_race_probe

# The browser build in $(WEB)/www: the libraries from Debian's sources once (cached in $(WEB)/deps),
# then the game; the native build makes the sound clips it packs.
WEB       ?= build-web
WEB_PORT  ?= 8000
web: deps $(BUILD)/CMakeCache.txt
	JOBS=$(JOBS) ./scripts/web-build.sh $(BUILD) $(WEB)

serve-web: web
	@echo "serving $(WEB)/www on http://127.0.0.1:$(WEB_PORT)/"
	./scripts/serve-web.sh $(WEB)/www $(WEB_PORT)

# The sanitizer build's tests carry their own sanitizer settings (leak detection included), so
# running ctest there by hand checks exactly what this does.
test: format-check build asan-build tsan-build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS)

format-check: deps
	./scripts/format.sh check

bench: deps
	cmake -S . -B build-bench -DPB_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/pb_bench
	./build-bench/bench/pb_alloc_check

# libFuzzer targets, each run for FUZZ_SECONDS (a minute by default) from an optimised clang build in
# build-fuzz/, which makes more runs in that minute than the unoptimised sanitizer build would.
# `make test` builds them in the sanitizer build so they cannot rot, runs none, and replays what they
# found (fuzz/crashes/).
FUZZ_SECONDS ?= 60
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh

fuzz-build: asan-build

format: deps
	./scripts/format.sh fix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(WEB) build-bench build-fuzz
