#!/usr/bin/env bash
# The C and C++ sources against the project's .clang-format.
#   tools/check-format.sh          names each file that drifts; exits 1 if any does
#   tools/check-format.sh --fix    rewrites them in place (`make format`)
# The files are the tracked ones (git ls-files); outside a git checkout,
# every source under the top folder but build/ and dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case "${1:-}" in
  --fix) fix=true ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

command -v clang-format >/dev/null || {
  echo "$0: clang-format not found (tools/install-deps.sh format installs it)" >&2
  exit 2
}

patterns=('*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
else
  mapfile -t files < <(find . \( -path ./build -o -path ./dist \) -prune -o -type f \
    \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) \
    -print | sed 's|^\./||' | sort)
fi

if $fix; then
  printf '%s\0' "${files[@]}" | xargs -0 -r clang-format -i
  exit 0
fi

# One clang-format run over every file; each drifting place is a line
# "FILE:LINE:COL: warning: code should be clang-formatted".
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 -r clang-format --dry-run 2>&1) || status=$?
if [ $status -ne 0 ]; then
  echo "$report" >&2
  exit 2
fi
mapfile -t drifting < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ ${#drifting[@]} -gt 0 ]; then
  echo "These files differ from .clang-format (make format rewrites them):" >&2
  printf '  %s\n' "${drifting[@]}" >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files match .clang-format."
