"""What the windows ask of a window manager on a real X server: a main window
with a task-bar entry and a dialog that belongs to it, both of fixed size with
only a close button, and what openbox makes of that.

    window_hints_test.py --wm openbox PROGRAM [unittest arguments]

Run it on an X server of its own (tests/support/on-x-server)."""

import re
import sys
import unittest

import desktop
from desktop import Quenmar, run

PROGRAM = None
WINDOW_MANAGER = None

# _MOTIF_WM_HINTS: flags, functions, decorations.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 1, 8, 16, 32
MWM_DECOR_ALL, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1, 32, 64


def xprop(window):
    return run("xprop", "-id", str(window))


def field(properties, name):
    found = re.search(r"^%s\([^)]*\)\s*[=:]\s*(.*)$" % re.escape(name), properties, re.MULTILINE)
    return found and found.group(1)


class WindowHintsTest(unittest.TestCase):

    def test_both_windows_ask_for_a_close_button_only(self):
        program = Quenmar(PROGRAM, WINDOW_MANAGER)
        self.addCleanup(program.close)
        dialog = program.open_dialog()
        main_properties, dialog_properties = xprop(program.main), xprop(dialog)

        self.assertEqual(field(main_properties, "_NET_WM_WINDOW_TYPE").split(", ")[0], "_NET_WM_WINDOW_TYPE_NORMAL",
                         "the main window has the task-bar entry")
        self.assertEqual(field(dialog_properties, "_NET_WM_WINDOW_TYPE").split(", ")[0],
                         "_NET_WM_WINDOW_TYPE_UTILITY")
        self.assertEqual(int(field(dialog_properties, "WM_TRANSIENT_FOR").split("#")[1], 16), program.main)

        for name, properties in (("main window", main_properties), ("dialog", dialog_properties)):
            with self.subTest(window=name):
                flags, functions, decorations = (int(value, 16) for value in
                                                 field(properties, "_MOTIF_WM_HINTS").split(", ")[:3])
                self.assertEqual(flags & (MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS),
                                 MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS)
                self.assertEqual(functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_CLOSE),
                                 MWM_FUNC_CLOSE)
                self.assertEqual(decorations & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), 0)
                sizes = re.findall(r"program specified (minimum|maximum) size: (\d+ by \d+)", properties)
                self.assertEqual(len(sizes), 2)
                self.assertEqual(sizes[0][1], sizes[1][1], "fixed size")

                # openbox keeps the minimize button whatever the hints say;
                # it allows neither maximizing nor resizing.
                allowed = field(properties, "_NET_WM_ALLOWED_ACTIONS").split(", ")
                self.assertIn("_NET_WM_ACTION_CLOSE", allowed)
                for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_RESIZE"):
                    self.assertNotIn(action, allowed)


if __name__ == "__main__":
    desktop.main(sys.modules[__name__])
