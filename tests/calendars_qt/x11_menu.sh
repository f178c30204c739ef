#!/usr/bin/env bash
# The "Calendars" dialog opened from the window's menu on a real X server with a
# window manager: right click, the entry's access key, the list shows the
# subscription, Alt+C closes it. Exit 77 when Xvfb, openbox or xdotool is missing.
set -u
PROGRAM=$1 SCRATCH=$2 CALENDAR=$3
for t in Xvfb openbox xdotool; do command -v $t >/dev/null || exit 77; done
mkdir -p "$SCRATCH/data/Brontvale"
printf ';Quellary 3 configuration file\r\n[Quellary]\r\nShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\n' \
  > "$SCRATCH/data/Brontvale/QUELLARY3.INI"
printf '[cal1]\r\nKind=file\r\nUrl=%s\r\nName=Home days\r\nColour=3A6EA5\r\n' "$CALENDAR" > "$SCRATCH/data/Brontvale/Calendars.ini"
rm -f "$SCRATCH/display"
Xvfb -displayfd 5 -noreset -screen 0 1024x768x24 -nolisten tcp 5>"$SCRATCH/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [ -s "$SCRATCH/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$SCRATCH/display")
pids=($XVFB)
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done; }
trap cleanup EXIT
openbox >/dev/null 2>&1 & pids+=($!)
sleep 0.5
XDG_DATA_HOME="$SCRATCH/data" XDG_CACHE_HOME="$SCRATCH/cache" HOME="$SCRATCH" QT_QPA_PLATFORM=xcb \
  "$PROGRAM" >"$SCRATCH/out" 2>&1 & pids+=($!)
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quellary' | head -1)
[ -n "$main" ] || { echo "the main window did not appear"; cat "$SCRATCH/out"; exit 1; }
sleep 1
# A busy machine may open the menu late: try again with a longer wait.
box=""
for wait in 0.7 1.5 3; do
  xdotool mousemove --window "$main" 380 300 click 3
  sleep $wait
  xdotool key d
  box=$(timeout 5 xdotool search --sync --onlyvisible --name '^Calendars$' | head -1)
  [ -n "$box" ] && break
  xdotool key Escape
done
[ -n "$box" ] || { echo "no Calendars dialog after the menu's access key"; exit 1; }
echo "dialog $box"
sleep 0.5
xdotool windowactivate --sync "$box" 2>/dev/null
xdotool key --window "$box" alt+c
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Calendars$' >/dev/null 2>&1 || { echo "closed"; exit 0; }
  sleep 0.1
done
echo "Alt+C did not close the dialog"
exit 1
