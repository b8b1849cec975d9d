# Sourced by the window benchmarks, so that they measure the real program as the user
# sees it: a private X server (Xvfb) with a window manager (openbox).
#   start_private_desktop DIR   starts both (DIR holds the display number), exports
#                               DISPLAY and QT_QPA_PLATFORM=xcb
#   stop_private_desktop        ends them; call it from the script's EXIT trap
private_desktop_pids=
start_private_desktop() {
  local dir=$1
  Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp 8>"$dir/display" >/dev/null 2>&1 &
  private_desktop_pids=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$dir/display")" QT_QPA_PLATFORM=xcb
  openbox >/dev/null 2>&1 &
  private_desktop_pids="$! $private_desktop_pids"
  sleep 1 # the window manager takes over the display
}
stop_private_desktop() {
  if [ -n "$private_desktop_pids" ]; then kill $private_desktop_pids 2>/dev/null || true; fi
}
