# The commands README.md documents. Each one installs what it needs first.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build test run bench clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/shell/quorvel01

bench: setup
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_BENCH=ON -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_APP=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target quorvel01_bench quorvel01_app_bench
	$(BUILD)-bench/bench/quorvel01_bench
	$(BUILD)-bench/bench/quorvel01_app_bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench
