# Two commands set everything up on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and starts the program
#   make test   installs what is missing, builds, and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench fuzz package clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Also installs the desktop calculators bench_startup times beside zelmora.
bench: build
	@bash scripts/setup.sh --bench
	@bash scripts/bench.sh $(BUILD)

# FUZZ_SECONDS=600 make fuzz runs each target for ten minutes.
fuzz: setup
	@bash scripts/fuzz.sh

# The Debian package zelmora_<version>-<revision>_<arch>.deb, in the build folder.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	@rm -rf $(BUILD)
