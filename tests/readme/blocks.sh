# Sourced: the fenced blocks of a README. Each block is named by the line
# just before it, "<!-- test: file PATH -->" (a file the tests write out),
# "<!-- test: run NAME -->" (commands the tests paste into bash as written)
# or "<!-- test: part PATH: WHAT -->" (a piece of the tree's file PATH, as it
# stands there), so that the README and its tests cannot drift apart.
#
#   readme_blocks README        "LINE NAME" for each block, in order; NAME is
#                               "none" for a block that nothing names
#   readme_block README NAME    the text of the block named NAME ("file
#                               hello/main.cpp", "run commands"); fails when
#                               the README has no such block

readme_blocks() {
    awk '
        /^<!-- test: .* -->$/ { name = substr($0, 12, length($0) - 15); at = NR; next }
        /^```/ {
            if (!open) { open = 1; print NR, (at == NR - 1 ? name : "none") }
            else open = 0
        }' "$1"
}

readme_block() {
    awk -v want="$2" '
        /^<!-- test: .* -->$/ { name = substr($0, 12, length($0) - 15); at = NR; next }
        /^```/ {
            if (!open) { open = 1; inside = (at == NR - 1 && name == want); if (inside) found = 1 }
            else { open = 0; inside = 0 }
            next
        }
        inside { print }
        END { if (!found) { print "README: no block named \"" want "\"" > "/dev/stderr"; exit 1 } }' "$1"
}
