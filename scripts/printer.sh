#!/usr/bin/env bash
# Makes sure a default printer exists for Wine: a CUPS queue "PDF" that writes PDF files.
set -euo pipefail
source "$(dirname "$0")/common.sh"
if ! lpstat -r >/dev/null 2>&1 || ! lpstat -r 2>/dev/null | grep -q "is running"; then
  mkdir -p /run/cups
  (cupsd >/dev/null 2>&1 || true)
  for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
  say "adding the PDF printer"
  lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
fi
if [ "$(lpstat -d 2>/dev/null | sed -n 's/.*: *//p')" != "PDF" ]; then
  lpoptions -d PDF >/dev/null
fi
