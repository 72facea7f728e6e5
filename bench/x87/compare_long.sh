#!/bin/sh
# The long run of the software extended type against the x87: 10^9 samples
# of every operation, the operations shared between two processes (two
# cores). Builds nothing: run it on a build with GONIOGRID_BENCH=ON, e.g.
#
#   cmake --build build --target soft_extended_compare
#   bench/x87/compare_long.sh build [COUNT [SEED]]
#
# About 0.3 microseconds per sample and core on this x86-64 (10^7 samples of
# every operation take 24 s on two cores): some 40 minutes for the
# 18 x 10^9 samples on two otherwise idle cores. The output
# of each half is kept in soft_extended_compare.{1,2}.log of the current
# folder. Exits 1 when either half found a difference.
set -u
build=${1:-build}
count=${2:-1000000000}
seed=${3:-1}
program=$build/bench/x87/soft_extended_compare
if [ ! -x "$program" ]; then
  echo "compare_long.sh: $program is not built" >&2
  exit 2
fi
half1=Add,Mul,Sqrt,Less,RoundToIntegral,FromFloat,FromInt64,ToFloat,Abs
half2=Sub,Div,Equal,LessEqual,RoundToInt64,FromDouble,FromUint64,ToDouble,Neg
"$program" "$count" "$seed" "$half1" > soft_extended_compare.1.log 2>&1 &
pid1=$!
"$program" "$count" "$seed" "$half2" > soft_extended_compare.2.log 2>&1 &
pid2=$!
status=0
wait "$pid1" || status=1
wait "$pid2" || status=1
cat soft_extended_compare.1.log soft_extended_compare.2.log
exit "$status"
