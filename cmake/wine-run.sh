#!/usr/bin/env bash
# Runs a Windows program under Wine, headless, in the prefix named by
# ZORCC_WINEPREFIX (the test setup creates it once with wineboot).
set -euo pipefail
: "${ZORCC_WINEPREFIX:?ZORCC_WINEPREFIX names the Wine prefix}"
export WINEPREFIX=$ZORCC_WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if command -v wine >/dev/null 2>&1; then wine=wine; else wine=/usr/lib/wine/wine64; fi
exec "$wine" "$@"
