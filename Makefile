# The commands README.md documents. Each one installs what it needs first.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

# Sanitizer tree (g++, ASan + UBSan) and fuzz tree (clang, libFuzzer).
SANITIZE_BUILD ?= $(BUILD)-sanitize
FUZZ_BUILD     ?= $(BUILD)-fuzz
FUZZ_TARGETS   := RealTextFormFuzz RunFuzz
FUZZ_TIME      ?= 30
BENCH_BUILD    ?= $(BUILD)-bench
# Warnings as errors: make test sets ON, and a compiler warning then fails
# every tree it builds. Left empty, a tree keeps the setting it has (OFF in a
# new tree).
WERROR         ?=
WERROR_FLAG     = $(if $(WERROR),-DQUORVEL_WERROR=$(WERROR))

.PHONY: setup configure build test test-sanitize test-fuzz test-deb format-check run bench deb clean

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(WERROR_FLAG) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The formatting check, the fuzzers and the suite under the sanitizers
# first, then the plain suite, then the Debian package; each stage starts
# only when the one before has passed. Warnings are errors here (the package
# build keeps them warnings, see debian/rules).
test: WERROR = ON
test: format-check build
	$(MAKE) --no-print-directory test-fuzz WERROR=ON
	$(MAKE) --no-print-directory test-sanitize WERROR=ON
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-deb

# The whole suite built with AddressSanitizer (leak checking included) and
# UBSan; any finding fails its test.
test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DQUORVEL_SANITIZE=ON $(WERROR_FLAG)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Replays each committed corpus (tests/fuzz/<target>/), then fuzzes each
# target for FUZZ_TIME seconds. New inputs go to the build tree, not to the
# committed corpus; a failing input is saved as $(FUZZ_BUILD)/artifacts/<target>-crash-*.
test-fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 -DQUORVEL_BUILD_FUZZ=ON $(WERROR_FLAG) \
	  -DQUORVEL_BUILD_APP=OFF -DQUORVEL_BUILD_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	mkdir -p $(FUZZ_BUILD)/artifacts
	set -e; for t in $(FUZZ_TARGETS); do \
	  $(FUZZ_BUILD)/fuzz/$$t -runs=0 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- tests/fuzz/$$t; \
	done
	set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  $(FUZZ_BUILD)/fuzz/$$t -max_total_time=$(FUZZ_TIME) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- $(FUZZ_BUILD)/corpus/$$t tests/fuzz/$$t; \
	done

# Every tracked C++ file is as clang-format (.clang-format) writes it.
format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run -Werror

# make run and make bench configure a tree only when it has no cache yet and
# otherwise keep the settings they find, make test's warnings as errors
# included: a changed setting would recompile every object of the tree.
# cmake --build configures again by itself when a CMakeLists.txt changed. A
# first configuration that fails leaves no cache behind, so the next command
# tries it again.
$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) || { rm -f $@; exit 1; }

# The program alone: none of the tests is built.
run: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target quorvel01
	$(BUILD)/shell/quorvel01

$(BENCH_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_BENCH=ON -DQUORVEL_BUILD_TESTS=OFF \
	  -DQUORVEL_BUILD_APP=ON || { rm -f $@; exit 1; }

bench: setup $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quorvel01_bench quorvel01_app_bench
	$(BENCH_BUILD)/bench/quorvel01_bench
	$(BENCH_BUILD)/bench/quorvel01_app_bench

# The Debian package, built from a copy of the tracked files in build-deb/
# (scripts/deb.sh): its build dependencies first (apt-get, as root or
# through sudo, when any is missing), then dpkg-buildpackage and lintian.
deb: setup
	JOBS=$(JOBS) bash scripts/deb.sh

# The package built, installed, run, checked and purged (scripts/test-deb.sh;
# root or sudo). It stops when quorvel01 is installed here already.
test-deb: setup
	JOBS=$(JOBS) bash scripts/test-deb.sh

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) build-deb
