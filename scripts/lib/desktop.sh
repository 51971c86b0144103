# Sourced by the scripts that need an X desktop: Xvfb on a free display and the Xfce window
# manager under a session bus of its own. Each runs in a process group of its own, which
# stop_desktop ends whole: ending dbus-run-session alone would leave its bus running.
# Usage: . scripts/lib/desktop.sh; start_desktop WORK-DIR; ...; stop_desktop
# start_desktop exports DISPLAY and XDG_RUNTIME_DIR and unsets QT_QPA_PLATFORM.

desktop_groups=()

start_desktop() {
    local work=$1
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    desktop_groups+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "desktop: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work/runtime" NO_AT_BRIDGE=1
    unset QT_QPA_PLATFORM
    # On a busy machine the window manager has been seen to exit at once, unable to open the
    # display that Xvfb had just reported: one that exits is started again, twice at most, and
    # what it said is shown if it never comes up.
    local attempt wm
    for attempt in 1 2 3; do
        setsid dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>"$work/xfwm4.log" &
        wm=$!
        desktop_groups+=($wm)
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$wm" 2>/dev/null && break
        sleep 0.5
    done
    echo "desktop: xfwm4 did not start:" $(tail -n 3 "$work/xfwm4.log") >&2
    return 1
}

stop_desktop() {
    local group
    for group in "${desktop_groups[@]}"; do kill -- -"$group" 2>/dev/null || true; done
    desktop_groups=()
}
