#!/usr/bin/env bash
# Numbering 10,000 files and lower-casing a tree of 100,000 entries with quilvane-cli (journal on,
# as always), against a C program that only renames (the floor: the bare renames) and a shell
# loop of mv, each on a fresh copy of the data in /tmp. The floor and quilvane-cli run side by
# side, round by round, and the ratio of their medians is printed. Usage: bench/run-renamers-bench.sh [BUILD_DIR] (default build).
# With BENCH_COMPARE=/path/to/another/quilvane-cli (one built from an earlier commit, say), that
# one runs too, alternating with the built one, and both get a median and a range.
# BENCH_KINDS="number" (or "lowercase") runs only that part; BENCH_COMPARE_ONLY=1 skips the floor
# and the shell loop.
set -euo pipefail
build=${1:-build}
cli="$build/src/cli/quilvane-cli"
floor="$build/bench/bench_rename_floor"
compare=${BENCH_COMPARE:-}
files=${BENCH_FILES:-10000}
runs=${BENCH_RUNS:-3}
top=${BENCH_TOP_FOLDERS:-10} # the tree: 10 give 100,000 entries
# The shell loop forks one mv per rename; it runs on a sample and is scaled up linearly.
shell_files=${BENCH_SHELL_FILES:-1000}
shell_top=${BENCH_SHELL_TOP_FOLDERS:-1}
for program in "$cli" "$floor"; do
    [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 2; }
done
cli=$(realpath "$cli")
floor=$(realpath "$floor")
[[ -z $compare ]] || compare=$(realpath "$compare")
work=$(mktemp -d /tmp/quilvane-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The jobs' journal, emptied before each run: on the same file system as the data.
export XDG_STATE_HOME="$work/state"

# --- data -------------------------------------------------------------------------------------
make_flat() { # folder: F00001.GIF ... in the order they are numbered
    mkdir -p "$1"
    perl -e 'for my $i (1..$ARGV[1]) { my $n = sprintf("%s/F%05d.GIF", $ARGV[0], $i);
             open(my $f, ">", $n) or die "$n: $!"; close $f }' "$1" "$files"
}
make_tree() { # 10 folders of 10 folders of 998 files, and 90 files on top: 100,000 entries
    mkdir -p "$1"
    perl -e 'my $r = $ARGV[0];
             sub touch { open(my $f, ">", $_[0]) or die "$_[0]: $!"; close $f }
             touch(sprintf("%s/TOP%02d.TXT", $r, $_)) for 1..90;
             for my $a (0..$ARGV[1] - 1) { mkdir "$r/DIR$a";
               for my $b (0..9) { my $d = "$r/DIR$a/SUB$b"; mkdir $d;
                 touch(sprintf("%s/FILE%04d.TXT", $d, $_)) for 1..998 } }' "$1" "$top"
}
flat_names() { (cd "$1" && ls -1 | sort); }
number_list() { # the renames of numbering, both passes, as old<TAB>new
    local dir=$1 i=0 width
    width=$(number_width)
    flat_names "$dir" | while read -r f; do printf '%s/%s\t%s/wexom%s\n' "$dir" "$f" "$dir" "$f"; done
    flat_names "$dir" | while read -r f; do
        i=$((i + 1)); n="000$i"; n=${n: -$width}
        ext=${f: -3}
        printf '%s/wexom%s\t%s/pic%s.%s\n' "$dir" "$f" "$dir" "$n" "${ext,,}"
    done
}
lower_list() { # deepest first, so every stored path stays valid
    find "$1" -mindepth 1 -depth | while read -r p; do
        b=${p##*/}; printf '%s\t%s/%s\n' "$p" "${p%/*}" "${b,,}"
    done
}

number_width() { local c=$((files + 1)); echo "${#c}"; } # digits of the element count
now() { echo "$EPOCHREALTIME"; }
elapsed() { echo "$2 - $1" | bc; }

# Runs one contender on a fresh copy; prints the seconds.
measure() { # kind contender
    local kind=$1 who=$2 dir="$work/$1-$2" list="$work/$1-$2.list" start end
    rm -rf "$dir"
    if [[ $kind == number ]]; then make_flat "$dir"; else make_tree "$dir"; fi
    case $who in
        floor) if [[ $kind == number ]]; then number_list "$dir" >"$list"; else lower_list "$dir" >"$list"; fi ;;
    esac
    rm -rf "$XDG_STATE_HOME"
    sync
    start=$(now)
    case "$kind-$who" in
        number-cli) (cd "$dir" && "$cli" number --prefix pic F*.GIF >/dev/null) ;;
        number-compare) (cd "$dir" && "$compare" number --prefix pic F*.GIF >/dev/null) ;;
        lowercase-compare) "$compare" lowercase --folder "$dir" --recursive >/dev/null ;;
        number-floor | lowercase-floor) "$floor" "$list" ;;
        number-shell)
            (cd "$dir" && for f in F*.GIF; do mv -- "$f" "wexom$f"; done
             i=0; width=$(number_width)
             for f in wexom*; do i=$((i + 1)); n="000$i"; ext=${f: -3}; mv -- "$f" "pic${n: -$width}.${ext,,}"; done) ;;
        lowercase-cli) "$cli" lowercase --folder "$dir" --recursive >/dev/null ;;
        lowercase-shell)
            find "$dir" -mindepth 1 -depth | while read -r p; do
                b=${p##*/}; [[ $b == "${b,,}" ]] || mv -- "$p" "${p%/*}/${b,,}"; done ;;
    esac
    end=$(now)
    # Every contender must leave the same names behind.
    if [[ $kind == number ]]; then
        local n="000$files"
        [[ -e "$dir/pic${n: -$(number_width)}.gif" && ! -e "$dir/F00001.GIF" ]] \
            || { echo "$kind/$who: wrong result" >&2; exit 1; }
    else
        [[ -e "$dir/dir$((top - 1))/sub9/file0998.txt" && -e "$dir/top90.txt" ]] \
            || { echo "$kind/$who: wrong result" >&2; exit 1; }
    fi
    rm -rf "$dir" "$list"
    elapsed "$start" "$end"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
range() { sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%.3f-%.3f", low, high }'; }

for kind in ${BENCH_KINDS:-number lowercase}; do
    if [[ -z ${BENCH_COMPARE_ONLY:-} ]]; then
        declare -A best=()
        # Side by side: each round runs both, in turn first, so both meet the same load.
        floors=() clis=() ratios=()
        for ((r = 0; r < runs; r++)); do
            if ((r % 2)); then
                c=$(measure "$kind" cli); f=$(measure "$kind" floor)
            else
                f=$(measure "$kind" floor); c=$(measure "$kind" cli)
            fi
            floors+=("$f") clis+=("$c") ratios+=("$(echo "$c / $f" | bc -l)")
        done
        best[floor]=$(printf '%s\n' "${floors[@]}" | median)
        best[cli]=$(printf '%s\n' "${clis[@]}" | median)
        if [[ $kind == number ]]; then
            sample=$shell_files; scale=$(echo "$files / $shell_files" | bc -l)
            label="numbering $files files"
        else
            sample=$(( 90 + shell_top * 9991 )); scale=$(echo "(90 + $top * 9991) / $sample" | bc -l)
            label="lower-casing $(( 90 + top * 9991 )) entries"
    fi
    shell=$(files=$shell_files top=$shell_top measure "$kind" shell)
    best[shell]=$(echo "$shell * $scale" | bc -l)
    printf '%s (median of %d runs; shell loop once on %d, scaled up)\n' "$label" "$runs" "$sample"
    printf '  bare renames (C floor)      %8.3f s (range %s)\n' "${best[floor]}" \
        "$(printf '%s\n' "${floors[@]}" | range)"
    printf '  quilvane-cli, journal on    %8.3f s (range %s)\n' "${best[cli]}" \
        "$(printf '%s\n' "${clis[@]}" | range)"
    printf '  ratio %.2f (median of the rounds: %.2f; target 1.5); load %s\n' \
        "$(echo "${best[cli]} / ${best[floor]}" | bc -l)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf '  shell mv                    %8.3f s   %.1fx slower than quilvane-cli\n' "${best[shell]}" \
        "$(echo "${best[shell]} / ${best[cli]}" | bc -l)"
    unset best
    fi
    if [[ -n $compare ]]; then
        # The built and the compared quilvane-cli, alternately, so both meet the same load.
        mine=() theirs=()
        for ((r = 0; r < runs; r++)); do
            if ((r % 2)); then # every other round the other one goes first
                theirs+=("$(measure "$kind" compare)")
                mine+=("$(measure "$kind" cli)")
            else
                mine+=("$(measure "$kind" cli)")
                theirs+=("$(measure "$kind" compare)")
            fi
        done
        a=$(printf '%s\n' "${mine[@]}" | median) b=$(printf '%s\n' "${theirs[@]}" | median)
        printf '  built    %8.3f s (range %s)\n' "$a" "$(printf '%s\n' "${mine[@]}" | range)"
        printf '  compared %8.3f s (range %s)   built / compared: %.3f; load %s\n' "$b" \
            "$(printf '%s\n' "${theirs[@]}" | range)" "$(echo "$a / $b" | bc -l)" \
            "$(cut -d' ' -f1-3 /proc/loadavg)"
    fi
done
