#!/usr/bin/env python3
"""The sound archive in the real application on a desktop (openbox), from the keyboard
and the mouse, with the command line using the same archive at the same time: the library
the start-up receive brings from the simulated synthesizer goes into the archive; the
command line adds the factory presets while the window runs; Ctrl+Shift+F opens the
archive window with the search field taking the keys; typing finds a sound, Return
chooses it (and the main window's display shows it), a click on "Favourite" marks it and
the command line sees the mark; a list is made from the keyboard and Ctrl+Z takes it
back; Escape closes the window."""
import glob
import json
import os
import subprocess
import sys
import time

from apptest import check, failures, finish, isolated_env, main_window, press_in_main_window, start_display, stop, x_run
from apptest import wait_for

APP, CLOSE, CLI = sys.argv[1], sys.argv[2], sys.argv[3]
ARCHIVE = "Sound Archive"
# Where "Favourite" sits in the window: the detail area is the right 300 pixels inside an
# 8-pixel margin, under the search row and the filter row (76 pixels down); the toggle is
# its first control under the name and the type line.
DETAIL_WIDTH, FAVOURITE_X, FAVOURITE_Y = 300, 40, 76 + 74
# The first list in the lists' column at the left, under its title.
LIST_X, LIST_Y = 8 + 50, 76 + 62


def cli(env, *args):
    out = subprocess.run([CLI, *args, "--json"], env=env, capture_output=True, text=True, timeout=60)
    try:
        return out.returncode, json.loads(out.stdout)
    except ValueError:
        return out.returncode, {}


def window_id(title):
    out = x_run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                capture_output=True, text=True)
    ids = out.stdout.split()
    return ids[0] if ids else None


def focused_window():
    out = x_run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
    return out.stdout.strip()


def width_of(window):
    out = x_run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True)
    values = dict(line.split("=", 1) for line in out.stdout.splitlines() if "=" in line)
    return int(values.get("WIDTH", "0"))


home, env, prefs_folder = isolated_env("brsn-archive")
xvfb, wm = start_display((1600, 1000))
env["DISPLAY"] = os.environ["DISPLAY"]
app = subprocess.Popen([APP, "--simulated-device"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    check(wait_for(lambda: main_window(app) is not None, 20), "the main window appears")

    def occurrences():
        return cli(env, "archive", "stats")[1].get("occurrences", 0)

    check(wait_for(lambda: occurrences() >= 500, 30),
          "the library received at start is in the archive (%d occurrences)" % occurrences())

    packages = glob.glob(os.path.join(prefs_folder, "Preset Data", "*preset"))
    check(len(packages) == 1, "the factory presets were installed: %s" % packages)
    if packages:
        code, added = cli(env, "archive", "add", packages[0])
        check(code == 0 and occurrences() >= 1000, "the command line adds while the window runs: %s %s" % (code, added))

    press_in_main_window("ctrl+shift+f")
    check(wait_for(lambda: window_id(ARCHIVE) is not None, 10), "Ctrl+Shift+F opens the archive window")
    archive = window_id(ARCHIVE)
    if archive:
        time.sleep(0.5)
        x_run(["xdotool", "type", "--delay", "60", "acid b"], check=False)
        time.sleep(0.4)
        x_run(["xdotool", "key", "Return"], check=False)
        time.sleep(0.4)

        x = width_of(archive) - 8 - DETAIL_WIDTH + FAVOURITE_X
        x_run(["xdotool", "mousemove", "--window", archive, str(x), str(FAVOURITE_Y), "click", "1"],
              check=False)

        def favourites():
            return [s.get("name") for s in cli(env, "archive", "search", "fav")[1].get("results", [])]

        check(wait_for(lambda: favourites() == ["Acid Bass"], 10),
              "typing, Return and a click on Favourite mark the sound found: %s" % favourites())

        # A list by keyboard alone: back from the details past the results to "New", a name
        # typed into its prompt, Return; then a click on it and Ctrl+Z take it back.
        def lists():
            return [entry.get("name") for entry in cli(env, "archive", "list")[1].get("lists", [])]

        x_run(["xdotool", "key", "shift+Tab", "shift+Tab"], check=False)
        time.sleep(0.4)
        x_run(["xdotool", "key", "Return"], check=False)
        time.sleep(0.6)
        x_run(["xdotool", "type", "--delay", "60", "Live 2027"], check=False)
        x_run(["xdotool", "key", "Return"], check=False)
        check(wait_for(lambda: lists() == ["Live 2027"], 10), "New, a name and Return make a list: %s" % lists())
        check(wait_for(lambda: focused_window() == archive, 10), "the keys are back in the archive window")
        # A click on the new list in the lists' column, then Ctrl+Z.
        x_run(["xdotool", "mousemove", "--window", archive, str(LIST_X), str(LIST_Y), "click", "1"], check=False)
        time.sleep(0.5)
        x_run(["xdotool", "key", "ctrl+z"], check=False)
        check(wait_for(lambda: lists() == [], 10), "Ctrl+Z in the archive window takes it back: %s" % lists())

        x_run(["xdotool", "key", "Escape"], check=False)
        check(wait_for(lambda: window_id(ARCHIVE) is None, 10), "Escape closes the archive window")

    title = x_run(["xdotool", "getwindowname", main_window(app) or "0"], capture_output=True,
                  text=True).stdout.strip()
    for _ in range(20):
        subprocess.run([CLOSE, title], env=env, check=False)
        try:
            app.wait(timeout=1)
            break
        except subprocess.TimeoutExpired:
            pass
    check(app.poll() == 0, "the app quits with status 0 (got %s)" % app.poll())
finally:
    stop(app)
    wm.kill()
    xvfb.kill()
finish("archive", home, env)
