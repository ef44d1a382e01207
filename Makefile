# A thin layer over CMake. `make demo` runs Kestrel on its built-in simulated
# receiver with the sample station file; `make test` builds and runs every test;
# `make bench` builds Release and prints every benchmark's figures;
# `make coverage` prints the suite's line and branch coverage of src/;
# `make unused` lists functions that nothing calls (candidates, never a failure);
# `make package` builds the Debian package build/kestrel_VERSION_ARCH.deb.
# Each installs the Debian packages the build needs when some are missing.
SHELL := /bin/bash

BUILD_DIR ?= build
BUILD_TYPE ?= Release
PACKAGES := cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
PACKAGES += libhamlib-dev libhamlib-utils
# kestrel-stm's tests fix the clock the tool reads with faketime.
PACKAGES += faketime
# The end-to-end test of an adapter plugged in again makes its device with socat.
PACKAGES += socat
# The reception log's exports are read back by xmllint (ADX) and by the npm
# package adif-parser-ts under node (.adi), which the test installs into the
# build tree. Node.js comes from Debian only where the machine has none of its
# own: Debian's npm cannot be installed beside another vendor's nodejs.
PACKAGES += libxml2-utils
ifeq ($(shell command -v npm),)
PACKAGES += nodejs npm
endif
# make package computes the package's dependencies with dpkg-shlibdeps.
PACKAGES += dpkg-dev
# kestrel-stm reads an HFCC season's zip through libzip (its tests make their zips with it).
PACKAGES += libzip-dev
DEMO_PORT ?= 1
# Where `make install` puts the programs; DESTDIR (for packaging) goes in front.
PREFIX ?= /usr/local
# How long `make bench` watches the idle program's CPU time.
IDLE_SECONDS ?= 30

.PHONY: all deps configure build test demo demo-programs install package sanitize bench fuzz coverage unused clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

# What the demo runs, and no more: the program and the tool that writes the
# sample. The demo's receiver is the simulated one, so the Hamlib module is
# not built; tests and benchmarks wait for `make test` and `make bench`.
DEMO_TARGETS := kestrel make-sample-stations

demo-programs: configure
	cmake --build $(BUILD_DIR) --target $(DEMO_TARGETS)

# The sample is written only where the demo has no station file yet, so the
# stations added in one demo are there in the next. The clock is the
# program's local time plus the offset: local time taken as UTC and an offset
# of 0 give the exact UTC clock in every time zone, all year.
demo: demo-programs
	mkdir -p $(BUILD_DIR)/demo
	[ -e $(BUILD_DIR)/demo/STATIONS.STM ] || \
	  $(BUILD_DIR)/make-sample-stations data/sample-stations.txt $(BUILD_DIR)/demo/STATIONS.STM
	cd $(BUILD_DIR)/demo && TZ=UTC KESTREL_COM$(DEMO_PORT)=sim ../kestrel $(DEMO_PORT) 0

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# What `make install` puts under /usr, as one Debian package (CPack's DEB
# generator), with the libraries it needs read by dpkg-shlibdeps.
package: build
	cmake --build $(BUILD_DIR) --target package

sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTREL_SANITIZE=ON
	cmake --build build-sanitize
	cd build-sanitize && ctest --output-on-failure -j$$(nproc)

# Every benchmark in bench/, then the whole program in a pty, its rigctld
# server beside Hamlib's, and kestrel-stm follow against rigctld.
bench: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR)
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "=== $$(basename $$b)"; $$b || exit 1; done
	@echo "=== program_measures"
	$(BUILD_DIR)/bench/program_measures $(BUILD_DIR)/kestrel --idle-seconds $(IDLE_SECONDS)
	@echo "=== rigctld_measures"
	$(BUILD_DIR)/bench/rigctld_measures $(BUILD_DIR)/kestrel --idle-seconds $(IDLE_SECONDS)
	@echo "=== follow_measures"
	$(BUILD_DIR)/bench/follow_measures $(BUILD_DIR)/kestrel-stm
	@echo "machine: $$(nproc) cores, $$(date -u +%Y-%m-%d)"

# The whole suite on a build with gcov's counters (build-coverage), then
# gcovr's line and branch coverage of src/, per folder and in total. Counts
# of earlier runs are removed first, so the figures are this run's.
coverage: PACKAGES += gcovr
coverage: deps
	cmake -S . -B build-coverage -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTREL_COVERAGE=ON \
	  -DKESTREL_BENCH=OFF
	cmake --build build-coverage
	find build-coverage -name '*.gcda' -delete
	cd build-coverage && ctest --output-on-failure -j$$(nproc)
	bash tests/coverage_by_folder.sh build-coverage

# The libFuzzer targets (clang): built in build-fuzz with ASan and UBSan, then
# each run for FUZZ_SECONDS side by side on a copy of its seed corpus; fails
# when any target finds a fault.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := $(notdir $(basename $(wildcard tests/fuzz/*_fuzz.cpp)))

fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ with libFuzzer"; exit 1; }
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTREL_FUZZ=ON -DKESTREL_BENCH=OFF
	cmake --build build-fuzz --target $(FUZZ_TARGETS)
	tests/fuzz/run_fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

unused:
	tools/unused-functions.sh

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz build-coverage
