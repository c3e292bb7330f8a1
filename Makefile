# Quick start:  make run   builds the program and starts it
#               make test  builds it and runs every test suite
# Each target first installs the Debian packages that are missing.

WERROR ?= $(if $(CI),ON,OFF)
CONFIGURE_FLAGS := -DTESK_WERROR=$(WERROR)

.PHONY: deps build build-linux build-windows run test test-unit test-asan test-e2e bench clean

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

test: deps test-unit test-asan test-e2e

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

clean:
	rm -rf build dist
