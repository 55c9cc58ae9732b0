#!/bin/bash
# Here-documents, command substitution and parameter expansion
set -euo pipefail
name="Grüße, 世界"
count=$(ls -1 "${HOME:-/tmp}" | wc -l)
legacy=`date +%Y`

cat <<EOF > "$out"
Hello $name, you have $count files ($legacy)
EOF

cat <<'END'
No $expansion here: $(not run)
END

for f in *.txt; do
  if [[ -f "$f" && ${#f} -gt 3 ]]; then
    echo "file: ${f%.txt}" >> "$log" 2>&1
  fi
done
arr=(one 'two' "three")
echo "${arr[@]}" $((1 + 2 * 3))
