#!/usr/bin/env bash
# Runs a test program that drives Wine's own tools: PREFIX is a Wine prefix of
# its own, made on first use, with the settings of every Wine run here (no
# Mono or Gecko, no desktop integration, nothing fetched). Arguments to Wine
# programs are UTF-8, as the host's texts are.
#   with_wine.sh PREFIX PROGRAM [ARG...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/wine.sh"
command -v wine >/dev/null || { echo "with_wine: wine is not installed (scripts/setup installs it)" >&2; exit 1; }
prefix=$1; shift
wine_env "$prefix"
export LC_ALL=C.UTF-8
wine_boot
exec "$@"
