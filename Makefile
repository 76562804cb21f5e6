# make play   builds the door and starts a local game in this terminal
# make check  builds and runs every test (normal build, then sanitizers and fuzzing)
# make test   the inner loop: the normal build and its tests only; T=pattern runs the tests whose
#             names match (make test T=Door32), L=label one test program (make test L=bbs)
# make format lays out every C++ file with clang-format and .clang-format
.PHONY: play check test build bench format clean

build:
	@scripts/install-deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build/release --target marlo marlo-sysop

play: build
	@mkdir -p build/play
	@cp -u examples/MARLO.INS build/play/ 2>/dev/null || true
	cd build/play && ../release/marlo ../../examples/MARLO.CFG LOCAL

check:
	scripts/check

test:
	@scripts/install-deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ >/dev/null
	cmake --build build/release
	ctest --test-dir build/release -j $$(nproc) --output-on-failure $(if $(T),-R '$(T)') $(if $(L),-L '^$(L)$$')

bench: build
	cmake --build build/release
	for b in build/release/bench/bench_*; do $$b; done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
