#!/usr/bin/env bash
# Checks that dependencies run downward, by every way one folder can reach
# another:
#   includes    in any form ("x/y.h", <x/y.h>, "../x/y.h", a name found beside
#               the file), and include folders a CMake file adds;
#   links       what each folder's CMake targets link;
#   classes     forward declarations (and friends) of a class that a folder
#               above defines, such as the editor's view, document and frame;
#   hooks       a function-pointer slot of a table declared in a lower folder
#               filled in by the sources of a higher one;
#   document    render/, decotext/, show/ and props/ reading the running
#               program's document (Doc(), or the context's document) instead
#               of the document they are handed;
# and that the programs that stand without the editor (the player and the
# show tests) hold none of the editor's classes.
# Tests, benchmarks and the fuzzer stand outside the layers and are not read.
# Arguments: the build folder (optional; the symbol check needs it).
# Exit status 1 with one line per fault, else 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
status=0

python3 - "$root" <<'EOF' || status=1
import os, re, sys

root = sys.argv[1]
# The layers, lowest first. The player stands on show/ and below, beside plus/
# and the editor: no library includes or links it, and it reaches neither
# plus/, props/ nor editor/.
rank = {'fw': 0, 'core': 10, 'filters': 20, 'render': 30, 'decotext': 40, 'show': 50,
        'player': 55, 'plus': 60, 'props': 70, 'editor': 80}
faults = []


def above(folder, target):
    """Whether `folder` may not depend on `target`."""
    if target == folder or target not in rank:
        return False
    if target == 'player':
        return True
    return rank[target] > rank[folder]


def sources(folder, exts=('.cpp', '.h', '.c', '.hpp', '.inl')):
    for base, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith(exts):
                yield os.path.join(base, name)


def rel(path):
    return os.path.relpath(path, root)


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def strip_comments(text):
    # Comments out, line breaks kept so that line numbers hold.
    def blank(m):
        return re.sub(r'[^\n]', ' ', m.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/', blank, text, flags=re.S)


def top_folder(path):
    """The layer folder a path inside the checkout lies in, or None."""
    path = os.path.normpath(path)
    if path == root or not path.startswith(root + os.sep):
        return None
    first = os.path.relpath(path, root).split(os.sep)[0]
    return first if first in rank else None


# ---- includes ----------------------------------------------------------------
include_re = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">\n]+)[">]', re.M)
for folder in rank:
    for path in sources(folder):
        text = strip_comments(read(path))
        for m in include_re.finditer(text):
            name = m.group(2).strip().replace('\\', '/')
            line = text.count('\n', 0, m.start()) + 1
            # Beside the including file first (quoted form), then from the
            # checkout's root, the one include folder the libraries add.
            candidates = []
            if m.group(1) == '"':
                candidates.append(os.path.join(os.path.dirname(path), name))
            candidates.append(os.path.join(root, name))
            target = None
            for c in candidates:
                if os.path.exists(c):
                    target = top_folder(c)
                    break
            else:
                # A header that is not there (yet): judge by the path written.
                for c in candidates:
                    target = top_folder(c)
                    if target:
                        break
            if target and above(folder, target):
                faults.append(f'{rel(path)}:{line} includes {target}/ ("{name}"), '
                              f'which stands above {folder}/')

# ---- CMake: links and include folders ------------------------------------------
call_re = re.compile(r'\b(tessaly_library|target_link_libraries|target_include_directories|'
                     r'include_directories|link_libraries)\s*\(([^)]*)\)', re.S)
keywords = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'SYSTEM', 'BEFORE', 'AFTER'}
for folder in rank:
    for base, _, names in os.walk(os.path.join(root, folder)):
        if 'CMakeLists.txt' not in names:
            continue
        path = os.path.join(base, 'CMakeLists.txt')
        text = re.sub(r'#[^\n]*', '', read(path))
        for m in call_re.finditer(text):
            kind, args = m.group(1), m.group(2).split()
            line = text.count('\n', 0, m.start()) + 1
            if kind in ('tessaly_library', 'target_link_libraries'):
                args = args[1:]
            for arg in args:
                if arg in keywords:
                    continue
                if kind in ('target_include_directories', 'include_directories'):
                    if kind == 'target_include_directories' and arg == args[0]:
                        continue
                    d = arg.replace('${PROJECT_SOURCE_DIR}', root).replace(
                        '${CMAKE_SOURCE_DIR}', root).replace('${CMAKE_CURRENT_SOURCE_DIR}', base)
                    if not os.path.isabs(d):
                        d = os.path.join(base, d)
                    target = top_folder(d)
                    if target and above(folder, target):
                        faults.append(f'{rel(path)}:{line} adds the include folder {target}/, '
                                      f'which stands above {folder}/')
                    continue
                # ${TESSALY_LIBS} is the editor's library and all beneath it.
                target = 'editor' if arg == '${TESSALY_LIBS}' else arg
                if above(folder, target):
                    faults.append(f'{rel(path)}:{line} links {target}, which stands above {folder}/')

# ---- forward declarations of classes defined above -----------------------------
defined = {}
class_def_re = re.compile(r'^[ \t]*(?:class|struct)[ \t]+(?:\w+[ \t]+)?([A-Za-z_]\w*)'
                          r'[ \t]*(?:final[ \t]*)?[:{]', re.M)
for folder in rank:
    for path in sources(folder, ('.h', '.hpp')):
        for m in class_def_re.finditer(strip_comments(read(path))):
            defined.setdefault(m.group(1), set()).add(folder)
fwd_re = re.compile(r'\b(?:class|struct)[ \t]+([A-Za-z_]\w*)[ \t]*;')
for folder in rank:
    for path in sources(folder):
        text = strip_comments(read(path))
        for m in fwd_re.finditer(text):
            homes = defined.get(m.group(1))
            if not homes or folder in homes:
                continue
            if all(above(folder, h) for h in homes):
                home = min(homes, key=lambda h: rank[h])
                line = text.count('\n', 0, m.start()) + 1
                faults.append(f'{rel(path)}:{line} declares class {m.group(1)} of {home}/, '
                              f'which stands above {folder}/')

# ---- hook tables filled from above ----------------------------------------------
# Every function-pointer slot a lower folder's header declares, with the table
# (struct or class) that holds it and the functions that hand that table out.
slot_re = re.compile(r'\(\s*\*\s*([A-Za-z_]\w*)\s*\)\s*\(')
head_re = re.compile(r'\b(?:struct|class)[ \t]+([A-Za-z_]\w*)[^;{()]*\{')
slots = {}
tables = set()
headers = {}
for folder in rank:
    for path in sources(folder, ('.h', '.hpp')):
        text = strip_comments(read(path))
        headers[path] = (folder, text)
        for m in slot_re.finditer(text):
            heads = list(head_re.finditer(text, 0, m.start()))
            if not heads:
                continue
            table = heads[-1].group(1)
            tables.add(table)
            slots.setdefault(m.group(1), set()).add((folder, rel(path), table))
accessors = {}
for folder, text in headers.values():
    for table in tables:
        for m in re.finditer(r'\b' + table + r'\s*[&*]\s*([A-Za-z_]\w*)\s*\(', text):
            accessors.setdefault(m.group(1), set()).add(table)


folder_text = {}
owners = {}


def owner_tables(folder, owner, call):
    """The hook tables the expression `owner` (a call when `call`) may be."""
    if call:
        return accessors.get(owner, set())
    if (folder, owner) not in owners:
        if folder not in folder_text:
            folder_text[folder] = '\n'.join(read(p) for p in sources(folder))
        owners[folder, owner] = {
            table for table in tables
            if re.search(r'\b' + table + r'\b[\s&*]*\b' + owner + r'\b', folder_text[folder])}
    return owners[folder, owner]


fill_re = re.compile(r'\b([A-Za-z_]\w*)\s*(\(\s*\))?\s*(?:\.|->)\s*([A-Za-z_]\w*)\s*=(?!=)')
for folder in rank:
    for path in sources(folder, ('.cpp', '.c')):
        text = strip_comments(read(path))
        for m in fill_re.finditer(text):
            homes = [h for h in sorted(slots.get(m.group(3), ())) if above(h[0], folder)]
            if not homes:
                continue
            kinds = owner_tables(folder, m.group(1), m.group(2) is not None)
            for home, header, table in homes:
                if table in kinds:
                    line = text.count('\n', 0, m.start()) + 1
                    faults.append(f'{rel(path)}:{line} fills {table}::{m.group(3)} of {header}, '
                                  f'a hook of {home}/ filled from {folder}/ above it')
                    break

# ---- the running program's document read from a library -----------------------
# These libraries draw and edit the document their caller hands them: none of
# them reaches for the running program's document through the context, by its
# accessor or its field. The programs (editor/, player/) hand it in.
handed_document = ('render', 'decotext', 'show', 'props')
document_read_re = re.compile(r'\bDoc\s*\(\s*\)|\bGetDocumentContext\s*\(\s*\)\s*\.\s*document\b')
for folder in handed_document:
    for path in sources(folder):
        text = strip_comments(read(path))
        for m in document_read_re.finditer(text):
            line = text.count('\n', 0, m.start()) + 1
            how = 'Doc()' if m.group(0).startswith('Doc') else 'the document context'
            faults.append(f'{rel(path)}:{line} reads the running program\'s document through {how}; '
                          f'{folder}/ works on the document it is handed')

# Faults still being worked off are listed, without their line numbers, in
# scripts/layers_pending.txt: they are shown but do not fail the check. Any other
# fault fails it, and so does a listed one that is gone (take it off the list).
pending_path = os.path.join(root, 'scripts', 'layers_pending.txt')
pending = set()
if os.path.exists(pending_path):
    with open(pending_path, encoding='utf-8') as f:
        pending = {l.strip() for l in f if l.strip() and not l.startswith('#')}
seen = set()
failed = False
for fault in faults:
    key = re.sub(r':\d+ ', ' ', fault, count=1)
    if key in pending:
        seen.add(key)
        print('layers (pending): ' + fault)
    else:
        print('layers: ' + fault)
        failed = True
if seen:
    print(f'layers: {len(seen)} faults pending (scripts/layers_pending.txt)')
for key in sorted(pending - seen):
    print('layers: no longer found, take it off scripts/layers_pending.txt: ' + key)
    failed = True
sys.exit(1 if failed else 0)
EOF

build=${1:-}
if [ -n "$build" ]; then
  nm=x86_64-w64-mingw32-nm
  grep -q 'CMAKE_SIZEOF_VOID_P:INTERNAL=4' "$build/CMakeCache.txt" 2>/dev/null && nm=i686-w64-mingw32-nm
  for program in "$build/TessalyCtrl.dll" "$build/tests/show_tests.exe"; do
    [ -f "$program" ] || { echo "layers: $program is missing"; status=1; continue; }
    found=$($nm -C "$program" | grep -oE 'CM30715(App|Doc|View)|CMainFrame|CPageView|CPropertiesWnd|theApp' | sort -u | tr '\n' ' ')
    if [ -n "$found" ]; then
      echo "layers: $(basename "$program") holds editor symbols: $found"
      status=1
    fi
  done
fi
[ $status = 0 ] && echo "layers: dependencies run downward"
exit $status
