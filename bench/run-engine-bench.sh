#!/bin/bash
# Body-tag rewriting: the engine alone on pages in memory, the batch apply on 2,000 pages of
# 50 KB and the single apply of a 1 GiB page, the last two against `perl -pi` doing the same
# substitution on a copy of the same pages.
#
#   bench/run-engine-bench.sh [BUILD_DIR]   (PAGES, PAGE_BYTES, BIG_BYTES, ROUNDS override the defaults)
#
# Both sides start from pages already on the disk. Freeing a page's old blocks can be slow right
# after a large write on a file system mounted with "discard", so the runs alternate and wait a
# little in between.
set -euo pipefail

build=${1:-build}
bin=$build/bench/bench_rewrite
[ -x "$bin" ] || { echo "build the bench_rewrite target in $build first" >&2; exit 2; }
pages=${PAGES:-2000}
page_bytes=${PAGE_BYTES:-51200}
big_bytes=${BIG_BYTES:-1073741824}
rounds=${ROUNDS:-3}

work=$(mktemp -d /tmp/quilvane-engine-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
substitution='s/<body/<body background="x.gif"/i'

# Runs perl -pi on the given files and prints its speed like bench_rewrite does.
perl_pi() {
    local label=$1 count=$2
    shift 2
    local bytes start end
    bytes=$(cat "$@" | wc -c)
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/perl-mem" perl -pi -e "$substitution" "$@"
    end=$(date +%s%N)
    awk -v l="$label" -v c="$count" -v b="$bytes" -v ns=$((end - start)) -v kib="$(cat "$work/perl-mem")" \
        'BEGIN { printf "%-16s %5d pages %9.1f MB %8.3f s %9.1f MB/s   peak memory %.1f MiB\n",
                 l, c, b / 1e6, ns / 1e9, b / 1e6 / (ns / 1e9), kib / 1024 }'
}

echo "== the engine in memory: $pages pages of $page_bytes bytes, with and without a declaration"
"$bin" engine "$pages" "$page_bytes"

echo "== batch: $pages pages of $page_bytes bytes, $rounds rounds (perl first, then ours)"
"$bin" generate-batch "$work/pages" "$pages" "$page_bytes"
for round in $(seq 1 "$rounds"); do
    rm -rf "$work/batch" "$work/perl"
    cp -r "$work/pages" "$work/batch"
    cp -r "$work/pages" "$work/perl"
    sync && sleep 2  # nothing written before a run may be left for its syncs to flush
    perl_pi "perl -pi" "$pages" "$work"/perl/*.htm
    sync && sleep 2
    "$bin" batch "$work/batch"
done
rm -rf "$work/batch" "$work/perl"
cp -r "$work/pages" "$work/each"
sync && sleep 2
"$bin" batch-sync-each "$work/each"
rm -rf "$work/pages" "$work/each"

echo "== one page of $big_bytes bytes"
"$bin" generate-page "$work/big.htm" "$big_bytes"
cp "$work/big.htm" "$work/big-perl.htm"
sync && sleep 2
perl_pi "perl -pi" 1 "$work/big-perl.htm"
rm "$work/big-perl.htm"
sync && sleep 2
"$bin" single "$work/big.htm"
