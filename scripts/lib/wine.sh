# Sourced by the scripts that run Windows programs under Wine.
#
#   wine_env PREFIX [ARCH]
#                     exports the settings of every Wine run here: the prefix,
#                     its architecture (win32, the default, or win64; one Wine
#                     install runs both, each in a prefix of its own), no debug
#                     chatter, no Mono or Gecko add-ons and no desktop
#                     integration (nothing is fetched)
#   wine_boot         prepares $WINEPREFIX once; fails when that takes more
#                     than $CTLKIT_WINEBOOT_TIMEOUT seconds (default 300)
#   wine_stop [PREFIX]
#                     ends the wineserver of PREFIX (else of $WINEPREFIX; with
#                     neither, does nothing), waiting at most 30 seconds

wine_env() {
    export WINEPREFIX=$1 WINEARCH=${2:-win32}
    export WINEDEBUG="${WINEDEBUG:--all}"
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
}

wine_boot() {
    local limit=${CTLKIT_WINEBOOT_TIMEOUT:-300}
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")" # Wine makes the prefix, not the folders above it
    timeout "$limit" wineboot -i >/dev/null 2>&1 || true
    if ! timeout "$limit" wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: could not prepare the prefix $WINEPREFIX (wineboot -i, at most ${limit}s)" >&2
        return 1
    fi
    # Debian's Wine keeps its own fonts (fonts-wine: Marlett for the title
    # bar's buttons, Tahoma, ...) in its data folder, where it does not look
    # for them: it scans the prefix's Fonts folder, so they are linked there.
    local font
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    return 0
}

wine_stop() {
    local prefix=${1:-${WINEPREFIX:-}}
    [ -n "$prefix" ] || return 0
    WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
}
