"""Taking the script out of the real program on an X server.

    script_output_test.py --wm openbox|none PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

import desktop
from desktop import ERROR_CAPTION, SAVE_AS, Quenmar, key, old_file, run, type_text, wait_for

PROGRAM = None
WINDOW_MANAGER = None


def xwininfo(window):
    """A window's place and size on the screen, its parent and its root."""
    out = run("xwininfo", "-id", str(window), "-tree", "-stats")
    field = lambda name: re.search(name + r":\s*(\S+)", out).group(1)
    geometry = tuple(int(field(name)) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    return geometry, int(field("Parent window id"), 16), int(field("Root window id"), 16)


def frame_of(window):
    """The place and size of the frame a window manager put around window:
    its ancestor just below the root; without a window manager, window's."""
    geometry, parent, root = xwininfo(window)
    while parent != root:
        geometry, parent, root = xwininfo(parent)
    return geometry


class ScriptOutputTest(unittest.TestCase):

    def test_the_save_dialog_shows_centred_a_third_down_the_screen(self):
        program = Quenmar(PROGRAM, WINDOW_MANAGER)
        self.addCleanup(program.close)
        program.click(program.main, SAVE_AS)
        dialog = wait_for("the save dialog", lambda: program.find("^Save As$"))
        program.focus_on(dialog)
        client, _, root = xwininfo(dialog)
        _, _, screen_width, screen_height = xwininfo(root)[0]
        x, y, width, height = frame_of(dialog)
        if program.has_window_manager:
            self.assertGreater(height, client[3], "the window manager framed the dialog")
        self.assertEqual((x, y), ((screen_width - width) // 2, (screen_height - height) // 3))

        key("Escape")
        program.focus_on(program.main)

    def test_a_save_past_the_file_size_limit_is_reported_and_the_work_kept(self):
        target = old_file(self)

        # The script of one tab is longer than the limit.
        program = Quenmar(PROGRAM, WINDOW_MANAGER, file_size_limit=16)
        self.addCleanup(program.close)
        script = program.mark()

        program.click(program.main, SAVE_AS)
        dialog = wait_for("the save dialog", lambda: program.find("^Save As$"))
        program.focus_on(dialog)
        type_text(target)
        key("Return")

        box = program.box(ERROR_CAPTION)
        program.close_box(box)
        self.assertIsNone(program.process.poll(), "the program ended")
        with open(target, "rb") as kept:
            self.assertEqual(kept.read(), b"old\r\n")
        program.focus_on(program.main)
        self.assertEqual(program.script(), script)


    def test_a_pasted_name_too_long_for_the_field_is_refused_and_nothing_saved(self):
        folder = os.path.dirname(old_file(self))
        # Cut to the field's 260 characters, the pasted path would name this
        # other file.
        other = os.path.join(folder, "o" * (259 - len(folder)))
        with open(other, "wb") as kept:
            kept.write(b"other\r\n")
        self.assertEqual(len(other), 260)
        program = Quenmar(PROGRAM, WINDOW_MANAGER)
        self.addCleanup(program.close)
        program.mark()

        program.click(program.main, SAVE_AS)
        dialog = wait_for("the save dialog", lambda: program.find("^Save As$"))
        program.focus_on(dialog)
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=other + "/more.txt", text=True,
                       timeout=desktop.TIMEOUT, check=True)
        key("ctrl+a", "ctrl+v")
        box = program.box(ERROR_CAPTION)
        program.close_box(box)
        program.focus_on(dialog)
        # The field kept its text, empty the first time: Enter saves nothing.
        key("Return")
        key("Escape")
        wait_for("the dialog to close", lambda: program.find("^Save As$") is None)
        program.focus_on(program.main)
        self.assertTrue(program.no_box())
        self.assertEqual(sorted(os.listdir(folder)), sorted(["script.txt", os.path.basename(other)]))
        with open(other, "rb") as kept:
            self.assertEqual(kept.read(), b"other\r\n")

    def test_under_a_russian_locale_qts_own_texts_are_russian(self):
        # The locale compiled into a folder of the test's own, as a Russian
        # system has it installed.
        locales = tempfile.TemporaryDirectory()
        self.addCleanup(locales.cleanup)
        run("localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales.name, "ru_RU.UTF-8"), check=False)
        self.assertTrue(os.path.isdir(os.path.join(locales.name, "ru_RU.UTF-8")), "localedef made no locale")
        program = Quenmar(PROGRAM, WINDOW_MANAGER, environment={
            "LOCPATH": locales.name, "LC_ALL": "ru_RU.UTF-8", "LANGUAGE": ""})
        self.addCleanup(program.close)
        # Qt's save dialog says "Save As" in Russian; the designed title stays.
        program.click(program.main, SAVE_AS)
        dialog = wait_for("the save dialog in Russian", lambda: program.find("^Сохранить как$"))
        program.focus_on(dialog)
        self.assertIsNone(program.find("^Save As$"))
        key("Escape")
        program.focus_on(program.main)
        self.assertEqual(desktop.title(program.main), "Vorlith Builder 1.0")

    def saves_typed_in_full(self, home, target):
        """Three saves in one run with HOME set to home, each typing target's
        full path over the dialog's name field and pressing Enter: each must
        go through and write the script as it then stands."""
        with open(target, "wb") as old:
            old.write(b"old\r\n")
        program = Quenmar(PROGRAM, WINDOW_MANAGER, environment={"HOME": home})
        self.addCleanup(program.close)
        for save in range(3):
            script = program.mark()
            program.click(program.main, SAVE_AS)
            dialog = wait_for("the save dialog", lambda: program.find("^Save As$"))
            program.focus_on(dialog)
            key("ctrl+a")
            type_text(target)
            key("Return")
            wait_for("save %d to close the dialog" % (save + 1), lambda: not program.exists(dialog)
                     or program.find("^Save As$") is None)
            program.focus_on(program.main)
            expected = script.replace("\n", "\r\n").encode("cp1251")
            with open(target, "rb") as saved:
                self.assertEqual(saved.read(), expected, "save %d" % (save + 1))

    def test_each_save_of_a_run_goes_through_with_home_as_the_folder(self):
        with tempfile.TemporaryDirectory() as home:
            self.saves_typed_in_full(home, os.path.join(home, "script.txt"))

    def test_each_save_of_a_run_goes_through_with_home_inside_the_folder(self):
        with tempfile.TemporaryDirectory() as folder:
            home = os.path.join(folder, "user")
            os.mkdir(home)
            self.saves_typed_in_full(home, os.path.join(folder, "script.txt"))


if __name__ == "__main__":
    desktop.main(sys.modules[__name__])
