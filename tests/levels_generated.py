#!/usr/bin/env python3
"""The level generators under scripts/levels write the shipped levels byte for byte.

Runs every generator into a temporary content folder (nothing is written into the source tree,
compiled Python files included) and compares each file it wrote with the one under content/.
A difference means a generated file was edited by hand, or a generator was changed without
running it: change the generator, run it, commit both.

    python3 tests/levels_generated.py [SOURCE_DIR]
"""

import difflib
import os
import subprocess
import sys
import tempfile

GENERATORS = ["scripts/levels/build.py", "scripts/levels/make_levels_11_20.py"]
LEVELS = os.path.join("resources", "Levels")
# Level 1 is made by hand; every other level file is a generator's.
HAND_MADE = {os.path.join(LEVELS, "Level 1.json"), os.path.join(LEVELS, "Level 1 New.json")}
SHOWN_LINES = 30  # of each file's difference


def generate(source, generator, out):
    """Runs one generator into `out`; its error output when it fails, else None."""
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    run = subprocess.run([sys.executable, "-B", os.path.join(source, generator), "--out", out],
                         cwd=out, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        return "%s failed (exit %d):\n%s%s" % (generator, run.returncode, run.stdout, run.stderr)
    return None


def written(out):
    for dirpath, _, files in os.walk(out):
        for f in files:
            yield os.path.relpath(os.path.join(dirpath, f), out)


def compare(out, content, rel):
    """What differs between the generated `rel` and the shipped one, or None."""
    shipped = os.path.join(content, rel)
    if not os.path.exists(shipped):
        return "%s: written by a generator but not in content/" % rel
    with open(os.path.join(out, rel), "rb") as f:
        new = f.read()
    with open(shipped, "rb") as f:
        old = f.read()
    if new == old:
        return None
    diff = list(difflib.unified_diff(old.decode("utf-8", "replace").splitlines(),
                                     new.decode("utf-8", "replace").splitlines(),
                                     "content/" + rel, "generated/" + rel, lineterm="", n=1))
    more = len(diff) - SHOWN_LINES
    return "\n".join(diff[:SHOWN_LINES] + (["... (%d more lines)" % more] if more > 0 else []))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, ".."))
    content = os.path.join(source, "content")
    problems, files = [], []
    with tempfile.TemporaryDirectory(prefix="velmora-levels-") as out:
        for generator in GENERATORS:
            failure = generate(source, generator, out)
            if failure:
                problems.append(failure)
        files = sorted(written(out))
        problems += [p for p in (compare(out, content, rel) for rel in files) if p]
    shipped = {os.path.join(LEVELS, f) for f in os.listdir(os.path.join(content, LEVELS))}
    problems += ["%s: in content/ but no generator writes it" % rel
                 for rel in sorted(shipped - HAND_MADE - set(files))]
    if problems:
        print("\n\n".join(problems))
        print("\n%d problems in %d generated files: change a level in its generator, not in its files, "
              "run the generator, and commit both" % (len(problems), len(files)))
        return 1
    print("%d generated files are the shipped ones, byte for byte" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
