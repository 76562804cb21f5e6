#!/usr/bin/env python3
"""One whole local visit to the door, scripted, with its times and peak memory.

The door runs as a BBS starts it: a configuration file and a DOOR.SYS in a scratch directory, the
caller on a pseudo-terminal named in MARLO_LINE, the console headless (standard input and output
on /dev/null), the clock and the shuffles fixed by the test seams MARLO_TEST_CLOCK and
MARLO_TEST_SEED. The caller answers "Want Instructions?" with N, quits at the table with Q and
leaves the standings with Enter. The door runs under /usr/bin/time -v, and so does the minimal
C++ program beside it.

Reported, in milliseconds and kilobytes:
  start_to_prompt   from the start of the process to "Want Instructions?" on the caller's screen
  answer_to_table   from the caller's N to the last byte of the table (the game-start check with
                    its standings, and with --interbbs the inter-BBS update and the score to beat)
  whole_visit       from the start of the process to its exit; it holds the caller's pauses too
                    (0.3 s of quiet output before each of the three keys)
  user, system      processor time of the process
  max_rss_kb        peak resident memory (from /usr/bin/time -v)

  bench/whole_visit.py [--door PATH] [--minimal PATH] [--players N] [--entries N] [--interbbs]
                       [--notes N] [--runs N]

--players N writes a MARLO.USR of N players of this month before the visit, --entries N a
MARLO.ISC of N entries of other boards; --interbbs turns inter-BBS play on (configuration line 32)
and puts the N players in MARLO.ISC as an earlier visit's update left them; --notes N a MARLO.MSG
of N live notes of other callers, which the visit's count of waiting notes reads through.
With several runs, each figure is given as the median.
"""
import argparse
import os
import pty
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import time

CONFIG = ["DOOR.SYS", "The Bench BBS", "Jane", "Sysop", "0", "5", "0", "MARLOBUL.TXT",
          "MARLOBUL.ANS", "NONE", "NONE", "2", "4", "30", "Y", "Y", "010=05/30"] + \
         ["000=00/00"] * 9 + ["XXXX/YYYY"] * 5 + ["0", "N", "10", "0", "N", "Y"]

DOOR_SYS = ("COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nN\r\nN\r\nN\r\nJohn Doe\r\nSpringfield\r\n"
            "555-1234\r\n555-1234\r\nSECRET\r\n10\r\n5\r\n02-14-96\r\n3600\r\n60\r\nGR\r\n24\r\n"
            "N\r\n1\r\n1\r\n12-31-99\r\n7\r\nZ\r\n0\r\n0\r\n0\r\n9999\r\n01-01-70\r\n")

CLOCK = "1996-02-15T14:05:09"


def field(text, width):
    return text.encode("ascii")[:width].ljust(width, b" ")


def player_record(i):
    return (b"02" + field("PLAYER %d" % i, 30) + struct.pack("<d", float(i * 7919 % 3000)) +
            struct.pack("<h", 5) + b"02-14-96" + struct.pack("<h", 1) + b"Y" + bytes(80))


def entry_record(bbs, name, score, date, plays):
    return (field(bbs, 35) + field(name, 25) + struct.pack("<d", score) + field("MARLO0", 8) +
            date + b" " + b"   " + plays + b" " * 41 + bytes(120))


def other_entry(k):
    return entry_record("BOARD %d" % (k % 97), "SOMEONE %d" % k, float(k * 7919 % 3000), b"02-10",
                        b"   11")


def own_entry(i):
    """Player i of MARLO.USR as the last update left them."""
    return entry_record(CONFIG[1], "PLAYER %d" % i, float(i * 7919 % 3000), b"02-14", b"    5")


def note_record(k):
    """A live note of another caller's, 991 bytes as MARLO.MSG holds it."""
    return (struct.pack("<h", 0) + field("SOMEONE %d" % (k % 300), 25) + field("A CALLER", 25) +
            b"02-14-1996" + field(CONFIG[1], 35) + field(CONFIG[1], 35) +
            field("Good game, same time tomorrow?", 80) + b" " * 720 + b" " +
            field("REMATCH", 35) + struct.pack("<d", 0.0) + b" " * 15)


def write_files(directory, args):
    config = list(CONFIG)
    if args.interbbs:
        config[31] = "1"
    with open(os.path.join(directory, "MARLO.CFG"), "w", newline="") as out:
        out.write("".join(line + "\r\n" for line in config))
    with open(os.path.join(directory, "DOOR.SYS"), "w", newline="") as out:
        out.write(DOOR_SYS)
    if args.players:
        with open(os.path.join(directory, "MARLO.USR"), "wb") as out:
            out.write(b"".join(player_record(i) for i in range(1, args.players + 1)))
    if args.notes:
        with open(os.path.join(directory, "MARLO.MSG"), "wb") as out:
            out.write(b"".join(note_record(k) for k in range(args.notes)))
    if args.entries:
        header = bytes(22) + b"00" + field("No Prior Month High Score", 25) + b" " * 5 + bytes(6) + \
            struct.pack("<d", 0.0) + bytes(8) + b" " * 35 + bytes(140)
        own = range(1, args.players + 1) if args.interbbs else range(0)
        with open(os.path.join(directory, "MARLO.ISC"), "wb") as out:
            out.write(header + b"".join(other_entry(k) for k in range(args.entries)) +
                      b"".join(own_entry(i) for i in own))


class Caller:
    """The caller's side of the line: what the door sent, and keys typed."""

    def __init__(self, master):
        self.master = master
        self.text = b""
        self.last_byte_at = time.monotonic()

    def read(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:  # the door closed the line
            chunk = b""
        if not chunk:
            raise EOFError
        self.text += chunk
        self.last_byte_at = time.monotonic()
        return True

    def wait_for(self, text, timeout=30.0):
        deadline = time.monotonic() + timeout
        while text.encode() not in self.text:
            if time.monotonic() > deadline:
                sys.exit("no %r on the caller's screen; it shows:\n%r" % (text, self.text[-600:]))
            self.read(deadline - time.monotonic())

    def wait_quiet(self, seconds=0.3):
        while self.read(seconds):
            pass

    def type(self, keys):
        os.write(self.master, keys.encode())
        return time.monotonic()


def time_report(path):
    """The peak memory that /usr/bin/time -v reports."""
    with open(path) as report:
        for line in report:
            name, _, value = line.strip().rpartition(": ")
            if name == "Maximum resident set size (kbytes)":
                return {"max_rss_kb": float(value)}
    sys.exit("no peak memory in the report of /usr/bin/time")


def processor_time(usage):
    """User and system time of /usr/bin/time and the program it waited for, in milliseconds
    (finer than the hundredths of a second /usr/bin/time prints)."""
    return {"user": 1000.0 * usage.ru_utime, "system": 1000.0 * usage.ru_stime}


def visit(args):
    with tempfile.TemporaryDirectory(prefix="marlo-visit-") as directory:
        write_files(directory, args)
        master, slave = pty.openpty()
        env = dict(os.environ, MARLO_LINE=os.ttyname(slave), MARLO_TEST_CLOCK=CLOCK,
                   MARLO_TEST_SEED="7")
        report = os.path.join(directory, "time.txt")
        started = time.monotonic()
        door = subprocess.Popen(["/usr/bin/time", "-v", "-o", report, args.door, "MARLO.CFG"],
                                cwd=directory, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        caller = Caller(master)
        caller.wait_for("Want Instructions?")
        prompt_at = caller.last_byte_at
        caller.wait_quiet()
        answered = caller.type("n")
        caller.wait_for(" YOUR TURN ")
        caller.wait_quiet()
        table_at = caller.last_byte_at
        caller.type("q")
        caller.wait_for("Inter-BBS Standings" if args.interbbs else "TOP        PLAYERS")
        caller.wait_quiet()
        caller.type("\r")
        # The line stays open on this side (the slave is held), so the end is the door's exit.
        while True:
            pid, status, usage = os.wait4(door.pid, os.WNOHANG)
            if pid != 0:
                break
            try:
                caller.read(0.02)
            except EOFError:
                pass
        ended = time.monotonic()
        door.returncode = code = os.waitstatus_to_exitcode(status)
        os.close(master)
        os.close(slave)
        if code != 0:
            sys.exit("the door ended with %d" % code)
        figures = time_report(report)
        figures.update(processor_time(usage))
        figures["start_to_prompt"] = 1000.0 * (prompt_at - started)
        figures["answer_to_table"] = 1000.0 * (table_at - answered)
        figures["whole_visit"] = 1000.0 * (ended - started)
        return figures


def minimal(path):
    with tempfile.NamedTemporaryFile(prefix="marlo-time-") as report:
        started = time.monotonic()
        program = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name, path],
                                   stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(program.pid, 0)
        program.returncode = os.waitstatus_to_exitcode(status)
        if program.returncode != 0:
            sys.exit("the minimal program ended with %d" % program.returncode)
        figures = time_report(report.name)
        figures.update(processor_time(usage))
        figures["whole_visit"] = 1000.0 * (time.monotonic() - started)
        return figures


def show(title, runs):
    names = ["start_to_prompt", "answer_to_table", "whole_visit", "user", "system", "max_rss_kb"]
    cells = []
    for name in names:
        values = [run[name] for run in runs if name in run]
        if values:
            cells.append("%s=%.1f" % (name, statistics.median(values)))
    print("%-16s %s" % (title, "  ".join(cells)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--door", default="build/release/marlo")
    parser.add_argument("--minimal", default="build/release/bench/minimal_program")
    parser.add_argument("--players", type=int, default=0)
    parser.add_argument("--entries", type=int, default=0)
    parser.add_argument("--interbbs", action="store_true")
    parser.add_argument("--notes", type=int, default=0, help="notes of other callers in MARLO.MSG")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    args.door = os.path.abspath(args.door)
    show("door visit", [visit(args) for _ in range(args.runs)])
    if os.path.exists(args.minimal):
        show("minimal program", [minimal(args.minimal) for _ in range(args.runs)])


if __name__ == "__main__":
    main()
