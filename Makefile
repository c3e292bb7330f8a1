# Quick start:  make run   builds the program and starts it
#               make test  builds it and runs every test suite
# Each target first installs the Debian packages that are missing.

WERROR ?= $(if $(CI),ON,OFF)
# How long `make fuzz` (and so `make test`) runs each fuzz target.
FUZZ_SECONDS ?= 60
CONFIGURE_FLAGS := -DTESK_WERROR=$(WERROR)

.PHONY: deps build build-linux build-windows run test test-unit test-asan test-e2e bench fuzz clean

deps:
	@bash tools/install-deps.sh

build: deps build-linux build-windows

build-linux:
	cmake --preset release $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset release

build-windows:
	cmake --preset windows $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset windows

run: build
	@bash tools/run.sh

test: deps test-unit test-asan test-e2e fuzz

test-unit:
	cmake --preset debug $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset debug
	ctest --preset debug

test-asan:
	cmake --preset asan $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset asan
	ctest --preset asan

test-e2e: build-linux build-windows
	ctest --preset e2e

# Performance figures (not part of `make test`): one table from one run.
bench: deps build-linux
	python3 bench/run_bench.py build/release

# Every libFuzzer target (tests/fuzz) for FUZZ_SECONDS each, all at once.
fuzz:
	cmake --preset fuzz $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset fuzz
	bash tools/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build dist
