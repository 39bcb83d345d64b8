#!/usr/bin/env bash
# Tries each way around the layers in a scratch copy of the sources and checks
# that scripts/check_layers.sh reports it: each case makes one change and must
# bring at least one new fault line naming the file it changed. The copy's own
# faults before the change (if any) are the baseline, so the cases hold
# whatever the checkout holds today.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
verbose=${VERBOSE:-0}

# The folders the check reads, copied once; each case starts from that copy.
mkdir -p "$scratch/clean"
for folder in scripts fw core filters render decotext show player plus props editor; do
  [ -d "$root/$folder" ] && cp -r "$root/$folder" "$scratch/clean/"
done
copy() {
  rm -rf "$scratch/src"
  cp -r "$scratch/clean" "$scratch/src"
}
check() { bash "$scratch/src/scripts/check_layers.sh" 2>&1 | sort; }

copy
baseline=$(check)
passed=0
failed=0
# change NAME FILE COMMAND...: runs the command in a fresh copy and sets `new`
# to the fault lines it brought that name FILE.
change() {
  local name=$1 file=$2
  shift 2
  copy
  (cd "$scratch/src" && eval "$@")
  new=$(comm -13 <(echo "$baseline") <(check) | grep -F "$file" || true)
  if [ "$verbose" = 1 ]; then
    echo "---- $name"
    echo "\$ $*"
    echo "${new:-(no new fault)}"
  fi
}
# try NAME FILE COMMAND...: a way around the layers, which must be reported.
try() {
  change "$@"
  if [ -n "$new" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "not reported: $1"
  fi
}
# allowed NAME FILE COMMAND...: a dependency downward, which must not be.
allowed() {
  change "$@"
  if [ -z "$new" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "reported, though it runs downward: $1"
  fi
}

try "angle include of the editor in core/" core/cabinet_check.cpp \
  "sed -i '1i #include <editor/app.h>' core/cabinet_check.cpp"
try "relative include of the editor in core/" core/cabinet_check.cpp \
  "sed -i '1i #include \"../editor/app.h\"' core/cabinet_check.cpp"
try "rooted include of the editor in core/" core/cabinet_check.cpp \
  "sed -i '1i #include \"editor/app.h\"' core/cabinet_check.cpp"
try "include of render/ from the filters" filters/filter_base.cpp \
  "sed -i '1i #include \"render/figure.h\"' filters/filter_base.cpp"
try "include of show/ from render/ through ./.." render/figure.cpp \
  "sed -i '1i #  include \"./../show/transition.h\"' render/figure.cpp"
try "include of the player from show/" show/transition.h \
  "sed -i '\$a #include \"player/package_host.h\"' show/transition.h"
try "include folder of the editor added to core/" core/CMakeLists.txt \
  "echo 'target_include_directories(core PRIVATE \${PROJECT_SOURCE_DIR}/editor)' >> core/CMakeLists.txt"
try "forward declaration of the view in render/" render/figure.h \
  "sed -i '\$a class CM30715View;' render/figure.h"
try "forward declaration of the frame in core/" core/picture_io.h \
  "sed -i '\$a class CMainFrame;' core/picture_io.h"
try "forward declaration of the document in show/" show/transition.h \
  "sed -i '\$a class CM30715Doc;' show/transition.h"
try "forward declaration of the application in plus/" plus/plus_objects.h \
  "sed -i '\$a class CM30715App;' plus/plus_objects.h"
try "friend declaration of the view in decotext/" decotext/deco3dtext.h \
  "sed -i 's/^public:/public:\n    friend class CM30715View;/' decotext/deco3dtext.h"
try "core/ links the editor" core/CMakeLists.txt \
  "sed -i 's/tessaly_library(core fw)/tessaly_library(core fw editor)/' core/CMakeLists.txt"
try "render/ links props/ by target_link_libraries" render/CMakeLists.txt \
  "echo 'target_link_libraries(render PUBLIC props)' >> render/CMakeLists.txt"
try "the filters link the renderer" filters/CMakeLists.txt \
  "sed -i 's/tessaly_library(filters core)/tessaly_library(filters render)/' filters/CMakeLists.txt"
try "the player includes props/" player/player_app.cpp \
  "sed -i '1i #include \"props/properties_wnd.h\"' player/player_app.cpp"
try "the player includes the editor" player/player_app.cpp \
  "sed -i '1i #include \"editor/app.h\"' player/player_app.cpp"
try "the player includes plus/" player/player_app.cpp \
  "sed -i '1i #include \"plus/plus_objects.h\"' player/player_app.cpp"
try "the player links props/" player/CMakeLists.txt \
  "sed -i 's/tessaly_library(player show)/tessaly_library(player props)/' player/CMakeLists.txt"
try "the player's program links the editor's libraries" player/CMakeLists.txt \
  "sed -i 's/target_link_libraries(TessalyCtrl PRIVATE player)/target_link_libraries(TessalyCtrl PRIVATE player \${TESSALY_LIBS})/' player/CMakeLists.txt"
try "the editor fills a renderer hook through its accessor" editor/app_instance.cpp \
  "echo 'static int f = (RendererHooks().drawArc = nullptr, 0);' >> editor/app_instance.cpp"
try "plus/ fills a renderer hook through a reference" plus/plus_objects.cpp \
  "printf 'void Fill()\n{\n    RenderHooks& hooks = RendererHooks();\n    hooks.drawTables = [](int, HDC) {};\n}\n' >> plus/plus_objects.cpp"
try "show/ fills a hook table of render/ it holds" show/transition_filter.cpp \
  "printf 'void Fill()\n{\n    RenderHooks link;\n    link.drawTables = [](int, HDC) {};\n}\n' >> show/transition_filter.cpp"
try "a property page reads the running program's document" props/page_view.cpp \
  "printf 'int CountAll()\\n{\\n    return Doc().header.objectCount;\\n}\\n' >> props/page_view.cpp"
try "the decorated-text engine reads the running program's document" decotext/deco_render.cpp \
  "printf 'static int n = Doc ( ).header.slideCount;\\n' >> decotext/deco_render.cpp"
try "the connector engine reads the running program's zoom" render/arc_draw.cpp \
  "printf 'float ProgramZoom()\\n{\\n    return Doc().header.zoom;\\n}\\n' >> render/arc_draw.cpp"
try "a renderer header reads the running program's document" render/table_common.h \
  "printf 'inline int Count() { return Doc().header.tableCount; }\\n' >> render/table_common.h"
try "the show writer reads the running program's document" show/show_package_writer.cpp \
  "printf 'static int n = Doc().header.slideCount;\\n' >> show/show_package_writer.cpp"
try "the renderer reads the context's document" render/slide_renderer.cpp \
  "printf 'static DocumentPools* d = GetDocumentContext() . document;\\n' >> render/slide_renderer.cpp"

allowed "render/ includes the filters" render/figure.cpp \
  "sed -i '1i #include \"filters/filter.h\"' render/figure.cpp"
allowed "the player includes show/ and core/" player/player_app.cpp \
  "sed -i '1i #include \"show/transition.h\"\n#include <core/undo.h>' player/player_app.cpp"
allowed "the editor declares a class of its own" editor/app.h \
  "sed -i '\$a class CMainFrame;' editor/app.h"
allowed "the editor reads the running program's document" editor/status_bar.cpp \
  "printf 'int CountAll()\\n{\\n    return Doc().header.objectCount;\\n}\\n' >> editor/status_bar.cpp"
allowed "a comment of props/ names the accessor" props/page_view.cpp \
  "printf '// Doc() is the editor'\\''s, not ours\\n' >> props/page_view.cpp"
allowed "the player hands its own document in" player/player_app.cpp \
  "printf 'int CountAll()\\n{\\n    return Doc().header.objectCount;\\n}\\n' >> player/player_app.cpp"
allowed "a comment of render/ names the accessor" render/arc_draw.cpp \
  "printf '/* not GetDocumentContext().document nor Doc() */\\n' >> render/arc_draw.cpp"
allowed "render/ reads the switches of the context" render/slide_renderer.cpp \
  "printf 'static int g = GetDocumentContext().switches != nullptr;\\n' >> render/slide_renderer.cpp"
allowed "render/ fills its own hook table" render/node_paint.cpp \
  "printf 'void Fill()\n{\n    RendererHooks().drawTables = nullptr;\n}\n' >> render/node_paint.cpp"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
