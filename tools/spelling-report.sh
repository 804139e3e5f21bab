#!/bin/bash
# Lists the words of the document sources that the Kazakh hunspell dictionary does not know,
# each with its count and the documents it occurs in, most frequent first, and the share of
# unknown word tokens. Comments are left out; hints are checked like the rest of the text.
# It is a reading aid for the writers: it always exits 0 once it has run.
#
# usage: tools/spelling-report.sh [sources folder]   (default: resources/documents)
set -euo pipefail
export LC_ALL=C.UTF-8

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sources=${1:-$here/../resources/documents}
dictionary=kk_KZ

case ${1:-} in
-h | --help)
    sed -n '2,7p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
esac

if ! command -v hunspell >/dev/null; then
    echo "spelling-report: hunspell is not installed (apt-get install hunspell hunspell-kk)" >&2
    exit 0
fi
if [[ ! -d $sources ]]; then
    echo "spelling-report: no sources folder $sources" >&2
    exit 0
fi
shopt -s nullglob
files=("$sources"/[0-9][0-9][0-9].txt)
if ((${#files[@]} == 0)); then
    echo "spelling-report: no sources (nnn.txt) in $sources" >&2
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One "document<TAB>word" line for every word token. Comment lines go; the markup's marks are
# not letters, but ** { } and \ are removed first so that they cannot split a word in two.
for file in "${files[@]}"; do
    document=$(basename "$file" .txt)
    sed -e '/^[[:blank:]]*#/d' -e 's/\*\*//g; s/[{}\\]//g' "$file" |
        grep -oP '\p{L}+' |
        sed "s/^/$document\t/" || true
done >"$work/tokens"

cut -f2 "$work/tokens" | sort -u | hunspell -d "$dictionary" -i utf-8 -l | sort -u >"$work/unknown" || true

awk -F'\t' '
    FNR == NR { unknown[$0] = 1; next }
    {
        total++
        if (!($2 in unknown)) next
        bad++
        count[$2]++
        if (!(($2, $1) in seen)) {
            seen[$2, $1] = 1
            documents[$2] = documents[$2] (documents[$2] == "" ? "" : ", ") $1
        }
    }
    END {
        for (word in count) printf "%d\t%s\t%s\n", count[word], word, documents[word] | "sort -t \"\t\" -k1,1nr -k2,2"
        close("sort -t \"\t\" -k1,1nr -k2,2")
        printf "\nunknown: %d of %d word tokens (%.1f%%), %d distinct unknown words\n",
            bad, total, total ? 100 * bad / total : 0, length(count)
    }
' "$work/unknown" "$work/tokens" |
    awk -F'\t' 'NF == 3 { printf "%6d  %s  (%s)\n", $1, $2, $3; next } { print }'
exit 0
