#!/usr/bin/env bash
# Starts the built Linux program (dist/linux/tesk-skin, or the one given).
#
# With a display (a Wayland session's WAYLAND_DISPLAY, or DISPLAY) it runs
# there: natively on Wayland (see hosts/qt/platform_setup.h). Without one it
# starts a private virtual display (Xvfb, at :100 or above) with a window
# manager (openbox), runs the program on it, saves a screenshot of the first
# frame to dist/screenshot.png (or $TESK_RUN_SCREENSHOT), and keeps running
# until Ctrl+C; then it stops everything it started and exits 0.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/dist/linux/tesk-skin}"
screenshot="${TESK_RUN_SCREENSHOT:-$root/dist/screenshot.png}"

if [ ! -x "$program" ]; then
  echo "run.sh: $program is not built (run: make build-linux)" >&2
  exit 1
fi

if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

for tool in Xvfb openbox xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null ||
    { echo "run.sh: $tool is missing (run: tools/install-deps.sh display)" >&2; exit 1; }
done

workdir="$(mktemp -d "${TMPDIR:-/tmp}/tesk-run.XXXXXX")"
started=()  # PIDs of what this script started, in start order

cleanup() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
  done
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    wait "${started[i]}" 2>/dev/null || true
  done
  started=()
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'echo; echo "Stopped."; exit 0' INT TERM

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then return 1; fi
    sleep 0.05
  done
}

# The virtual display takes a free number from 100 up, never a low one
# (Xvfb's own choice starts at :0, the number a desktop session started later
# expects). Another server may take the same number at the same moment: then
# this Xvfb ends at once, and the next number is tried.
xvfb_pid=""
for ((number = 100; number < 200; number++)); do
  if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
    continue
  fi
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$workdir/xvfb.log" &
  xvfb_pid=$!
  if wait_for 15 sh -c "[ -S /tmp/.X11-unix/X$number ] || ! kill -0 $xvfb_pid"; then
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      break
    fi
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
if [ -z "$xvfb_pid" ]; then
  echo "run.sh: Xvfb did not start on any display from :100 to :199" >&2
  exit 1
fi
started+=("$xvfb_pid")
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$workdir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

xsetroot -solid '#3a6ea5' 2>/dev/null || true
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
started+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "run.sh: openbox did not start" >&2; exit 1; }

"$program" &
program_pid=$!
started+=("$program_pid")

window=""
window_of_program() {
  window="$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Tesk Skin' | head -n1)"
  [ -n "$window" ]
}
if ! wait_for 10 window_of_program; then
  echo "run.sh: the program showed no window" >&2
  wait "$program_pid" || exit $?
  exit 1
fi

# The first frame: the window mapped and painted (a painted frame has many
# colours; an unpainted one, or the bare root, only a few).
geometry() {
  local info
  info="$(xwininfo -id "$window")"
  local x y w h
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  # The window with a margin of 20 pixels, clipped to the screen.
  local left=$((x > 20 ? x - 20 : 0)) top=$((y > 20 ? y - 20 : 0))
  echo "$((w + 40))x$((h + 40))+$left+$top"
}
painted() {
  mkdir -p "$(dirname "$screenshot")"
  import -window root -crop "$(geometry)" +repage "$workdir/shot.png" &&
    [ "$(convert "$workdir/shot.png" -format %k info:)" -gt 16 ] &&
    mv "$workdir/shot.png" "$screenshot"
}
if wait_for 10 painted; then
  echo "Screenshot of the first frame: $screenshot"
else
  echo "run.sh: the window was not painted within 10 s" >&2
fi
echo "Tesk Skin runs on the virtual display $DISPLAY (pid $program_pid); press Ctrl+C to stop."

status=0
wait "$program_pid" || status=$?
started=("${started[@]/$program_pid/}")
echo "The program ended with status $status."
exit "$status"
