#!/bin/sh
# Runs a command on a virtual display of its own, 1920 x 1080 (or KINELO_VIRTUAL_SCREEN, such as
# 1093x614), and ends the display with it.
# Xvfb takes the first free display number itself (-displayfd), so that screen tests can run side
# by side without two of them picking the same number.
set -u

number_file=$(mktemp)
trap 'rm -f "$number_file"' EXIT
Xvfb -displayfd 3 -screen 0 "${KINELO_VIRTUAL_SCREEN:-1920x1080}x24" -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!

tries=0
until [ -s "$number_file" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "on_virtual_display: Xvfb did not start" >&2
        kill "$server" 2>/dev/null
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

DISPLAY=":$(head -n 1 "$number_file")" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
