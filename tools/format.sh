#!/usr/bin/env bash
# Formats every C++ file of the project by .clang-format; with --check,
# changes nothing and fails listing the files that differ from it.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = "--check" ] && check=1
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v '^tests/fuzz/corpus/')
status=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if [ $check = 1 ]; then
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "not formatted: $f (tools/format.sh formats it)"
      status=1
    fi
  else
    clang-format --style=file -i "$f"
  fi
done
exit $status
