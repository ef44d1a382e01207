#!/bin/bash
# Lists functions declared in src/ headers that nothing calls: the name is
# written at most twice (declaration and definition) in src/, tests/, bench/
# and tools/, all in that header and its own source file. Names are matched
# as words, so an overload or a like-named
# function elsewhere hides a dead one; what it lists is a candidate to check
# with grep, not a verdict. Inline accessors, which a linker's unused-section
# report never sees (they are not emitted when nothing calls them), are found
# too. Prints the candidates and always exits 0.
set -euo pipefail
cd "$(dirname "$0")/.."

names=$(grep -rhoE --include='*.h' \
  '^\s+((static|virtual|inline|constexpr|explicit|friend)\s+)*[A-Za-z_][A-Za-z0-9_:<>,*&]*(\s+[A-Za-z_][A-Za-z0-9_:<>,*&]*)*\s+[*&]?[A-Za-z_][A-Za-z0-9_]*\(' src \
  | sed -E 's/.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)\($/\1/' \
  | grep -vxE 'operator|return|if|for|while|switch|sizeof|static_assert|decltype' | sort -u)

words=$(mktemp)
trap 'rm -f "$words"' EXIT
grep -rhoE '[A-Za-z_][A-Za-z0-9_]*' src tests bench tools --include='*.h' --include='*.cpp' \
  | sort | uniq -c | awk '{print $2, $1}' > "$words"

found=0
for name in $names; do
  count=$(awk -v n="$name" '$1 == n {print $2}' "$words")
  [[ "${count:-0}" -le 2 ]] || continue
  files=$(grep -rlw --include='*.h' --include='*.cpp' "$name" src tests bench tools | sed -E 's/\.(h|cpp)$//' | sort -u)
  if [[ $(wc -l <<<"$files") -eq 1 ]]; then
    echo "$files.h: $name"
    found=$((found + 1))
  fi
done
echo "$found candidate(s)"
