#!/usr/bin/env bash
# Sets everything up, builds, and runs every test. Extra arguments go to ctest (e.g. -R Package).
# The corpus tests read the shared corpus of real documents: $TABULO_CORPUS, else shared/corpus
# beside the folder of the checkout. Without it they are skipped (TABULO_REQUIRE_CORPUS=1 makes
# them fail instead), and the last line says how many were.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TABULO_BUILD_DIR:-$here/build}"
# The tests run in folders of their own under the build folder: a relative path means the one
# it names from here.
if [ -n "${TABULO_CORPUS:-}" ]; then
  TABULO_CORPUS="$(realpath -m "$TABULO_CORPUS")"
  export TABULO_CORPUS
fi
bash "$here/scripts/build.sh"
cd "$build"
status=0
ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
# Each skipped corpus test said this once (tests/support/corpus.cpp).
skipped="$(grep -c '^no corpus at ' Testing/Temporary/LastTest.log || true)"
corpus="${TABULO_CORPUS:-$(realpath -m "$here/../shared/corpus")}"
if [ "${skipped:-0}" -gt 0 ]; then
  echo "corpus tests skipped: $skipped (no corpus at $corpus; set TABULO_CORPUS to run them)"
else
  echo "corpus tests skipped: 0 (corpus: $corpus)"
fi
exit "$status"
