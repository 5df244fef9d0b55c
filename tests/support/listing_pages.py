#!/usr/bin/env python3
"""Checks that the pages read back from a printed listing (pdf_pages.py's
output) are the listing's lines: every page's lines the listing's next
ones, whole, in order, none missing after the last page.

   listing_pages.py LISTING.prn PAGES.txt

LISTING.prn is the listing as the raw printer gets it (trp520 print into a
file); prints a line with what was checked, or exits with what differs."""
import sys
raw = open(sys.argv[1], 'rb').read()
for framing in (b'\x0f\x1bS0\x1bA\x05', b'\x12\x1bT\x1b2'):
    raw = raw.replace(framing, b'')
lines = raw.split(b'\r\n')
assert lines.pop() == b'\f', 'the listing ends with its form feed'
want = [l.decode('cp437').rstrip(' ') for l in lines]
pages = [p.split('\n') for p in open(sys.argv[2], encoding='utf-8').read().rstrip('\n').split('\n\f\n')]
at = 0
for n, page in enumerate(pages, 1):
    if page == ['']:
        sys.exit('page %d is empty' % n)
    while at < len(want) and want[at] == '' and page[0] != '':
        at += 1  # empty lines at the foot of the page before
    if page != want[at:at + len(page)]:
        for i, (g, w) in enumerate(zip(page, want[at:])):
            if g != w:
                sys.exit('page %d line %d:\n  got  [%s]\n  want [%s]' % (n, i + 1, g, w))
        sys.exit('page %d: %d lines, the listing goes on' % (n, len(page)))
    at += len(page)
if any(want[at:]):
    sys.exit('lines missing after the last page: %s' % want[at:at + 3])
widest = max(want, key=len)
assert any(widest in p for p in pages), 'the widest line is cut'
print('%d lines on %d pages, the widest (%d characters) whole' % (len(want), len(pages), len(widest)))
