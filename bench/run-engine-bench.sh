#!/bin/bash
# Body-tag rewriting: the batch apply on 2,000 pages of 50 KB and the single apply of a 1 GiB
# page, each against `perl -pi` doing the same substitution on a copy of the same pages.
#
#   bench/run-engine-bench.sh [BUILD_DIR]      (PAGES, PAGE_BYTES, BIG_BYTES override the sizes)
set -euo pipefail

build=${1:-build}
bin=$build/bench/bench_rewrite
[ -x "$bin" ] || { echo "build the bench_rewrite target in $build first" >&2; exit 2; }
pages=${PAGES:-2000}
page_bytes=${PAGE_BYTES:-51200}
big_bytes=${BIG_BYTES:-1073741824}

work=$(mktemp -d /tmp/quilvane-bench.XXXXXX)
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

echo "== batch: $pages pages of $page_bytes bytes"
"$bin" generate-batch "$work/batch" "$pages" "$page_bytes"
cp -r "$work/batch" "$work/each"
cp -r "$work/batch" "$work/perl"
sync  # nothing written before the runs may be left for their syncs to flush
"$bin" batch "$work/batch"
sync
"$bin" batch-sync-each "$work/each"
sync
perl_pi "perl -pi" "$pages" "$work"/perl/*.htm
start=$(date +%s%N); sync; end=$(date +%s%N)
echo "  (perl -pi leaves its pages unsynced; the sync after it took $(((end - start) / 1000000)) ms)"
rm -rf "$work/batch" "$work/each" "$work/perl"

echo "== one page of $big_bytes bytes"
"$bin" generate-page "$work/big.htm" "$big_bytes"
cp "$work/big.htm" "$work/big-perl.htm"
sync
"$bin" single "$work/big.htm"
sync
perl_pi "perl -pi" 1 "$work/big-perl.htm"
