#!/usr/bin/env bash
# The checks over a real ALSA sequencer, all in one go (scripts/alsa-test runs this inside
# the virtual machine, or directly where /dev/snd/seq exists). Each check prints
# "PASS name", "FAIL name" (with what it found) or "SKIP name (why)"; the last line is
# "N passed, N failed". Exit status 1 when any check failed.
#
#   tests/alsa/checks.sh BUILD_DIR [CHECK...]     (names or parts of names; default all)
#
# Every program runs with a HOME of its own, so a user's settings, backups and archive
# stay untouched.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?usage: checks.sh BUILD_DIR [CHECK...]}" && pwd)
shift
only=("$@")
cli=$build/bin/brisane-cli
churn=$build/bin/brsn-alsa-churn
sink=$build/bin/brsn-alsa-sink
sender=$build/bin/brsn-alsa-send

work=$(mktemp -d "${TMPDIR:-/tmp}/brsn-alsa.XXXXXX")
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
cd "$work" || exit 1
passed=0 failed=0 children=()
finish() {
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
    cd / && rm -rf "$work"
}
trap finish EXIT

wanted() {
    [ ${#only[@]} -eq 0 ] && return 0
    local o
    for o in "${only[@]}"; do [[ $1 == *"$o"* ]] && return 0; done
    return 1
}
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1${2:+: $2}"; failed=$((failed + 1)); }
skip() { echo "SKIP $1 ($2)"; }
# check NAME COMMAND...: PASS when the command succeeds.
check() {
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
# Waits up to SECONDS for a line matching the pattern in the file.
wait_line() { # FILE PATTERN SECONDS
    local end=$((SECONDS + $3))
    while [ $SECONDS -lt $end ]; do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    return 1
}
run_cli() { timeout 300 "$cli" "$@" 2>>cli.err; }

# The simulated brisane on real ports; SIM holds its process. Waits for its ready line.
simulator_up() { # LOG ARGS...
    local log=$1
    shift
    "$cli" simulate "$@" >"$log" 2>&1 &
    sim=$!
    children+=("$sim")
    if ! wait_line "$log" ready 60; then
        echo "  the simulator did not get ready: $(tail -n 3 "$log" | tr '\n' ' ')"
        return 1
    fi
}
simulator_down() {
    kill -TERM "$sim" 2>/dev/null
    wait "$sim" 2>/dev/null
}
has_simulate() { local help; help=$("$cli" --help 2>&1); grep -q '^  simulate' <<<"$help"; }

# The ports a watch's log ends with (its first list, then every addition and removal),
# and those a fresh 'ports --json' lists, each as sorted "direction name" lines.
watch_view() {
    python3 - "$1" <<'EOF'
import json, sys
ports = set()
for line in open(sys.argv[1]):
    line = line.strip()
    if not line.startswith("{"):
        continue
    e = json.loads(line)
    if e.get("event") == "ports":
        ports = {("input", n) for n in e["inputs"]} | {("output", n) for n in e["outputs"]}
    elif e.get("event") == "added":
        ports.add((e["port"], e["name"]))
    elif e.get("event") == "removed":
        ports.discard((e["port"], e["name"]))
for d, n in sorted(ports):
    print(d, n)
EOF
}
fresh_view() {
    run_cli ports --json | python3 -c '
import json, sys
e = json.load(sys.stdin)
for d, n in sorted({("input", n) for n in e["inputs"]} | {("output", n) for n in e["outputs"]}):
    print(d, n)'
}
json_field() { # FILE PYTHON-EXPRESSION-ON-j
    python3 -c "import json,sys; j=json.load(open(sys.argv[1])); print($2)" "$1" 2>/dev/null
}

# A modulation effect unit package whose payload is SIZE bytes ("UMOD" and random bytes).
unit_package() { # FILE NAME SIZE
    python3 - "$@" <<'EOF'
import json, os, sys, zipfile
path, name, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
manifest = {"header": {"platform": "brisane", "module": "modfx", "api": "1.0-0", "dev_id": 1, "prg_id": 2,
                       "version": "1.2-0", "name": name}}
with zipfile.ZipFile(path, "w") as z:
    z.writestr("unit/manifest.json", json.dumps(manifest))
    z.writestr("unit/payload.bin", b"UMOD" + os.urandom(size - 4))
EOF
}

# The seed every simulator starts from: the factory sounds and a user scale of our own,
# so a transfer that mixes up slots or drops a record shows.
"$cli" archive add "$build/generated/FactoryPresets.brsnpreset" --archive seed.sqlite >/dev/null 2>>cli.err &&
    "$cli" archive export "" seed.brsnlib --archive seed.sqlite >/dev/null 2>>cli.err || "$cli" new seed.brsnlib >/dev/null 2>>cli.err
printf '! thirds.scl\nthirds\n 3\n!\n 350.0\n 700.0\n 2/1\n' >thirds.scl
printf '! fifths.scl\nfifths\n 2\n!\n 702.0\n 2/1\n' >fifths.scl
"$cli" scala-import seed.brsnlib --slot scale:1 --scl thirds.scl >/dev/null 2>>cli.err
"$cli" scala-import seed.brsnlib --slot scale:2 --scl fifths.scl -o changed.brsnlib >/dev/null 2>>cli.err
# What the in-process simulation gives for the same seed: what the ALSA path must equal.
run_cli receive --simulated-device=seed.brsnlib --no-archive inproc.brsnlib >/dev/null
run_cli receive-user --simulated-device=seed.brsnlib --json >inproc-user.json
cp seed.brsnlib inproc-slots.brsnlib
run_cli receive-programs --simulated-device=seed.brsnlib --slots 1-4 inproc-slots.brsnlib >/dev/null
[ -s inproc.brsnlib ] || echo "  (the in-process receive failed: $(tail -n 2 cli.err))"

# -- the port watch and the port list under a burst of port changes (no simulator needed)
if wanted churn; then
    "$cli" ports --watch --json >churn-watch.log 2>>cli.err &
    watch=$!
    children+=("$watch")
    wait_line churn-watch.log '"event": "ports"' 60
    mkfifo churn.hold
    "$churn" 2000 3 <churn.hold >churn.log 2>&1 &
    churner=$!
    exec 8>churn.hold
    if wait_line churn.log 'kept' 120 && wait_line churn-watch.log '"churn 3"' 60; then
        sleep 3 # announcements still in flight reach the watch
        fresh_view >fresh1.txt
        watch_view churn-watch.log >watched1.txt
        check "churn: after 2000 port creations and deletions the watch lists what ports lists" \
            cmp -s fresh1.txt watched1.txt
        grep -q 'churn 3' fresh1.txt || fail "churn: the kept ports are listed" "$(cat fresh1.txt | tr '\n' ',')"
    else
        fail "churn: after 2000 port creations and deletions the watch lists what ports lists" \
            "the watch never saw the kept ports ($(tail -n 1 churn.log))"
    fi
    exec 8>&-
    wait "$churner"
    wait_line churn-watch.log '"removed", "port": "output", "name": "churn 3"' 30
    sleep 2
    fresh_view >fresh2.txt
    watch_view churn-watch.log >watched2.txt
    check "churn: after the client ends the watch lists what ports lists" cmp -s fresh2.txt watched2.txt
    kill -INT "$watch"
    wait "$watch"
fi

# -- one SysEx message of 64 KB through the application's backend, to a receiving port
if wanted sysex-64k; then
    "$sink" --name "brisane check sink" --out sink.bin --bytes 65536 >sink.log 2>&1 &
    receiver=$!
    children+=("$receiver")
    if wait_line sink.log '^ready' 60; then
        timeout 120 "$sender" --port "brisane check sink" --size 65536 --sent sent.bin >send.log 2>&1
        sent_rc=$?
        wait "$receiver"
        sink_rc=$?
        check "sysex-64k: the backend reports a 64 KB SysEx sent" test $sent_rc = 0
        check "sysex-64k: it arrives whole and byte-identical at a receiving port" \
            test $sink_rc = 0 -a -s sink.bin -a "$(cmp sink.bin sent.bin 2>&1)" = ""
        [ $sent_rc = 0 ] && [ $sink_rc = 0 ] || echo "  $(tail -n 1 send.log); $(tail -n 1 sink.log)"
    else
        fail "sysex-64k" "the receiving port did not get ready"
    fi
fi

if ! has_simulate; then
    for c in ports watch receive send receive-programs receive-user unit-write faults unplug; do
        wanted "$c" && skip "$c" "brisane-cli has no simulate command yet"
    done
    echo "$passed passed, $failed failed"
    [ $failed -eq 0 ]
    exit
fi

sim_in="brisane (simulated) IN"
sim_out="brisane (simulated) OUT"

# -- ports --watch follows the simulator appearing and going
if wanted watch; then
    "$cli" ports --watch --json >watch.log 2>>cli.err &
    watch=$!
    children+=("$watch")
    wait_line watch.log '"state": "not-connected"' 60
    simulator_up sim-watch.log seed.brsnlib
    wait_line watch.log '"state": "connected"' 60
    simulator_down
    wait_line watch.log "\"removed\", \"port\": \"output\", \"name\": \"$sim_in\"" 30
    last_state() { grep '"connection"' watch.log | tail -n 1; }
    for _ in $(seq 100); do [[ $(last_state) == *not-connected* ]] && break; sleep 0.2; done
    kill -INT "$watch"
    wait "$watch"
    check "watch: the simulator's ports appear" grep -q "\"added\", \"port\": \"input\", \"name\": \"$sim_out\"" watch.log
    check "watch: the search connects to them" grep -q "\"state\": \"connected\", \"input\": \"$sim_out\", \"output\": \"$sim_in\"" watch.log
    check "watch: the ports go with the simulator" grep -q "\"removed\", \"port\": \"input\", \"name\": \"$sim_out\"" watch.log
    check "watch: then nothing is connected" grep -q not-connected <<<"$(last_state)"
fi

# -- the transfers, against one simulator that keeps its memory at the end
if wanted ports || wanted receive || wanted send || wanted receive-programs || wanted receive-user; then
    if simulator_up sim.log seed.brsnlib --simulated-device-out=sim-end.brsnlib; then
        if wanted ports; then
            run_cli ports --json >ports.json
            check "ports: finds the simulator behind real ports" \
                test "$(json_field ports.json 'j["found"]')" = True
        fi
        if wanted receive; then
            rm -f got.brsnlib
            run_cli receive --no-archive got.brsnlib >/dev/null
            check "receive: the whole library over ALSA is byte-identical to the in-process one" \
                cmp -s got.brsnlib inproc.brsnlib
        fi
        if wanted receive-programs; then
            cp seed.brsnlib got-slots.brsnlib
            run_cli receive-programs --slots 1-4 got-slots.brsnlib >/dev/null
            check "receive-programs: slots 1-4 over ALSA as in-process" cmp -s got-slots.brsnlib inproc-slots.brsnlib
        fi
        if wanted receive-user; then
            run_cli receive-user --json >got-user.json
            check "receive-user: the user unit slots over ALSA as in-process" \
                cmp -s got-user.json inproc-user.json
        fi
        if wanted send; then
            run_cli send changed.brsnlib --json >send.json
            check "send: verified by reading it back" test "$(json_field send.json 'j["verified"]')" = True
            check "send: a backup of what it replaced was kept" test -s "$(json_field send.json 'j["backup"]')"
        fi
        simulator_down
        if wanted send; then
            content() { "$cli" info "$1" --json 2>/dev/null | md5sum; }
            check "send: the simulator ends holding the sent library" \
                test "$(content sim-end.brsnlib)" = "$(content changed.brsnlib)" \
                -a "$(content seed.brsnlib)" != "$(content changed.brsnlib)"
        fi
    else
        fail "the simulator starts on real ports"
    fi
fi

# -- through a kernel port: the kernel's Midi Through (snd-seq-dummy) stands where a MIDI
#    interface's driver would, between the librarian and the synthesizer. A kernel port is
#    given bytes at cable speed after a first burst, but an answer means all before it has
#    arrived: a library send, 500 requests and their answers, goes as fast as on a direct
#    port (paced as if everything were still on the cable it takes over three minutes).
if wanted kernel-port; then
    through=$(run_cli ports --json | python3 -c '
import json, sys
print(next((n for n in json.load(sys.stdin)["outputs"] if n.startswith("Midi Through")), ""))')
    if [ -z "$through" ]; then
        fail "kernel-port: the kernel's Midi Through port is there (snd-seq-dummy)"
    elif simulator_up sim-kernel.log seed.brsnlib --name "brisane kernel"; then
        # Midi Through's port 0 forwards to the simulator's IN (port 0 of its client).
        aconnect "Midi Through:0" "brisane kernel:0" 2>>cli.err
        timeout 60 "$cli" send changed.brsnlib --in "brisane kernel OUT" --out "$through" --no-backup --json \
            >send-kernel.json 2>>cli.err
        check "kernel-port: a library send through a kernel port, read back, well within a minute" \
            test "$(json_field send-kernel.json 'j["verified"]')" = True
        simulator_down
    else
        fail "kernel-port: the simulator starts on real ports"
    fi
fi

# -- user units far larger than one sequencer event may be, on a simulator of their own
if wanted unit-write; then
    if simulator_up sim-unit.log seed.brsnlib; then
        # Far larger than one sequencer event may be: it arrives only when split.
        for size in 20000 65536; do
            unit_package "unit$size.brsnunit" "Flanger $size" $size
            run_cli send-unit "unit$size.brsnunit" --slot modfx:16 --json >"unit$size.json"
            check "unit-write: a user unit of $size bytes written over ALSA arrives whole (read back)" \
                test "$(json_field "unit$size.json" 'j["verified"] and j["bytes"] > '$size)" = True
            grep -q '"error"' "unit$size.json" && echo "  $(cat "unit$size.json")"
        done
        run_cli receive-user --json >after-units.json
        check "unit-write: the slot then holds the last unit" \
            test "$(json_field after-units.json '[s["name"] for s in j["slots"] if s["module"] == "modfx" and s["slot"] == 16][0]')" = "Flanger 65536"
        simulator_down
    else
        fail "unit-write" "the simulator did not start"
    fi
fi

# -- the simulated faults, on a few programs each; the result must equal the in-process one
if wanted faults; then
    for fault in split clock-bytes noise din-speed; do
        if simulator_up "sim-$fault.log" seed.brsnlib --simulated-fault=$fault; then
            cp seed.brsnlib "got-$fault.brsnlib"
            run_cli receive-programs --slots 1-4 "got-$fault.brsnlib" >"fault-$fault.txt"
            check "faults: $fault, slots 1-4 as in-process" cmp -s "got-$fault.brsnlib" inproc-slots.brsnlib
            simulator_down
        else
            fail "faults: $fault" "the simulator did not start"
        fi
    done
fi

# -- the synthesizer removed during a receive: it ends at once with its own text
if wanted unplug; then
    if simulator_up sim-unplug.log seed.brsnlib --simulated-fault=din-speed; then
        "$cli" receive --no-archive --json unplugged.brsnlib >unplug.json 2>>cli.err &
        receiver=$!
        # At cable speed the receive takes minutes: well under way after its start and search.
        sleep 10
        kill -KILL "$sim"
        wait "$sim" 2>/dev/null
        removed_at=$(date +%s%N)
        wait "$receiver"
        rc=$?
        took=$((($(date +%s%N) - removed_at) / 1000000))
        check "unplug: the receive ends with 'brisane was disconnected' (exit 3)" \
            test $rc = 3 -a "$(json_field unplug.json 'j["message"]' | grep -c 'brisane was disconnected')" = 1
        # The reply time-out is 5 s: ending by it is not ending at once.
        check "unplug: it ends before the reply time-out of 5 s (after $took ms)" test "$took" -lt 5000
        [ $rc = 3 ] || echo "  exit $rc: $(cat unplug.json)"
    else
        fail "unplug" "the simulator did not start"
    fi
fi

# -- the window: the real app under Xvfb finds the simulator and loses it again
if wanted window; then
    timeout 600 python3 "$here/window_over_alsa.py" "$build" >window.txt 2>&1
    grep -E '^(PASS|FAIL) ' window.txt
    passed=$((passed + $(grep -c '^PASS ' window.txt)))
    failed=$((failed + $(grep -c '^FAIL ' window.txt)))
    if ! grep -q '^PASS ' window.txt || grep -q '^FAIL ' window.txt; then
        grep -q '^PASS ' window.txt || failed=$((failed + 1))
        echo "  the window check said:"
        grep -vE '^(PASS|FAIL) ' window.txt | tail -n 30 | sed 's/^/  /'
    fi
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
