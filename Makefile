# Quick start:  make run   builds the Linux program and starts it
#               make test  builds every configuration and runs every test suite
# Each target first installs the Debian packages it needs that are missing
# (tools/install-deps.sh GROUP...; the README says what each group weighs).

WERROR ?= $(if $(CI),ON,OFF)
# How long `make fuzz` (and so `make test`) runs each fuzz target.
FUZZ_SECONDS ?= 60
CONFIGURE_FLAGS := -DTESK_WERROR=$(WERROR)
DEPS := bash tools/install-deps.sh

.PHONY: deps build build-linux build-windows build-release run test test-format format test-unit test-asan test-release test-e2e test-package bench fuzz clean deb dist-windows

# Everything any target needs.
deps:
	@$(DEPS) build linux display unit e2e windows wine package fuzz format

build: build-linux build-windows

# The Linux program alone, laid out in dist/linux.
build-linux:
	@$(DEPS) build linux
	cmake --preset linux $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset linux

# The Windows program, laid out in dist/windows.
build-windows:
	@$(DEPS) build windows
	cmake --preset windows $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset windows

# With no display (X11 or Wayland), run.sh starts a virtual one: only then are
# its tools needed.
run: build-linux
	@$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(DEPS) display)
	@bash tools/run.sh

# The unit tests run twice: under AddressSanitizer and UndefinedBehaviorSanitizer
# (a debug build), and in the release tree that the end-to-end suites run
# too, so that no third build of everything is made for them.
test: deps test-format test-asan test-release test-e2e test-package fuzz

# Every tracked C/C++ file against .clang-format; names each file that drifts.
test-format:
	@$(DEPS) format
	bash tools/check-format.sh

# Rewrites the sources by .clang-format.
format:
	@$(DEPS) format
	bash tools/check-format.sh --fix

test-unit:
	@$(DEPS) build linux unit
	cmake --preset debug $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset debug
	ctest --preset debug

test-asan:
	@$(DEPS) build linux unit
	cmake --preset asan $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset asan
	ctest --preset asan

# The release tree with the tests and benchmarks, and its own Linux program
# in build/release/dist.
build-release:
	@$(DEPS) build linux unit
	cmake --preset release $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset release

# The unit tests of the release tree (make test-unit runs them in a debug build).
test-release: build-release
	ctest --preset release

# The end-to-end suites run the release tree's program and the Windows
# program folder (dist/windows).
test-e2e: build-release build-windows
	@$(DEPS) e2e wine
	ctest --preset e2e

# What users download. The Debian package: dist/tesk-skin_<version>_<arch>.deb,
# built by dpkg-buildpackage from a staged copy of the source with
# packaging/debian/ (packaging/make_deb.py).
deb:
	@$(DEPS) build linux package
	python3 packaging/make_deb.py

# The Windows zip and installer, dist/Tesk-Skin-<version>-win64.zip and
# -setup.exe, from dist/windows; signed when TESK_SIGN_CERT and TESK_SIGN_KEY
# name a certificate and its key (packaging/make_windows_dist.py).
dist-windows: build-windows
	@$(DEPS) package
	python3 packaging/make_windows_dist.py

# A distribution's build: a read-only source, a release build, a stripped
# install to a staging folder, and the validators over what it installed;
# then the Debian package (lintian, installed into a scratch root and run
# under Xvfb) and the Windows downloads (signed with a throwaway
# certificate, installed, run and uninstalled under Wine).
test-package: deb dist-windows
	@$(DEPS) build linux unit package display wine
	cmake --preset release $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset release --target headless_composite
	ctest --preset package

# Performance figures (not part of `make test`): one table from one run,
# from the release tree, on the end-to-end suites' virtual display, and the
# Windows build's bench programs under Wine.
bench: build-release build-windows
	@$(DEPS) e2e wine
	python3 bench/run_bench.py build/release

# Every libFuzzer target (tests/fuzz) for FUZZ_SECONDS each, all at once.
fuzz:
	@$(DEPS) build linux unit fuzz
	cmake --preset fuzz $(CONFIGURE_FLAGS) >/dev/null
	cmake --build --preset fuzz
	bash tools/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build dist
