"""The preview strip of the real program on an X server: after tabs are
deleted it looks exactly as a strip that never had them.

    preview_strip_test.py --wm openbox|none PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import subprocess
import sys
import unittest

import desktop
from desktop import DELETE, DIALOG_TEXT_END, TIMEOUT, Quenmar, key, type_text, wait_for

PROGRAM = None
WINDOW_MANAGER = None

# The strip's designed place in the main window's client area.
STRIP = "593x33+0+0"


def strip(program):
    """The strip's pixels as the X server holds them."""
    return subprocess.run(["import", "-window", str(program.main), "-crop", STRIP, "+repage", "rgb:-"],
                          capture_output=True, timeout=TIMEOUT, check=True).stdout


class PreviewStripTest(unittest.TestCase):

    def add_tab(self, program, text):
        # Plain letters: xdotool types other alphabets by remapping a key,
        # which a busy machine can lose.
        program.open_dialog()
        program.click(program.dialog(), DIALOG_TEXT_END)
        key("ctrl+a")
        type_text(text)
        key("Tab", "space")
        program.focus_on(program.main)

    def run_with(self, steps):
        """A new run after steps: "+text" adds a tab, "-" deletes the first one
        (the index stays 0, and the first tab stays selected). The pointer
        never passes over the strip, which would light a tab up."""
        program = Quenmar(PROGRAM, WINDOW_MANAGER)
        try:
            for step in steps:
                if step == "-":
                    program.click(program.main, DELETE)
                else:
                    self.add_tab(program, step[1:])
            # The program has taken every step before this answers.
            program.mark()
            return program
        except BaseException:
            program.close()
            raise

    def test_tabs_keep_their_own_widths_after_deletes(self):
        for steps, left in [
            (["+One", "+Tab number two", "+Three", "-"], ["+Tab number two", "+Three"]),
            (["+One", "+Tab number two", "+Three", "-", "+A new and longer tab", "-"],
             ["+Three", "+A new and longer tab"]),
            (["+a", "+A much longer tab", "+b", "-", "-"], ["+b"]),
        ]:
            with self.subTest(steps=steps):
                # First a run that never had the deleted tabs, its window
                # active as the other's will be.
                reference = self.run_with(left)
                try:
                    expected = strip(reference)
                finally:
                    reference.close()
                program = self.run_with(steps)
                try:
                    wait_for("the strip to look as one that never had the deleted tabs",
                             lambda: strip(program) == expected)
                finally:
                    program.close()


if __name__ == "__main__":
    desktop.main(sys.modules[__name__])
