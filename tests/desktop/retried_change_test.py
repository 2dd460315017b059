"""A change that failed and waits is tried again at each passage into the
main window, on a real X server: emptying the dialog's field meanwhile gives
the warning, never a tab without a caption.

    retried_change_test.py --wm openbox|none PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import sys
import unittest

import desktop
from desktop import (CHANGE, DIALOG_FREE_SPOT, DIALOG_TEXT_END, ERROR_CAPTION, MAIN_FREE_SPOT, Quenmar, key,
                     title, type_text)
from hand_over_test import add_lines, change_lines, select_lines

PROGRAM = None
WINDOW_MANAGER = None

# Inside the first tab while its caption is there; inside the second once
# the first has lost it.
FIRST_TAB_MIDDLE = (60, 10)


class RetriedChangeTest(unittest.TestCase):

    def test_an_emptied_text_warns_once_per_passage_and_changes_nothing(self):
        program = Quenmar(PROGRAM, WINDOW_MANAGER)
        self.addCleanup(program.close)
        main = program.main

        def enter(text):
            program.click(program.dialog(), DIALOG_TEXT_END)
            key("ctrl+a")
            type_text(text) if text else key("BackSpace")

        for caption in ("first tab caption", "second"):
            program.open_dialog()
            enter(caption)
            key("Tab", "space")
            program.focus_on(main)
        script = add_lines("first tab caption") + add_lines("second")

        program.type_index("7")
        program.open_dialog(CHANGE)
        enter("renamed")
        key("Tab", "space")
        program.close_box(program.box(ERROR_CAPTION))
        program.focus_on(main)
        program.type_index("0")

        # "Добавить..." leaves the change pending; the field is emptied.
        dialog = program.open_dialog()
        self.assertEqual(title(dialog), "Добавить")
        enter("")
        for passage in range(2):
            with self.subTest(passage=passage):
                program.click(main, MAIN_FREE_SPOT)
                program.close_box(program.box("Внимание!"))
                program.focus_on(main)
                # mark() finds no second box; the first tab still has its
                # width, so a click in its middle chooses it.
                program.click(main, FIRST_TAB_MIDDLE)
                script += select_lines("0")
                self.assertEqual(program.mark(), script)
                program.click(dialog, DIALOG_FREE_SPOT)
                program.focus_on(dialog)

        enter("renamed")
        program.click(main, MAIN_FREE_SPOT)
        program.focus_on(main)
        script += change_lines("renamed", "0") + select_lines("0")
        self.assertEqual(program.mark(), script)


if __name__ == "__main__":
    desktop.main(sys.modules[__name__])
