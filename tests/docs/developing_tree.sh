#!/usr/bin/env bash
# docs/developing.md against the tree. Its list of layers names, in its
# order, exactly the layers the build links in that order (CMakeLists.txt,
# TRP520_LAYERS), and every folder of src/ is in it (the test doubles, not
# a layer, in the paragraph under it); every file a layer's entry names is
# in that layer's folder; every file of "Where each screen is drawn" is in
# src/; every path of the page (src/..., tools/..., tests/...) exists. A
# layer added, dropped or renamed, or a screen moved to another file,
# without the page following it fails here.
#   bash tests/docs/developing_tree.sh      (from anywhere)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
page=$top/docs/developing.md
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ -f "$page" ] || { echo "FAIL: no docs/developing.md"; exit 1; }

# The lines of one section, from its heading to the next heading of the
# same or a higher level.
section() {
  awk -v h="$1" 'BEGIN { level = index(h, " ") - 1 }
    $0 == h { on = 1; next }
    on && /^#+ / && index($0, " ") - 1 <= level { exit }
    on' "$page"
}
# The backticked words of some text that name a file or a folder: a
# source file (name.h, name.cc), or a path from the top of the checkout.
named_files() { grep -oE '`[A-Za-z0-9_./-]+`' | tr -d '`' | grep -vF '...' | grep -E '\.(h|cc)$|^(src|tools|tests|bench|fuzz|cmake|docs)/' || true; }

layers=$(section "## Layers")
[ -n "$layers" ] || fail "docs/developing.md has no \"## Layers\" section"
listed=$(grep -oE '^[0-9]+\. `[a-z]+`' <<<"$layers" | sed -E 's/.*`(.*)`/\1/' | tr '\n' ' ' | sed 's/ $//')
built=$(sed -n 's/^set(TRP520_LAYERS \(.*\))$/\1/p' "$top/CMakeLists.txt")
[ -n "$built" ] || fail "CMakeLists.txt: no set(TRP520_LAYERS ...) line"
[ "$listed" = "$built" ] || fail "the layers listed ($listed) are not the layers the build links ($built)"

for dir in "$top"/src/*/; do
  name=$(basename "$dir")
  if [ "$name" = doubles ]; then
    grep -qF '`src/doubles/`' <<<"$layers" || fail "src/doubles/ is not told of under the layers"
  else
    [[ " $listed " == *" $name "* ]] || fail "src/$name/ is not in the list of layers"
  fi
done

# Each entry of the list, its lines joined, and the files it names.
while IFS=$'\t' read -r layer text; do
  [ -d "$top/src/$layer" ] || { fail "layer $layer: no folder src/$layer/"; continue; }
  for f in $(named_files <<<"$text"); do
    case $f in
      */*) [ -e "$top/$f" ] || [ -e "$top/src/$f" ] || fail "layer $layer names $f, which is not in the tree" ;;
      *) [ -n "$(find "$top/src/$layer" -name "$f" -print -quit)" ] || fail "layer $layer names $f, which is not in src/$layer/" ;;
    esac
  done
done < <(awk '/^[0-9]+\. `[a-z]+`/ { if (text != "") print layer "\t" text; layer = $2; gsub(/[`:]/, "", layer); text = $0; next }
              text != "" && /^ / { text = text " " $0; next }
              text != "" { print layer "\t" text; text = "" }
              END { if (text != "") print layer "\t" text }' <<<"$layers")

screens=$(section "## Where each screen is drawn")
table=$(grep -E '^\| ' <<<"$screens" | tail -n +2)
[ -n "$table" ] || fail "docs/developing.md has no table under \"## Where each screen is drawn\""
while IFS= read -r row; do
  drawn_by=$(awk -F'|' '{print $3}' <<<"$row")
  files=$(named_files <<<"$drawn_by")
  [ -n "$files" ] || fail "a screen drawn by no file: $row"
  for f in $files; do
    [ -f "$top/src/$f" ] || fail "the screen table names $f, which is not in src/"
  done
done <<<"$table"

# Every path of the whole page.
for f in $(named_files <"$page" | grep / | sort -u); do
  [ -e "$top/$f" ] || [ -e "$top/src/$f" ] || [ "${f#build}" != "$f" ] || fail "docs/developing.md names $f, which is not in the tree"
done

[ "$failures" -eq 0 ] || { echo "docs/developing.md: $failures places that the tree does not hold"; exit 1; }
echo "ok: docs/developing.md names the layers the build links, and every file it names is in the tree"
