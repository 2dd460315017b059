"""Taking the script out of the real program on an X server.

    script_output_test.py --wm openbox|none PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import argparse
import os
import sys
import tempfile
import unittest

from desktop import ERROR_CAPTION, SAVE_AS, Quenmar, key, type_text, wait_for

PROGRAM = None
WINDOW_MANAGER = None


class ScriptOutputTest(unittest.TestCase):

    def test_a_save_past_the_file_size_limit_is_reported_and_the_work_kept(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        target = os.path.join(folder.name, "script.txt")
        with open(target, "wb") as old:
            old.write(b"old\r\n")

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


def main():
    global PROGRAM, WINDOW_MANAGER
    parser = argparse.ArgumentParser()
    parser.add_argument("--wm", required=True, choices=["openbox", "none"])
    parser.add_argument("program")
    arguments, rest = parser.parse_known_args()
    PROGRAM = arguments.program
    WINDOW_MANAGER = arguments.wm
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
