"""Drives the real quenmar program on an X server through XTest (xdotool) and
reads what it shows through its own surfaces: window titles, the input focus
and the clipboard."""

import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time
import unittest

TIMEOUT = 5.0

# Designed places in the windows' client areas, where a click lands on the
# control whatever the font does to the layout.
ADD = (45, 54)
CHANGE = (127, 54)
DELETE = (208, 54)
SELECT = (289, 54)
COPY = (45, 254)
SAVE_AS = (132, 254)
MAIN_FREE_SPOT = (340, 75)
INDEX_TEXT = (470, 53)
FIRST_TAB = (10, 10)
DIALOG_FREE_SPOT = (10, 68)
DIALOG_CONFIRM = (149, 68)
DIALOG_TEXT_END = (160, 26)

# The application title: the executable's name, "quenmar" here.
ERROR_CAPTION = "quenmar"


class Failure(AssertionError):
    pass


# The lines each command appends to the script, as the script area holds them.
def add_lines(text):
    return "TextAdd$='%s'\nPluginSet(\"PlugIn\",\"TextAdd$\")\nPluginRun(\"PlugIn\",\"AddTab\")\n" % text


def change_lines(text, index):
    return ("TextAdd$='%s'\nindex=%s\nPluginSet(\"PlugIn\",\"index\")\nPluginSet(\"PlugIn\",\"TextAdd$\")\n"
            "PluginRun(\"PlugIn\",\"ChangeTab\")\n" % (text, index))


def select_lines(index):
    return "sel=%s\nPluginSet(\"PlugIn\",\"sel\")\nPluginRun(\"PlugIn\",\"SelTab\")\n" % index


def wait_for(what, condition, timeout=TIMEOUT):
    """Polls condition until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


def run(*command, check=True):
    result = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT)
    if check and result.returncode != 0:
        raise Failure(" ".join(command) + " failed: " + result.stderr.strip())
    return result.stdout.strip()


def xdotool(*arguments, check=True):
    return run("xdotool", *arguments, check=check)


def focus():
    """The window that has the X input focus, None for the root or none."""
    out = xdotool("getwindowfocus", "-f", check=False)
    return int(out) if out.isdigit() else None


def key(*keys):
    xdotool("key", "--delay", "30", *keys)


def type_text(text):
    xdotool("type", "--delay", "30", text)


def title(window):
    return xdotool("getwindowname", str(window), check=False)


class OtherClient:
    """Another program on the same display: an xmessage window."""

    def __init__(self):
        self.process = subprocess.Popen(["xmessage", "-geometry", "+900+20", "another program"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = wait_for("the other program's window", lambda: first_window(
                "search", "--onlyvisible", "--classname", "^xmessage$"))
        except BaseException:
            self.close()
            raise

    def close(self):
        self.process.kill()
        self.process.wait()


def old_file(test, contents=b"old\r\n"):
    """A file "script.txt" holding contents, in a folder of its own that
    goes when the test ends; returns its path."""
    folder = tempfile.TemporaryDirectory()
    test.addCleanup(folder.cleanup)
    path = os.path.join(folder.name, "script.txt")
    with open(path, "wb") as old:
        old.write(contents)
    return path


def first_window(*search):
    out = xdotool(*search, check=False)
    return int(out.split()[0]) if out else None


class Quenmar:
    """One run of the program, with the window manager setting of the suite."""

    def __init__(self, executable, window_manager, file_size_limit=None, environment=None):
        self.window_manager = window_manager
        environment = dict(os.environ, LC_ALL="C.UTF-8") | (environment or {})
        environment.pop("QT_QPA_PLATFORM", None)
        def limit():
            if file_size_limit is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))

        # A file, not a pipe: a pipe nobody reads until the end could fill
        # up and stop the program.
        self.errors = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen([executable], env=environment, stdout=subprocess.DEVNULL,
                                        stderr=self.errors, text=True, preexec_fn=limit)
        self._dialog = None
        self._copied = None
        self._ended_by_user = False
        try:
            self.main = wait_for("the main window", lambda: self.find("^Vorlith Builder 1.0$"))
            wait_for("the main window to take the focus", lambda: focus() == self.main)
        except Failure as failure:
            output = self.output()
            self.close()
            raise Failure("%s; the program wrote:\n%s" % (failure, output[-3000:])) from None
        except BaseException:
            self.close()
            raise

    def output(self):
        """What the program wrote to its standard error so far."""
        self.errors.seek(0)
        return self.errors.read()

    def close(self):
        """Ends the program if it still runs; fails if it had ended by itself."""
        ended_by_itself = self.process.poll() is not None and not self._ended_by_user
        self.process.kill()
        self.process.wait()
        output = self.output()
        self.errors.close()
        if os.environ.get("QUENMAR_DESKTOP_VERBOSE"):
            print(output)
        if ended_by_itself:
            raise Failure("the program ended by itself (%d):\n%s" % (self.process.returncode, output[-3000:]))

    def close_main_window(self):
        """Closes the main window as a user does, through the window manager
        (Alt+F4), and returns the program's exit status once it has ended.
        The main window is the active one."""
        self._ended_by_user = True
        key("alt+F4")
        wait_for("the program to end", lambda: self.process.poll() is not None)
        return self.process.returncode

    def answer(self):
        """Asks the program for the clipboard it holds and waits for its
        answer. It reads its input in order, so it has then taken everything
        that came before."""
        text = run("xclip", "-selection", "clipboard", "-o")
        if self._copied is None or text != self._copied.strip():
            raise Failure("the program does not hold the clipboard")

    def let_timers_run(self, milliseconds):
        """Returns once each timer the program started before now and set for
        up to milliseconds has run, however busy the machine. The first
        answer shows that the program has started them; the second comes from
        a pass of its event loop after they fell due, and the loop runs due
        timers before it takes input that comes later. The program must hold
        the clipboard (see script())."""
        self.answer()
        time.sleep(milliseconds / 1000)
        self.answer()

    # Windows.

    def find(self, name, visible=True):
        search = ["search", "--all"] + (["--onlyvisible"] if visible else []) + ["--pid", str(self.process.pid), "--name", name]
        return first_window(*search)

    @property
    def has_window_manager(self):
        return self.window_manager != "none"

    def dialog(self):
        """The tab text dialog, once it has been shown."""
        if self._dialog is None:
            self._dialog = wait_for("the tab text dialog", lambda: self.find("^(Добавить|Изменить)$"))
        return self._dialog

    def dialog_shown(self):
        return self.find("^(Добавить|Изменить)$") is not None

    def width(self, window):
        return int(xdotool("getwindowgeometry", "--shell", str(window)).split("WIDTH=")[1].split()[0])

    # Input.

    def click(self, window, place, button="1"):
        x, y = place
        xdotool("mousemove", "--window", str(window), str(x), str(y), "click", button)

    def press(self, window, place):
        x, y = place
        xdotool("mousemove", "--window", str(window), str(x), str(y), "mousedown", "1")

    def release(self):
        xdotool("mouseup", "1")

    def click_title_bar(self, window):
        """Clicks the window manager's title bar over window."""
        xdotool("mousemove", "--window", str(window), "60", "-8", "click", "1")

    def switch_to(self, window):
        """Passes the focus to window by keyboard: Alt+Tab under a window
        manager, without one what a pager or another program does."""
        if self.has_window_manager:
            key("alt+Tab")
        else:
            xdotool("windowfocus", str(window))

    def focus_on(self, window):
        try:
            wait_for("the focus", lambda: focus() == window)
        except Failure:
            now = focus()
            raise Failure("the focus is on %r, not on %r" % (now and title(now), title(window))) from None

    # What the program shows.

    def open_dialog(self, button=ADD):
        self.click(self.main, button)
        dialog = self.dialog()
        self.focus_on(dialog)
        return dialog

    def box(self, caption):
        """Waits for a message box, checks that it has the focus and returns it."""
        box = wait_for("a box named " + caption, lambda: self.find("^%s$" % caption))
        # xdotool matches names without regard to case.
        if title(box) != caption:
            raise Failure("the box is named %r, not %r" % (title(box), caption))
        self.focus_on(box)
        return box

    def close_box(self, box):
        key("Return")
        wait_for("the box to close", lambda: not self.exists(box))

    def exists(self, window):
        return subprocess.run(["xdotool", "getwindowname", str(window)], capture_output=True,
                              timeout=TIMEOUT).returncode == 0

    def no_box(self):
        """True when no message box of the program exists, shown or about to be."""
        return all(self.find(name, visible=False) is None for name in ("^%s$" % ERROR_CAPTION, "^Внимание!$", "^О программе$"))

    def script(self):
        """The script as "Скопировать" puts it on the clipboard. The click
        goes to the main window; call it while that is the active one."""
        sentinel = "quenmar-test-%d" % time.monotonic_ns()
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=sentinel, text=True, timeout=TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.click(self.main, COPY)
        def copied():
            text = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True,
                                  timeout=TIMEOUT).stdout
            return text if text != sentinel else None

        self._copied = wait_for("the script on the clipboard", copied)
        return self._copied

    def mark(self):
        """Appends the "Выделить" lines, which show that the main window took
        a click, and returns the script. Call it while the main window is
        active."""
        self.click(self.main, SELECT)
        text = self.script()
        if not self.no_box():
            raise Failure("a box came up")
        return text

    def type_index(self, text):
        self.click(self.main, INDEX_TEXT)
        key("ctrl+a")
        type_text(text)


def main(module):
    """Runs the tests of module on the program and window manager setting the
    command line names (--wm openbox|none PROGRAM, then unittest's own
    arguments), which it finds as module.PROGRAM and module.WINDOW_MANAGER."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--wm", required=True, choices=["openbox", "none"])
    parser.add_argument("program")
    arguments, rest = parser.parse_known_args()
    module.PROGRAM = arguments.program
    module.WINDOW_MANAGER = arguments.wm
    unittest.main(module=module, argv=[sys.argv[0]] + rest, verbosity=2)
