# The generator's tools: a drawing canvas, the shared shapes (panels, buttons, glyphs), the registry
# of pictures and sheet frames, the sheet packer and the deterministic PNG writer.
#
# Everything is drawn at SS times the final size and reduced with a box filter, which gives smooth
# edges without depending on a font or an anti-aliasing mode. Nothing here reads the clock, the
# environment or the file system, so every run draws the same pixels.

import hashlib
import io
import json
import math
import posixpath

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import palette as P

SS = 4  # supersampling factor
PAD = 2  # empty pixels around each frame in a sheet, so that filtering never bleeds a neighbour in
MAX_SHEET_WIDTH = 1024


def rgba(c, a=None):
    if len(c) == 4 and a is None:
        return tuple(c)
    return tuple(c[:3]) + ((255 if a is None else a),)


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(rgba(a), rgba(b)))


class Canvas:
    """A transparent picture of w x h pixels; coordinates are in final pixels (floats allowed),
    y down, origin top left."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    # --- coordinates ---------------------------------------------------------------------------
    @staticmethod
    def s(v):
        return int(round(v * SS))

    def box(self, x0, y0, x1, y1):
        return [self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1]

    def pts(self, points):
        return [(self.s(x), self.s(y)) for x, y in points]

    # --- masks ---------------------------------------------------------------------------------
    def mask(self):
        return Image.new("L", self.img.size, 0)

    def paint(self, mask, fill):
        """Lays fill (a colour or an RGBA picture of the canvas's size) over the canvas through mask."""
        box = mask.getbbox()
        if box is None:
            return
        mask = mask.crop(box)
        if isinstance(fill, Image.Image):
            layer = fill.crop(box)
        else:
            layer = Image.new("RGBA", mask.size, rgba(fill))
        layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
        self.img.paste(Image.alpha_composite(self.img.crop(box), layer), box)

    def shape_mask(self, kind, *args, **kw):
        m = self.mask()
        d = ImageDraw.Draw(m)
        getattr(d, kind)(*args, fill=255, **kw)
        return m

    # --- shapes (each painted straight on) ---------------------------------------------------------
    def rrect(self, x0, y0, x1, y1, r, fill):
        self.paint(self.shape_mask("rounded_rectangle", self.box(x0, y0, x1, y1), radius=self.s(r)), fill)

    def rect(self, x0, y0, x1, y1, fill):
        self.paint(self.shape_mask("rectangle", self.box(x0, y0, x1, y1)), fill)

    def ellipse(self, x0, y0, x1, y1, fill):
        self.paint(self.shape_mask("ellipse", self.box(x0, y0, x1, y1)), fill)

    def circle(self, cx, cy, r, fill):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill)

    def polygon(self, points, fill):
        self.paint(self.shape_mask("polygon", self.pts(points)), fill)

    def line(self, points, width, fill, round_caps=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        p = self.pts(points)
        wd = max(1, self.s(width))
        d.line(p, fill=255, width=wd, joint="curve")
        if round_caps:
            for x, y in p:
                d.ellipse([x - wd / 2, y - wd / 2, x + wd / 2, y + wd / 2], fill=255)
        self.paint(m, fill)

    def arc(self, cx, cy, r, start, end, width, fill):
        """An arc of the circle (degrees, 0 = right, clockwise as y grows down)."""
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in frange(start, end, 24)]
        self.line(pts, width, fill)

    def pie(self, cx, cy, r, start, end, fill):
        m = self.shape_mask("pieslice", self.box(cx - r, cy - r, cx + r, cy + r), start=start, end=end)
        self.paint(m, fill)

    def star(self, cx, cy, r_out, r_in, fill, points=5, turn=-90):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(turn + i * 180 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, fill)

    def vgradient(self, top, bottom, y0=0, y1=None):
        """A picture of the canvas's size running from top to bottom between rows y0 and y1."""
        y1 = self.h if y1 is None else y1
        col = Image.new("RGBA", (1, self.img.size[1]))
        a, b = self.s(y0), max(self.s(y0) + 1, self.s(y1))
        for y in range(self.img.size[1]):
            t = min(1.0, max(0.0, (y - a) / (b - a)))
            col.putpixel((0, y), mix(top, bottom, t))
        return col.resize(self.img.size, Image.NEAREST)

    def shadow(self, mask, offset=(0, 3), blur=3, colour=P.SHADOW):
        """A soft shadow of a mask, laid under what is on the canvas already."""
        m = mask.transform(mask.size, Image.AFFINE, (1, 0, -self.s(offset[0]), 0, 1, -self.s(offset[1])))
        m = m.filter(ImageFilter.GaussianBlur(self.s(blur)))
        layer = Image.new("RGBA", self.img.size, rgba(colour))
        layer.putalpha(ImageChops.multiply(m, Image.new("L", m.size, rgba(colour)[3])))
        self.img = Image.alpha_composite(layer, self.img)

    def outline(self, width, colour):
        """A rim of `width` pixels around everything drawn so far (for glyphs on busy backs)."""
        a = self.img.getchannel("A")
        # A box blur brought back to full strength grows the shape by about the box's radius, with
        # soft corners, at a fraction of the cost of a rank filter.
        grown = a.filter(ImageFilter.BoxBlur(self.s(width))).point(lambda v: min(255, v * 6))
        layer = Image.new("RGBA", self.img.size, rgba(colour))
        layer.putalpha(grown)
        self.img = Image.alpha_composite(layer, self.img)

    def tinted(self, colour):
        """Every drawn pixel recoloured to one colour, its alpha kept (silhouettes)."""
        layer = Image.new("RGBA", self.img.size, rgba(colour))
        layer.putalpha(self.img.getchannel("A"))
        self.img = layer

    def lay(self, other, x=0, y=0):
        """Another canvas (or a final-size picture) drawn onto this one at (x, y)."""
        if isinstance(other, Canvas):
            src = other.img
        else:
            src = other.resize((other.size[0] * SS, other.size[1] * SS), Image.NEAREST)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(src, (self.s(x), self.s(y)))
        self.img = Image.alpha_composite(self.img, layer)

    def done(self):
        """The final picture: reduced to w x h."""
        return self.img.reduce(SS)


def frange(a, b, n):
    return [a + (b - a) * i / n for i in range(n + 1)]


# --- the shared looks ------------------------------------------------------------------------------

def panel(w, h, face=P.FOAM, border=P.DEEP, radius=18, bw=5, shade=True, margin=6):
    """A rounded panel with a border, a lighter top and a soft shadow, inside a margin for the shadow."""
    c = Canvas(w, h)
    x0, y0, x1, y1 = margin, margin - 2, w - margin, h - margin
    outer = c.shape_mask("rounded_rectangle", c.box(x0, y0, x1, y1), radius=c.s(radius))
    c.paint(outer, border)
    top = mix(face, P.WHITE, 0.55)
    c.rrect(x0 + bw, y0 + bw, x1 - bw, y1 - bw, max(2, radius - bw), c.vgradient(top, face, y0, y0 + (y1 - y0) * 0.5))
    c.rrect(x0 + bw + 3, y0 + bw + 2, x1 - bw - 3, y0 + bw + 6, 2, rgba(P.WHITE, 120))
    if shade:
        c.shadow(outer)
    return c


def button(w, h, face, edge, pressed=False, radius=None, margin=3):
    """A button face: a rounded body on a darker base that gives it depth; pressed, the body sits
    down on the base and darkens."""
    c = Canvas(w, h)
    radius = h * 0.32 if radius is None else radius
    depth = 2 if pressed else 5
    x0, x1 = margin, w - margin
    y0, y1 = margin + (3 if pressed else 0), h - margin
    base = c.shape_mask("rounded_rectangle", c.box(x0, y0, x1, y1), radius=c.s(radius))
    c.paint(base, mix(edge, P.NAVY, 0.35))
    body = mix(face, edge, 0.18) if pressed else face
    top = mix(body, P.WHITE, 0.35 if not pressed else 0.15)
    c.rrect(x0 + 2, y0 + 2, x1 - 2, y1 - depth, radius - 2, c.vgradient(top, body, y0, y1 - depth))
    if not pressed:
        c.rrect(x0 + radius * 0.5, y0 + 5, x1 - radius * 0.5, y0 + 5 + (h * 0.14), h * 0.07, rgba(P.WHITE, 110))
    c.shadow(base, offset=(0, 1.5), blur=1.5)
    return c


def round_button(d, face, edge, pressed=False, margin=3):
    c = Canvas(d, d)
    r = d / 2 - margin
    cx = cy = d / 2
    dy = 1.5 if pressed else 0
    base = c.shape_mask("ellipse", c.box(cx - r, cy - r + dy, cx + r, cy + r))
    c.paint(base, mix(edge, P.NAVY, 0.35))
    body = mix(face, edge, 0.2) if pressed else face
    c.ellipse(cx - r + 2, cy - r + 2 + dy, cx + r - 2, cy + r - (2 if pressed else 4),
              c.vgradient(mix(body, P.WHITE, 0.3), body, cy - r, cy + r))
    c.shadow(base, offset=(0, 1), blur=1.2)
    return c


# --- registry, packing and output -------------------------------------------------------------------

def png_bytes(img):
    """The picture as PNG with nothing but its pixels: no time, no text, no gamma or size chunks.
    Pictures with few colours are written as palette PNGs, which keeps res/ small."""
    img = img.convert("RGBA")
    out = io.BytesIO()
    colours = img.getcolors(256)
    if colours is not None:
        pal = img.quantize(colors=len(colours), method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        if pal.convert("RGBA").tobytes() == img.tobytes():
            pal.info.clear()
            pal.save(out, "PNG", optimize=True)
            return out.getvalue()
    clean = Image.frombytes("RGBA", img.size, img.tobytes())
    clean.save(out, "PNG", optimize=True, compress_level=9)
    return out.getvalue()


class Art:
    """What the modules add to: pictures (files of their own) and frames of sheets."""

    def __init__(self, startup_sheets):
        self.sheets = {}  # sheet path -> {frame name: picture}, in order of declaration
        self.pictures = {}  # file path -> picture
        self.frame_home = {}  # frame name -> sheet path
        for s in startup_sheets:
            self.sheet(s)

    def sheet(self, path):
        """Declares a sheet (one the game loads by itself, outside the start-up list)."""
        assert path.endswith(".plist"), path
        self.sheets.setdefault(path, {})
        return path

    def frame(self, sheet, name, picture):
        """Adds a frame: `picture` is a Canvas or a PIL picture."""
        assert sheet in self.sheets, "unknown sheet %s (declare it with art.sheet)" % sheet
        assert name not in self.frame_home, "frame %s is in %s already" % (name, self.frame_home.get(name))
        self.frame_home[name] = sheet
        self.sheets[sheet][name] = picture.done() if isinstance(picture, Canvas) else picture

    def picture(self, path, picture):
        assert path.endswith(".png"), path
        assert path not in self.pictures, path
        self.pictures[path] = picture.done() if isinstance(picture, Canvas) else picture

    def outputs(self):
        """Every file under res/, by its path below res/, as bytes."""
        out = {}
        for path, pic in sorted(self.pictures.items()):
            out[path] = png_bytes(pic)
        for path, frames in self.sheets.items():
            texture_name = posixpath.splitext(posixpath.basename(path))[0] + ".png"
            texture, rects = pack(frames)
            doc = {"texture": texture_name,
                   "frames": [{"name": n, "rect": rects[n]} for n in sorted(frames)]}
            out[path] = (json.dumps(doc, indent=None, separators=(", ", ": "))
                         .replace('"frames": [', '"frames": [\n  ').replace("}, {", "},\n  {")
                         + "\n").encode()
            out[posixpath.join(posixpath.dirname(path), texture_name)] = png_bytes(texture)
        return out


def pack(frames):
    """Shelf packing: tallest first (then widest, then by name); identical pictures share a region."""
    unique, rects, same = {}, {}, {}
    for name in sorted(frames):
        pic = frames[name]
        key = hashlib.sha256(pic.tobytes() + repr(pic.size).encode()).hexdigest()
        if key in unique:
            same[name] = unique[key]
        else:
            unique[key] = name
    order = sorted(unique.values(), key=lambda n: (-frames[n].size[1], -frames[n].size[0], n))
    if not order:
        return Image.new("RGBA", (4, 4), (0, 0, 0, 0)), {}
    area = sum((frames[n].size[0] + PAD) * (frames[n].size[1] + PAD) for n in order)
    widest = max(frames[n].size[0] for n in order) + 2 * PAD
    width = min(MAX_SHEET_WIDTH, max(widest, int(math.sqrt(area) * 1.15)))
    width = (width + 3) // 4 * 4
    x, y, row = PAD, PAD, 0
    for n in order:
        w, h = frames[n].size
        if x + w + PAD > width:
            x, y, row = PAD, y + row + PAD, 0
        rects[n] = [x, y, w, h]
        x += w + PAD
        row = max(row, h)
    height = y + row + PAD
    tex = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for n in order:
        tex.paste(frames[n], tuple(rects[n][:2]))
    for n, first in same.items():
        rects[n] = rects[first]
    return tex, rects
