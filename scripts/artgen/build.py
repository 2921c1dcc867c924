#!/usr/bin/python3
"""Writes every picture and sprite sheet under res/ from the modules beside this script (Debian's
python3 with python3-pil, which scripts/setup installs). The committed files are what the game
reads; edit the modules, then run

    scripts/artgen/build.py          # rewrite the pictures and sheets
    scripts/artgen/build.py --check  # fail when a file differs from what the modules give
    scripts/artgen/build.py --contact FILE  # also write a contact sheet of every frame (not for res/)

The same modules give the same bytes on every run. Modules run in this order: the shared pieces,
the item icons, the fish, the cat, then every module of screens/ by file name (docs/art.md).
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # the tests run this from the source tree
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "res")

from artlib import Art  # noqa: E402
import sheets  # noqa: E402

CORE_MODULES = ["common", "items", "fish", "cats"]
PICTURE_ENDINGS = (".png", ".jpg", ".jpeg")


def modules():
    names = [m for m in CORE_MODULES if os.path.exists(os.path.join(HERE, m + ".py"))]
    screens = os.path.join(HERE, "screens")
    if os.path.isdir(screens):
        names += ["screens." + f[:-3] for f in sorted(os.listdir(screens))
                  if f.endswith(".py") and not f.startswith("_")]
    return [importlib.import_module(n) for n in names]


def build_art():
    art = Art(sheets.STARTUP)
    for m in modules():
        m.build(art)
    return art


def is_sheet(path):
    try:
        with open(path, encoding="utf-8") as f:
            return '"frames"' in f.read()
    except (OSError, UnicodeDecodeError):
        return False


def strays(outputs):
    """Pictures and sheets under res/ that no module writes."""
    found = []
    for folder, _, files in os.walk(RES):
        for f in files:
            full = os.path.join(folder, f)
            rel = os.path.relpath(full, RES).replace(os.sep, "/")
            if rel in outputs:
                continue
            if f.lower().endswith(PICTURE_ENDINGS) or (f.endswith(".plist") and is_sheet(full)):
                found.append(rel)
    return sorted(found)


def contact_sheet(art, path):
    """Every frame on a grey back with its sheet's colour band, for a person to look at."""
    from PIL import Image
    frames = [(s, n, p) for s, fr in art.sheets.items() for n, p in sorted(fr.items())]
    cell = 132
    cols = 12
    rows = (len(frames) + cols - 1) // cols
    out = Image.new("RGBA", (cols * cell, max(1, rows) * cell), (120, 140, 160, 255))
    for i, (_, _, pic) in enumerate(frames):
        p = pic.copy()
        p.thumbnail((cell - 4, cell - 4))
        x, y = (i % cols) * cell, (i // cols) * cell
        out.alpha_composite(p, (x + (cell - p.size[0]) // 2, y + (cell - p.size[1]) // 2))
    out.save(path)


def main(argv):
    check = "--check" in argv
    art = build_art()
    outputs = art.outputs()
    stale = []
    for rel, data in sorted(outputs.items()):
        path = os.path.join(RES, rel)
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if "--contact" in argv:
        contact_sheet(art, argv[argv.index("--contact") + 1])
    unknown = strays(outputs)
    if unknown:
        print("not written by scripts/artgen (add them to a module, or remove them): " + ", ".join(unknown),
              file=sys.stderr)
    if stale:
        print("out of date (run scripts/artgen/build.py): " + ", ".join(stale), file=sys.stderr)
    return 1 if stale or (check and unknown) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
