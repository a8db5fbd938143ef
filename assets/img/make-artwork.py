#!/usr/bin/env python3
"""Draws every picture in this folder from scratch.

Only the Python standard library and ImageMagick's command-line tool are used.
Every picture is built from vector shapes, gradients, blurs and seeded noise,
so running the script again gives the same files.

    python3 assets/img/make-artwork.py            # all pictures
    python3 assets/img/make-artwork.py im-db.png  # only the named ones
"""

import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.normpath(os.path.join(HERE, "..", "fonts", "Vazirmatn-Bold.ttf"))
MAGICK = [shutil.which("magick")] if shutil.which("magick") else [shutil.which("convert")]
ENV = dict(os.environ, MAGICK_THREAD_LIMIT="1", OMP_NUM_THREADS="1")
TMP = tempfile.mkdtemp(prefix="kinelo-art-")

# Palette
RED = "#FF282A"
RED2 = "#D42024"
RED3 = "#A3171B"
RED4 = "#6E0E12"
INK = "#151515"
CHAR = "#232323"
GREY = "#3F3F3F"
GREY2 = "#5A5A5A"
GREY3 = "#7A7A7A"
MID = "#9E9E9E"
SILVER = "#BDBDBD"
LIGHT = "#F3F3F3"
WHITE = "#FFFFFF"
SKIN = "#E3A98B"


def im(*args):
    subprocess.run(MAGICK + [str(a) for a in args], check=True, env=ENV)


def n(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (n(x), n(y)) for x, y in points)


# ---------------------------------------------------------------- MVG pieces

def shape(prim, fill="none", stroke="none", sw=0, tf=None, dash=None, cap="round", join="round"):
    out = ["push graphic-context"]
    if tf:
        out.append(tf)
    out.append("fill '%s'" % fill)
    out.append("stroke '%s'" % stroke)
    if sw:
        out.append("stroke-width %s" % n(sw))
        out.append("stroke-linecap %s" % cap)
        out.append("stroke-linejoin %s" % join)
    if dash:
        out.append("stroke-dasharray %s" % ",".join(n(d) for d in dash))
    out.append(prim)
    out.append("pop graphic-context")
    return "\n".join(out) + "\n"


def group(body, tf):
    return "push graphic-context\n%s\n%s\npop graphic-context\n" % (tf, body)


def rect(x0, y0, x1, y1):
    return "rectangle %s,%s %s,%s" % (n(x0), n(y0), n(x1), n(y1)) + "\n"


def rrect(x0, y0, x1, y1, r):
    return "roundrectangle %s,%s %s,%s %s,%s" % (n(x0), n(y0), n(x1), n(y1), n(r), n(r)) + "\n"


def circle(cx, cy, r):
    return "circle %s,%s %s,%s" % (n(cx), n(cy), n(cx + r), n(cy)) + "\n"


def ellipse(cx, cy, rx, ry):
    return "ellipse %s,%s %s,%s 0,360" % (n(cx), n(cy), n(rx), n(ry)) + "\n"


def poly(points):
    return "polygon " + pts(points) + "\n"


def polyline(points):
    return "polyline " + pts(points) + "\n"


def line(x0, y0, x1, y1):
    return "line %s,%s %s,%s" % (n(x0), n(y0), n(x1), n(y1)) + "\n"


def path(d):
    return "path '%s'\n" % d


def text(x, y, s, size, fill, anchor="middle", spacing=0):
    out = ["push graphic-context", "font '%s'" % FONT, "font-size %s" % n(size),
           "fill '%s'" % fill, "stroke 'none'", "text-anchor %s" % anchor]
    if spacing:
        out.append("kerning %s" % n(spacing))
    out.append("text %s,%s '%s'" % (n(x), n(y), s))
    out.append("pop graphic-context")
    return "\n".join(out) + "\n"


def lingrad(gid, x1, y1, x2, y2, stops):
    out = ["push gradient '%s' linear %s,%s %s,%s" % (gid, n(x1), n(y1), n(x2), n(y2))]
    for off, col in stops:
        out.append("stop-color '%s' %s" % (col, n(off)))
    out.append("pop gradient")
    return "\n".join(out) + "\n"


def blob(cx, cy, rx, ry, seed, count=9, wobble=0.09):
    """A smooth closed organic shape around an ellipse (Catmull-Rom through jittered points)."""
    rnd = random.Random(seed)
    p = []
    for i in range(count):
        a = 2 * math.pi * i / count + rnd.uniform(-0.12, 0.12)
        k = 1 + rnd.uniform(-wobble, wobble)
        p.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    d = "M %s,%s " % (n(p[0][0]), n(p[0][1]))
    for i in range(count):
        p0, p1, p2, p3 = p[i - 1], p[i], p[(i + 1) % count], p[(i + 2) % count]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C %s %s %s " % (pts([c1]), pts([c2]), pts([p2]))
    return path(d + "Z")


def sparkle(cx, cy, s):
    """A four-pointed twinkle."""
    k = s * 0.18
    d = ("M {x},{t} Q {xa},{ya} {r},{y} Q {xa},{yb} {x},{b} Q {xb},{yb} {l},{y} Q {xb},{ya} {x},{t} Z"
         .format(x=n(cx), y=n(cy), t=n(cy - s), b=n(cy + s), l=n(cx - s), r=n(cx + s),
                 xa=n(cx + k), xb=n(cx - k), ya=n(cy - k), yb=n(cy + k)))
    return path(d)


def mvg(body, defs=""):
    if defs:
        return "push defs\n%spop defs\n%s" % (defs, body)
    return body


# ---------------------------------------------------------------- canvas

class Canvas:
    count = 0

    def __init__(self, w, h, base=None):
        Canvas.count += 1
        self.w, self.h = w, h
        self.f = os.path.join(TMP, "c%03d.miff" % Canvas.count)
        if base is None:
            base = ["xc:none"]
        elif isinstance(base, str):
            base = ["xc:" + base]
        im("-size", "%dx%d" % (w, h), *base, self.f)

    def _raster(self, body, defs, lowres, background, blur):
        w, h = max(1, self.w // lowres), max(1, self.h // lowres)
        if lowres > 1:
            body = group(body, "scale %s,%s" % (n(1.0 / lowres), n(1.0 / lowres)))
        if background == "black":
            body = "fill '#FFFFFF'\nstroke 'none'\n" + body  # bare shapes of a mask are white
        args = ["-size", "%dx%d" % (w, h), "xc:" + background, "-draw", mvg(body, defs)]
        if blur:
            args += ["-blur", "0x%s" % n(max(0.3, blur / lowres))]
        if lowres > 1:
            args += ["-resize", "%dx%d!" % (self.w, self.h)]
        return args

    def mask_args(self, mask, blur=0, lowres=1):
        """A grey image, in parentheses, whose brightness gives the opacity to keep.

        mask is either MVG shapes (drawn white on black) or raw ImageMagick arguments.
        The result carries that brightness in its alpha channel as well.
        """
        if isinstance(mask, list):
            inner = list(mask)
        else:
            inner = self._raster(mask, "", lowres, "black", blur)
        return ["("] + inner + ["-alpha", "off", "-alpha", "copy", ")"]

    def draw(self, body, defs="", blur=0, opacity=1.0, lowres=1, mask=None, mask_blur=0,
             color=None, compose="over"):
        """Composite one layer over the canvas.

        color: the shapes of body only give the outline of a single-coloured layer
        (clean soft glows and shadows); otherwise body is drawn in its own colours.
        mask: MVG shapes (white on black) or raw ImageMagick arguments giving a grey
        image whose brightness multiplies the layer's opacity.
        """
        size = "%dx%d" % (self.w, self.h)
        if color:
            layer = ["(", "-size", size, "xc:" + color] + self.mask_args(body, blur, lowres) + \
                    ["-compose", "CopyOpacity", "-composite", ")"]
        else:
            layer = ["("] + self._raster(body, defs, lowres, "none", blur) + [")"]
        if mask is not None:
            layer = ["("] + layer + self.mask_args(mask, mask_blur) + ["-compose", "DstIn", "-composite", ")"]
        if opacity < 1:
            layer = ["("] + layer + ["-channel", "A", "-evaluate", "multiply", n(opacity), "+channel", ")"]
        args = [self.f] + layer + ["-compose", compose, "-composite", self.f]
        im(*args)
        return self

    def glow(self, body, color, blur, opacity=1.0, lowres=4):
        return self.draw(body, color=color, blur=blur, opacity=opacity, lowres=lowres)

    def paste(self, other, x=0, y=0, opacity=1.0):
        args = [self.f, "(", other.f]
        if opacity < 1:
            args += ["-channel", "A", "-evaluate", "multiply", n(opacity), "+channel"]
        args += [")", "-geometry", "+%d+%d" % (x, y), "-compose", "over", "-composite", self.f]
        im(*args)
        return self

    def apply(self, *ops):
        im(self.f, *ops, self.f)
        return self

    def save_png(self, name, opaque=False):
        out = os.path.join(HERE, name)
        kind = "PNG24:" if opaque else "PNG32:"
        extra = ["-alpha", "off"] if opaque else []
        im(self.f, *extra, "-strip", "-depth", "8",
           "-define", "png:compression-level=9", "-define", "png:compression-filter=5",
           "-define", "png:compression-strategy=1",
           "-define", "png:exclude-chunks=date,time", kind + out)

    def save_jpg(self, name, quality=85):
        out = os.path.join(HERE, name)
        im(self.f, "-alpha", "off", "-strip", "-interlace", "Plane", "-sampling-factor", "2x2",
           "-quality", str(quality), out)


def grad(w, h, c1, c2, angle=180):
    """Base arguments: a linear gradient from c1 to c2 (angle 180 runs top to bottom)."""
    return ["-define", "gradient:angle=%s" % n(angle), "gradient:%s-%s" % (c1, c2)]


def noise(amount, seed):
    return ["-seed", str(seed), "-attenuate", n(amount), "+noise", "Gaussian"]


# ---------------------------------------------------------------- pictures

def film_strip(x0, y0, length, height, body_col, hole_col, frame_col, tf=None, hole_every=None,
               frame_len=None):
    """A straight piece of film along +x from (x0, y0) (top edge) with perforations and frames."""
    hole_every = hole_every or height * 0.22
    frame_len = frame_len or height * 0.9
    hw, hh = hole_every * 0.5, height * 0.1
    out = shape(rect(x0, y0, x0 + length, y0 + height), fill=body_col)
    x = x0 + hole_every * 0.3
    while x + hw < x0 + length:
        out += shape(rrect(x, y0 + height * 0.07, x + hw, y0 + height * 0.07 + hh, hh * 0.3), fill=hole_col)
        out += shape(rrect(x, y0 + height * 0.93 - hh, x + hw, y0 + height * 0.93, hh * 0.3), fill=hole_col)
        x += hole_every
    x = x0 + height * 0.08
    while x + frame_len < x0 + length:
        out += shape(rrect(x, y0 + height * 0.25, x + frame_len, y0 + height * 0.75, height * 0.05), fill=frame_col)
        x += frame_len + height * 0.12
    return group(out, tf) if tf else out


def bg_loading():
    W, H = 1920, 1080
    c = Canvas(W, H, grad(W, H, "#1c1717", "#060606"))
    sx0, sy0, sx1, sy1 = 400, 150, 1520, 620
    # Light spilling from the screen onto the walls and the floor.
    c.glow(rrect(sx0 - 80, sy0 - 70, sx1 + 80, sy1 + 80, 60), RED, blur=150, opacity=0.55, lowres=8)
    c.glow(ellipse(960, 770, 1000, 110), "#FF3A30", blur=70, opacity=0.30, lowres=8)

    # The film on the screen: a red dusk over dark hills.
    s = Canvas(sx1 - sx0, sy1 - sy0, grad(sx1 - sx0, sy1 - sy0, "#3a0b0d", "#c23a2f"))
    sw, sh = s.w, s.h
    s.glow(circle(sw * 0.62, sh * 0.62, 130), "#FFB08A", blur=70, opacity=0.8, lowres=2)
    s.draw(shape(circle(sw * 0.62, sh * 0.62, 70), fill="#FFD9C2"), blur=2)
    rnd = random.Random(11)
    for layer, (base, col) in enumerate([(0.66, "#5c1416"), (0.76, "#2c0c0d"), (0.86, "#120707")]):
        p = [(0, sh)]
        x = 0
        while x <= sw:
            p.append((x, sh * (base + rnd.uniform(-0.08, 0.06) * (1.4 - layer * 0.4))))
            x += rnd.uniform(60, 140)
        p += [(sw, sh * base), (sw, sh)]
        s.draw(shape(poly(p), fill=col), blur=1.2)
    s.glow(rect(0, 0, sw, sh * 0.3), "#000000", blur=50, opacity=0.4, lowres=2)
    c.paste(s, sx0, sy0)
    c.draw(shape(rect(sx0 - 4, sy0 - 4, sx1 + 4, sy1 + 4), stroke="#1a0d0d", sw=8))

    # Stage under the screen.
    c.draw(shape(rect(0, 660, W, 760), fill="#0c0909"))
    c.draw(shape(line(0, 660, W, 660), stroke="#6a2020", sw=3), opacity=0.7)
    c.glow(rect(0, 660, W, 700), "#FF4A3A", blur=18, opacity=0.18, lowres=2)

    # Haze of the projector beam over the hall, with a little dust.
    c.glow(poly([(900, -80), (1020, -80), (1440, 330), (480, 330)]), "#FFE2D2", blur=60, opacity=0.09, lowres=8)
    rnd = random.Random(5)
    dust = ""
    for _ in range(70):
        t = rnd.uniform(0.05, 1.0)
        y = -80 + t * 410
        half = 60 + t * 420
        dust += shape(circle(960 + rnd.uniform(-half, half) * 0.8, y, rnd.uniform(0.8, 2.0)),
                      fill="#FFFFFF%02X" % rnd.randint(30, 90))
    c.draw(dust, blur=0.7)

    # Curtains tied back on both sides, and a pelmet along the top.
    def folds(x0, x1, top, bottom, gid, dark="#220405", mid="#9a1517", hi="#b51c1e"):
        body, defs = "", ""
        k, x = 0, x0
        while x < x1:
            wdt = 44 + (k * 7) % 20
            gname = "%s%d" % (gid, k)
            defs += lingrad(gname, x, 0, x + wdt, 0, [(0, dark), (0.45, mid), (0.6, hi), (1, dark)])
            body += shape(rect(x, top, x + wdt + 1, bottom), fill="url(#%s)" % gname)
            x += wdt
            k += 1
        return body, defs

    left = "M 0,0 L 430,0 C 400,220 340,430 236,545 C 280,650 300,740 318,800 L 0,800 Z"
    left_edge = "M 430,0 C 400,220 340,430 236,545 C 280,650 300,740 318,800"
    for mirror in (False, True):
        tf = "translate %d,0 scale -1,1" % W if mirror else None
        b, d = folds(-10, 440, 0, 820, "R" if mirror else "L")
        if mirror:
            b, d = folds(W - 440, W + 10, 0, 820, "R")
        shape_mask = shape(path(left), fill=WHITE, tf=tf)
        c.glow(shape(path(left), fill=WHITE, tf="translate %d,0" % (14 if not mirror else -14) +
                     (" translate %d,0 scale -1,1" % W if mirror else "")), "#000000", blur=24, opacity=0.7)
        c.draw(b, defs=d, mask=shape_mask)
        # Deeper shade along the inner edge and where the cloth is gathered.
        c.draw(shape(path(left_edge), stroke="#000000", sw=70, tf=tf), blur=30, lowres=2, opacity=0.55,
               mask=shape_mask)
        c.draw(shape(ellipse(190, 545, 120, 70), fill="#000000", tf=tf), blur=40, lowres=2, opacity=0.45,
               mask=shape_mask)
        cord = shape(path("M -10,528 Q 120,585 250,536"), stroke="#6b4a1c", sw=12, tf=tf)
        cord += shape(path("M -10,524 Q 120,579 250,532"), stroke="#c89a4a", sw=4, tf=tf)
        cord += shape(circle(252, 540, 11), fill="#8a6224", tf=tf)
        cord += shape(path("M 244,548 L 240,600 L 264,600 L 260,548 Z"), fill="#6b4a1c", tf=tf)
        c.draw(cord)

    pel = "M 0,0 L 1920,0 L 1920,84 "
    x = 1920
    while x > 0:
        pel += "Q %s,146 %s,84 " % (n(x - 96), n(x - 192))
        x -= 192
    pel += "Z"
    c.glow(path(pel), "#000000", blur=26, opacity=0.7, lowres=4)
    b, d = folds(0, 1920, 0, 150, "P", dark="#3a0709", mid="#7d1214", hi="#8f1618")
    c.draw(b, defs=d, mask=shape(path(pel), fill=WHITE))
    trim = pel.split("L 1920,84 ")[1].rstrip("Z")
    c.draw(shape(path("M 1920,84 " + trim), stroke="#b58a3e", sw=5) +
           shape(path("M 1920,84 " + trim), stroke="#e0bd72", sw=1.5), opacity=0.8)

    # Audience seen from behind, dark against the lit stage, rimmed by the screen's light.
    def person(cx, base, k):
        hy = base - 128 * k
        body = path("M {a},{b} C {a},{c} {d},{e} {x},{e} C {f},{e} {g},{c} {g},{b} Z".format(
            a=n(cx - 92 * k), b=n(base), c=n(hy + 84 * k), d=n(cx - 60 * k), e=n(hy + 52 * k), x=n(cx),
            f=n(cx + 60 * k), g=n(cx + 92 * k)))
        return body + rect(cx - 15 * k, hy, cx + 15 * k, hy + 60 * k) + ellipse(cx, hy, 31 * k, 36 * k)

    rnd = random.Random(23)
    rows = [(880, 0.55, 118, 0.72), (1010, 0.82, 175, 0.7), (1150, 1.25, 270, 0.5)]
    for base, k, step, fill_ratio in rows:
        people = ""
        x = rnd.uniform(-step * 0.4, step * 0.2)
        while x < W + step:
            if rnd.random() < fill_ratio:
                people += person(x + rnd.uniform(-10, 10) * k, base + rnd.uniform(-6, 6) * k,
                                 k * rnd.uniform(0.9, 1.08))
            x += step
        seats = ""
        x = -step / 2
        while x < W + step:
            seats += rrect(x + 4 * k, base - 48 * k, x + step - 4 * k, base + 200, 22 * k)
            x += step
        rim = group(people + seats, "translate 0,-3")
        c.draw(rim, color="#7a2222", opacity=0.8)
        c.draw(people + seats, color="#080606")
        c.glow(rect(0, base - 10 * k, W, H + 50), "#000000", blur=40 * k, opacity=0.35, lowres=4)

    # Vignette and grain.
    c.apply("(", "-size", "%dx%d" % (W, H), "xc:black", "(", "-size", "%dx%d" % (W, H),
            "radial-gradient:black-white", "-evaluate", "pow", "1.6", "-evaluate", "multiply", "0.85", ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite", ")", "-compose", "over", "-composite")
    c.apply(*noise(0.22, 99))
    c.save_jpg("bg-loadin.jpg", 85)


def home_bg(dark):
    W, H = 1920, 1080
    if dark:
        c = Canvas(W, H, grad(W, H, "#1e1e1e", "#0f0f0f", 160))
        c.glow(circle(1620, 120, 430), RED, blur=220, opacity=0.30, lowres=8)
        c.glow(circle(220, 980, 420), "#7a1215", blur=200, opacity=0.45, lowres=8)
        c.glow(circle(960, 520, 520), GREY, blur=240, opacity=0.35, lowres=8)
        strip_body, hole, frame, line_col, spot = "#1b1b1b", "#121212", "#262626", RED, "#FFFFFF"
        strip_op, line_op = 0.9, 0.22
    else:
        c = Canvas(W, H, grad(W, H, "#FAFAFA", "#E9E9E9", 160))
        c.glow(circle(1620, 120, 430), RED, blur=220, opacity=0.13, lowres=8)
        c.glow(circle(220, 980, 420), "#FF9A9A", blur=200, opacity=0.22, lowres=8)
        c.glow(circle(960, 520, 520), WHITE, blur=240, opacity=0.8, lowres=8)
        strip_body, hole, frame, line_col, spot = "#FFFFFF", "#E4E4E4", "#F1F1F1", RED, RED
        strip_op, line_op = 0.75, 0.16

    # Two film strips crossing the window at a slant.
    c.draw(film_strip(-1300, -75, 2600, 150, strip_body, hole, frame, tf="translate 960,690 rotate -11"),
           opacity=strip_op, blur=1.5)
    c.draw(film_strip(-1300, -45, 2600, 90, strip_body, hole, frame, tf="translate 960,250 rotate 7"),
           opacity=strip_op * 0.6, blur=2.5)
    # Sweeping lines.
    lines = ""
    for i, (y0, y1, y2) in enumerate([(820, 560, 900), (860, 620, 960), (300, 120, 420)]):
        lines += shape(path("M -50,%d C 600,%d 1300,%d 1980,%d" % (y0, y1, y2, y0 - 200 + i * 60)),
                       stroke=line_col, sw=3 - i * 0.5)
    c.draw(lines, opacity=line_op, blur=1)
    # Soft bokeh dots.
    rnd = random.Random(31 if dark else 32)
    dots = ""
    for _ in range(14):
        dots += shape(circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(14, 60)),
                      fill=(spot if rnd.random() < 0.5 else line_col) + "%02X" % rnd.randint(8, 22))
    c.draw(dots, blur=14, lowres=2)
    c.save_png("bgdarkhome.png" if dark else "bghome.png", opaque=True)


def header_drawer():
    W, H = 760, 400
    c = Canvas(W, H, grad(W, H, "#242222", "#0f0f0f", 165))
    c.glow(circle(610, 40, 220), RED, blur=110, opacity=0.55, lowres=4)
    c.glow(circle(120, 380, 200), "#7a1215", blur=90, opacity=0.5, lowres=4)

    # Film reel in the lower left, partly outside the picture.
    cx, cy, r = 120, 330, 175
    reel = shape(circle(cx, cy, r), fill="#2b2a2a", stroke="#4a4646", sw=6)
    reel += shape(circle(cx, cy, r - 22), fill="none", stroke="#363232", sw=3)
    for i in range(6):
        a = math.radians(i * 60 - 20)
        reel += shape(circle(cx + math.cos(a) * r * 0.56, cy + math.sin(a) * r * 0.56, 38), fill="#121111",
                      stroke="#3a3636", sw=3)
    reel += shape(circle(cx, cy, 26), fill="#4a4646") + shape(circle(cx, cy, 9), fill="#121111")
    c.glow(circle(cx + 8, cy + 10, r), "#000000", blur=18, opacity=0.6)
    c.draw(reel)

    # Film unwinding from the reel across the bottom: edge stroke, perforations, frames.
    fp = "M 250,250 C 380,330 520,380 800,300"
    c.draw(shape(path(fp), stroke="#2f2c2c", sw=64, cap="butt") +
           shape(path(fp), stroke="#0f0f0f", sw=52, cap="butt", dash=(9, 11)) +
           shape(path(fp), stroke="#2f2c2c", sw=38, cap="butt") +
           shape(path(fp), stroke="#5a1c1e", sw=30, cap="butt", dash=(44, 7)))

    # Mark (a lens aperture on a red disc) and wordmark.
    mx, my, mr = 350, 155, 60
    defs = lingrad("mk", 0, my - mr, 0, my + mr, [(0, "#FF4446"), (1, "#B8171B")])
    mark = shape(circle(mx, my, mr), fill="url(#mk)")
    ri, ro = 17, 44
    blades = ""
    for i in range(6):
        a0, a1 = math.radians(60 * i - 90), math.radians(60 * i - 30)
        vx, vy = ri * math.cos(a0), ri * math.sin(a0)
        dx, dy = ri * math.cos(a1) - vx, ri * math.sin(a1) - vy
        ln = math.hypot(dx, dy)
        dx, dy = dx / ln, dy / ln
        b = vx * dx + vy * dy
        t = -b + math.sqrt(b * b - (vx * vx + vy * vy - ro * ro))
        blades += shape(line(mx + vx, my + vy, mx + vx + dx * t, my + vy + dy * t), stroke=WHITE, sw=5)
    mark += blades + shape(circle(mx, my, ro), stroke=WHITE, sw=6)
    c.glow(circle(mx, my + 8, mr), "#000000", blur=12, opacity=0.6)
    c.glow(circle(mx, my, mr), RED, blur=26, opacity=0.45)
    c.draw(mark, defs=defs)
    c.draw(text(432, 185, "Kinelo", 76, WHITE, anchor="start"))
    c.draw(text(436, 226, "FILMS  \u2022  SERIES", 19, "#FFFFFFB0", anchor="start", spacing=3))
    twinkles(c, [(470, 52, 8, "#FFFFFF90"), (700, 84, 9, "#FFFFFF90"), (560, 30, 5, "#FFFFFF70"),
                 (650, 250, 5, "#FFFFFF60")])
    c.save_png("header_drawer.png", opaque=True)


def day_night(night):
    W, H = 640, 80
    SX = 150  # sun and moon stay inside the part that "cover" keeps on a narrow menu
    if night:
        defs = lingrad("sky", 0, 0, 0, 80, [(0, "#0a0e24"), (0.6, "#1a1d36"), (1, "#2c1c2a")])
    else:
        defs = lingrad("sky", 0, 0, 0, 80, [(0, "#8fcbf4"), (0.7, "#d3ecfb"), (1, "#f4e3dc")])
    c = Canvas(W, H)
    c.draw(shape(rect(0, 0, W, H), fill="url(#sky)"), defs=defs)
    rnd = random.Random(7 if night else 8)
    if night:
        c.glow(rect(0, 70, W, 100), RED, blur=14, opacity=0.35)
        stars = ""
        for _ in range(70):
            x, y = rnd.uniform(0, W), rnd.uniform(2, 70)
            if abs(x - W / 2) < 100 and 16 < y < 64:
                continue
            stars += shape(circle(x, y, rnd.uniform(0.6, 1.7)), fill="#FFFFFF%02X" % rnd.randint(90, 255))
        c.draw(stars)
        c.draw(shape(sparkle(480, 22, 6), fill="#FFFFFFDD") + shape(sparkle(230, 60, 4), fill="#FFFFFFAA"))
        c.glow(circle(SX, 40, 24), "#FFF4D8", blur=12, opacity=0.55)
        c.draw(shape(circle(SX, 40, 19), fill="#FFF4DE") + shape(circle(SX + 10, 34, 17), fill="url(#sky)"),
               defs=defs)
        c.draw(shape(ellipse(470, 66, 90, 8), fill="#FFFFFF") + shape(ellipse(170, 70, 70, 6), fill="#FFFFFF"),
               blur=4, opacity=0.10)
    else:
        c.glow(circle(SX, 40, 40), "#FFE28A", blur=18, opacity=0.9)
        rays = ""
        for i in range(12):
            a = math.radians(i * 30)
            rays += shape(line(SX + math.cos(a) * 27, 40 + math.sin(a) * 27, SX + math.cos(a) * 35,
                               40 + math.sin(a) * 35), stroke="#FFC83D", sw=3)
        c.draw(rays + shape(circle(SX, 40, 20), fill="#FFC83D") + shape(circle(SX - 6, 34, 8), fill="#FFE6A0"))

        def cloud(x, y, s):
            return "".join(shape(circle(x + dx * s, y + dy * s, r * s), fill=WHITE)
                           for dx, dy, r in [(-22, 4, 12), (-6, -4, 16), (12, 0, 13), (26, 6, 9), (0, 8, 12)])
        c.draw(cloud(500, 48, 0.95) + cloud(600, 24, 0.7) + cloud(50, 58, 0.6), opacity=0.95, blur=0.8)
        c.draw(cloud(410, 18, 0.45) + cloud(250, 66, 0.4), opacity=0.6, blur=1.2)
        c.draw(shape(path("M 440,40 q 5,-5 10,0 q 5,-5 10,0"), stroke="#3F3F3F", sw=1.6) +
               shape(path("M 462,50 q 4,-4 8,0 q 4,-4 8,0"), stroke="#3F3F3F", sw=1.4), opacity=0.7)
    c.save_png("bg_nightmode.png" if night else "bg_daymode.png", opaque=True)


def backdrop(c, cx, cy, rx, ry, seed):
    c.draw(shape(blob(cx, cy, rx, ry, seed), fill=MID), opacity=0.22)


def floor_shadow(c, cx, cy, rx, ry, op=0.22):
    c.glow(ellipse(cx, cy, rx, ry), "#000000", blur=6, opacity=op, lowres=1)


def twinkles(c, items):
    c.draw("".join(shape(sparkle(x, y, s), fill=col) for x, y, s, col in items))


def fans():
    W, H = 800, 640
    c = Canvas(W, H)
    backdrop(c, 400, 350, 360, 270, 1)

    # Screen with a sunset scene and a playback bar.
    c.glow(rrect(140, 72, 660, 382, 18), "#000000", blur=14, opacity=0.35)
    c.draw(shape(rrect(140, 60, 660, 370, 18), fill=GREY))
    x0, y0, x1, y1 = 158, 78, 642, 352
    defs = lingrad("sky", 0, y0, 0, y1, [(0, "#FF4A45"), (0.55, "#FF9C80"), (1, "#FFE2D4")])
    scene = shape(rect(x0, y0, x1, y1), fill="url(#sky)")
    scene += shape(circle(515, 232, 52), fill="#FFF3EA")
    scene += shape(poly([(x0, 300), (250, 230), (330, 280), (420, 205), (520, 270), (580, 240), (x1, 268),
                         (x1, y1), (x0, y1)]), fill="#C0393A")
    scene += shape(poly([(x0, 330), (240, 290), (350, 318), (470, 280), (560, 312), (x1, 295), (x1, y1),
                         (x0, y1)]), fill=GREY)
    scene += shape(rrect(190, 332, 610, 337, 2.5), fill="#FFFFFF80")
    scene += shape(rrect(190, 332, 372, 337, 2.5), fill=RED) + shape(circle(372, 334.5, 7), fill=WHITE)
    c.draw(scene, defs=defs, mask=shape(rrect(x0, y0, x1, y1, 6), fill=WHITE))
    c.draw(shape(rrect(370, 370, 430, 382, 4), fill=GREY2))

    # Three viewers seen from behind.
    people = ""
    # left: dark hair with a bun
    people += shape(rrect(180, 428, 310, 560, 52), fill=GREY2)
    people += shape(rect(233, 395, 257, 440), fill=SKIN)
    people += shape(ellipse(207, 392, 7, 11), fill=SKIN) + shape(ellipse(283, 392, 7, 11), fill=SKIN)
    people += shape(circle(245, 380, 38), fill="#2B2B2B") + shape(circle(245, 336, 16), fill="#2B2B2B")
    # middle: brown short hair, leaning on the others
    people += shape(rrect(330, 432, 470, 560, 56), fill=GREY)
    people += shape(rect(387, 400, 413, 445), fill=SKIN)
    people += shape(ellipse(357, 388, 8, 12), fill=SKIN) + shape(ellipse(443, 388, 8, 12), fill=SKIN)
    people += shape(circle(400, 376, 42), fill="#6B3E2E")
    people += shape(path("M 360,372 Q 372,330 400,334 Q 432,332 442,372 Q 420,352 400,356 Q 378,352 360,372 Z"),
                    fill="#7C4A37")
    # right: long fair hair, pointing at the screen
    people += shape(path("M 590,448 C 610,410 628,370 642,338"), stroke=SILVER, sw=28)
    people += shape(circle(645, 328, 15), fill=SKIN)
    people += shape(rrect(490, 430, 620, 560, 52), fill=SILVER)
    people += shape(ellipse(555, 410, 44, 56), fill="#D9A441")
    people += shape(circle(555, 378, 38), fill="#E4B453")
    people += shape(path("M 520,380 Q 555,350 590,380"), stroke="#C48F2E", sw=4)
    c.draw(people)

    # Sofa.
    sofa = shape(rrect(150, 455, 650, 590, 38), fill=RED2)
    sofa += shape(line(317, 476, 317, 572), stroke=RED3, sw=5) + shape(line(483, 476, 483, 572), stroke=RED3, sw=5)
    sofa += shape(path("M 190,468 Q 400,458 610,468"), stroke="#FF6B6D", sw=4)
    sofa += shape(rrect(170, 560, 630, 612, 18), fill=RED3)
    sofa += shape(rect(160, 608, 172, 630), fill=GREY) + shape(rect(628, 608, 640, 630), fill=GREY)
    for ax in (112, 604):
        sofa += shape(rrect(ax, 490, ax + 84, 614, 30), fill="#B81B1F")
        sofa += shape(rrect(ax + 8, 496, ax + 76, 512, 8), fill="#FF5A5C80")
    floor_shadow(c, 400, 632, 310, 12)
    c.draw(sofa)

    # Popcorn on the left arm.
    pop = ""
    rnd = random.Random(3)
    for _ in range(16):
        pop += shape(circle(rnd.uniform(128, 180), rnd.uniform(408, 430), rnd.uniform(7, 11)),
                     fill=rnd.choice(["#FFF6E0", "#FFEBC2", "#F7D98E"]), stroke="#E3BE6A", sw=1)
    bucket = shape(poly([(118, 424), (190, 424), (181, 494), (127, 494)]), fill=WHITE)
    for i in range(4):
        xa = 118 + i * 18 + 4
        xb = 127 + i * 13.5 + 3
        bucket += shape(poly([(xa, 424), (xa + 9, 424), (xb + 7, 494), (xb, 494)]), fill=RED)
    bucket += shape(rrect(114, 420, 194, 430, 4), fill="#E9E9E9")
    c.draw(pop + bucket)

    twinkles(c, [(92, 118, 14, RED), (722, 150, 11, RED), (704, 86, 7, MID), (70, 250, 8, MID),
                 (742, 300, 6, RED), (110, 330, 5, RED)])
    c.draw(shape(circle(740, 230, 4), fill=MID) + shape(circle(58, 180, 5), fill=RED) +
           shape(circle(680, 40, 4), fill=RED))
    c.save_png("Fans-bro.png")


def empty_downloads():
    W, H = 600, 480
    c = Canvas(W, H)
    backdrop(c, 300, 250, 255, 200, 2)
    c.draw(shape(circle(300, 170, 112), stroke=MID, sw=3, dash=(2, 12)), opacity=0.9)

    def cloud(x, y, s, col):
        return "".join(shape(circle(x + dx * s, y + dy * s, r * s), fill=col)
                       for dx, dy, r in [(-24, 6, 16), (-4, -8, 22), (20, 2, 17), (0, 10, 16)]) + \
            shape(rrect(x - 40 * s, y + 4 * s, x + 36 * s, y + 26 * s, 11 * s), fill=col)
    c.draw(cloud(470, 96, 1.2, SILVER) + cloud(128, 128, 0.8, SILVER), opacity=0.9)

    floor_shadow(c, 300, 430, 175, 12)
    box = shape(poly([(215, 215), (385, 215), (395, 262), (205, 262)]), fill=GREY3)   # back flap
    box += shape(poly([(180, 292), (420, 292), (395, 258), (205, 258)]), fill="#2B2B2B")  # opening
    c.draw(box)
    defs = lingrad("ar", 0, 70, 0, 300, [(0, "#FF5254"), (1, "#C81E22")])
    arrow = shape(rrect(272, 70, 328, 240, 10), fill="url(#ar)")
    arrow += shape(poly([(232, 214), (368, 214), (300, 300)]), fill="url(#ar)", stroke="#C81E22", sw=10)
    arrow += shape(line(286, 86, 286, 200), stroke="#FFFFFF70", sw=6)
    c.glow(rrect(272, 70, 328, 240, 10) + poly([(232, 214), (368, 214), (300, 300)]), RED, blur=16, opacity=0.35)
    c.draw(arrow, defs=defs)
    front = shape(poly([(180, 292), (420, 292), (414, 420), (186, 420)]), fill=GREY2)
    front += shape(poly([(180, 292), (420, 292), (418, 312), (182, 312)]), fill=GREY)
    front += shape(rrect(250, 340, 350, 372, 6), fill=GREY3)
    front += shape(line(262, 356, 338, 356), stroke=MID, sw=4)
    front += shape(poly([(180, 292), (205, 258), (150, 222), (122, 258)]), fill="#8A8A8A")
    front += shape(poly([(420, 292), (395, 258), (450, 222), (478, 258)]), fill="#8A8A8A")
    c.draw(front)
    c.draw(shape(rrect(210, 446, 390, 456, 5), fill=MID), opacity=0.35)
    twinkles(c, [(92, 268, 10, RED), (512, 300, 12, RED), (520, 190, 6, MID), (86, 370, 6, MID)])
    c.draw(shape(circle(460, 380, 4), fill=RED) + shape(circle(140, 200, 4), fill=MID))
    c.save_png("empt-dl.png")


def no_comments():
    W, H = 640, 600
    c = Canvas(W, H)
    backdrop(c, 320, 310, 285, 250, 3)
    # Back bubble with lines of text.
    c.glow(rrect(256, 118, 546, 308, 42), "#000000", blur=10, opacity=0.18)
    back = shape(rrect(250, 108, 540, 298, 42), fill=RED)
    back += shape(path("M 470,290 L 522,290 L 534,348 Z"), fill=RED)
    for y, x1 in [(160, 492), (198, 452), (236, 404)]:
        back += shape(rrect(296, y, x1, y + 16, 8), fill="#FFFFFFB0")
    c.draw(back)
    # Front bubble, waiting.
    c.glow(rrect(106, 252, 426, 462, 46), "#000000", blur=12, opacity=0.25)
    front = shape(rrect(100, 240, 420, 450, 46), fill=GREY, stroke=GREY2, sw=4)
    front += shape(path("M 150,446 L 214,446 L 118,512 Z"), fill=GREY, stroke=GREY2, sw=4, join="round")
    front += shape(rect(152, 440, 214, 448), fill=GREY)
    for i, col in enumerate([LIGHT, LIGHT, RED]):
        front += shape(circle(196 + i * 64, 345, 17), fill=col)
    c.draw(front)
    # Pencil.
    pencil = shape(rrect(-90, -15, 50, 15, 4), fill=GREY2)
    pencil += shape(rect(-90, -15, 50, -5), fill=GREY3)
    pencil += shape(rrect(-116, -15, -84, 15, 7), fill="#FF6B6D") + shape(rect(-92, -15, -80, 15), fill=SILVER)
    pencil += shape(poly([(50, -15), (92, 0), (50, 15)]), fill="#EBCB9E")
    pencil += shape(poly([(78, -5), (92, 0), (78, 5)]), fill=INK)
    c.draw(group(pencil, "translate 500,448 rotate -38"))
    floor_shadow(c, 490, 540, 70, 7, 0.15)
    twinkles(c, [(90, 150, 12, RED), (580, 120, 9, MID), (560, 440, 10, RED), (80, 470, 7, MID)])
    c.draw(shape(circle(160, 90, 5), fill=MID) + shape(circle(600, 300, 5), fill=RED))
    c.save_png("null-cm.png")


def poster(w, h, body_col, art_col, sun_col):
    out = shape(rrect(-w / 2, -h / 2, w / 2, h / 2, 14), fill=body_col)
    out += shape(rrect(-w / 2 + 14, -h / 2 + 14, w / 2 - 14, h / 2 - 52, 8), fill=art_col)
    out += shape(circle(w * 0.16, -h * 0.22, 14), fill=sun_col)
    out += shape(poly([(-w / 2 + 14, h / 2 - 52), (-w * 0.12, -h * 0.05), (w * 0.05, h * 0.12), (w * 0.2, h * 0.02),
                       (w / 2 - 14, h * 0.18), (w / 2 - 14, h / 2 - 52)]), fill=sun_col)
    out += shape(rrect(-w / 2 + 14, h / 2 - 38, w * 0.2, h / 2 - 28, 5), fill=art_col)
    out += shape(rrect(-w / 2 + 14, h / 2 - 22, 0, h / 2 - 14, 4), fill=art_col)
    return out


def empty_saved():
    W, H = 600, 480
    c = Canvas(W, H)
    backdrop(c, 300, 245, 255, 200, 4)
    c.draw(shape(rrect(70, 150, 190, 320, 14), stroke=MID, sw=3, dash=(10, 8)), opacity=0.9)
    c.draw(shape(line(130, 215, 130, 255), stroke=MID, sw=4) + shape(line(110, 235, 150, 235), stroke=MID, sw=4),
           opacity=0.9)
    floor_shadow(c, 320, 418, 150, 11)
    c.glow(group(shape(rrect(-85, -115, 85, 115, 14), fill=WHITE), "translate 318,262 rotate -10"),
           "#000000", blur=10, opacity=0.2)
    c.draw(group(poster(170, 230, GREY3, "#8E8E8E", SILVER), "translate 300,250 rotate -12"))
    c.draw(group(poster(170, 230, GREY2, GREY3, MID), "translate 340,248 rotate 8"))
    c.glow(group(shape(rrect(-85, -115, 85, 115, 14), fill=WHITE), "translate 326,266"), "#000000", blur=10,
           opacity=0.25)
    c.draw(group(poster(170, 230, GREY, GREY2, GREY3), "translate 320,258"))
    mark = shape(poly([(374, 120), (454, 120), (454, 286), (414, 252), (374, 286)]), fill=RED)
    mark += shape(poly([(414, 120), (454, 120), (454, 286), (414, 252)]), fill=RED2)
    mark += shape(line(414, 160, 414, 200), stroke=WHITE, sw=7) + shape(line(394, 180, 434, 180), stroke=WHITE, sw=7)
    c.glow(poly([(374, 120), (454, 120), (454, 286), (414, 252), (374, 286)]), "#000000", blur=8, opacity=0.3)
    c.draw(mark)
    twinkles(c, [(520, 140, 12, RED), (500, 360, 8, MID), (90, 90, 8, RED), (80, 400, 6, MID)])
    c.draw(shape(circle(540, 250, 5), fill=MID) + shape(circle(220, 90, 4), fill=RED))
    c.save_png("save-bd.png")


def request_movie():
    W, H = 800, 500
    c = Canvas(W, H)
    backdrop(c, 400, 260, 360, 215, 5)
    # Dashed flight path to the paper plane.
    c.draw(shape(path("M 420,200 C 470,120 520,250 590,170 S 640,110 660,120"), stroke=RED, sw=4, dash=(10, 10)),
           opacity=0.9)
    floor_shadow(c, 340, 420, 170, 12)
    # Clapperboard.
    c.glow(rrect(215, 228, 465, 412, 14), "#000000", blur=10, opacity=0.3)
    board = shape(rrect(210, 220, 460, 405, 14), fill="#262626")
    for i, (y, x1) in enumerate([(262, 420), (300, 380), (338, 400)]):
        board += shape(rrect(240, y, x1, y + 12, 6), fill=GREY2)
    board += shape(circle(420, 370, 16), fill=RED)

    def stripes(x0, y0, x1, y1, phase):
        out = shape(rect(x0, y0, x1, y1), fill=LIGHT)
        x, k = x0 - 40 + phase, 0
        while x < x1:
            out += shape(poly([(max(x0, x), y0), (min(x1, x + 26), y0), (min(x1, max(x0, x + 26 - (y1 - y0) * 0.6)), y1),
                               (min(x1, max(x0, x - (y1 - y0) * 0.6)), y1)]), fill=INK)
            x += 52
            k += 1
        return out
    board += stripes(210, 186, 460, 222, 20)
    arm = stripes(0, -38, 250, 0, 0)
    board += group(arm, "translate 210,184 rotate -16")
    board += shape(circle(218, 202, 9), fill=MID)
    c.draw(board)
    # Paper plane.
    plane = shape(poly([(600, 150), (720, 92), (660, 186)]), fill=LIGHT, stroke=MID, sw=2)
    plane += shape(poly([(660, 186), (720, 92), (648, 150)]), fill=SILVER)
    plane += shape(poly([(648, 150), (720, 92), (640, 200)]), fill="#D6D6D6", stroke=MID, sw=2)
    c.draw(plane)
    # Plus badge.
    c.glow(circle(585, 330, 40), RED, blur=14, opacity=0.4)
    c.draw(shape(circle(585, 330, 38), fill=RED) + shape(line(585, 312, 585, 348), stroke=WHITE, sw=8) +
           shape(line(567, 330, 603, 330), stroke=WHITE, sw=8))
    # Small reel.
    reel = shape(circle(0, 0, 34), fill=GREY2) + shape(circle(0, 0, 7), fill=GREY)
    for i in range(5):
        a = math.radians(i * 72)
        reel += shape(circle(math.cos(a) * 19, math.sin(a) * 19, 8), fill=GREY)
    c.draw(group(reel, "translate 150,210"))
    twinkles(c, [(120, 110, 10, RED), (690, 260, 9, MID), (540, 430, 8, RED), (110, 360, 6, MID)])
    c.draw(shape(circle(310, 110, 5), fill=MID) + shape(circle(700, 380, 4), fill=RED))
    c.save_png("req-movie-bg.png")


def drovane():
    W, H = 680, 340
    c = Canvas(W, H)
    cx, cy, r = 290, 170, 120
    c.glow(circle(cx, cy, r + 6), RED, blur=17, opacity=0.45)
    defs = lingrad("gl", 0, cy - r, 0, cy + r, [(0, "#343434"), (1, "#101010")])
    globe = shape(circle(cx, cy, r), fill="url(#gl)")
    for k in (-0.66, -0.33, 0, 0.33, 0.66):
        y = cy + k * r
        w = math.sqrt(r * r - (k * r) ** 2)
        globe += shape(ellipse(cx, y, w, w * 0.12), stroke="#4a4a4a", sw=2)
    for k in (0.25, 0.55, 0.85):
        globe += shape(ellipse(cx, cy, r * k, r), stroke="#4a4a4a", sw=2)
    globe += shape(line(cx, cy - r, cx, cy + r), stroke="#4a4a4a", sw=2)
    globe += shape(circle(cx, cy, r), stroke="#FF282AAA", sw=3)
    c.draw(globe, defs=defs)
    # Network of nodes on the globe.
    rnd = random.Random(9)
    nodes = []
    while len(nodes) < 16:
        x, y = rnd.uniform(cx - r, cx + r), rnd.uniform(cy - r, cy + r)
        if (x - cx) ** 2 + (y - cy) ** 2 < (r - 18) ** 2:
            nodes.append((x, y))
    links = ""
    for i, (x, y) in enumerate(nodes):
        near = sorted(nodes, key=lambda p: (p[0] - x) ** 2 + (p[1] - y) ** 2)[1:3]
        for p in near:
            links += shape(line(x, y, p[0], p[1]), stroke="#FF282A80", sw=1.6)
    c.draw(links)
    c.glow("".join(circle(x, y, 7) for x, y in nodes), RED, blur=5, opacity=0.8, lowres=1)
    c.draw("".join(shape(circle(x, y, 3.2), fill="#FFB0B0") for x, y in nodes))
    # Magnifier holding a film frame.
    lx, ly, lr = 430, 186, 68
    c.glow(circle(lx + 6, ly + 8, lr + 10), "#000000", blur=12, opacity=0.45)
    c.draw(shape(line(lx + 52, ly + 52, lx + 120, ly + 120), stroke=GREY2, sw=30) +
           shape(line(lx + 78, ly + 78, lx + 120, ly + 120), stroke=RED, sw=30))
    lens = shape(circle(lx, ly, lr), fill="#F3F3F359")
    film = shape(rrect(-46, -32, 46, 32, 6), fill=INK)
    for i in range(5):
        film += shape(rect(-40 + i * 18, -28, -32 + i * 18, -22), fill=LIGHT)
        film += shape(rect(-40 + i * 18, 22, -32 + i * 18, 28), fill=LIGHT)
    film += shape(rrect(-38, -16, 38, 16, 3), fill=RED)
    film += shape(circle(14, -5, 6), fill="#FFE2D4")
    film += shape(poly([(-38, 16), (-38, 6), (-20, -6), (-6, 6), (6, -2), (22, 10), (38, 2), (38, 16)]), fill=RED4)
    lens += group(film, "translate %d,%d rotate -8" % (lx, ly))
    lens += shape(circle(lx, ly, lr), stroke=SILVER, sw=14)
    lens += shape(path("M %s,%s A %s,%s 0 0,1 %s,%s" % (n(lx - 44), n(ly - 22), lr - 20, lr - 20, n(lx - 12),
                                                        n(ly - 48))), stroke="#FFFFFFCC", sw=6)
    c.draw(lens)
    twinkles(c, [(100, 64, 10, RED), (590, 64, 8, MID), (630, 280, 7, RED), (80, 270, 6, MID)])
    c.save_png("drovane.png")


def profile():
    S = 256
    c = Canvas(S, S)
    c.draw(shape(circle(128, 128, 127.5), fill=MID), opacity=0.45)
    person = shape(circle(128, 102, 47), fill=WHITE)
    person += shape(path("M 30,262 C 34,196 78,166 128,166 C 178,166 222,196 226,262 Z"), fill=WHITE)
    c.draw(person, opacity=0.95, mask=shape(circle(128, 128, 127.5), fill=WHITE))
    c.save_png("profile.png")


def error_image():
    S = 512
    c = Canvas(S, S, grad(S, S, "#C9C9C9", "#B3B3B3"))
    icon = Canvas(S, S)
    icon.draw(shape(rrect(150, 170, 362, 342, 18), fill="#D4D4D4", stroke="#8A8A8A", sw=12) +
              shape(circle(306, 222, 20), fill="#8A8A8A") +
              shape(poly([(160, 332), (220, 258), (262, 300), (300, 268), (352, 322), (352, 332)]), fill="#8A8A8A"))
    crack = [(256, 150), (246, 200), (268, 236), (244, 276), (266, 312), (252, 360)]
    left = icon.mask_args(shape(poly([(0, 0)] + crack + [(0, S)]), fill=WHITE))
    right = icon.mask_args(shape(poly([(S, 0)] + crack + [(S, S)]), fill=WHITE))
    for m, srt in ((left, "256,256 1 -7 244,262"), (right, "256,256 1 6 270,248")):
        piece = Canvas(S, S)
        im(icon.f, *m, "-compose", "DstIn", "-composite",
           "-virtual-pixel", "transparent", "-distort", "SRT", srt, piece.f)
        c.paste(piece)
    c.save_png("error-image.png", opaque=True)


def rate_badge():
    c = Canvas(256, 128)
    defs = lingrad("y", 0, 0, 0, 128, [(0, "#FFD257"), (1, "#EDB72F")])
    c.draw(shape(rrect(2, 2, 253, 125, 26), fill="url(#y)"), defs=defs)
    c.draw(text(128, 93, "IMDb", 78, "#141414"))
    c.apply("-filter", "Lanczos", "-resize", "64x32!")
    c.save_png("im-db.png")


def category(name, kind):
    W, H = 700, 140
    c = Canvas(W, H)
    defs = lingrad("bg", 0, 0, W, 0, [(0, "#121212"), (0.6, "#1f1f1f"), (1, "#2b2b2b")])
    frame = shape(rrect(0, 0, W - 1, H - 1, 24), fill=WHITE)
    c.draw(shape(rect(0, 0, W, H), fill="url(#bg)"), defs=defs)

    # Flag-like bands sweeping across the right end.
    bands = {
        "ir": ["#239F40", "#F3F3F3", "#E0282A"],
        "ko": ["#F3F3F3", "#D9252E", "#1F4FA8", "#151515"],
        "all": ["#FF282A", "#F2A93B", "#2BB3A3", "#3D6FD8", "#8E4FC9"],
    }[kind]
    bw = 150 / len(bands) if kind != "all" else 26
    body = ""
    for i, col in enumerate(bands):
        x = 430 + i * bw
        body += shape(poly([(x, H + 10), (x + bw + 0.5, H + 10), (x + bw + 90.5, -10), (x + 90, -10)]), fill=col)
    fade = ["-size", "%dx%d" % (W, H), "-define", "gradient:angle=90", "gradient:black-white",
            "-level", "40%,75%"]
    c.draw(body, mask=fade, opacity=0.9)

    # Film strip running from the left, fading out towards the bands.
    strip = film_strip(-10, 34, 560, 72, "#0b0b0b", "#3a3a3a", "#262626", hole_every=20, frame_len=64)
    c.draw(strip, mask=["-size", "%dx%d" % (W, H), "-define", "gradient:angle=270", "gradient:black-white",
                        "-level", "33%,64%"], opacity=0.95)
    tint = {"ir": "#239F40", "ko": "#1F4FA8", "all": "#F2A93B"}[kind]
    tints = ""
    for i in range(6):
        x = -2 + i * (64 + 72 * 0.12)
        tints += shape(rrect(x, 34 + 18, x + 64, 34 + 54, 3.6), fill=[tint, RED, tint, "#5a5a5a", RED, tint][i])
    c.draw(tints, opacity=0.35, mask=["-size", "%dx%d" % (W, H), "-define", "gradient:angle=270",
                                      "gradient:black-white", "-level", "33%,64%"])

    # Emblem in a dark disc.
    ex, ey, er = 600, 70, 44
    c.glow(circle(ex, ey, er + 6), "#000000", blur=10, opacity=0.6)
    em = shape(circle(ex, ey, er), fill="#151515", stroke="#FFFFFF30", sw=2)
    if kind == "ir":
        star = ""
        for rot in (0, 45):
            star += shape(rect(-22, -22, 22, 22), fill="none", stroke="#E8C36A", sw=3.5, tf="rotate %d" % rot)
        star += shape(circle(0, 0, 10), fill="#E8C36A")
        star += shape(circle(0, 0, 4), fill="#151515")
        em += group(star, "translate %d,%d" % (ex, ey))
    elif kind == "ko":
        rr = 26
        em += shape(circle(ex, ey, rr), fill="#1F4FA8")
        em += shape(path("M %s,%s A %d,%d 0 0,1 %s,%s A %s,%s 0 0,1 %s,%s A %s,%s 0 0,0 %s,%s Z" % (
            n(ex - rr), n(ey), rr, rr, n(ex + rr), n(ey), n(rr / 2), n(rr / 2), n(ex), n(ey),
            n(rr / 2), n(rr / 2), n(ex - rr), n(ey))), fill="#D9252E")
    else:
        em += shape(circle(ex, ey, 27), fill="none", stroke=LIGHT, sw=3)
        em += shape(ellipse(ex, ey, 12, 27), fill="none", stroke=LIGHT, sw=2.5)
        em += shape(line(ex - 27, ey, ex + 27, ey), stroke=LIGHT, sw=2.5)
        em += shape(path("M %s,%s Q %s,%s %s,%s" % (n(ex - 23), n(ey - 13), n(ex), n(ey - 19), n(ex + 23), n(ey - 13))),
                    stroke=LIGHT, sw=2)
        em += shape(path("M %s,%s Q %s,%s %s,%s" % (n(ex - 23), n(ey + 13), n(ex), n(ey + 19), n(ex + 23), n(ey + 13))),
                    stroke=LIGHT, sw=2)
    c.draw(em)
    label = {"ir": "IRANIAN  CINEMA", "ko": "KOREAN  CINEMA", "all": "WORLD  CINEMA"}[kind]
    c.draw(text(418, 128, label, 15, "#FFFFFF8C", anchor="end", spacing=2.5))
    # Round the corners.
    c.apply(*c.mask_args(frame), "-compose", "DstIn", "-composite")
    c.save_png(name)


# The backdrops are shown blurred. Blurring a still picture once here spares the window a blur at
# every start and after every resize, which costs hundreds of milliseconds without a graphics
# card. Deviations are given in window pixels at the default window width of 1280, where one
# window pixel is 1.5 pixels of a 1920-wide picture. A blurred picture has no fine detail left, so
# it is kept at half the size: a quarter of the decoding, and no difference once drawn.
WINDOW_SCALE = 1920 / 1280


def blurred(source, name, across, down):
    out = os.path.join(HERE, name)
    im(os.path.join(HERE, source),
       "-morphology", "Convolve", "Blur:0x%s" % n(across * WINDOW_SCALE),
       "-morphology", "Convolve", "Blur:0x%s,90" % n(down * WINDOW_SCALE),
       "-resize", "50%", "-alpha", "off", "-strip", "-sampling-factor", "2x2", "-quality", "90", out)


def theme_backdrops(source, stem):
    for across, down in [(10, 4), (6, 10)]:
        blurred(source, "%s-blur-%dx%d.jpg" % (stem, across, down), across, down)


JOBS = {
    "bg-loadin.jpg": bg_loading,
    # The loading screen's blur, as strong as a radius of 12.
    "bg-loadin-blurred.jpg": lambda: blurred("bg-loadin.jpg", "bg-loadin-blurred.jpg", 2, 2),
    "bghome-blur-*.jpg": lambda: theme_backdrops("bghome.png", "bghome"),
    "bgdarkhome-blur-*.jpg": lambda: theme_backdrops("bgdarkhome.png", "bgdarkhome"),
    "bghome.png": lambda: home_bg(False),
    "bgdarkhome.png": lambda: home_bg(True),
    "header_drawer.png": header_drawer,
    "bg_daymode.png": lambda: day_night(False),
    "bg_nightmode.png": lambda: day_night(True),
    "Fans-bro.png": fans,
    "empt-dl.png": empty_downloads,
    "null-cm.png": no_comments,
    "save-bd.png": empty_saved,
    "req-movie-bg.png": request_movie,
    "drovane.png": drovane,
    "profile.png": profile,
    "error-image.png": error_image,
    "im-db.png": rate_badge,
    "all_cat.png": lambda: category("all_cat.png", "all"),
    "core_cat.png": lambda: category("core_cat.png", "ko"),
    "ir_cat.png": lambda: category("ir_cat.png", "ir"),
}


def main(names):
    if not MAGICK[0]:
        sys.exit("ImageMagick (magick or convert) is needed")
    try:
        for name in names or JOBS:
            if name not in JOBS:
                sys.exit("unknown picture: " + name)
            print("drawing", name)
            JOBS[name]()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1:])
