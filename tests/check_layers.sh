#!/usr/bin/env bash
# The program's folders are layered: platform < data < engine < admin, import, printing < shell.
# A folder may include from its own layer and the layers below it, never from a layer above.
set -euo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    platform) echo 0 ;; data) echo 1 ;; engine) echo 2 ;;
    admin|import|printing) echo 3 ;; shell) echo 4 ;; *) echo "" ;;
  esac
}
bad=0
for dir in platform data engine admin import printing shell; do
  own=$(rank "$dir")
  while IFS= read -r line; do
    file=${line%%:*}
    text=${line#*:}
    text=${text#*:}
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)\/.*/\1/p' <<<"$text")
    [ -n "$target" ] || continue
    theirs=$(rank "$target")
    if [ -n "$theirs" ] && [ "$theirs" -gt "$own" ]; then
      echo "$file includes from $target/: $text"
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" || true)
done
[ "$bad" -eq 0 ] && echo "No include runs from a lower folder to a higher one."
exit "$bad"
