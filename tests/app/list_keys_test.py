#!/usr/bin/env python3
"""The program list of the real application driven with the keyboard and the mouse
(xdotool) as a user would: Tab and the arrow keys, before and after scrolling with the
wheel, never edit a program; Delete clears the selected programs in one undo step;
Return opens the name editor, whose typed name is stored (Escape cancels); a
right-click offers the commands of the selection; Ctrl+F finds a program by name. An edit shows as the '*' of the
title, and the saved library shows the names."""
import json
import os
import subprocess
import sys
import time

from apptest import check, failures, finish, stop, write_prefs, isolated_env, main_window, titles, wait_for, x_run

APP, CLI = sys.argv[1], sys.argv[2]
BASE = "brisane Sound Librarian - list.brsnlib"
# Places in the window: the number column of the program list's first visible row, and
# the height of a row.
FIRST_ROW = (30, 175)
ROW_HEIGHT = 25


def xdo(*args):
    x_run(["xdotool"] + [str(a) for a in args], check=False)


def row_place(row):
    return FIRST_ROW[0], FIRST_ROW[1] + row * ROW_HEIGHT


def click_row(window, row, button=1):
    x, y = row_place(row)
    xdo("mousemove", "--window", window, x, y, "click", button)
    time.sleep(0.5)


def key(*keys):
    for k in keys:
        xdo("key", "--clearmodifiers", k)
        time.sleep(0.15)


def clean():
    return BASE in titles()


def edited():
    return BASE + "*" in titles()


def stays_clean(what):
    time.sleep(1.0)
    check(clean(), what)


def names(library):
    out = subprocess.run([CLI, "info", library, "--json"], capture_output=True, text=True)
    try:
        return [p["name"].rstrip() for p in json.loads(out.stdout)["programs"]]
    except (ValueError, KeyError, TypeError):
        check(False, "the library's programs can be read: %s" % out.stdout[:200])
        return []


home, env, prefs_folder = isolated_env("brsn-list")
write_prefs(prefs_folder, {"MidiPortAutoScan": "0", "AutoReceive": "0", "ShowPresetWindow": "0"})
library = os.path.join(home, "list.brsnlib")
subprocess.run([CLI, "new", library], check=True, stdout=subprocess.DEVNULL)
initial = names(library)

app = subprocess.Popen([APP, library], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    check(wait_for(lambda: BASE in titles(), 20), "main window '%s' appears" % BASE)
    time.sleep(2.0)  # the window is laid out and takes clicks
    window = main_window(app)
    check(window is not None, "main window found")
    if window is not None:
        xdo("windowfocus", "--sync", window)

        # Tab away from the list, then the arrow keys: no row's drop-down takes them.
        click_row(window, 3)
        for tabs in range(1, 4):
            key(*(["Tab"] * tabs), "Down", "Down", "Up")
            stays_clean("%d Tab(s) then Down changes no program" % tabs)
            click_row(window, 3)

        # Scrolled with the wheel, rows are reused: the keys still change nothing.
        x, y = row_place(5)
        xdo("mousemove", "--window", window, x, y)
        for _ in range(6):
            xdo("click", "5")
        time.sleep(0.5)
        key("Down", "Down", "Tab", "Down", "Up")
        stays_clean("wheel scroll, then Down changes no program")
        key("shift+Tab", "Home", "End", "Prior", "Next")
        stays_clean("Home, End and the page keys change no program")
        click_row(window, 0)
        key("Home")  # back to the top

        # Return opens the name editor; the typed name is stored; Escape cancels.
        click_row(window, 2)
        key("Return")
        xdo("type", "--delay", "50", "Keys One")
        key("BackSpace", "Return")
        check(wait_for(edited, 10), "Return, a typed name and Return rename the program")
        key("ctrl+s")
        check(wait_for(clean, 10), "Ctrl+S saves")
        saved = names(library)
        check(saved[2:3] == ["Keys On"], "the typed name is stored: %r" % saved[2:3])
        click_row(window, 4)
        key("F2")
        xdo("type", "--delay", "50", "Nope")
        key("Delete", "Escape")
        stays_clean("Escape cancels the rename, and Delete in the editor clears no program")

        # Delete clears the selected programs as one undo step; Backspace too.
        for delete in ("Delete", "BackSpace"):
            click_row(window, 1)
            key("shift+Down", delete)
            check(wait_for(edited, 10), "%s clears the selected programs (title gains '*')" % delete)
            key("ctrl+z")
            check(wait_for(clean, 10), "one Ctrl+Z undoes the clearing of %s" % delete)

        # Ctrl+F and a typed name select the program found; Escape closes the bar and keeps
        # it selected, so Delete clears that one.
        click_row(window, 0)
        key("ctrl+f")
        xdo("type", "--delay", "50", "keys on")
        stays_clean("finding changes no program")
        key("Escape", "Delete")
        check(wait_for(edited, 10), "Escape keeps the found program selected: Delete clears it")
        key("ctrl+s")
        check(wait_for(clean, 10), "Ctrl+S saves the clearing")
        check(names(library)[2] == initial[2], "the found program was the one cleared")
        key("ctrl+z", "ctrl+s")
        check(wait_for(clean, 10), "Ctrl+Z brings it back")

        # The context menu of one program: its fourth item is Clear.
        click_row(window, 2)
        click_row(window, 2, button=3)
        time.sleep(0.5)
        # The menu may open with its first item under the pointer: move the pointer off it.
        xdo("mousemove", 0, 0)
        time.sleep(0.5)
        key("Down", "Down", "Down", "Down", "Return")
        check(wait_for(edited, 10), "Clear from a program's context menu clears it")
        key("ctrl+s")
        check(wait_for(clean, 10), "Ctrl+S saves again")
        saved = names(library)
        check(saved[1:5] == initial[1:5], "Clear cleared the right-clicked program: %r" % saved[1:5])

        key("ctrl+q")
        check(wait_for(lambda: app.poll() is not None, 10), "Ctrl+Q quits")

finally:
    stop(app)

finish("list keys test", home, env)
