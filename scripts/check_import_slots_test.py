#!/usr/bin/env python3
"""Runs the import slot check on small programs linked here in a scratch folder,
each with the delay-load library the build makes (dlltool -k --output-delaylib),
and checks its verdict on each: a 32-bit program linked without naming the
functions' symbols (its slot holds 0), the same linked as the build links it,
the 64-bit one, and copies whose call is turned to a place that is no slot.
Exit status 1 with a line per wrong verdict, else 0."""
import os
import struct
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import check_import_slots as slots  # noqa: E402

SOURCE = r'''
#include <windows.h>
#include <commctrl.h>
int main(void)
{
    INITCOMMONCONTROLSEX ic = {sizeof ic, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&ic) ? 0 : 1;
}
'''


def build(folder, arch, keep):
    """Links the program against a delay-load comctl32; keep names the stub's symbol."""
    prefix = arch + '-w64-mingw32-'
    export = 'InitCommonControlsEx@4' if arch == 'i686' else 'InitCommonControlsEx'
    base = os.path.join(folder, '%s_%s' % (arch, 'keep' if keep else 'plain'))
    with open(base + '.def', 'w') as f:
        f.write('LIBRARY comctl32.dll\nEXPORTS\n%s\n' % export)
    with open(base + '.c', 'w') as f:
        f.write(SOURCE)
    subprocess.run([prefix + 'dlltool', '-k', '--def', base + '.def', '--dllname', 'comctl32.dll',
                    '--output-delaylib', base + '.a'], check=True)
    cmd = [prefix + 'gcc', '-O2', '-o', base + '.exe', base + '.c', base + '.a']
    if keep and arch == 'i686':
        cmd.append('-Wl,-u,_' + export)
    subprocess.run(cmd, check=True)
    return base + '.exe'


def calls_through(path, rva_of_slot):
    """File offsets of the address fields of the calls through the slot."""
    img = slots.Image(path)
    found = []
    for where, rva in slots.code_references(img, path):
        if rva != rva_of_slot:
            continue
        sec = img.section_of(where - img.base)
        off = sec[3] + (where - img.base - sec[1])
        found.append((off, where))
    return img, found


def retarget(path, out, to_rva):
    """A copy whose calls through the delay-load slot go through to_rva instead."""
    img = slots.Image(path)
    (lib, table), = slots.delay_descriptors(img)
    slot = next(iter(table))
    _, calls = calls_through(path, slot)
    data = bytearray(img.data)
    turned = 0
    for off, where in calls:
        if data[off] != 0xFF or data[off + 1] not in (0x15, 0x25):
            continue
        # ff 15 / ff 25 and a 4-byte address (absolute in 32 bits, from the next
        # instruction in 64 bits)
        field = off + 2
        if img.ptr == 4:
            struct.pack_into('<I', data, field, img.base + to_rva(img))
        else:
            struct.pack_into('<i', data, field, to_rva(img) - (where - img.base + 6))
        turned += 1
    with open(out, 'wb') as f:
        f.write(data)
    return out, turned


def main():
    wrong = []
    with tempfile.TemporaryDirectory() as folder:
        plain32 = build(folder, 'i686', keep=False)
        kept32 = build(folder, 'i686', keep=True)
        kept64 = build(folder, 'x86_64', keep=True)
        cases = [
            ('32-bit, stub symbols not named', plain32, 'holds 0x0'),
            ('32-bit, as the build links it', kept32, None),
            ('64-bit, as the build links it', kept64, None),
        ]
        # The import table's own descriptor: in the slots' section, but no slot.
        for name, path in (('32-bit', kept32), ('64-bit', kept64)):
            out, n = retarget(path, path + '.nowhere.exe', lambda img: img.dirs[1][0])
            if n == 0:
                wrong.append('%s: found no call through the delay-load slot to turn' % name)
                continue
            cases.append(('%s, a call turned to the import descriptor' % name, out,
                          'belongs to no import table or delay-load descriptor'))
        for name, path, expect in cases:
            faults, _, _ = slots.check(path)
            text = '\n'.join(faults)
            if expect is None and faults:
                wrong.append('%s: reported\n%s' % (name, text))
            elif expect is not None and expect not in text:
                wrong.append('%s: expected a report with "%s", got "%s"' % (name, expect, text))
    for line in wrong:
        print(line)
    if not wrong:
        print('%d of %d verdicts right' % (len(cases), len(cases)))
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
