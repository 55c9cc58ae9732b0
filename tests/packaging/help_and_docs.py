#!/usr/bin/env python3
"""The programs' --help texts, their manual pages and the bash completion come from one source: every
usage line, section and entry that --help prints is in the manual page as man shows it, and the
completion offers every command --help lists and every format `lumatype-cli formats` lists.
Usage: help_and_docs.py LUMATYPE-CLI LUMATYPE DOCS-DIR (LUMATYPE may be "-" for a build without the window)."""
import os
import re
import subprocess
import sys
import unittest

CLI, WINDOW, DOCS = sys.argv[1:4]


def run(*args, **kw):
    return subprocess.run(args, capture_output=True, text=True, check=True, **kw).stdout


def flat(text):
    return " ".join(text.replace("\u2019", "'").replace("\u2018", "'").split())


def help_chunks(text):
    """The help as it is laid out: usage lines, section titles, and runs of lines of one indent
    (a term, or the wrapped text under it)."""
    chunks, run_lines, indent = [], [], None
    for line in text.splitlines() + [""]:
        this = len(line) - len(line.lstrip(" "))
        if line.startswith("Usage: ") or line.startswith("       "):
            chunks.append(("usage", line.strip().removeprefix("Usage: ")))
            continue
        if run_lines and (not line.strip() or this != indent or this == 2):
            chunks.append(("text", " ".join(run_lines)))
            run_lines = []
        if not line.strip():
            continue
        if this == 0 and line.endswith(":"):
            chunks.append(("title", line[:-1]))
            continue
        run_lines.append(line.strip())
        indent = this
    return chunks


def complete(script, line):
    """What the completion offers for the command line typed so far."""
    probe = f"""
source /usr/share/bash-completion/bash_completion
source {script!r}
line={line!r}
read -ra COMP_WORDS <<< "$line"
[[ $line == *' ' ]] && COMP_WORDS+=('')
COMP_LINE=$line COMP_POINT=${{#line}} COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
_lumatype_cli
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    return run("bash", "-c", probe).split()


class HelpAndManualPages(unittest.TestCase):
    def check_program(self, program, page):
        text = run(program, "--help")
        shown = run("man", "--warnings", "-E", "UTF-8", "-l", page,
                    env=dict(os.environ, MANWIDTH="100", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING=""))
        man = flat(shown)
        chunks = help_chunks(text)
        self.assertGreater(len([c for c in chunks if c[0] == "title"]), 2, text)
        for kind, chunk in chunks:
            expected = chunk.upper() if kind == "title" else flat(chunk)
            self.assertTrue(expected in man, f"{os.path.basename(page)} lacks the --help {kind}: {chunk}")

    def test_cli_page_holds_its_help(self):
        self.check_program(CLI, os.path.join(DOCS, "lumatype-cli.1"))

    @unittest.skipIf(WINDOW == "-", "built without the window")
    def test_window_page_holds_its_help(self):
        self.check_program(WINDOW, os.path.join(DOCS, "lumatype.1"))


class Version(unittest.TestCase):
    def test_both_programs_name_the_commit_they_were_built_from(self):
        line = re.compile(r"^(lumatype(?:-cli)?) (\d+\.\d+\.\d+) \(commit ([0-9a-f]{12}(?:-dirty)?|unknown)\)$")
        programs = [CLI] + ([] if WINDOW == "-" else [WINDOW])
        # No display: the window program answers before it needs one.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        seen = [line.match(run(p, "--version", env=env).strip()) for p in programs]
        for program, match in zip(programs, seen):
            self.assertTrue(match, program)
        self.assertEqual(len({m.group(3) for m in seen}), 1)
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        head = subprocess.run(["git", "-C", source, "rev-parse", "--short=12", "HEAD"], capture_output=True, text=True)
        if head.returncode == 0:
            self.assertEqual(seen[0].group(3).removesuffix("-dirty"), head.stdout.strip(),
                             "the programs were built from another commit: rebuild them")


class Completion(unittest.TestCase):
    script = os.path.join(DOCS, "lumatype-cli")

    def test_offers_every_command_of_the_help(self):
        text = run(CLI, "--help")
        commands = re.findall(r"^  ([a-z][a-z-]*)\b", text.split("\nCommands:\n")[1].split("\n\n")[0], re.M)
        self.assertIn("convert", commands)
        self.assertEqual(sorted(complete(self.script, "lumatype-cli ")), sorted(commands))
        self.assertEqual(complete(self.script, "lumatype-cli --data /tmp co"), ["convert"])

    def test_offers_every_format_after_to(self):
        formats = [line.split()[0] for line in run(CLI, "formats").splitlines()]
        self.assertEqual(sorted(complete(self.script, "lumatype-cli convert --to ")), sorted(formats))
        self.assertEqual(complete(self.script, "lumatype-cli convert --to pdf,s"), ["pdf,svg"])

    def test_offers_options_their_choices_and_actions(self):
        rows = [
            ("lumatype-cli convert --emb", ["--embed"]),
            ("lumatype-cli convert --embed ", ["full", "none", "subset"]),
            ("lumatype-cli convert --encrypt ", ["128", "40"]),
            ("lumatype-cli emf ", ["dump", "items", "render"]),
            ("lumatype-cli settings ", ["get", "set"]),
            ("lumatype-cli --", ["--data", "--help", "--version"]),
        ]
        for line, offered in rows:
            self.assertEqual(sorted(complete(self.script, line)), offered, line)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
