# Sourced by the scripts that build or run the Windows builds: the list of
# them, from cmake/windows-targets.txt.
#
#   windows_targets          prints every target's name, one a line
#   windows_target NAME      sets target_name, target_processor, target_preset,
#                            target_toolchain (a path), target_winearch and
#                            target_tools (the binutils' prefix, as in
#                            "$target_tools-objdump"); fails for an unknown NAME
#   windows_target_of FIELD VALUE
#                            the same, for the target whose FIELD (name,
#                            processor, preset, or toolchain: the file's name)
#                            is VALUE

targets_file=$(dirname "${BASH_SOURCE[0]}")/../../cmake/windows-targets.txt

windows_targets() {
    grep -v '^#' "$targets_file" | awk 'NF { print $1 }'
}

windows_target_of() {
    local field=$1 value=$2 name processor preset toolchain winearch tools
    while read -r name processor preset toolchain winearch tools; do
        [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
        local -A row=([name]=$name [processor]=$processor [preset]=$preset [toolchain]=$toolchain)
        [ "${row[$field]:-}" = "$value" ] || continue
        target_name=$name target_processor=$processor target_preset=$preset
        target_toolchain=$(readlink -f "$(dirname "$targets_file")/$toolchain")
        target_winearch=$winearch target_tools=$tools
        return 0
    done <"$targets_file"
    echo "no Windows target whose $field is \"$value\" in cmake/windows-targets.txt" \
        "(there are: $(windows_targets | tr '\n' ' '))" >&2
    return 1
}

windows_target() { windows_target_of name "$1"; }
