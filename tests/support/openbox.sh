# Sourced by the scripts that run things on an X server of their own.
#
#   start_openbox WORK_DIR    starts openbox on DISPLAY, sets openbox_pid, and
#                             returns once it has taken the screen
start_openbox() {
    local work=$1
    # Openbox's own settings, but without the minimize animation: while it
    # plays, clicks on the window being restored are lost.
    sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
        /etc/xdg/openbox/rc.xml >"$work/rc.xml"
    setsid openbox --sm-disable --config-file "$work/rc.xml" </dev/null >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    # The window manager has taken the screen once it names itself on the root.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    return 1
}
