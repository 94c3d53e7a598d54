# The two commands of the README: `make play` and `make test`. Both set the machine up first.
MAKEFLAGS += --no-print-directory
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test bench format soak snapshots clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/app/rolvanes $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benches >/dev/null
	@scripts/bench $(BUILD)

# The full soak: 200,000 frames of random play over every level, checked after every frame.
soak: build
	@$(BUILD)/tools/soak/rolvanes_soak --frames $(or $(FRAMES),200000) --seed $(or $(SEED),1)

snapshots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target snapshots
	@echo "snapshots in $(BUILD)/snapshots"

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
