#!/usr/bin/env bash
# The print dialog opened the way a user does: on an X server with a window manager,
# a right click on the window and the menu's access key "n". Exit 77: cannot run here.
set -u
PROGRAM=$1
for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
ROOT=$(mktemp -d "${TEST_TMPDIR:-/tmp}/quellary-printx11-XXXXXX")
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$ROOT"
}
trap cleanup EXIT
exec 3> "$ROOT/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$ROOT/display" ] && break; sleep 0.05; done
[ -s "$ROOT/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$ROOT/display")"
export HOME=$ROOT XDG_DATA_HOME=$ROOT/data XDG_CONFIG_HOME=$ROOT/config QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_DATA_HOME/Brontvale"
printf ';Quellary 3 configuration file\r\n[Quellary]\r\nShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\n' > "$XDG_DATA_HOME/Brontvale/QUELLARY3.INI"
openbox >/dev/null 2>&1 &
PIDS+=($!)
sleep 0.5
"$PROGRAM" >"$ROOT/program.log" 2>&1 &
APP=$!
PIDS=("$APP" "${PIDS[@]}")
WIN=""
for _ in $(seq 100); do
  WIN=$(xdotool search --onlyvisible --pid "$APP" 2>/dev/null | head -n1)
  [ -n "$WIN" ] && break
  sleep 0.1
done
[ -n "$WIN" ] || { echo "FAIL: the main window did not appear"; cat "$ROOT/program.log"; exit 1; }
sleep 0.5
# A busy machine may open the menu late: try again with a longer wait.
BOX=""
for WAIT in 0.5 1.5 3; do
  xdotool mousemove --window "$WIN" 60 60 click 3
  sleep $WAIT
  xdotool key n
  for _ in $(seq 50); do
    BOX=$(xdotool search --all --onlyvisible --pid "$APP" --name '^Print$' 2>/dev/null | head -n1)
    [ -n "$BOX" ] && break
    sleep 0.1
  done
  [ -n "$BOX" ] && break
  xdotool key Escape
done
[ -n "$BOX" ] || { echo "FAIL: Print... in the menu opened no print dialog"; cat "$ROOT/program.log"; exit 1; }
# The dialog's own access key closes it again.
xdotool windowactivate --sync "$BOX" 2>/dev/null
sleep 0.3
xdotool key alt+c
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
for _ in $(seq 50); do
  viewable "$BOX" || break
  sleep 0.1
done
if viewable "$BOX"; then
  echo "FAIL: alt+C did not close the print dialog"; exit 1
fi
kill -0 "$APP" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
echo "ok: the menu's Print... opened the print dialog and its Close closed it"
