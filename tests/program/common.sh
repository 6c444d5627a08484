# What the whole-program tests share (sourced after they have read their arguments): a work folder
# that is the current one and goes at the end, with the program under test stopped if it still
# runs ($pid); finding the program's window; waiting for the program to end. Each test defines
# fail().
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# Sets window to the window titled exactly $1, waiting for it 30 seconds at most.
find_window() {
  window=$(timeout 30 xdotool search --sync --name "^$1\$" | head -1)
  [ -n "$window" ] || fail "no window titled '$1'"
}

# Waits 10 seconds at most for the program to end after $1 (what should have ended it) and checks
# that its exit status is $2 (0 when not given).
wait_for_exit() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$1 did not end the program"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" = "${2:-0}" ] || fail "exit status $status instead of ${2:-0}"
}
