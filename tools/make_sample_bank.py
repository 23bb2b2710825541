#!/usr/bin/env python3
"""Writes the sample question bank data/test/data.dat from tools/sample/questions.txt.

    make_sample_bank.py           write the bank (when it changed) and check it
    make_sample_bank.py --check   only check that the bank is what the source gives

The source's format is described at its top. The bank is what the program
reads: the password, the questions per test, the minutes, then for every
question the marker "!", the question, the correct answer and the other
answers, each line in Windows-1251 with the Kazakh code points, ended CR LF.
Every text is decoded back and compared with the source before the file is
written, so a bank that would read differently in the program is never made.
"""

import argparse
import os
import sys

import kzcp

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "tools", "sample", "questions.txt")
BANK = os.path.join(ROOT, "data", "test", "data.dat")
LESSONS = os.path.join(ROOT, "data", "teor")

SETTINGS = ("password", "questions per test", "minutes")
# The editor keeps four other answers and at most 255 bytes of a field.
MIN_OTHERS, MAX_OTHERS, MAX_BYTES = 2, 4, 255
MAX_BLOCKS = 200


class SourceError(Exception):
    pass


class Question:
    def __init__(self, line_no, text):
        self.line_no = line_no
        self.text = text
        self.correct = None
        self.others = []
        self.lesson = None
        # The source line of every text, for the messages about it.
        self.lines = [line_no]


def parse(lines, name):
    """Settings and questions of the source; SourceError names the line at fault."""
    settings = {}
    setting_lines = {}
    questions = []

    def fail(n, message):
        raise SourceError("%s:%d: %s" % (name, n, message))

    for n, raw in enumerate(lines, start=1):
        line = raw.rstrip()
        if not line or line.startswith("#"):
            continue
        mark, _, text = line.partition(" ")
        text = text.strip()
        if mark in ("?", "+", "-", "@"):
            if not text:
                fail(n, "%r without a text" % mark)
            if mark == "?":
                questions.append(Question(n, text))
                continue
            if not questions:
                fail(n, "%r before the first question" % mark)
            q = questions[-1]
            if mark == "+":
                if q.correct is not None:
                    fail(n, "a second correct answer")
                q.correct = text
                q.correct_line = n
            elif mark == "-":
                q.others.append(text)
                q.lines.append(n)
            else:
                if q.lesson is not None or not text.isdigit():
                    fail(n, "the lesson must be given once, as a number")
                q.lesson = int(text)
            continue
        key, sep, value = line.partition(":")
        if not sep or key.strip() not in SETTINGS or questions:
            fail(n, "neither a setting (before the questions) nor a line of a question: %r" % line)
        settings[key.strip()] = value.strip()
        setting_lines[key.strip()] = n

    for key in SETTINGS:
        if not settings.get(key):
            raise SourceError("%s: the setting %r is missing" % (name, key))
    for key in SETTINGS[1:]:
        try:
            int(settings[key])
        except ValueError:
            raise SourceError("%s: %r is not a whole number: %r" % (name, key, settings[key]))
    if not questions:
        raise SourceError("%s: no questions" % name)
    if len(questions) > MAX_BLOCKS:
        raise SourceError("%s: %d questions; the test indexes at most %d" % (name, len(questions), MAX_BLOCKS))
    seen = {}
    for q in questions:
        where = "%s:%d" % (name, q.line_no)
        if q.correct is None:
            raise SourceError("%s: the question has no correct answer" % where)
        if not MIN_OTHERS <= len(q.others) <= MAX_OTHERS:
            raise SourceError("%s: %d other answers; a question needs %d to %d"
                              % (where, len(q.others), MIN_OTHERS, MAX_OTHERS))
        answers = [q.correct] + q.others
        if len(set(answers)) != len(answers):
            raise SourceError("%s: two answers are the same" % where)
        if q.lesson is None:
            raise SourceError("%s: no lesson (@) says where the answer is taught" % where)
        if not os.path.isfile(os.path.join(LESSONS, "t%d.htm" % q.lesson)):
            raise SourceError("%s: its lesson t%d.htm does not exist" % (where, q.lesson))
        if q.text in seen:
            raise SourceError("%s: the same question as on line %d" % (where, seen[q.text]))
        seen[q.text] = q.line_no
        q.lines.insert(1, q.correct_line)
    settings["lines"] = setting_lines
    return settings, questions


def bank_lines(settings, questions):
    """The bank's lines: text, the source line it comes from, and whether it is a marker."""
    out = [(settings[key], settings["lines"][key], False) for key in SETTINGS]
    for q in questions:
        out.append(("!", q.line_no, True))
        out += [(text, n, False) for text, n in zip([q.text, q.correct] + q.others, q.lines)]
    return out


def encode(lines, name):
    data = bytearray()
    for k, (text, source_line, marker) in enumerate(lines, start=1):
        where = "%s:%d" % (name, source_line)
        if text.startswith("!") and not marker:
            raise SourceError("%s: a text may not begin with \"!\": %r" % (where, text))
        try:
            line = kzcp.encode_line(text, k, round_trip=True)
        except kzcp.KzcpError as e:
            raise SourceError("%s: %s" % (where, e.reason + ": " + repr(e.char)))
        if len(line) > MAX_BYTES:
            raise SourceError("%s: %d bytes; the editor keeps %d" % (where, len(line), MAX_BYTES))
        data += line + b"\r\n"
    return bytes(data)


def verify(data, lines, block_count):
    """Reads the bytes back by the program's rules and compares them with the texts."""
    problems = []
    if not data.endswith(b"\r\n"):
        problems.append("the last line has no CR LF")
    raw = data.split(b"\r\n")[:-1]
    if any(b"\n" in r or b"\r" in r or b"\x1a" in r for r in raw):
        problems.append("a line holds a line end or Ctrl-Z")
    if len(raw) != len(lines):
        problems.append("%d lines read back, %d written" % (len(raw), len(lines)))
    for k, (r, (text, _, _)) in enumerate(zip(raw, lines), start=1):
        if not r:
            problems.append("line %d is empty" % k)
        if kzcp.decode_line(r) != text:
            problems.append("line %d reads back as %r" % (k, kzcp.decode_line(r)))
    markers = [k for k, r in enumerate(raw, start=1) if k > 3 and r[:1] == b"!"]
    if len(markers) != block_count or any(raw[k - 1] != b"!" for k in markers):
        problems.append("the marker lines do not match the questions")
    return problems


def shown(path):
    """A path as the messages show it: from the checkout's root when it lies inside."""
    rel = os.path.relpath(os.path.abspath(path), ROOT)
    return path if rel.startswith("..") else rel


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the bank is up to date")
    parser.add_argument("--source", default=SOURCE, help="the questions in UTF-8 (default: %(default)s)")
    parser.add_argument("--out", default=BANK, help="the bank to write (default: %(default)s)")
    args = parser.parse_args(argv)

    name = shown(args.source)
    try:
        with open(args.source, encoding="utf-8") as f:
            settings, questions = parse(kzcp.split_lines(f.read()), name)
        lines = bank_lines(settings, questions)
        data = encode(lines, name)
    except (SourceError, UnicodeDecodeError, OSError) as e:
        print("make_sample_bank: %s" % e, file=sys.stderr)
        return 1
    problems = verify(data, lines, len(questions))
    if problems:
        for p in problems:
            print("make_sample_bank: %s" % p, file=sys.stderr)
        return 1

    out = shown(args.out)
    same = kzcp.write_program_file(args.out, data, check=args.check)
    if args.check and not same:
        print("make_sample_bank: %s is not what %s gives; run tools/make_sample_bank.py" % (out, name),
              file=sys.stderr)
        return 1
    per_lesson = {}
    for q in questions:
        per_lesson[q.lesson] = per_lesson.get(q.lesson, 0) + 1
    print("%s: %d questions, %d lines, %d bytes (%s)" % (
        out, len(questions), len(lines), len(data), "up to date" if same else "written"))
    print("questions per lesson: " + ", ".join("t%d %d" % kv for kv in sorted(per_lesson.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
