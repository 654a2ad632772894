#!/usr/bin/env python3
"""Every command of brisane-cli fails under --json as a script expects: exactly one JSON
object on standard output (read by python's own strict parser), its "error" number, and
the exit status the manual page gives for that kind of failure."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

CLI = os.path.abspath(sys.argv[1])

# Exit statuses, as documented.
USAGE, FILE, NOT_CONNECTED, SYNTHESIZER, ARCHIVE = 1, 2, 3, 4, 5

failures = []


def run(folder, env, args):
    out = subprocess.run([CLI, *args, "--json"], cwd=folder, env=env, capture_output=True, text=True, timeout=120)
    return out.returncode, out.stdout


def check(folder, env, args, status, error=None, one_line=True):
    """The run exits with `status` and prints one object; with `error`, a failure object
    whose "error" is in that range (a number or a (low, high) pair)."""
    code, stdout = run(folder, env, args)
    name = " ".join(args)
    if code != status:
        failures.append("%s: exit %d, expected %d (%s)" % (name, code, status, stdout.strip()))
        return None
    try:
        value = json.loads(stdout)
    except ValueError as e:
        failures.append("%s: standard output is not one JSON value (%s): %r" % (name, e, stdout))
        return None
    if not isinstance(value, dict):
        failures.append("%s: not an object: %r" % (name, stdout))
        return None
    if error is not None:
        low, high = error if isinstance(error, tuple) else (error, error)
        number = value.get("error")
        if not isinstance(number, int) or not low <= number <= high:
            failures.append("%s: error %r, expected %d..%d" % (name, number, low, high))
        if not isinstance(value.get("message"), str) or not value["message"]:
            failures.append("%s: no message: %r" % (name, stdout))
        if one_line and stdout.count("\n") != 1:
            failures.append("%s: a failure is one line: %r" % (name, stdout))
    return value


def main():
    folder = tempfile.mkdtemp(prefix="brsn-cli-json-")
    try:
        env = dict(os.environ, HOME=folder, XDG_DATA_HOME=os.path.join(folder, "data"),
                   XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   BRISANE_ARCHIVE=os.path.join(folder, "archive.sqlite"))
        env.pop("DISPLAY", None)
        check(folder, env, ["new", "lib.brsnlib"], 0)
        os.mkdir(os.path.join(folder, "folder.brsnlib"))  # a folder in the way of a write
        with open(os.path.join(folder, "text.syx"), "wb") as f:
            f.write(b"\x90\x40\x7f")  # no SysEx in it
        with open(os.path.join(folder, "broken.sqlite"), "w") as f:
            f.write("not a database " * 400)
        sim = "--simulated-device"
        read, write = (101, 142), (201, 203)

        cases = [
            # command line                                                   exit status, error
            (["info"], USAGE, 1),
            (["info", "missing.brsnlib"], FILE, read),
            (["info", "lib.unknown"], FILE, read),
            (["new"], USAGE, 1),
            (["new", "folder.brsnlib"], FILE, write),
            (["convert", "a.brsn_all"], USAGE, 1),
            (["convert", "missing.brsn_all", "out.brsnlib"], FILE, read),
            (["scala-import", "lib.brsnlib", "--slot", "scale:7", "--scl", "x.scl"], USAGE, 1),
            (["scala-import", "lib.brsnlib", "--slot", "scale:1", "--scl", "missing.scl"], FILE, read),
            (["scala-export", "lib.brsnlib", "--slot", "octave:0", "out.scl"], USAGE, 1),
            (["scala-export", "missing.brsnlib", "--slot", "octave:1", "out.scl"], FILE, read),
            (["compare", "lib.brsnlib:1"], USAGE, 1),
            (["compare", "lib.brsnlib:501", "lib.brsnlib:1"], USAGE, 1),
            (["compare", "missing.brsnlib:1", "lib.brsnlib:1"], FILE, read),
            (["duplicates"], USAGE, 1),
            (["duplicates", "missing.brsnlib"], FILE, read),
            (["names", "lib.brsnlib", "extra"], USAGE, 1),
            (["names", "lib.brsnlib", "-o", "folder.brsnlib"], FILE, write),
            (["unit-check", "x.brsnunit", "--module", "lfo"], USAGE, 1),
            (["unit-check", "missing.brsnunit"], FILE, read),
            (["export-syx", "lib.brsnlib", "x.syx", "--slots", "0"], USAGE, 1),
            (["export-syx", "lib.brsnlib", "folder.brsnlib"], FILE, write),
            (["import-syx", "text.syx", "out.brsnlib", "--at", "501"], USAGE, 1),
            (["import-syx", "text.syx", "out.brsnlib"], FILE, read),
            (["ports", "extra"], USAGE, 1),
            (["receive", sim], USAGE, 1),
            (["receive", "folder.brsnlib", sim], FILE, write),
            (["receive", "out.brsnlib"], NOT_CONNECTED, 302),
            (["receive", "out.brsnlib", sim, "--simulated-fault=nak-at:1"], SYNTHESIZER, (301, 309)),
            (["receive", "out.brsnlib", sim, "--simulated-fault=wrong-device"], SYNTHESIZER, 304),
            (["send", sim], USAGE, 1),
            (["send", "missing.brsnlib", sim], FILE, read),
            (["send", "lib.brsnlib"], NOT_CONNECTED, 302),
            (["receive-programs", "--slots", "0", "lib.brsnlib", sim], USAGE, 1),
            (["receive-programs", "--slots", "1", "missing.brsnlib", sim], FILE, read),
            (["receive-programs", "--slots", "1", "lib.brsnlib"], NOT_CONNECTED, 302),
            (["receive-user", "extra", sim], USAGE, 1),
            (["receive-user"], NOT_CONNECTED, 302),
            (["--simulated-device=missing.brsnlib", "ports"], FILE, read),
            (["ports", sim, "--simulated-fault=sideways"], USAGE, 1),
            (["simulate", "--name"], USAGE, 1),
            (["simulate", "lib.brsnlib", "--simulated-fault=sideways"], USAGE, 1),
            (["simulate", "lib.brsnlib", "lib.brsnlib"], USAGE, 1),
            (["simulate", "missing.brsnlib"], FILE, read),
            (["frobnicate"], USAGE, 1),
            ([], USAGE, 1),
            (["archive"], USAGE, 1),
            (["archive", "frobnicate"], USAGE, 1),
            (["archive", "search", "colour:red"], USAGE, 1),
            (["archive", "show", "x"], USAGE, 1),
            (["archive", "show", "999"], USAGE, 2),
            (["archive", "tag", "1"], USAGE, 1),
            (["archive", "set", "1", "--rating", "9"], USAGE, 1),
            (["archive", "export", ""], USAGE, 1),
            (["archive", "export", "", "folder.brsnlib"], FILE, write),
            (["archive", "duplicates", "extra"], USAGE, 1),
            (["archive", "stats", "extra"], USAGE, 1),
            (["archive", "add"], USAGE, 1),
            (["archive", "stats", "--archive", "broken.sqlite"], ARCHIVE, 400),
            (["archive", "search", "pad", "--archive", "lib.brsnlib/a.sqlite"], ARCHIVE, 400),
            (["archive", "snapshot"], USAGE, 1),
            (["archive", "snapshot", "lib.brsnlib"], FILE, 201),
            (["archive", "merge"], USAGE, 1),
            (["archive", "merge", "missing.sqlite"], FILE, 101),
            (["archive", "merge", "lib.brsnlib"], FILE, 102),
        ]
        if not os.path.exists("/dev/snd/seq"):  # with a sequencer, simulate would run until stopped
            cases.append((["simulate", "lib.brsnlib"], NOT_CONNECTED, 302))
        for args, status, error in cases:
            check(folder, env, args, status, error)

        # A refused Scala file says why and on which line; a search too long to run says so.
        with open(os.path.join(folder, "negative.scl"), "w") as f:
            f.write("! negative.scl\nA ratio below zero\n2\n5/4 major third\n-3/2\n")
        refused = check(folder, env, ["scala-import", "lib.brsnlib", "--slot", "scale:1", "--scl", "negative.scl"],
                        FILE, read)
        if refused is not None and refused.get("detail") != "Line 5: a ratio must be above 0.":
            failures.append("scala-import: the reason of a refused file: %r" % refused)
        check(folder, env, ["archive", "search", " ".join(["w"] * 1000)], USAGE, 1)

        # Failures that still report what was done print their result object.
        added = check(folder, env, ["archive", "add", "lib.brsnlib", "missing.brsnlib"], FILE, one_line=False)
        if added is not None and [os.path.basename(s["file"]) for s in added.get("skipped", [])] != ["missing.brsnlib"]:
            failures.append("archive add: the skipped file is named: %r" % added)

        # The error numbers of different failures never coincide.
        seen = {}
        for args, status, error in cases:
            if isinstance(error, int):
                if seen.setdefault(error, status) != status:
                    failures.append("error %d stands for exit statuses %d and %d" % (error, seen[error], status))
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    for f in failures:
        print("FAIL:", f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
