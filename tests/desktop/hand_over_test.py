"""The hand-over between the main window and the tab text dialog on a real X
server, with a window manager or without one, driven by real input.

    hand_over_test.py --wm openbox|none PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import sys
import unittest

import desktop
from desktop import (CHANGE, DELETE, DIALOG_FREE_SPOT, DIALOG_TEXT_END, ERROR_CAPTION, FIRST_TAB, MAIN_FREE_SPOT,
                     SELECT, OtherClient, Quenmar, add_lines, change_lines, key, select_lines, title, type_text,
                     wait_for, xdotool)

PROGRAM = None
WINDOW_MANAGER = None


class HandOverTest(unittest.TestCase):

    def setUp(self):
        self.program = Quenmar(PROGRAM, WINDOW_MANAGER)
        self.main = self.program.main
        self.addCleanup(self.program.close)

    def confirm_by_keyboard(self, text):
        """Types text over the dialog's field, then Tab to its confirming
        button and Space. The dialog is the active window."""
        self.program.click(self.program.dialog(), DIALOG_TEXT_END)
        key("ctrl+a")
        type_text(text)
        key("Tab", "space")

    def add_tab(self, text):
        self.program.open_dialog()
        self.confirm_by_keyboard(text)
        self.program.focus_on(self.main)

    def pending_failing_change(self):
        """One tab, the index 5, and a confirmed change that fails: its error
        has shown once and the dialog is open again for a change. The main
        window is active."""
        self.add_tab("one")
        self.program.type_index("5")
        dialog = self.program.open_dialog(CHANGE)
        self.confirm_by_keyboard("renamed")
        self.expect_error()
        self.program.focus_on(self.main)
        self.program.click(self.main, CHANGE)
        self.program.focus_on(dialog)
        self.assertEqual(title(dialog), "Изменить")
        return dialog

    def expect_error(self):
        box = self.program.box(ERROR_CAPTION)
        self.program.close_box(box)

    def expect_no_error(self):
        """Shows that the main window took what came before without a box."""
        self.program.mark()

    def test_adds_a_tab_with_the_dialogs_button_pressed_by_keyboard(self):
        dialog = self.program.open_dialog()
        self.assertEqual(title(dialog), "Добавить")
        self.confirm_by_keyboard("Keyb")
        self.program.focus_on(self.main)
        self.assertFalse(self.program.dialog_shown())
        self.assertEqual(self.program.script(), add_lines("Keyb"))


    def test_a_keyboard_confirmation_after_a_switch_is_applied_at_once(self):
        dialog = self.program.open_dialog()
        key("ctrl+a")
        type_text("Keyb")
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.program.focus_on(self.main)
        self.program.switch_to(dialog)
        self.program.focus_on(dialog)
        key("Tab", "space")
        self.program.focus_on(self.main)
        self.assertEqual(self.program.script(), add_lines("Keyb"))

        # Nothing stays pending to be applied later with another text.
        self.program.open_dialog()
        key("ctrl+a", "BackSpace")
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.program.focus_on(self.main)
        self.assertEqual(self.program.mark(), add_lines("Keyb") + select_lines("0"))

    def passages_into_the_main_window(self):
        """Each way the focus can pass from the dialog into the main window."""
        means = [("a click", lambda: self.program.click(self.main, MAIN_FREE_SPOT))]
        if self.program.has_window_manager:
            means.append(("a title-bar click", lambda: self.program.click_title_bar(self.main)))
        means.append(("the keyboard", lambda: self.program.switch_to(self.main)))
        return means

    def passages_into_the_dialog(self, dialog):
        means = [("a click", lambda: self.program.click(dialog, DIALOG_FREE_SPOT))]
        if self.program.has_window_manager:
            means.append(("a title-bar click", lambda: self.program.click_title_bar(dialog)))
        means.append(("the keyboard", lambda: self.program.switch_to(dialog)))
        return means

    def test_a_failing_change_shows_its_error_once_per_passage(self):
        dialog = self.pending_failing_change()
        script = add_lines("one")
        for name, passage in self.passages_into_the_main_window():
            with self.subTest(passage=name):
                passage()
                self.expect_error()
                self.program.focus_on(self.main)
                script += select_lines("5")
                self.assertEqual(self.program.mark(), script)
                self.program.click(dialog, DIALOG_FREE_SPOT)
                self.program.focus_on(dialog)

        # Whatever the means, the dialog's activation sets its captions: the
        # change applied in the main window has ended the change mode.
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.expect_error()
        self.program.type_index("0")
        into_dialog = self.passages_into_the_dialog(dialog)
        into_main = self.passages_into_the_main_window()
        self.program.switch_to(dialog)
        self.program.focus_on(dialog)
        self.assertEqual(title(dialog), "Изменить")
        into_main[-1][1]()
        self.program.focus_on(self.main)
        script += change_lines("renamed", "0") + select_lines("0")
        self.assertEqual(self.program.mark(), script)
        for name, passage in into_dialog:
            with self.subTest(passage=name):
                passage()
                self.program.focus_on(dialog)
                wait_for("the captions of an add", lambda: title(dialog) == "Добавить")
                self.program.click(self.main, MAIN_FREE_SPOT)
                self.program.focus_on(self.main)

    def test_the_focus_comes_back_after_each_box(self):
        # The warning raised from the dialog: the dialog and its button get
        # the focus back.
        dialog = self.program.open_dialog()
        key("ctrl+a", "BackSpace", "Tab", "space")
        self.program.close_box(self.program.box("Внимание!"))
        self.program.focus_on(dialog)
        key("space")
        self.program.close_box(self.program.box("Внимание!"))
        self.program.focus_on(dialog)
        key("shift+Tab")
        type_text("x")
        key("Tab", "space")
        self.program.focus_on(self.main)
        self.assertEqual(self.program.script(), add_lines("x"))

        # The About box raised from the main window, and its button.
        about = (self.program.width(self.main) - 53, 254)
        self.program.click(self.main, about)
        self.program.close_box(self.program.box("О программе"))
        self.program.focus_on(self.main)
        key("space")
        self.program.close_box(self.program.box("О программе"))
        self.program.focus_on(self.main)

    def test_a_box_during_a_press_ends_the_press(self):
        dialog = self.pending_failing_change()
        spin_up = (self.program.width(self.main) - 31, 46)
        self.program.press(self.main, spin_up)
        box = self.program.box(ERROR_CAPTION)
        self.program.release()
        self.program.close_box(box)
        self.program.focus_on(self.main)
        script = add_lines("one") + select_lines("5")
        self.assertEqual(self.program.mark(), script)
        # A held arrow would step again 400 ms after the press.
        self.program.let_timers_run(500)
        script += select_lines("5")
        self.assertEqual(self.program.mark(), script)

        self.program.click(dialog, DIALOG_FREE_SPOT)
        self.program.focus_on(dialog)
        self.program.press(self.main, SELECT)
        box = self.program.box(ERROR_CAPTION)
        self.program.release()
        self.program.close_box(box)
        self.program.focus_on(self.main)
        # The button was not left down, and its click went with the box.
        script += select_lines("5")
        self.assertEqual(self.program.mark(), script)

    def test_index_minus_one_leaves_no_tab_selected(self):
        self.add_tab("a")
        self.program.type_index("1")
        key("Home", "minus")
        self.program.click(self.main, DELETE)
        script = add_lines("a") + select_lines("-1")
        self.assertEqual(self.program.mark(), script)
        # The tab that was the strip's current one is a choice like any other.
        self.program.click(self.main, FIRST_TAB)
        script += select_lines("0")
        self.assertEqual(self.program.mark(), script)

    def test_a_click_into_the_inactive_dialogs_field_places_the_caret(self):
        dialog = self.program.open_dialog()
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.program.focus_on(self.main)
        self.program.click(dialog, DIALOG_TEXT_END)
        self.program.focus_on(dialog)
        type_text("X")
        key("Tab", "space")
        self.program.focus_on(self.main)
        self.assertEqual(self.program.script(), add_lines("nameX"))

    def main_window_active_with_a_failing_change(self):
        self.pending_failing_change()
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.expect_error()
        self.program.focus_on(self.main)
        return add_lines("one")

    def test_restoring_after_minimizing_applies_nothing(self):
        script = self.main_window_active_with_a_failing_change()
        xdotool("windowminimize", str(self.main))
        if self.program.has_window_manager:
            wait_for("the main window to be minimized", lambda: self.program.find("^Vorlith Builder 1.0$") is None)
            xdotool("windowactivate", str(self.main))
            wait_for("the main window to be restored", lambda: self.program.find("^Vorlith Builder 1.0$"))
        else:
            # Nobody minimizes without a window manager; hiding the window
            # and showing it again is what one would do.
            xdotool("windowunmap", "--sync", str(self.main))
            xdotool("windowmap", "--sync", str(self.main))
            xdotool("windowfocus", str(self.main))
        self.program.focus_on(self.main)
        self.assertEqual(self.program.mark(), script + select_lines("5"))

    def test_coming_back_from_another_program_applies_nothing(self):
        script = self.main_window_active_with_a_failing_change()
        # The program holds the clipboard from here on (let_timers_run).
        self.assertEqual(self.program.script(), script)
        dialog = self.program.dialog()
        other = OtherClient()
        self.addCleanup(other.close)

        def leave():
            xdotool("windowactivate" if self.program.has_window_manager else "windowfocus", str(other.window))
            self.program.focus_on(other.window)
            # Qt takes the focus for gone only 400 ms after it left, in case it
            # comes back; until then a click activates nothing, and without a
            # window manager nobody else does it either.
            self.program.let_timers_run(500)

        leave()
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.program.focus_on(self.main)
        script += select_lines("5")
        self.assertEqual(self.program.mark(), script)

        # Coming back to the other window is a passage.
        leave()
        self.program.click(dialog, DIALOG_FREE_SPOT)
        self.program.focus_on(dialog)
        leave()
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.expect_error()
        self.program.focus_on(self.main)
        script += select_lines("5")
        self.assertEqual(self.program.mark(), script)

    def test_closing_the_main_window_ends_the_program_cleanly(self):
        # The sanitizer build checks for leaks at a clean exit, so this is
        # where the real program on X gets that check.
        if not self.program.has_window_manager:
            self.skipTest("without a window manager nothing offers to close a window")
        self.add_tab("a")
        self.program.open_dialog()
        self.program.click(self.main, MAIN_FREE_SPOT)
        self.program.focus_on(self.main)
        status = self.program.close_main_window()
        self.assertEqual(status, 0, self.program.output()[-3000:])


if __name__ == "__main__":
    desktop.main(sys.modules[__name__])
