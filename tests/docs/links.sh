#!/usr/bin/env bash
# Every link between the README and the pages of docs/ leads somewhere: a
# relative link names a file of the checkout, and a link to a heading
# (page.md#heading, or #heading on the same page) names a heading that the
# page has, spelt as the heading's anchor is made (lower case, blanks as
# "-", punctuation dropped, a repeated heading with -1, -2, ...). Links in
# code blocks and in backticks are no links.
#   bash tests/docs/links.sh      (from anywhere)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
python3 - "$top" <<'PY'
import os, re, sys

top = sys.argv[1]
pages = ["README.md"] + sorted("docs/" + f for f in os.listdir(os.path.join(top, "docs")) if f.endswith(".md"))

def prose(path):
    """The page's text outside code blocks, backticked text left out."""
    out, fence = [], False
    for line in open(os.path.join(top, path), encoding="utf-8"):
        if line.startswith("```"):
            fence = not fence
            continue
        if not fence and not line.startswith("    "):
            out.append(line)
    return re.sub(r"`[^`]*`", "", "".join(out))

def heading_anchors(path):
    """The anchors of a page's headings, backticked words and all."""
    found, seen, fence = set(), {}, False
    for line in open(os.path.join(top, path), encoding="utf-8"):
        if line.startswith("```"):
            fence = not fence
        m = None if fence else re.match(r"^#{1,6} (.*?)\s*$", line)
        if m:
            slug = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else f"{slug}-{n}")
    return found

failures = 0
links = 0
for page in pages:
    for target in re.findall(r"\]\(([^)\s]+)\)", prose(page)):
        if re.match(r"^[a-z]+:", target):
            continue
        links += 1
        path, _, anchor = target.partition("#")
        file = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not os.path.exists(os.path.join(top, file)):
            print(f"FAIL: {page}: a link to {target}: no file {file}")
            failures += 1
        elif anchor and (not file.endswith(".md") or anchor not in heading_anchors(file)):
            print(f"FAIL: {page}: a link to {target}: {file} has no heading #{anchor}")
            failures += 1
if links == 0:
    print("FAIL: no links between the README and docs/ at all")
    failures += 1
if failures:
    sys.exit(1)
print("ok: every link of the README and docs/ leads to a page and a heading that exist")
PY
