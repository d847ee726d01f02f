#!/usr/bin/env python3
"""Reads screenshots of the desktop application's window for run-app.sh.

  desktop-probe.py layout SHOT.png
      prints, on one line: the centres of the red, green and blue icons, the
      point of the drop-down arrow beside the blue one, the first row of the
      content (magenta), and "icon-exact" when the red icon is 16 by 16 pure
      red pixels. Exits 1 when a part is missing or out of order.
  desktop-probe.py same-content SHOT.png DRAWN.png TOP
      exits 0 when DRAWN's pixels equal the screenshot's from row TOP on,
      over the size they share.
"""
import subprocess
import sys


def load(path):
    """(width, height, rows of (r, g, b) tuples) of an image, through ImageMagick."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at:]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]
    return width, height, rows


def box(rows, color):
    points = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel == color]
    if not points:
        return None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys), len(points)


def layout(path):
    width, _, rows = load(path)
    red, green, blue = box(rows, (255, 0, 0)), box(rows, (0, 255, 0)), box(rows, (0, 0, 255))
    if not (red and green and blue):
        print("missing icon", red, green, blue)
        return 1
    content = next((y for y, row in enumerate(rows) if row[width // 2] == (255, 0, 255)), None)
    if content is None or not (0 < red[1] and red[3] < content and blue[3] < content):
        print("content does not start below the menu bar and the toolbar:", content, red)
        return 1
    # The arrow: the darkest pixels right of the blue icon, within the toolbar.
    left, top, right, bottom = blue[2] + 3, blue[1], min(width - 2, blue[2] + 40), content - 2
    dark = [(255 * 3 - sum(rows[y][x]), x, y) for x in range(left, right) for y in range(top, bottom + 1)]
    _, arrow_x, arrow_y = max(dark)
    exact = red[2] - red[0] == 15 and red[3] - red[1] == 15 and red[4] == 256
    centre = lambda b: "%d %d" % ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)
    print(centre(red), centre(green), centre(blue), arrow_x, arrow_y, content,
          "icon-exact" if exact else "icon-differs")
    return 0


def same_content(shot, drawn, top):
    width, height, rows = load(shot)
    drawn_width, drawn_height, drawn_rows = load(drawn)
    top = int(top)
    for y in range(min(drawn_height, height - top)):
        for x in range(min(drawn_width, width)):
            if drawn_rows[y][x] != rows[top + y][x]:
                print("differs at", x, y, drawn_rows[y][x], rows[top + y][x])
                return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "layout":
        sys.exit(layout(sys.argv[2]))
    sys.exit(same_content(*sys.argv[2:5]))
