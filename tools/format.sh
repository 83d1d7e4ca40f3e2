#!/usr/bin/env bash
# Lays out every tracked C++ file in the house style (.clang-format).
# With --check it changes nothing and fails, naming the files, where the layout differs;
# ./test.sh runs it so.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--check" ]; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i
  exit 0
fi
bad=()
while IFS= read -r -d '' f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not in the house layout (mend with tools/format.sh):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "Format check: every source file is in the house layout"
