#!/usr/bin/env bash
# Builds the door and marlo-sysop as a machine without the test libraries does (GoogleTest and
# Google Benchmark hidden from CMake) and makes the Debian package from that build. The configure
# must succeed and say that the tests and the benchmarks are off, and the build must make both
# programs. The package tests (package_test.cpp) take the package from BUILD_DIR.
#   clean_build.sh SOURCE_DIR BUILD_DIR CXX_COMPILER BUILD_TYPE
set -uo pipefail
source_dir=$1 build_dir=$2 compiler=$3 build_type=$4
fail() { echo "FAILED: $*" >&2; exit 1; }

rm -rf "$build_dir"
configure=$(cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON 2>&1) || fail "the configure: $configure"
echo "$configure"
grep -q '^Tests off: GoogleTest' <<<"$configure" || fail "the configure does not say the tests are off"
grep -q '^Benchmarks off: Google Benchmark' <<<"$configure" ||
  fail "the configure does not say the benchmarks are off"
[ ! -e "$build_dir/tests" ] || fail "the tests were configured all the same"

cmake --build "$build_dir" || fail "the build"
for program in marlo marlo-sysop; do
  [ -x "$build_dir/$program" ] || fail "the build made no $program"
done
(cd "$build_dir" && cpack -G DEB) || fail "the package"
