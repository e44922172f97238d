#!/bin/sh
# The NTC table generator refuses a table that is short, out of sequence, rising, beyond 16
# bits, at the wrong ends, without its header or with CR LF line ends, and compiles a
# well-formed one. Usage: table_gen_refusals.sh <ntc_table_gen>
gen="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

# A well-formed table: 1950 falling by one per count to 927, then to -521 at the end.
awk 'BEGIN { print "count\ttemperature"
            for (c = 0; c < 1024; ++c) print c "\t" (c < 1023 ? 1950 - c : -521) }' > "$dir/good.tsv"
"$gen" "$dir/good.tsv" "$dir/out.cpp" || { echo "refused a well-formed table"; status=1; }

refuse() {
    name="$1"; shift
    awk "$@" "$dir/good.tsv" > "$dir/$name.tsv"
    if "$gen" "$dir/$name.tsv" "$dir/out.cpp" 2>/dev/null; then
        echo "accepted a table that is $name"; status=1
    fi
}
refuse short 'NR < 1000'
refuse out-of-sequence '$1 == 5 { next } { print }'
refuse rising '$1 == 500 { $2 = 2000 } { print $1 "\t" $2 }'
refuse beyond-16-bits '$1 == 0 { $2 = 40000 } { print $1 "\t" $2 }'
refuse wrong-ends '$1 == 1023 { $2 = -520 } { print $1 "\t" $2 }'
refuse malformed '$1 == 7 { print "7\tseven"; next } { print }'
refuse headless 'NR > 1'
refuse crlf '{ printf "%s\r\n", $0 }'
exit $status
