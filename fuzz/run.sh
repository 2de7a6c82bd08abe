#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz and runs each for a bounded time.
# Fails when a target finds a crash (the input is kept in build/fuzz/crashes).
#   FUZZ_SECONDS   time per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build/fuzz
SECONDS_PER_TARGET=${FUZZ_SECONDS:-20}
CXX=${FUZZ_CXX:-clang++}
mkdir -p "$OUT/obj" "$OUT/crashes"

QT_FLAGS=$(pkg-config --cflags Qt6Gui Qt6Core 2>/dev/null || echo "-I/usr/include/x86_64-linux-gnu/qt6 -I/usr/include/x86_64-linux-gnu/qt6/QtCore -I/usr/include/x86_64-linux-gnu/qt6/QtGui")
QT_LIBS=$(pkg-config --libs Qt6Gui Qt6Core 2>/dev/null || echo "-lQt6Gui -lQt6Core")
CXXFLAGS="-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -fno-sanitize-recover=undefined -I$ROOT/src $QT_FLAGS"
SAN="-fsanitize=address,undefined"

# The shell sources the targets exercise, compiled once.
OBJS=()
for src in messages langfile config; do
  obj=$OUT/obj/$src.o
  if [ ! -f "$obj" ] || [ "$ROOT/src/shell/$src.cpp" -nt "$obj" ] || [ "$ROOT/src/shell/$src.h" -nt "$obj" ] \
     || [ "$ROOT/src/shell/langfile.h" -nt "$obj" ] || [ "$ROOT/src/shell/messages.h" -nt "$obj" ]; then
    $CXX $CXXFLAGS $SAN -fsanitize=fuzzer-no-link -c "$ROOT/src/shell/$src.cpp" -o "$obj"
  fi
  OBJS+=("$obj")
done

status=0
for target in langfile config flag; do
  bin=$OUT/${target}_fuzz
  $CXX $CXXFLAGS $SAN -fsanitize=fuzzer "$ROOT/fuzz/${target}_fuzz.cpp" "${OBJS[@]}" $QT_LIBS -o "$bin"
  # New inputs go to a scratch corpus; the seeds in fuzz/corpus stay as they are.
  work=$OUT/corpus/$target
  mkdir -p "$work"
  echo "== fuzzing $target for ${SECONDS_PER_TARGET}s"
  if ! QT_QPA_PLATFORM=offscreen "$bin" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$OUT/crashes/${target}-" "$work" "$ROOT/fuzz/corpus/$target" \
      > "$OUT/$target.log" 2>&1; then
    echo "!! $target: the fuzzer stopped on a failure; see $OUT/$target.log and $OUT/crashes/"
    tail -n 40 "$OUT/$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$OUT/$target.log" | tr '\n' ' '
    echo
  fi
done
exit $status
