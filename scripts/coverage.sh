#!/usr/bin/env bash
# Line coverage of the library (src/, platform/) by the whole test suite, for information only:
# an instrumented build in build/coverage, the suite, then gcovr's summary and an HTML report in
# build/coverage/coverage.html.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v gcovr >/dev/null || { echo "coverage: the package gcovr is missing"; exit 1; }
cmake -S . -B build/coverage -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="--coverage -fprofile-update=atomic" \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage -DNAVORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/coverage -j "$(nproc)"
find build/coverage -name '*.gcda' -delete
(cd build/coverage && ctest -j "$(nproc)" --output-on-failure >/dev/null) || echo "coverage: some tests failed"
gcovr -r . --object-directory build/coverage --gcov-ignore-parse-errors --filter 'src/' --filter 'platform/' \
  --print-summary --html-details build/coverage/coverage.html | tail -4
