#!/usr/bin/env python3
"""Draws the demo course's gallery pictures (graphs of functions and diagrams of apparatus) and
their thumbnails with ImageMagick, into content/interface/gallery; the pictures are kept in the
repository. The large picture carries its title; the thumbnail is the drawing alone, as the
strip shows the caption as the thumbnail's hint."""
import math
import os
import subprocess

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "interface", "gallery"))
THUMB = "160x120"

W, H = 640, 480
FONT = "DejaVu-Sans"


def graph(name, title, f, x0, x1, y0, y1):
    def px(x, y):
        return (40 + (x - x0) / (x1 - x0) * (W - 80), H - 50 - (y - y0) / (y1 - y0) * (H - 110))
    points = []
    for i in range(201):
        x = x0 + (x1 - x0) * i / 200
        y = f(x)
        if y is not None and y0 <= y <= y1:
            points.append("%.1f,%.1f" % px(x, y))
    ax, ay = px(0, 0)
    draw = [
        "stroke #888888 stroke-width 2 line 40,%.1f %d,%.1f" % (ay, W - 30, ay),
        "stroke #888888 stroke-width 2 line %.1f,60 %.1f,%d" % (ax, ax, H - 40),
        # Segments, not a polyline: ImageMagick closes a polyline's outline.
        "stroke #1F4E99 stroke-width 4 " + " ".join("line %s %s" % (a, b) for a, b in zip(points, points[1:])),
    ]
    run(name, title, draw)


def run(name, title, draw):
    drawing = ["convert", "-size", "%dx%d" % (W, H), "xc:#FFFFFF", "-font", FONT, "-fill", "none"]
    for d in draw:
        drawing += ["-draw", d]
    subprocess.run(drawing + ["-fill", "#1A1A1A", "-pointsize", "26", "-annotate", "+40+40", title,
                              "-quality", "88", name + ".jpg"], check=True)
    # The thumbnail without the title, cut to the drawing's own part and thick enough to be seen small.
    subprocess.run(drawing + ["-crop", "%dx%d+20+50" % (W - 40, H - 70), "+repage", "-morphology", "Erode", "Disk:1.5",
                              "-resize", THUMB + "!", "-depth", "8", "thumbs/" + name + ".png"], check=True)


graph("linear", "y = 2x + 1", lambda x: 2 * x + 1, -3, 3, -5, 7)
graph("parabola", "y = x²", lambda x: x * x, -3, 3, -1, 9)
graph("root", "y = √x", lambda x: math.sqrt(x) if x >= 0 else None, -1, 9, -1, 3.2)
graph("sine", "y = sin x", math.sin, -6.3, 6.3, -1.4, 1.4)
graph("exponent", "y = 2ˣ", lambda x: 2 ** x, -3, 3, -0.5, 8.5)
run("pendulum", "Математический маятник", [
    "stroke #555555 stroke-width 6 line 200,80 440,80",
    "stroke #1A1A1A stroke-width 3 line 320,80 420,330",
    "stroke #999999 stroke-width 2 stroke-dasharray 8 6 line 320,80 320,360",
    "fill #C0392B stroke #7B241C stroke-width 3 circle 420,330 445,330",
    "fill none stroke #1F4E99 stroke-width 3 arc 220,180 420,380 250,290",
])
run("lever", "Рычаг: F₁·l₁ = F₂·l₂", [
    "fill #7F8C8D stroke none polygon 320,300 290,360 350,360",
    "stroke #1A1A1A stroke-width 10 line 100,290 560,290",
    "fill #C0392B stroke none rectangle 110,200 170,285",
    "fill #27AE60 stroke none rectangle 480,230 530,285",
    "stroke #1F4E99 stroke-width 3 line 140,150 140,195",
    "stroke #1F4E99 stroke-width 3 line 505,180 505,225",
])
run("circuit", "Последовательная цепь", [
    "fill none stroke #1A1A1A stroke-width 4 rectangle 120,120 520,380",
    "fill #FFFFFF stroke #1A1A1A stroke-width 4 rectangle 260,100 380,140",
    "fill #FFFFFF stroke #1A1A1A stroke-width 4 rectangle 500,200 540,300",
    "stroke #FFFFFF stroke-width 8 line 300,380 340,380",
    "stroke #1A1A1A stroke-width 4 line 300,350 300,410",
    "stroke #1A1A1A stroke-width 8 line 340,365 340,395",
    "fill #F1C40F stroke #1A1A1A stroke-width 3 circle 120,250 150,250",
])
