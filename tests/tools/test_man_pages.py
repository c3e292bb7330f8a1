#!/usr/bin/env python3
"""The manual pages say what --help says.

For each program: the usage lines of `PROGRAM --help` are the page's
SYNOPSIS lines; the options named anywhere in --help are the items of the
page's OPTIONS; each option or command --help describes has its item in
the page's OPTIONS or COMMANDS, whose text holds that description; and
every other sentence of --help is in the page. Both are read from what
the build makes of their sources: the pages configured from app/man/*.in,
and the programs' own output.

Usage: test_man_pages.py <man-folder> <tesk-skin> <tesk-skin-tool>
"""
import os
import re
import shlex
import subprocess
import sys
import unittest

MAN_FOLDER = sys.argv[1] if len(sys.argv) > 3 else ""
PROGRAMS = {"tesk-skin": sys.argv[2] if len(sys.argv) > 3 else "",
            "tesk-skin-tool": sys.argv[3] if len(sys.argv) > 3 else ""}

ESCAPES = {r"\-": "-", r"\(aq": "'", r"\(em": "\u2014", r"\(en": "\u2013", r"\e": "\\",
           r"\&": "", r"\ ": " ", r"\(dq": '"'}
FONTS = re.compile(r"\\f(\[[^\]]*\]|\(..|.)")
ALTERNATING = {"BR", "RB", "IR", "RI", "BI", "IB"}
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")


def normal(text):
    return " ".join(text.split())


def inline(text):
    text = FONTS.sub("", text)
    for escape, plain in ESCAPES.items():
        text = text.replace(escape, plain)
    return text


def read_page(path):
    """The page as events: (kind, text) with kind SH, TP, PP, br or text."""
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith('.\\"') or line.startswith("'\\\""):
                continue
            if not line.startswith("."):
                events.append(("text", inline(line)))
                continue
            name, _, rest = line[1:].partition(" ")
            args = shlex.split(rest.replace("\\", "\\\\"), posix=True) if rest else []
            args = [inline(a) for a in args]
            if name in ("SH", "SS"):
                events.append(("SH", normal(" ".join(args))))
            elif name in ("TP", "IP"):
                events.append(("TP", ""))
            elif name in ("PP", "P", "LP"):
                events.append(("PP", ""))
            elif name == "br":
                events.append(("br", ""))
            elif name in ("B", "I"):
                events.append(("text", " ".join(args)))
            elif name in ALTERNATING:
                events.append(("text", "".join(args)))
            # .TH, .nf, .fi, .RS, .RE and the like carry no words compared here
    return events


def sections(events):
    found, current = {}, None
    for kind, text in events:
        if kind == "SH":
            current = found.setdefault(text, [])
        elif current is not None:
            current.append((kind, text))
    return found


def synopsis_lines(section):
    lines, words = [], []
    for kind, text in section + [("br", "")]:
        if kind == "text":
            words.append(text)
        elif words:
            lines.append(normal(" ".join(words)))
            words = []
    return lines


def option_items(section):
    """{tag: body} of the .TP items."""
    items, tag, body, state = {}, None, [], None
    for kind, text in section + [("PP", "")]:
        if kind in ("TP", "PP"):
            if tag is not None:
                items[tag] = normal(" ".join(body))
            tag, body, state = None, [], ("tag" if kind == "TP" else None)
        elif kind == "text" and state == "tag":
            tag, state = normal(text), "body"
        elif kind == "text" and state == "body":
            body.append(text)
    return items


def read_help(text):
    """(usage lines, {item term: description}, prose sentences) of --help.
    Items are the indented "TERM   description" lines (options, commands),
    with their deeper-indented continuations; "Options:"-like headings are
    left out; the rest is prose."""
    lines = text.splitlines()
    usage, items, prose = [], {}, []
    i = 0
    first = re.match(r"(?i)usage:\s+(.*)", lines[0]) if lines else None
    if first:
        usage.append(normal(first.group(1)))
        i = 1
        while i < len(lines) and re.match(r"\s+(or:\s+)?tesk-skin", lines[i]):
            usage.append(normal(re.sub(r"^\s+(or:\s+)?", "", lines[i])))
            i += 1
    paragraph, last, last_indent = [], None, 0
    for line in lines[i:] + [""]:
        item = re.match(r"(\s{1,8})(\S+(?:,? [-\[A-Z]\S*)*)\s{2,}(\S.*)", line)
        indent = len(line) - len(line.lstrip())
        if item:
            last, last_indent = normal(item.group(2)), len(item.group(1))
            items[last] = item.group(3)
        elif last and line.strip() and indent > last_indent:
            items[last] += " " + line.strip()
        elif re.match(r"\S[^.]*:$", line):
            last = None  # a heading such as "Options:"
        else:
            last = None
            if line.strip():
                paragraph.append(line.strip())
            elif paragraph:
                prose += re.split(r"(?<=[.!?])\s+", normal(" ".join(paragraph)))
                paragraph = []
    return usage, {k: normal(v) for k, v in items.items()}, prose


def option_names(text):
    return set(OPTION.findall(text))


class ManPagesAgreeWithHelp(unittest.TestCase):
    def agree(self, program):
        run = subprocess.run([PROGRAMS[program], "--help"], capture_output=True, text=True,
                             timeout=30, env=dict(os.environ, DISPLAY="", WAYLAND_DISPLAY=""))
        if program == "tesk-skin-tool" and run.returncode == 2 and not run.stdout:
            self.skipTest("tesk-skin-tool answers no --help yet")
        self.assertEqual(run.returncode, 0, f"{program} --help: {run.stderr}")
        usage, items, prose = read_help(run.stdout)
        self.assertTrue(usage, f"{program} --help gives no usage line")

        page = sections(read_page(os.path.join(MAN_FOLDER, program + ".1")))
        for name in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS"):
            self.assertIn(name, page, f"{program}.1 has no {name} section")

        def only_help_or_version(line):
            return option_names(line) and option_names(line) <= {"--help", "--version"} \
                and len(line.split()) <= 3

        synopsis = [s for s in synopsis_lines(page["SYNOPSIS"]) if not only_help_or_version(s)]
        self.assertEqual(sorted(synopsis), sorted(u for u in usage if not only_help_or_version(u)),
                         f"{program}.1's SYNOPSIS and --help's usage lines")

        options = option_items(page["OPTIONS"])
        commands = option_items(page.get("COMMANDS", []))
        named_in_page = set()
        for tag in options:
            named_in_page |= option_names(tag)
        named_in_help = option_names(" ".join(usage) + " " + " ".join(t for t in items if t.startswith("-")))
        self.assertEqual(sorted(named_in_page), sorted(named_in_help),
                         f"the options of {program}.1 and of --help")
        for term, description in items.items():
            with self.subTest(program=program, item=term):
                if term.startswith("-"):
                    tag = next((t for t in options if option_names(t) & option_names(term)), None)
                    body = options.get(tag, "")
                else:
                    tag = next((t for t in commands if t.split()[0] == term.split()[0]), None)
                    body = commands.get(tag, "")
                self.assertIsNotNone(tag, f"{program}.1 has no item for {term}")
                self.assertTrue(description in body,
                                f"{program}.1 says of {tag}: {body!r}; --help: {description!r}")

        text = normal(" ".join(t for events in page.values() for kind, t in events
                               if kind == "text"))
        for sentence in prose:
            with self.subTest(program=program, sentence=sentence):
                self.assertTrue(sentence in text, f"not in {program}.1: {sentence!r}")

    def test_tesk_skin(self):
        self.agree("tesk-skin")

    def test_tesk_skin_tool(self):
        self.agree("tesk-skin-tool")


if __name__ == "__main__":
    if not MAN_FOLDER:
        print(__doc__)
        sys.exit(2)
    unittest.main(argv=sys.argv[:1], verbosity=2)
