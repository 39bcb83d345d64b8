#!/usr/bin/env python3
"""Checks the import slots of Windows programs built here (x86_64 or i686).

A call into a system library goes through a slot: one the loader fills when the
program starts (an import table) or one that starts out pointing at the loading
code of a library loaded on first use (a delay-load descriptor), which the
first call replaces with the function. A slot of neither kind, or a delay-load
slot that holds 0 in the file, is a jump to nowhere the first time the code
calls through it. For each program named this reports:
  - each address the code calls or jumps through, or reads a function from,
    inside the slots' section that is no slot of an import table or of a
    delay-load descriptor, or is the end mark of one;
  - each delay-load slot that holds 0 or anything but an address in the code.
Exit status 1 with one line per fault, 2 when a program cannot be read, else 0.
Usage: check_import_slots.py PROGRAM [PROGRAM ...]
"""
import re
import shutil
import struct
import subprocess
import sys


class Image:
    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b'MZ':
            raise ValueError('not a Windows program')
        pe = struct.unpack_from('<I', d, 0x3C)[0]
        if d[pe:pe + 4] != b'PE\0\0':
            raise ValueError('no PE header')
        self.machine, nsec = struct.unpack_from('<HH', d, pe + 4)
        opt_size = struct.unpack_from('<H', d, pe + 20)[0]
        opt = pe + 24
        magic = struct.unpack_from('<H', d, opt)[0]
        if magic == 0x20B:
            self.ptr = 8
            self.base = struct.unpack_from('<Q', d, opt + 24)[0]
            dirs = opt + 112
        elif magic == 0x10B:
            self.ptr = 4
            self.base = struct.unpack_from('<I', d, opt + 28)[0]
            dirs = opt + 96
        else:
            raise ValueError('unknown optional header')
        ndirs = struct.unpack_from('<I', d, dirs - 4)[0]
        self.dirs = [struct.unpack_from('<II', d, dirs + 8 * i) for i in range(min(ndirs, 16))]
        self.sections = []
        s = opt + opt_size
        for i in range(nsec):
            name = d[s:s + 8].rstrip(b'\0').decode('latin-1')
            vsize, va, rsize, raw = struct.unpack_from('<IIII', d, s + 8)
            flags = struct.unpack_from('<I', d, s + 36)[0]
            self.sections.append((name, va, max(vsize, rsize), raw, rsize, flags))
            s += 40

    def section_of(self, rva):
        for sec in self.sections:
            if sec[1] <= rva < sec[1] + sec[2]:
                return sec
        return None

    def read(self, rva, size):
        """Bytes of the file at rva; zeros beyond a section's raw data; None outside every section."""
        sec = self.section_of(rva)
        if sec is None:
            return None
        name, va, vsize, raw, rsize, flags = sec
        off = rva - va
        chunk = self.data[raw + off:raw + min(off + size, rsize)] if off < rsize else b''
        return chunk + b'\0' * (size - len(chunk))

    def word(self, rva):
        b = self.read(rva, self.ptr)
        if b is None:
            return None
        return struct.unpack('<Q' if self.ptr == 8 else '<I', b)[0]

    def dword(self, rva):
        b = self.read(rva, 4)
        return None if b is None else struct.unpack('<I', b)[0]

    def text(self, rva, limit=256):
        b = self.read(rva, limit)
        if b is None or b'\0' not in b:
            return None
        s = b[:b.index(b'\0')]
        if not s or any(c < 0x20 or c > 0x7E for c in s):
            return None
        return s.decode('ascii')

    def executable(self, rva):
        sec = self.section_of(rva)
        return sec is not None and bool(sec[5] & 0x20000000)

    def writable(self, rva):
        sec = self.section_of(rva)
        return sec is not None and bool(sec[5] & 0x80000000)


def import_slots(img):
    """The slots of the import tables: {rva: (library, is_end_mark)}."""
    slots = {}
    rva, size = img.dirs[1] if len(img.dirs) > 1 else (0, 0)
    if not rva:
        return slots
    while True:
        desc = img.read(rva, 20)
        if desc is None:
            break
        names, _, _, name, first = struct.unpack('<IIIII', desc)
        if not (names or name or first):
            break
        lib = img.text(name) or '?'
        slot = first
        while True:
            value = img.word(slot)
            if value is None:
                break
            slots[slot] = (lib, value == 0)
            if value == 0:
                break
            slot += img.ptr
        rva += 20
    return slots


def name_entry_ok(img, value):
    """An entry of a name table: an ordinal, or the address of a hint and a name."""
    if value >> (img.ptr * 8 - 1):
        return True
    return img.text(value + 2) is not None


def delay_descriptors(img):
    """Delay-load descriptors, found by their shape wherever they lie (the linker
    used here names no directory for them): [(library, {slot rva: value})]."""
    found = []
    for name, va, vsize, raw, rsize, flags in img.sections:
        data = img.data[raw:raw + rsize]
        for off in range(0, len(data) - 31, 4):
            attrs, dll, handle, iat, int_ = struct.unpack_from('<IIIII', data, off)
            if attrs != 1 or not (dll and handle and iat and int_):
                continue
            lib = img.text(dll)
            if lib is None or not lib.lower().endswith('.dll') or not img.writable(handle):
                continue
            slots = {}
            entry = 0
            while True:
                value = img.word(int_ + entry * img.ptr)
                if value is None or value == 0 or not name_entry_ok(img, value):
                    break
                slots[iat + entry * img.ptr] = img.word(iat + entry * img.ptr)
                entry += 1
            if slots and img.word(int_ + entry * img.ptr) == 0:
                found.append((lib, slots))
    return found


def objdump_for(img):
    tool = 'x86_64-w64-mingw32-objdump' if img.ptr == 8 else 'i686-w64-mingw32-objdump'
    return shutil.which(tool)


# Memory operands that name an address: "*0x401000" and "0x401000" (not an
# immediate "$0x...", not a base "0x...(%reg"), and "# 401000" after a
# rip-relative operand.
ABSOLUTE = re.compile(r'(?<![$\w])\*?0x([0-9a-f]+)\b(?!\()')
RIP = re.compile(r'\(%rip\)[^#]*#\s*([0-9a-f]+)')


def code_references(img, path):
    """(instruction address, referenced rva) for each memory operand of the code."""
    out = subprocess.run([objdump_for(img), '-d', '--no-show-raw-insn', path],
                         check=True, capture_output=True, text=True).stdout
    refs = []
    for line in out.splitlines():
        if not line.startswith(' ') or ':\t' not in line:
            continue
        where, insn = line.split(':\t', 1)
        insn = insn.split('<', 1)[0] if img.ptr == 4 else insn
        targets = RIP.findall(insn) if img.ptr == 8 else ABSOLUTE.findall(insn)
        for t in targets:
            refs.append((int(where, 16), int(t, 16) - img.base))
    return refs


def check(path):
    img = Image(path)
    if objdump_for(img) is None:
        raise ValueError('no objdump for this kind of program')
    ordinary = import_slots(img)
    delayed = delay_descriptors(img)
    faults = []
    slot_kind = dict((rva, ('import', lib, end)) for rva, (lib, end) in ordinary.items())
    for lib, slots in delayed:
        for rva, value in slots.items():
            slot_kind[rva] = ('delay', lib, False)
            if not value or not img.executable(value - img.base):
                faults.append('%s: the delay-load slot %#x of %s holds %#x, not the address of its loading code'
                              % (path, img.base + rva, lib, value or 0))
    # The sections that hold slots: an address the code names there must be a slot.
    slot_sections = set(img.section_of(rva)[0] for rva in slot_kind)
    for where, rva in code_references(img, path):
        sec = img.section_of(rva)
        if sec is None or sec[0] not in slot_sections:
            continue
        kind = slot_kind.get(rva)
        if kind is None:
            faults.append('%s: the code at %#x goes through %#x, which belongs to no import table or '
                          'delay-load descriptor' % (path, where, img.base + rva))
        elif kind[2]:
            faults.append('%s: the code at %#x goes through %#x, the end mark of the imports of %s'
                          % (path, where, img.base + rva, kind[1]))
    return faults, len(ordinary), sum(len(s) for _, s in delayed)


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[-1])
        return 2
    status = 0
    for path in paths:
        try:
            faults, n_import, n_delay = check(path)
        except (OSError, ValueError, subprocess.CalledProcessError) as e:
            print('%s: cannot be read (%s)' % (path, e))
            status = 2
            continue
        for f in faults:
            print(f)
        if faults:
            status = max(status, 1)
        else:
            print('%s: %d import slots and %d delay-load slots, each called through soundly'
                  % (path, n_import, n_delay))
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
