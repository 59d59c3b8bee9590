#!/bin/sh
# Generates a site of 1,000 pages with 50 objects each and compares, in the
# same run, Hugo building 1,000 Markdown pages with a minimal theme of its
# own and a plain "cp -r" of the generated folder.
#   tests/benchmarks/compare_site_generation.sh [build folder]
# The build folder defaults to build/bench (configured as Release).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/bench}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLE_BUILD_TESTS=ON >/dev/null
fi
ninja -C "$build" -j2 orvelle_benchmarks >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
elapsed() { echo "$2 - $1" | bc; }

# The site generator, once to warm the caches, then timed by the benchmark.
ORVELLE_BENCH_SITE="$work/orvelle" "$build/tests/orvelle_benchmarks" \
    --benchmark_filter=BM_GenerateSiteOf1000Pages --benchmark_format=console | tee "$work/bench.txt"
orvelle_ms=$(awk '/BM_GenerateSiteOf1000Pages/ { print $2; exit }' "$work/bench.txt")

# Hugo: 1,000 Markdown pages, a theme of two templates.
site="$work/hugo"
mkdir -p "$site/content/posts" "$site/themes/plain/layouts/_default"
printf 'baseURL = "http://example.org/"\ntitle = "Bench"\ntheme = "plain"\n' > "$site/config.toml"
printf '<!doctype html><html><head><title>{{ .Title }}</title></head><body>{{ .Content }}</body></html>\n' \
    > "$site/themes/plain/layouts/_default/single.html"
printf '<!doctype html><html><head><title>{{ .Title }}</title></head><body>{{ range .Pages }}<a href="{{ .RelPermalink }}">{{ .Title }}</a>{{ end }}</body></html>\n' \
    > "$site/themes/plain/layouts/_default/list.html"
i=1
while [ $i -le 1000 ]; do
    {
        printf -- '---\ntitle: "Page %d"\n---\n' $i
        j=1
        while [ $j -le 50 ]; do
            printf 'Paragraph %d of page %d: some text that a visitor reads, with a [link](/posts/p%d/).\n\n' $j $i $(( i % 1000 + 1 ))
            j=$((j + 1))
        done
    } > "$site/content/posts/p$i.md"
    i=$((i + 1))
done
hugo --quiet -s "$site" -d "$work/hugo-warm" >/dev/null 2>&1
start=$(now)
hugo --quiet -s "$site" -d "$work/hugo-out" >/dev/null
end=$(now)
hugo_s=$(elapsed "$start" "$end")

sync
start=$(now)
cp -r "$work/orvelle" "$work/copy"
end=$(now)
copy_s=$(elapsed "$start" "$end")

echo
echo "generated: $(find "$work/orvelle" -type f | wc -l) files, $(du -sh "$work/orvelle" | cut -f1)"
echo "orvelle generate: ${orvelle_ms} ms per site"
echo "hugo build:       $(echo "$hugo_s * 1000" | bc) ms"
echo "cp -r:            $(echo "$copy_s * 1000" | bc) ms"
