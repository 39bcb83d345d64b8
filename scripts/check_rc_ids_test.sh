#!/usr/bin/env bash
# Runs scripts/check_rc_ids.sh on small resource scripts, one case each: a
# bare number in an id position must be reported on its line, a name (or a
# number that is no id: a position, a size, a key) must not.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python3 - "$root/scripts/check_rc_ids.sh" <<'PY'
import os, subprocess, sys, tempfile

check = sys.argv[1]
DIALOG = 'kIddCase DIALOGEX 0, 0, 100, 50\nSTYLE WS_POPUP\nFONT 9, "MS UI Gothic"\nBEGIN\n%s\nEND\n'
MENU = 'kIdrCase MENU\nBEGIN\n  POPUP "P"\n  BEGIN\n%s\n  END\nEND\n'
KEYS = 'kIdrCase ACCELERATORS\nBEGIN\n%s\nEND\n'
# (case, script, the line reported or None for none)
CASES = [
    ('numbered dialog', '100 DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n', 1),
    ('named dialog', 'kIddCase DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n', None),
    ('numbered bitmap', '520 BITMAP "fill/a.bmp"\n', 1),
    ('numbered cursor', 'kIdbA BITMAP "a.bmp"\n331 CURSOR "cursors/a.cur"\n', 2),
    ('named cursor', 'kIdcurResize0 CURSOR "cursors/a.cur"\n', None),
    ('numbered menu resource', '750 MENU\nBEGIN\nEND\n', 1),
    ('text control numbered', DIALOG % '  LTEXT "a", 1009, 8, 6, 150, 10', 5),
    ('text control static', DIALOG % '  LTEXT "a", -1, 8, 6, 150, 10', 5),
    ('text control static named', DIALOG % '  LTEXT "a", IDC_STATIC, 8, 6, 150, 10', None),
    ('commas and digits in the text', DIALOG % '  LTEXT "1, 2, 3", kIdcA, 8, 6, 150, 10', None),
    ('control in hex', DIALOG % '  CONTROL "", 0x1F, "Button", BS_OWNERDRAW, 1, 2, 3, 4', 5),
    ('control named', DIALOG % '  CONTROL "", kIdcA, "Button", BS_OWNERDRAW, 1, 2, 3, 4', None),
    ('control as base plus offset', DIALOG % '  CONTROL "", kIdcA + 1, "Button", BS_OWNERDRAW, 1, 2, 3, 4', None),
    ('edit numbered', DIALOG % '  EDITTEXT 1021, 38, 24, 20, 12, ES_NUMBER', 5),
    ('edit named', DIALOG % '  EDITTEXT kIdcA, 38, 24, 20, 12, ES_NUMBER', None),
    ('icon control numbered picture', DIALOG % '  ICON 128, kIdcA, 10, 10, 20, 20', 5),
    ('button in parentheses', DIALOG % '  PUSHBUTTON "b", (1003), 44, 86, 118, 14', 5),
    ('second control only', DIALOG % '  LTEXT "a", kIdcA, 1, 2, 3, 4\n  RTEXT "", 552, 8, 24, 14, 10', 6),
    ('menu item numbered', MENU % '    MENUITEM "a(&A)", 610', 5),
    ('menu item named', MENU % '    MENUITEM "a(&A)", ID_SLIDE_FIRST\n    MENUITEM SEPARATOR', None),
    ('menu item with a comma in its text', MENU % '    MENUITEM "1, 2(&1)", 0xB231', 5),
    ('accelerator numbered', KEYS % '  "A", 347, VIRTKEY, CONTROL, NOINVERT', 3),
    ('accelerator named', KEYS % '  VK_F1, ID_HELP_F1, VIRTKEY, NOINVERT', None),
    ('string numbered', 'STRINGTABLE\nBEGIN\n  30001 "a"\nEND\n', 3),
    ('string named', 'STRINGTABLE\nBEGIN\n  kMsgA "1, 2"\nEND\n', None),
    ('commented out', '// 520 BITMAP "a.bmp"\nkIdbA BITMAP "a.bmp" // 521\n', None),
    ('block comment', '/* 520 BITMAP "a.bmp" */\nkIdbA BITMAP "a.bmp"\n', None),
]
failed = 0
with tempfile.TemporaryDirectory() as folder:
    for name, script, line in CASES:
        path = os.path.join(folder, 'case.rc')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(script)
        run = subprocess.run(['bash', check, path], capture_output=True, text=True)
        reported = [l for l in run.stdout.splitlines() if l]
        if line is None:
            good = run.returncode == 0 and not reported
        else:
            good = run.returncode == 1 and len(reported) == 1 and reported[0].startswith('%s:%d:' % (path, line))
        if not good:
            failed += 1
            print('case "%s": expected %s, got status %d: %s' %
                  (name, 'no fault' if line is None else 'a fault on line %d' % line, run.returncode,
                   reported or '(none)'))
print('%d of %d cases as expected' % (len(CASES) - failed, len(CASES)))
sys.exit(1 if failed else 0)
PY
