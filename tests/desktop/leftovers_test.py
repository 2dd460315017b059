"""Nothing of a closed window stays behind on a real X server: after the save
dialog, no window of it is left on screen and the next click does what it
says.

    leftovers_test.py --wm openbox|none PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import re
import sys
import unittest

import desktop
from desktop import SAVE_AS, Quenmar, key, old_file, run, type_text, wait_for, xdotool

PROGRAM = None
WINDOW_MANAGER = None


def shown_windows(program):
    """The program's mapped windows on the screen, popups included, without
    the controls inside them that have X windows of their own."""
    def windows(*only):
        out = xdotool("search", "--all", *only, "--pid", str(program.process.pid), "--name", "", check=False)
        return {int(window) for window in out.split()}

    def parent(window):
        return int(re.search(r"Parent window id: (0x[0-9a-f]+)", run("xwininfo", "-tree", "-id", str(window))).group(1), 16)

    inside = windows()
    return {window for window in windows("--onlyvisible") if parent(window) not in inside}


class SaveDialogLeftoversTest(unittest.TestCase):

    def test_a_completed_name_and_enter_leave_nothing_and_the_next_click_counts(self):
        target = old_file(self)

        program = Quenmar(PROGRAM, WINDOW_MANAGER)
        self.addCleanup(program.close)
        script = program.mark()
        before = shown_windows(program)

        program.click(program.main, SAVE_AS)
        dialog = wait_for("the save dialog", lambda: program.find("^Save As$"))
        program.focus_on(dialog)
        # All but the last letter: the name field's completion list opens on
        # the one file that matches, and stays open for the last letter.
        type_text(target[:-1])
        wait_for("the completion list", lambda: len(shown_windows(program) - before) > 1)
        type_text(target[-1])
        key("Return")

        wait_for("the script saved", lambda: open(target, "rb").read() == script.replace("\n", "\r\n").encode())
        program.focus_on(program.main)
        wait_for("nothing of the dialog left on screen", lambda: shown_windows(program) == before)

        about = (program.width(program.main) - 53, 254)
        program.click(program.main, about)
        program.close_box(program.box("О программе"))
        program.focus_on(program.main)


if __name__ == "__main__":
    desktop.main(sys.modules[__name__])
