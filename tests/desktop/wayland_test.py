"""On a Wayland desktop that has an X server too, the program runs on X: there
it can place its windows and give the focus back. A headless weston with
Xwayland stands for the desktop.

    wayland_test.py PROGRAM [unittest arguments]

It starts weston itself and needs no X server of its own."""

import ctypes
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

import desktop
from desktop import first_window, run, wait_for

PROGRAM = None
PR_SET_CHILD_SUBREAPER = 36


class Weston:
    """A headless weston with Xwayland, on a socket of its own."""

    def __init__(self):
        # weston's clients (Xwayland among them) outlive it by a moment; as
        # their subreaper this process reaps them instead of leaving zombies.
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.runtime = tempfile.TemporaryDirectory()
        os.chmod(self.runtime.name, 0o700)
        self.socket = "quenmar-test-%d" % os.getpid()
        self.log = open(os.path.join(self.runtime.name, "weston.log"), "w+")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--xwayland", "--socket=" + self.socket, "--idle-time=0"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name), stdout=self.log, stderr=subprocess.STDOUT,
            start_new_session=True)
        # Xwayland starts when the first X client connects; its display is
        # taken at once.
        self.display = wait_for("weston's X display", self.x_display, timeout=20)

    def x_display(self):
        if self.process.poll() is not None:
            raise desktop.Failure("weston ended:\n" + self.output())
        found = re.search(r"xserver listening on display (:\d+)", self.output())
        return found and found.group(1)

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def close(self):
        # Asked first, weston removes its sockets and locks.
        self.process.terminate()
        try:
            self.process.wait(timeout=desktop.TIMEOUT)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        wait_for("weston's clients to end", reaped_all)
        self.log.close()
        self.runtime.cleanup()


def reaped_all():
    try:
        while os.waitpid(-1, os.WNOHANG)[0] != 0:
            pass
    except ChildProcessError:
        return True
    return False


class WaylandTest(unittest.TestCase):

    def test_runs_on_the_x_server_of_a_wayland_desktop(self):
        weston = Weston()
        self.addCleanup(weston.close)
        session = {"XDG_RUNTIME_DIR": weston.runtime.name, "WAYLAND_DISPLAY": weston.socket,
                   "DISPLAY": weston.display, "XDG_SESSION_TYPE": "wayland"}
        environment = dict(os.environ, LC_ALL="C.UTF-8", **session)
        environment.pop("QT_QPA_PLATFORM", None)
        if "ASAN_OPTIONS" in environment:
            environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
        program = subprocess.Popen([PROGRAM], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(program.wait)
        self.addCleanup(program.kill)

        # weston's window manager keeps the focus to itself: the window is
        # all there is to wait for.
        os.environ["DISPLAY"] = weston.display
        main = wait_for("the main window on the X server", lambda: first_window(
            "search", "--onlyvisible", "--pid", str(program.pid), "--name", "^Vorlith Builder 1.0$"))
        size = run("xwininfo", "-id", str(main))
        self.assertEqual((re.search(r"Width: (\d+)", size).group(1), re.search(r"Height: (\d+)", size).group(1)),
                         ("593", "267"))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(argv=sys.argv, verbosity=2)
