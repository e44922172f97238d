#!/bin/sh
# The generators that write one file fail, saying so, when that file cannot be written (a full
# disk), so that a build never goes on with a cut-off generated file.
# Usage: full_disk_refusals.sh <data folder> <ntc_table_gen> <boardtablegen> <fontgen> <bitmapsheet>
data="$1"
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0

refuses() {
    name="$1"; shift
    if "$@" 2>"$err" || ! grep -q "cannot write" "$err"; then
        echo "$name: said nothing of an output it could not write"; status=1
    fi
}
refuses ntc_table_gen "$2" "$data/ntc_table.tsv" /dev/full
refuses boardtablegen "$3" "$data/board-lists.tsv" "$data/board-messages.tsv" "$data/extra-board-messages.tsv" /dev/full
refuses fontgen "$4" "$data/font.txt" /dev/full
refuses bitmapsheet "$5" "$data/bitmaps.txt" /dev/full
exit $status
