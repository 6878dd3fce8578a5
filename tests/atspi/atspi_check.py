#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a screen reader sees it, over AT-SPI.

    atspi_check.py tree PLENMARK EXPECTED   every control's role and name in Learn and
                                            in Practice, compared with the list in
                                            EXPECTED
    atspi_check.py events PLENMARK          the announcements of START, every Next,
                                            a Practice point and two answers

Each check runs on an X server of its own (Xvfb, on a free display) and a D-Bus session
of its own, where the accessibility bus and its registry start as a desktop starts them.
The program is driven through AT-SPI, as assistive technology drives it: its buttons'
actions, its boxes' text, and keys sent through AT-SPI for a choice (focus on the radio
button, then Space). Every wait ends on what it waits for or fails after a generous
time. A missing tool fails the check and names the package that brings it.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

# The bindings call Atspi's actions deprecated in favour of names they do not have yet.
warnings.simplefilter("ignore", DeprecationWarning)

INNER = "PLENMARK_ATSPI_INNER"
# Generous for a loaded 2-core CI machine; a wait normally ends within a second.
START_TIMEOUT = 60
EVENT_TIMEOUT = 60


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def need(program, package):
    path = shutil.which(program)
    if not path:
        fail("%s is missing (Debian package %s; scripts/install-deps.sh installs it)" % (program, package))
    return path


# ---------------------------------------------------------------------------------------
# The outer run: an X server and a D-Bus session, then this script again inside them.

def run_outside(argv):
    xvfb = need("Xvfb", "xvfb")
    dbus_run_session = need("dbus-run-session", "dbus-daemon")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        fail("/usr/libexec/at-spi-bus-launcher is missing (Debian package at-spi2-core)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        display = b""
        with os.fdopen(read_end, "rb") as reader:
            display = reader.readline().strip()
        if not display:
            fail("Xvfb did not start")
        home = tempfile.mkdtemp(prefix="plenmark-atspi-")
        env = dict(os.environ)
        for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        # The language chosen in a window is stored under the home folder: not the user's.
        env.update({INNER: "1", "DISPLAY": ":" + display.decode(), "HOME": home, "XDG_CONFIG_HOME": home + "/config",
                    "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8", "LANGUAGE": ""})
        try:
            inner = subprocess.run([dbus_run_session, "--", sys.executable, os.path.abspath(__file__)] + argv[1:],
                                   env=env, timeout=540)
        except subprocess.TimeoutExpired:
            fail("the check did not end within 540 s")
        finally:
            shutil.rmtree(home, ignore_errors=True)
        return inner.returncode
    finally:
        server.terminate()
        server.wait()


# ---------------------------------------------------------------------------------------
# The inner run: the program under AT-SPI.

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    if os.environ.get(INNER):
        fail("the AT-SPI bindings are missing (Debian packages python3-gi and gir1.2-atspi-2.0): %s" % error)
    Atspi = None


def wait_for(done, timeout):
    """Runs the main loop until done() holds, for at most timeout seconds; whether it
    came to hold."""
    context = GLib.MainContext.default()
    expired = []
    timer = GLib.timeout_add(int(timeout * 1000), lambda: expired.append(True) and False)
    # What no event announces (an application joining the desktop) is looked at again
    # on a tick of the loop.
    tick = GLib.timeout_add(100, lambda: True)
    try:
        while not done():
            if expired:
                return False
            context.iteration(True)
        return True
    finally:
        GLib.source_remove(tick)
        if not expired:
            GLib.source_remove(timer)


def run_until(done, timeout, what):
    """Runs the main loop until done() holds; fails after timeout seconds."""
    if not wait_for(done, timeout):
        fail("no %s within %d s" % (what, timeout))


def role_name(accessible):
    return accessible.get_role_name()


def is_showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def find(root, role, name, showing_only=True):
    """The first object under root, depth first, of that role and name."""
    for child in children(root):
        if child is None:
            continue
        if child.get_role() == role and child.get_name() == name and (not showing_only or is_showing(child)):
            return child
        found = find(child, role, name, showing_only)
        if found:
            return found
    return None


def press(accessible, what):
    if Atspi.Action.get_n_actions(accessible) < 1:
        fail("%s has no action" % what)
    Atspi.Action.do_action(accessible, 0)


def choose(radio, what):
    """Chooses a radio button as the keyboard does: the focus on it, then Space. Its
    Toggle action would check it without the click that the window's handlers take."""
    names = [Atspi.Action.get_action_name(radio, i) for i in range(Atspi.Action.get_n_actions(radio))]
    if "SetFocus" not in names:
        fail("%s cannot take the focus" % what)
    Atspi.Action.do_action(radio, names.index("SetFocus"))
    Atspi.generate_keyboard_event(0x20, None, Atspi.KeySynthType.SYM)  # XK_space


def press_until(accessible, what, done, waiting_for, action=press):
    """Presses (or chooses) until done() holds. The window refuses a command while a
    drawing runs, as the opening zoom-in of the key map does: a refused press is pressed
    again."""
    deadline = time.monotonic() + EVENT_TIMEOUT
    while True:
        action(accessible, what)
        left = deadline - time.monotonic()
        # A choice made twice is made once; a button pressed twice runs twice, so it is
        # given longer to answer.
        if wait_for(done, max(0.1, min(2 if action is choose else 10, left))):
            return
        if time.monotonic() >= deadline:
            fail("no %s within %d s of pressing %s" % (waiting_for, EVENT_TIMEOUT, what))


class Program:
    """The program started under AT-SPI, found on the desktop by its process."""

    def __init__(self, path, arguments):
        if not os.access(path, os.X_OK):
            fail("no program to run at %s" % path)
        env = dict(os.environ)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.process = subprocess.Popen([path] + arguments, env=env)
        self.app = None

        def joined():
            if self.process.poll() is not None:
                fail("the program ended at start with status %d" % self.process.returncode)
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                if app is not None and app.get_process_id() == self.process.pid:
                    self.app = app
                    return True
            return False

        run_until(joined, START_TIMEOUT, "application on the AT-SPI desktop")

    def window(self, name):
        found = []

        def shown():
            for child in children(self.app):
                if child is not None and child.get_name() == name and is_showing(child):
                    found.append(child)
                    return True
            return False

        run_until(shown, START_TIMEOUT, 'window "%s"' % name)
        return found[0]

    def close_about_box(self):
        about = self.window("About Plenmark")
        ok = find(about, Atspi.Role.PUSH_BUTTON, "OK")
        if not ok:
            fail("the about box has no OK button")
        press(ok, "OK")

    def end(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                fail("the program did not end on SIGTERM")


def tree_lines(accessible, depth, lines):
    """Every object under accessible, one a line: its role and its name, indented by its
    depth; an object not on show is marked (hidden), and a notification's name, which is
    whatever it said last, is left out."""
    for child in children(accessible):
        if child is None:
            continue
        name = "" if child.get_role() == Atspi.Role.NOTIFICATION else child.get_name()
        line = "  " * depth + role_name(child) + (": " + name if name else "")
        if not is_showing(child):
            line += " (hidden)"
        lines.append(line)
        tree_lines(child, depth + 1, lines)


def check_tree(program_path, expected_path):
    Atspi.init()
    Atspi.get_desktop(0)  # starts the accessibility bus and its registry
    program = Program(program_path, ["--lang", "en"])
    try:
        program.close_about_box()
        window = program.window("Plenmark")
        # The key map's first zoom-in has ended once START can be pressed.
        run_until(lambda: find(window, Atspi.Role.PUSH_BUTTON, "START") is not None, START_TIMEOUT, "START button")
        # The window in Learn, as it opens, then in Practice, whose controls show then.
        lines = ["== Learn"]
        tree_lines(window, 0, lines)
        press_until(find(window, Atspi.Role.RADIO_BUTTON, "Practice"), "Practice",
                    lambda: find(window, Atspi.Role.PUSH_BUTTON, "New point") is not None, "New point button on show",
                    choose)
        lines.append("== Practice")
        tree_lines(window, 0, lines)
        with open(expected_path, encoding="utf-8") as expected_file:
            expected = expected_file.read().splitlines()
        if lines != expected:
            import difflib
            print("\n".join(difflib.unified_diff(expected, lines, "expected", "the program's tree", lineterm="")))
            fail("the AT-SPI tree differs from %s (the whole tree as the program gives it is above)" % expected_path)
        # Every control that takes the keyboard has a name to be called by.
        unnamed = []

        def walk(accessible, path):
            for child in children(accessible):
                if child is None:
                    continue
                states = child.get_state_set()
                here = path + "/" + role_name(child)
                if states.contains(Atspi.StateType.FOCUSABLE) and states.contains(Atspi.StateType.SHOWING) \
                        and not child.get_name().strip():
                    unnamed.append(here)
                walk(child, here)

        walk(window, "")
        if unnamed:
            fail("controls without a name: " + ", ".join(unnamed))
        print("the AT-SPI tree: %d objects as expected, every focusable control named" % len(lines))
    finally:
        program.end()


def check_events(program_path):
    Atspi.init()
    Atspi.get_desktop(0)
    said = []

    def on_showing(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.get_role() == Atspi.Role.NOTIFICATION:
            said.append(source.get_name())

    listener = Atspi.EventListener.new(on_showing)
    listener.register("object:state-changed:showing")

    program = Program(program_path, ["--lang", "en"])
    try:
        program.close_about_box()
        window = program.window("Plenmark")
        run_until(lambda: find(window, Atspi.Role.PUSH_BUTTON, "START") is not None, START_TIMEOUT, "START button")

        def control(role, name):
            found = find(window, role, name)
            if not found:
                fail('no %s "%s" on show' % (Atspi.role_get_name(role), name))
            return found

        def type_into(role, name, text):
            editable = control(role, name).get_editable_text_iface()
            if not editable or not editable.set_text_contents(text):
                fail('"%s" does not take text' % name)

        def expect(action, texts):
            """Does the action, then waits until the texts have been said, in order,
            after whatever was said before it."""
            start = len(said)
            action(lambda: len(said) > start)
            run_until(lambda: len(said) >= start + len(texts), EVENT_TIMEOUT, "announcement of: " + texts[-1])
            if said[start:start + len(texts)] != texts:
                fail("said %r where %r was expected" % (said[start:], texts))
            print("said: " + " | ".join(texts), flush=True)

        def pressing(button, what):
            return lambda done: press_until(button, what, done, "announcement after " + what)

        fast = control(Atspi.Role.RADIO_BUTTON, "Fast")
        press_until(fast, "Fast", lambda: fast.get_state_set().contains(Atspi.StateType.CHECKED), "Fast chosen",
                    choose)
        for name, value in (("Latitude degrees", "24"), ("Latitude minutes", "25"), ("Latitude seconds", "0"),
                            ("Longitude degrees", "73"), ("Longitude minutes", "25"), ("Longitude seconds", "0")):
            type_into(Atspi.Role.TEXT, name, value)

        next_button = control(Atspi.Role.PUSH_BUTTON, "START")
        steps = [
            ("Step 1 of 6: Find 1:1M Sheet Number. Locate your point using Latitude and Longitude value on Index Map "
             "of India and read the Index number", "The 1:1,000,000 sheet is G43."),
            ("Step 2 of 6: Calculate 1:250,000 Sheet Number. Draw a rectangle representing 1:1M sheet and write "
             "corner Lat. Long. from Index map of India.",
             "The 1:250,000 sheet is G43T. In the Old Series this sheet is 45H."),
            ("Step 3 of 6: Calculate 1:50,000 Sheet Number. Draw a rectangle representing 1:250K sheet and write "
             "corner Lat. Long.", "The 1:50,000 sheet is G43T07. In the Old Series this sheet is 45H/7."),
            ("Step 4 of 6: Calculate 1:25,000 Sheet Number. Draw a rectangle representing 1:50K sheet and write "
             "corner Lat. Long.", "The 1:25,000 sheet is G43T07/NE. In the Old Series this sheet is 45H/7/NE."),
            ("Step 5 of 6: Calculate 1:10,000 Sheet Number. Draw a rectangle representing 1:50K sheet and write "
             "corner Lat. Long.", "The 1:10,000 sheet is G43T07I."),
            ("Step 6 of 6: Calculate 1:2000 Sheet Number. Draw a rectangle representing 1:10K sheet and write "
             "corner Lat. Long.", "The 1:2,000 sheet is G43T07I09."),
        ]
        for start_text, end_text in steps:
            expect(pressing(next_button, "START or Next"), [start_text, end_text])

        # Practice on the same point: a right answer, then a wrong one.
        practice = control(Atspi.Role.RADIO_BUTTON, "Practice")
        press_until(practice, "Practice", lambda: find(window, Atspi.Role.PUSH_BUTTON, "Use these") is not None,
                    "Use these on show", choose)
        expect(pressing(control(Atspi.Role.PUSH_BUTTON, "Use these"), "Use these"),
               ["The point is 24°25′0″ N 73°25′0″ E. Find the 1:1,000,000 sheet that holds this point and type its "
                "number, then press Enter."])
        check = control(Atspi.Role.PUSH_BUTTON, "Check")

        def answering(text, scale):
            def action(done):
                type_into(Atspi.Role.TEXT, "Answer: %s sheet number" % scale, text)
                press_until(check, "Check", done, "announcement after Check")
            return action

        expect(answering("G43", "1:1,000,000"), [RIGHT_G43])
        expect(answering("G43S", "1:250,000"), [WRONG_G43S])
        print("the announcements of a whole run, a Practice point and two answers reached AT-SPI in order")
    finally:
        listener.deregister("object:state-changed:showing")
        program.end()


RIGHT_G43 = ("Right: the 1:1,000,000 sheet is G43. Find the 1:250,000 sheet that holds this point and type its "
             "number, then press Enter. Score: 1 right first time, 0 after a hint, 0 shown.")
WRONG_G43S = ("The point lies in the fourth row and second column of G43, and S in the fourth row and first column: "
              "count the 1:250,000 blocks row by row from A in the north-west. Try again, or press Esc to see the "
              "answer; a second wrong answer shows it too.")


def main(argv):
    if len(argv) < 3 or argv[1] not in ("tree", "events") or (argv[1] == "tree" and len(argv) < 4):
        print(__doc__)
        return 2
    if not os.environ.get(INNER):
        return run_outside(argv)
    if argv[1] == "tree":
        check_tree(argv[2], argv[3])
    else:
        check_events(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
