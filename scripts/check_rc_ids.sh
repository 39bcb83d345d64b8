#!/usr/bin/env bash
# Checks that the resource scripts name every id: a number where a script
# gives a resource's id (dialogs, menus, bitmaps, cursors, icons, sounds ...),
# a control's id, a menu item's command, an accelerator's command or a
# string's id is a fault; the names live in res/*_ids.h.
# Arguments: the .rc files to read (default: res/*.rc of the checkout).
# Exit status 1 with one line per fault ("file:line: ..."), else 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- "$root"/res/*.rc
fi
python3 - "$@" <<'PY'
import re, sys

# Statements that open a resource: "<id> <TYPE> ...".
TYPES = {'ACCELERATORS', 'BITMAP', 'CURSOR', 'DIALOG', 'DIALOGEX', 'FONT', 'HTML', 'ICON', 'MENU', 'MENUEX',
         'MESSAGETABLE', 'RCDATA', 'TEXTINCLUDE', 'VERSIONINFO', 'WAVE', 'XML'}
# Controls whose id follows their text, and those without a text.
WITH_TEXT = {'AUTO3STATE', 'AUTOCHECKBOX', 'AUTORADIOBUTTON', 'CHECKBOX', 'CONTROL', 'CTEXT', 'DEFPUSHBUTTON',
             'GROUPBOX', 'ICON', 'LTEXT', 'PUSHBOX', 'PUSHBUTTON', 'RADIOBUTTON', 'RTEXT', 'STATE3'}
WITHOUT_TEXT = {'COMBOBOX', 'EDITTEXT', 'LISTBOX', 'SCROLLBAR'}
NUMBER = re.compile(r'^\(*\s*[-+]?\s*(0[xX][0-9a-fA-F]+|\d+)[lLuU]*\s*\)*$')


def code(line):
    """The line without its // comment (a // inside a string stays)."""
    quoted = False
    for i, c in enumerate(line):
        if c == '"':
            quoted = not quoted
        elif not quoted and line.startswith('//', i):
            return line[:i]
    return line


def fields(text):
    """The comma-separated fields of a statement, strings kept whole."""
    out, cur, quoted = [], '', False
    for c in text:
        if c == '"':
            quoted = not quoted
        if c == ',' and not quoted:
            out.append(cur.strip())
            cur = ''
        else:
            cur += c
    out.append(cur.strip())
    return out


def faults(path):
    found = []
    block, depth, comment = None, 0, False
    with open(path, encoding='utf-8', errors='replace') as f:
        lines = f.read().split('\n')
    for number, raw in enumerate(lines, 1):
        line = raw
        if comment:
            if '*/' not in line:
                continue
            line, comment = line.split('*/', 1)[1], False
        if '/*' in line and '"' not in line:
            head, rest = line.split('/*', 1)
            comment = '*/' not in rest
            line = head + (rest.split('*/', 1)[1] if not comment else '')
        s = code(line).strip()
        if not s or s.startswith('#'):
            continue
        words = s.split()
        if words[0] in ('BEGIN', '{'):
            depth += 1
            continue
        if words[0] in ('END', '}'):
            depth = max(0, depth - 1)
            continue

        def report(value, what):
            if NUMBER.match(value):
                found.append('%s:%d: bare id %s in %s' % (path, number, value.strip('() '), what))

        if depth == 0:
            if words[0] == 'STRINGTABLE':
                block = 'STRINGTABLE'
            elif len(words) >= 2 and words[1] in TYPES:
                block = words[1]
                report(words[0], 'the %s resource' % words[1])
            continue
        keyword = words[0]
        rest = fields(s[len(keyword):].strip())
        if block in ('DIALOG', 'DIALOGEX'):
            if keyword in WITH_TEXT and len(rest) > 1:
                if keyword == 'ICON':
                    report(rest[0], 'the icon of a control')
                report(rest[1], 'a %s control' % keyword)
            elif keyword in WITHOUT_TEXT:
                report(rest[0], 'a %s control' % keyword)
        elif block in ('MENU', 'MENUEX'):
            if keyword == 'MENUITEM' and len(rest) > 1:
                report(rest[1], 'a menu item')
        elif block == 'ACCELERATORS':
            entry = fields(s)
            if len(entry) > 1:
                report(entry[1], 'an accelerator')
        elif block == 'STRINGTABLE':
            report(keyword.rstrip(','), 'a string')
    return found


all_faults = []
for path in sys.argv[1:]:
    all_faults += faults(path)
for fault in all_faults:
    print(fault)
sys.exit(1 if all_faults else 0)
PY
