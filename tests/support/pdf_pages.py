#!/usr/bin/env python3
"""Prints the text of each page of a PDF, as pdftotext -layout reads it
with a fixed character pitch, each page's common left indent removed and
trailing blanks dropped, pages parted by a line "\\f".

   pdf_pages.py FILE.pdf PITCH

A font without a ToUnicode map (texttopdf embeds its TrueType font so)
gets one first, made from the font's own cmap table, so the text can be
read back at all."""
import re, struct, subprocess, sys, tempfile, os

def cmap_glyphs(ttf):
    """glyph id -> character, from the (3,1) format 4 table of a TrueType font."""
    num = struct.unpack('>H', ttf[4:6])[0]
    tables = {}
    for i in range(num):
        tag, _, off, length = struct.unpack('>4sIII', ttf[12 + 16 * i:28 + 16 * i])
        tables[tag] = (off, length)
    off = tables[b'cmap'][0]
    count = struct.unpack('>H', ttf[off + 2:off + 4])[0]
    for i in range(count):
        pid, eid, sub = struct.unpack('>HHI', ttf[off + 4 + 8 * i:off + 12 + 8 * i])
        s = off + sub
        if (pid, eid) != (3, 1) or struct.unpack('>H', ttf[s:s + 2])[0] != 4:
            continue
        segx2 = struct.unpack('>H', ttf[s + 6:s + 8])[0]
        n = segx2 // 2
        ends = struct.unpack('>%dH' % n, ttf[s + 14:s + 14 + segx2])
        starts = struct.unpack('>%dH' % n, ttf[s + 16 + segx2:s + 16 + 2 * segx2])
        deltas = struct.unpack('>%dh' % n, ttf[s + 16 + 2 * segx2:s + 16 + 3 * segx2])
        ro = s + 16 + 3 * segx2
        ranges = struct.unpack('>%dH' % n, ttf[ro:ro + segx2])
        glyphs = {}
        for k in range(n):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if ranges[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    at = ro + 2 * k + ranges[k] + 2 * (c - starts[k])
                    g = struct.unpack('>H', ttf[at:at + 2])[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                if g and g not in glyphs:
                    glyphs[g] = c
        return glyphs
    return {}

def with_tounicode(src, dst):
    qdf = dst + '.qdf'
    subprocess.run(['qpdf', '--qdf', '--object-streams=disable', src, qdf], check=True)
    data = open(qdf, 'rb').read()
    objs = {int(m.group(1)): m for m in re.finditer(rb'\n(\d+) 0 obj\n(.*?)\nendobj', data, re.S)}
    def body(n):
        return objs[n].group(2)
    added = []
    next_id = max(objs) + 1
    for n in list(objs):
        b = body(n)
        if b'/Subtype /Type0' not in b or b'/ToUnicode' in b:
            continue
        desc = int(re.search(rb'/DescendantFonts \[\s*(\d+) 0 R', b).group(1))
        fd = int(re.search(rb'/FontDescriptor (\d+) 0 R', body(desc)).group(1))
        ff = int(re.search(rb'/FontFile2 (\d+) 0 R', body(fd)).group(1))
        ttf = re.search(rb'stream\n(.*)\nendstream', body(ff), re.S).group(1)
        glyphs = cmap_glyphs(ttf)
        lines = ['/CIDInit /ProcSet findresource begin', '12 dict begin', 'begincmap',
                 '/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def',
                 '/CMapName /Adobe-Identity-UCS def', '/CMapType 2 def',
                 '1 begincodespacerange', '<0000> <FFFF>', 'endcodespacerange']
        items = sorted(glyphs.items())
        for i in range(0, len(items), 100):
            chunk = items[i:i + 100]
            lines.append('%d beginbfchar' % len(chunk))
            lines += ['<%04X> <%04X>' % (g, c) for g, c in chunk]
            lines.append('endbfchar')
        lines += ['endcmap', 'CMapName currentdict /CMap defineresource pop', 'end', 'end']
        cmap = ('\n'.join(lines) + '\n').encode()
        added.append(b'%d 0 obj\n<< /Length %d >>\nstream\n' % (next_id, len(cmap)) + cmap + b'endstream\nendobj\n')
        start = objs[n].start(2)
        data = data[:start] + data[start:].replace(b'<<', b'<< /ToUnicode %d 0 R' % next_id, 1)
        next_id += 1
        objs = {int(m.group(1)): m for m in re.finditer(rb'\n(\d+) 0 obj\n(.*?)\nendobj', data, re.S)}
    if added:
        at = data.rfind(b'\nxref\n')
        data = data[:at + 1] + b''.join(added) + data[at + 1:]
    open(qdf, 'wb').write(data)
    with open(dst, 'wb') as out:
        subprocess.run(['fix-qdf', qdf], stdout=out, check=True)

def main():
    pdf, pitch = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        fixed = os.path.join(tmp, 'fixed.pdf')
        with_tounicode(pdf, fixed)
        text = subprocess.run(['pdftotext', '-layout', '-fixed', pitch, fixed, '-'],
                              capture_output=True, check=True).stdout.decode('utf-8')
    pages = text.split('\f')
    if pages and pages[-1].strip() == '':
        pages.pop()
    out = []
    for page in pages:
        lines = [l.rstrip() for l in page.split('\n')]
        while lines and lines[-1] == '':
            lines.pop()
        indent = min((len(l) - len(l.lstrip(' ')) for l in lines if l), default=0)
        out.append('\n'.join(l[indent:] for l in lines))
    sys.stdout.write('\n\f\n'.join(out) + '\n')

main()
