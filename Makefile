# make play   builds the door and starts a local game in this terminal
# make check  builds and runs every test (normal build, then sanitizers and fuzzing)
# make test   the inner loop: the normal build and its tests only; T=pattern runs the tests whose
#             names match (make test T=Door32), L=label one test program (make test L=bbs)
# make build  builds the door and marlo-sysop (build/release)
# make install [PREFIX=/usr/local] [DESTDIR=...]  installs them with their files (stripped)
# make deb    makes the Debian package build/release/marlo_VERSION_ARCH.deb
# make format lays out every C++ file with clang-format and .clang-format
# make pictures makes the README's pictures (docs/pictures/) again from the programs' output
#
# Every target builds in build/release with the one configuration of CMakePresets.json, so
# make play, make test and make check build each file once.
.PHONY: play check test build install deb bench format pictures clean

PREFIX ?= /usr/local
PROGRAMS = marlo marlo-sysop
# What an install takes beside the programs: the compressed manual pages.
INSTALLED = $(PROGRAMS) marlo-install-files

build:
	@scripts/install-deps build
	@cmake --preset release >/dev/null
	cmake --build build/release --target $(PROGRAMS)

install:
	@scripts/install-deps build
	@cmake --preset release >/dev/null
	cmake --build build/release --target $(INSTALLED)
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

deb:
	@scripts/install-deps package
	@cmake --preset release >/dev/null
	cmake --build build/release --target $(INSTALLED)
	cd build/release && cpack -G DEB

play: build
	@mkdir -p build/play
	@cp -u examples/MARLO.INS build/play/ 2>/dev/null || true
	cd build/play && MARLO_SYSOP_KEYS=1 ../release/marlo ../../examples/MARLO.CFG LOCAL

check:
	scripts/check

test:
	@scripts/install-deps test
	@cmake --preset release >/dev/null
	cmake --build build/release
	ctest --test-dir build/release -j $$(nproc) --progress --output-on-failure --no-tests=error $(if $(T),-R '$(T)') $(if $(L),-L '^$(L)$$')

bench:
	@scripts/install-deps test
	@cmake --preset release >/dev/null
	cmake --build build/release
	for b in build/release/bench/bench_*; do $$b; done

pictures:
	scripts/pictures

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
