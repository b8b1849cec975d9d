#!/usr/bin/env bash
# Assembler speed: asem and Debian's as31 on the same generated 100,000-line
# source (instructions, labels, comments and blank lines in the syntax both
# accept), and asem's peak memory. Speed is lines per CPU second (user+sys,
# best of five runs), so other load on the machine does not skew it; with
# valgrind present, also the instructions each executes.
set -euo pipefail
build=${1:-build}
asem="$(cd "$build" && pwd)/bin/asem"
lines=100000
runs=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk -v LINES="$lines" 'BEGIN {
    for (n = 0; n < LINES / 20; n++) {
        printf "L%d:     MOV A,R%d\n", n, n % 8
        print "        ADD A,R1          ; add the next value"
        print "; running total kept in A, pointer in R0"
        print "        INC R0"
        print "        MOV @R0,A"
        printf "        DJNZ R7,L%d\n", n
        print ""
        print "        CLR C"
        print "        RLC A             ; times two"
        print "        XRL A,R2"
        printf "        JNZ L%d\n", n
        print ";-----------------------------------------"
        print "; the carry holds the bit shifted out"
        print ""
        print "        RET"
        print "        ; store and return"
        print "; R3 is free here"
        print "; R0 points at the next cell"
        print ";"
        print ""
    }
}' > theirs.asm
{ cat theirs.asm; echo "        END"; } > ours.asm

# Best CPU time in seconds of running "$@" $runs times.
best_cpu() {
    local best="" t
    for _ in $(seq "$runs"); do
        t=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }')
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    echo "$best"
}

per_second() {
    awk -v n="$lines" -v t="$1" 'BEGIN { if (t <= 0) t = 0.001; printf "%d", n / t }'
}

asem_cpu=$(best_cpu "$asem" ours.asm)
echo "asem lines per second: $(per_second "$asem_cpu") lines/s"
if command -v as31 >/dev/null; then
    as31_cpu=$(best_cpu as31 theirs.asm)
    echo "as31 lines per second: $(per_second "$as31_cpu") lines/s"
    echo "asem speed over as31: $(awk -v a="$asem_cpu" -v b="$as31_cpu" 'BEGIN { if (a <= 0) a = 0.001; printf "%.1f", b / a }') times"
fi
# Instructions executed (callgrind): deterministic, so a loaded machine
# does not skew it as it does CPU time.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file=callgrind.log "$@" >/dev/null 2>&1 || true
    awk '/Collected :/ { print $NF }' callgrind.log
}

if command -v valgrind >/dev/null; then
    asem_instructions=$(instructions "$asem" ours.asm)
    echo "asem instructions: $(awk -v n="$asem_instructions" 'BEGIN { printf "%.1f", n / 1e6 }') M"
    if command -v as31 >/dev/null; then
        as31_instructions=$(instructions as31 theirs.asm)
        echo "as31 instructions: $(awk -v n="$as31_instructions" 'BEGIN { printf "%.1f", n / 1e6 }') M"
        echo "asem speed over as31 by instructions: $(awk -v a="$asem_instructions" -v b="$as31_instructions" 'BEGIN { printf "%.1f", b / a }') times"
    fi
fi
if [ -x /usr/bin/time ]; then
    peak=$(/usr/bin/time -f %M "$asem" ours.asm 2>&1 >/dev/null | tail -1)
    echo "asem peak memory: $((peak / 1024)) MB"
fi
