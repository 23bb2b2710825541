#!/usr/bin/env python3
"""Kazakh text to the program's Windows-1251 bytes, and back.

The program stores and shows every text as single Windows-1251 bytes; its fonts
draw the nine Kazakh letters that Windows-1251 lacks at sixteen code points
Kazakh text does not otherwise need (capitals B0..B7, small letters B8..BF, in
the order Ә Ғ Қ Ң Ө Ұ Ү Һ), and Kazakh І/і are typed as Latin I/i.

    kzcp.py encode [-o OUT] [IN]   UTF-8 text -> program bytes, lines ended CR LF
    kzcp.py decode [-o OUT] [IN]   program bytes -> UTF-8 Kazakh, lines ended LF
    kzcp.py selftest               check the table and the round trip (also: no arguments)

IN and OUT default to standard input and output. A character the bytes cannot
hold stops `encode` with its line, column and name: nothing turns into "?",
and no ordinary Windows-1251 character whose byte the fonts draw as a Kazakh
letter (such as "»", "№", "ё") slips through to show as that letter.

As a module: encode_line, encode_lines, encode_text, decode_bytes, decode_line,
write_program_file, KzcpError.
"""

import argparse
import os
import sys
import tempfile
import unicodedata

# Kazakh alphabetical order; capital k sits at B0 + k, its small letter at B8 + k.
KAZAKH_CAPITALS = "ӘҒҚҢӨҰҮҺ"
KAZAKH_SMALLS = "әғқңөұүһ"

LETTER_TO_BYTE = {}
for _k, (_cap, _small) in enumerate(zip(KAZAKH_CAPITALS, KAZAKH_SMALLS)):
    LETTER_TO_BYTE[_cap] = 0xB0 + _k
    LETTER_TO_BYTE[_small] = 0xB8 + _k
# Kazakh І/і (the same code points as the Ukrainian letters) are typed as Latin.
LETTER_TO_BYTE["\u0406"] = ord("I")
LETTER_TO_BYTE["\u0456"] = ord("i")
BYTE_TO_LETTER = {b: ch for ch, b in LETTER_TO_BYTE.items() if b >= 0x80}

# Plain Windows-1251, one to one: the byte Windows leaves undefined (98) stands
# for U+0098 so that every byte has exactly one character.
CP1251 = [bytes([b]).decode("cp1251") if b != 0x98 else "\u0098" for b in range(256)]
CHAR_TO_CP1251 = {ch: b for b, ch in enumerate(CP1251)}

TAB = "\t"


class KzcpError(ValueError):
    """A character that the program's bytes cannot hold, with where it stands."""

    def __init__(self, line_no, column, char, reason):
        self.line_no = line_no
        self.column = column
        self.char = char
        self.reason = reason
        name = unicodedata.name(char, "control character")
        super().__init__(
            "line %d, column %d: %r (U+%04X %s) %s" % (line_no, column, char, ord(char), name, reason)
        )


def _byte_of(ch):
    """The byte for one character, or the reason it has none."""
    if ch in LETTER_TO_BYTE:
        return LETTER_TO_BYTE[ch], None
    if ch != TAB and (ord(ch) < 0x20 or ch in ("\x7f", "\u0098")):
        return None, "is a control character, which no text line may hold"
    b = CHAR_TO_CP1251.get(ch)
    if b is None:
        return None, "cannot be held in Windows-1251 or the Kazakh table"
    if b in BYTE_TO_LETTER:
        return None, "would show as the Kazakh letter %r in the program's fonts" % BYTE_TO_LETTER[b]
    return b, None


def decode_line(data):
    """Readable Kazakh Unicode for one line of the program's bytes.

    Latin I/i inside a word with Cyrillic letters is the Kazakh letter; in a
    word of Latin letters (or one of I/i alone, as a Roman numeral) it stays Latin.
    """
    text = "".join(BYTE_TO_LETTER.get(b) or CP1251[b] for b in data)
    out = []
    i = 0
    while i < len(text):
        if not text[i].isalpha():
            out.append(text[i])
            i += 1
            continue
        j = i
        while j < len(text) and text[j].isalpha():
            j += 1
        word = text[i:j]
        if any(_is_cyrillic(c) for c in word):
            word = word.replace("I", "\u0406").replace("i", "\u0456")
        out.append(word)
        i = j
    return "".join(out)


def _is_cyrillic(ch):
    return "\u0400" <= ch <= "\u04ff"


def encode_line(text, line_no=1, round_trip=False):
    """The program's bytes for one line of text (without its line end).

    With round_trip, also refuse a line that would not decode back to itself:
    a Latin I/i typed inside a Cyrillic word, or a Kazakh І/і inside a Latin one.
    """
    out = bytearray()
    for col, ch in enumerate(text, start=1):
        b, reason = _byte_of(ch)
        if reason:
            raise KzcpError(line_no, col, ch, reason)
        out.append(b)
    if round_trip:
        back = decode_line(bytes(out))
        if back != text:
            col = next(k for k, (a, c) in enumerate(zip(text, back), start=1) if a != c)
            raise KzcpError(
                line_no, col, text[col - 1], "mixes Latin and Cyrillic letters in one word (it reads back as %r)"
                % back[col - 1]
            )
    return bytes(out)


def split_lines(text):
    """Lines of a text, each without its LF or CR LF; a final line end adds no empty line."""
    if text.startswith("\ufeff"):
        text = text[1:]
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [ln[:-1] if ln.endswith("\r") else ln for ln in lines]


def encode_lines(lines, round_trip=False, first_line_no=1):
    """The program's bytes for a list of lines, each ended with CR LF."""
    return b"".join(
        encode_line(ln, n, round_trip) + b"\r\n" for n, ln in enumerate(lines, start=first_line_no)
    )


def encode_text(text, round_trip=False):
    return encode_lines(split_lines(text), round_trip)


def decode_bytes(data):
    """Readable text for the program's bytes: every line decoded, lines ended LF."""
    if not data:
        return ""
    parts = data.split(b"\n")
    ended = parts[-1] == b""
    if ended:
        parts.pop()
    lines = [decode_line(p[:-1] if p.endswith(b"\r") else p) for p in parts]
    return "\n".join(lines) + ("\n" if ended else "")


def write_program_file(path, data, check=False):
    """Puts data at path whole or not at all; with check, only compares.

    Returns True when the file already held exactly these bytes.
    """
    try:
        with open(path, "rb") as f:
            same = f.read() == data
    except FileNotFoundError:
        same = False
    if check or same:
        return same
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".tmp-", suffix=os.path.basename(path))
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise
    return False


SELFTEST_TEXT = (
    "Әә Ғғ Ққ Ңң Өө Ұұ Үү Һһ, Іле, ініміз\n"
    "Шығу, Сұрақ, Қосу, Өшіру, нәтижесі\n"
    "Компьютердің негізгі бөліктері: процессор, жады, USB, Wi-Fi, I тарау\n"
    "Tab\tпен \"тырнақша\" – 1 Кбайт = 1024 байт\n"
)


def selftest():
    """Checks the table and the round trip; returns a list of failures."""
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append("%s: got %r, want %r" % (what, got, want))

    for k in range(8):
        expect("capital %d" % k, LETTER_TO_BYTE[KAZAKH_CAPITALS[k]], 0xB0 + k)
        expect("small %d" % k, LETTER_TO_BYTE[KAZAKH_SMALLS[k]], 0xB8 + k)
    # The words of the program's own texts, as kazakh.md spells their bytes.
    for word, raw in (("Шығу", "Шы№у"), ("Сұрақ", "СЅрає"), ("Қосу", "Іосу"), ("Өшіру", "ґшiру"),
                      ("нәтижесі", "нётижесi")):
        expect("bytes of " + word, encode_line(word), raw.encode("cp1251"))
        expect("decoded " + raw, decode_line(raw.encode("cp1251")), word)
    data = encode_text(SELFTEST_TEXT, round_trip=True)
    expect("line ends", data.count(b"\r\n"), SELFTEST_TEXT.count("\n"))
    expect("round trip", decode_bytes(data), SELFTEST_TEXT)
    expect("every byte decodes", len(set(decode_line(bytes([b])) for b in range(256))), 256)
    for bad in ("»", "№", "ё", "°", "ї", "\u0259", "\u2212", "\x1a", "\u0098", "\U0001F600"):
        try:
            encode_line("ab" + bad, 7)
            failures.append("%r was not refused" % bad)
        except KzcpError as e:
            expect("where %r stands" % bad, (e.line_no, e.column, e.char), (7, 3, bad))
    for mixed in ("кiтап", "Wіndows"):
        try:
            encode_line(mixed, round_trip=True)
            failures.append("mixed word %r was not refused" % mixed)
        except KzcpError:
            pass
    # Accepted without the round-trip check, since the bytes are the same.
    expect("Latin i in a Kazakh word", encode_line("кiтап"), encode_line("кітап"))
    return failures


def _read_input(path):
    if path in (None, "-"):
        return sys.stdin.buffer.read()
    with open(path, "rb") as f:
        return f.read()


def _write_output(path, data):
    if path in (None, "-"):
        sys.stdout.buffer.write(data)
        sys.stdout.buffer.flush()
    else:
        with open(path, "wb") as f:
            f.write(data)


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Kazakh UTF-8 text to the program's Windows-1251 bytes and back."
    )
    sub = parser.add_subparsers(dest="command")
    enc = sub.add_parser("encode", help="UTF-8 text to program bytes, every line ended CR LF")
    enc.add_argument("input", nargs="?", help="UTF-8 text file (default: standard input)")
    enc.add_argument("-o", "--output", help="file to write (default: standard output)")
    enc.add_argument("--strict", action="store_true",
                     help="also refuse Latin I/i inside Cyrillic words (and the reverse)")
    dec = sub.add_parser("decode", help="program bytes to readable UTF-8 Kazakh")
    dec.add_argument("input", nargs="?", help="file of program bytes (default: standard input)")
    dec.add_argument("-o", "--output", help="file to write (default: standard output)")
    sub.add_parser("selftest", help="check the table and the round trip (the default)")
    args = parser.parse_args(argv)

    if args.command == "encode":
        raw = _read_input(args.input)
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            print("kzcp: input is not UTF-8 (byte %d)" % e.start, file=sys.stderr)
            return 1
        try:
            data = encode_text(text, round_trip=args.strict)
        except KzcpError as e:
            print("kzcp: %s" % e, file=sys.stderr)
            return 1
        _write_output(args.output, data)
        return 0
    if args.command == "decode":
        _write_output(args.output, decode_bytes(_read_input(args.input)).encode("utf-8"))
        return 0
    failures = selftest()
    for f in failures:
        print("kzcp selftest: " + f, file=sys.stderr)
    if failures:
        return 1
    print("kzcp selftest: the table and the round trip are sound")
    return 0


if __name__ == "__main__":
    sys.exit(main())
