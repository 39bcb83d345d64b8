#!/usr/bin/env bash
# Reads back, with readers that are not the program's, what the picture
# export and printing wrote: show_tests.exe (the Readback tests) writes every
# export row of a slide with the slide's own pixels as reference, and prints a
# deck of seven slides at six a sheet to the default printer (the CUPS PDF
# printer of scripts/printer.sh). ImageMagick reads every picture and compares
# it with the reference; the PDF must have two pages, page 2 holding slide 7
# in its first cell and nothing in the second.
# Arguments: the test program and the build's bits (64 or 32).
set -uo pipefail
program=$1
bits=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "readback: $*"; status=1; }

# ---- picture export -------------------------------------------------------
export TESSALY_READBACK_DIR="Z:${work//\//\\}"
bash "$root/scripts/wine-emulator.sh" "$bits" "$program" --gtest_brief=1 --gtest_filter='Readback.EveryExportRow' ||
  fail "the export rows were not all written"
unset TESSALY_READBACK_DIR
# row file, its format as ImageMagick names it, and how it is compared
rows="row01.bmp BMP exact
row02.bmp BMP exact
row03.bmp BMP exact
row04.bmp BMP exact
row05.bmp BMP exact
row06.bmp BMP exact
row07.bmp BMP exact
row08.bmp BMP exact
row09.jpg JPEG lossy
row10.gif GIF exact
row11.png PNG exact
row12.tif TIFF exact
row13.bmp BMP transparent
row14.gif GIF transparent
row15.png PNG transparent
row16.tiff TIFF transparent"
while read -r name format how; do
  file=$work/$name
  reference=$work/reference.ppm
  [ "$name" = row01.bmp ] && reference=$work/reference-mono.ppm
  [ -s "$file" ] || { fail "$name was not written"; continue; }
  got=$(identify -format '%m %w %h' "$file" 2>&1 | head -n 1)
  case "$got" in
    "$format"*" 64 48") ;;
    *) fail "$name: identify says '$got', not $format 64 x 48"; continue ;;
  esac
  case "$how" in
    exact)
      diff=$(compare -metric AE "$file" "$reference" null: 2>&1)
      [ "$diff" = 0 ] || fail "$name: $diff pixels differ from the slide" ;;
    lossy)
      psnr=$(compare -metric PSNR "$file" "$reference" null: 2>&1)
      awk -v p="$psnr" 'BEGIN { exit !(p + 0 >= 28) }' || fail "$name: PSNR $psnr against the slide" ;;
    transparent)
      # The white background is transparent; on white again it is the slide.
      alpha=$(convert "$file" -format '%[fx:p{2,2}.a] %[fx:p{32,24}.a] %[fx:p{10,10}.a]' info: 2>&1)
      [ "$alpha" = "0 1 1" ] || fail "$name: alpha of background, red box, blue box is '$alpha', not '0 1 1'"
      diff=$(convert "$file" -background white -alpha remove -alpha off ppm:- | compare -metric AE - "$reference" null: 2>&1)
      [ "$diff" = 0 ] || fail "$name: on white, $diff pixels differ from the slide" ;;
  esac
done <<< "$rows"

# ---- printing -------------------------------------------------------------
if ! lpstat -d 2>/dev/null | grep -q 'PDF'; then
  fail "no PDF printer: run scripts/printer.sh"
else
  touch "$work/mark"
  TESSALY_PRINT_CHECK=1 bash "$root/scripts/wine-emulator.sh" "$bits" "$program" --gtest_brief=1 \
    --gtest_filter='Readback.SevenSlidesSixASheetOnThePrinter' || fail "printing failed"
  pdf=
  for _ in $(seq 120); do
    pdf=$(find "$HOME/PDF" /var/spool/cups-pdf -name 'Tessaly*.pdf' -newer "$work/mark" 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && [ -s "$pdf" ] && sleep 0.5 && break
    sleep 0.5
  done
  if [ -z "$pdf" ]; then
    fail "no PDF arrived from the printer"
  else
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = 2 ] || fail "the PDF has '$pages' pages, not 2"
    for page in 1 2; do
      pdftoppm -f $page -l $page -r 50 "$pdf" "$work/page$page"
    done
    # Cell centres of a 6-a-sheet A4 page with margins 25, 25, 10, 10 mm at
    # 50 dpi; the colours of slides 1, 2 and 7 (tests/show/output_support.cpp).
    python3 - "$work"/page1-1.ppm "$work"/page2-2.ppm <<'PY' || status=1
import sys
def ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace(): at += 1
        end = at
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[at:end]); at = end
    at += 1
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[at:]
def found(page, x, y, colour):
    w, h, px = page
    for yy in range(y - 5, y + 6):
        for xx in range(x - 5, x + 6):
            i = 3 * (yy * w + xx)
            if sum(abs(px[i + k] - colour[k]) for k in range(3)) <= 45:
                return True
    return False
mm = lambda v: int(v / 25.4 * 50)
left, right, top = mm(25 + 41), mm(200 - 41), mm(25 + 40)
pages = [ppm(p) for p in sys.argv[1:]]
checks = [(0, left, top, (220, 0, 0), True, "slide 1 in the first cell of page 1"),
          (0, right, top, (0, 160, 0), True, "slide 2 in the second cell of page 1"),
          (1, left, top, (240, 90, 0), True, "slide 7 in the first cell of page 2"),
          (1, right, top, (255, 255, 255), True, "nothing in the second cell of page 2")]
bad = 0
for page, x, y, colour, want, what in checks:
    if found(pages[page], x, y, colour) != want:
        print("readback: the printed PDF lacks " + what); bad = 1
sys.exit(bad)
PY
    rm -f "$pdf"
  fi
fi
[ $status = 0 ] && echo "readback: every export row and the printed deck read back"
exit $status
