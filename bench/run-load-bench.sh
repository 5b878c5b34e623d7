#!/usr/bin/env bash
# Load: lower-casing a folder of 1,000,000 files and numbering them, each followed by its undo,
# with quilvane-cli; prints each run's wall time and peak memory (maximum resident set size,
# from /usr/bin/time -v). Then the start of a command with many kept jobs: 'history' and commands
# that do not show it (dry runs, a lowercasing and its undo), with 0, 100 and BENCH_JOBS (default
# 1,000) finished jobs in the journal, timed with hyperfine where it is installed.
# Usage: bench/run-load-bench.sh [BUILD_DIR] (default build). BENCH_FILES sets the number of
# files; BENCH_DIR the folder to work in (default a new one in /tmp: the journal shares its file
# system, as it does for most users); BENCH_KINDS="lowercase number jobs" picks the parts.
set -euo pipefail
build=${1:-build}
cli="$build/src/cli/quilvane-cli"
files=${BENCH_FILES:-1000000}
jobs=${BENCH_JOBS:-1000}
[[ -x $cli ]] || { echo "missing $cli: build it first" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time (GNU time)" >&2; exit 2; }
cli=$(realpath "$cli")
work=$(mktemp -d "${BENCH_DIR:-/tmp}/quilvane-load.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

make_flat() { # folder with F0000001.GIF ...
    mkdir -p "$1"
    perl -e 'for my $i (1..$ARGV[1]) { my $n = sprintf("%s/F%07d.GIF", $ARGV[0], $i);
             open(my $f, ">", $n) or die "$n: $!"; close $f }' "$1" "$files"
}

# Runs the command under GNU time; prints "label  seconds  peak MiB".
measure() { # label command...
    local label=$1 report="$work/time.txt"
    shift
    /usr/bin/time -v -o "$report" "$@" >/dev/null
    awk -v label="$label" -F': ' '
        /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
        /Maximum resident set size/ { kb = $2 }
        END { printf "  %-34s %8.2f s %8.0f MiB\n", label, s, kb / 1024 }' "$report"
}

printf 'quilvane-cli %s, %d files\n' "$("$cli" --version | head -1)" "$files"
for kind in ${BENCH_KINDS:-lowercase number jobs}; do
    case $kind in
        lowercase)
            make_flat "$work/l"
            measure "lowercase --folder" "$cli" lowercase --folder "$work/l"
            measure "undo (lowercase)" "$cli" undo
            rm -rf "$work/l" "$XDG_STATE_HOME" ;;
        number)
            make_flat "$work/n"
            # A million names do not fit on a command line (Linux caps its arguments at 6 MiB
            # whatever the stack limit): they come on standard input, as find -print0 gives them.
            (cd "$work/n" && printf '%s\0' F*.GIF | measure "number --prefix pic" "$cli" number --prefix pic -0)
            measure "undo (number)" "$cli" undo
            rm -rf "$work/n" "$XDG_STATE_HOME" ;;
        jobs)
            # Kept jobs lower-case j/A.TXT, which is then given its name back; the timed ones
            # work on m.
            mkdir -p "$work/j" "$work/m"
            : >"$work/j/A.TXT"
            : >"$work/m/B.TXT"
            "$cli" history --keep-jobs="$jobs" >/dev/null
            made=0
            for count in 0 100 "$jobs"; do
                ((count >= made)) || continue
                for (( ; made < count; made++)); do
                    "$cli" lowercase --folder "$work/j" >/dev/null
                    mv "$work/j/a.txt" "$work/j/A.TXT"
                done
                sleep 2 # settled: only then are the jobs indexed
                "$cli" history >/dev/null
                if ! command -v hyperfine >/dev/null; then
                    measure "history, $count kept jobs" "$cli" history
                    measure "lowercase --dry-run, $count kept jobs" "$cli" lowercase --dry-run --folder "$work/m"
                    continue
                fi
                echo "  $count kept jobs:"
                hyperfine -N --style basic --warmup 5 --runs "${BENCH_RUNS:-40}" \
                    -n history "$cli history" \
                    -n "lowercase --dry-run" "$cli lowercase --dry-run --folder $work/m" \
                    -n "number --dry-run" "$cli number --dry-run --prefix p $work/m/B.TXT" \
                    2>&1 | grep -E '^(Benchmark|  Time)'
                # A lowercasing and its undo, each made ready by the other.
                "$cli" lowercase --folder "$work/m" >/dev/null
                hyperfine -N --style basic --warmup 3 --runs "${BENCH_RUNS:-40}" \
                    -n lowercase --prepare "$cli undo" "$cli lowercase --folder $work/m" 2>&1 \
                    | grep -E '^(Benchmark|  Time)'
                hyperfine -N --style basic --warmup 3 --runs "${BENCH_RUNS:-40}" \
                    -n undo --prepare "$cli lowercase --folder $work/m" "$cli undo" 2>&1 \
                    | grep -E '^(Benchmark|  Time)'
            done
            rm -rf "$work/j" "$work/m" "$XDG_STATE_HOME" ;;
    esac
done
