"""Pictures of Pelkin 2 drawn by code from a text source: the title logo.

Used by make_pictures.py."""
from make_pictures import Pic, parse_palettes_only, SourceError


def _read_title(path):
    """Returns (palettes, items); an item is ('glyph', rows, scale, colours) or ('space', pixels)."""
    palettes = parse_palettes_only(path)
    items = []
    scale, gap, colours = 8, 1, ""
    with open(path) as f:
        lines = f.read().split("\n")
    i = 0
    in_palette = False
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "palette":
            in_palette = True
            continue
        if in_palette:
            in_palette = words[0] != "end"
            continue
        if words[0] == "scale":
            scale = int(words[1])
        elif words[0] == "gap":
            gap = int(words[1])
        elif words[0] == "colours":
            colours = words[1]
        elif words[0] == "space":
            items.append(("space", int(words[1]) * scale))
        elif words[0] == "glyph":
            rows = []
            while i < len(lines) and lines[i].strip():
                rows.append(lines[i].strip())
                i += 1
            items.append(("glyph", rows, scale, colours, gap))
        else:
            raise SourceError("title.txt: unknown line %r" % lines[i - 1])
    return palettes, items


def title_picture(path):
    palettes, items = _read_title(path)
    base = palettes[""]
    margin, depth = 6, 6
    # Lay the glyphs out on a common baseline.
    layout, x, tallest, right = [], margin, 0, 0
    for it in items:
        if it[0] == "space":
            x += it[1]
            continue
        _, rows, s, colours, gap = it
        layout.append((x, rows, s, colours))
        right = x + len(rows[0]) * s
        x = right + gap * s
        tallest = max(tallest, len(rows) * s)
    width = right + margin + depth + 2
    height = tallest + 2 * margin + depth + 2
    W, H = width, height
    face = [[None] * W for _ in range(H)]      # (colours, shade 0..1, highlight) per pixel
    sprout = []
    for (ox, rows, s, colours) in layout:
        oy = margin + tallest - len(rows) * s
        R = max(2, s // 3)                        # corner rounding
        for gy, row in enumerate(rows):
            for gx, ch in enumerate(row):
                if ch == "@":
                    sprout.append((ox + gx * s, oy + gy * s, s))
                    continue
                if ch != "#":
                    continue

                def filled(dx, dy):
                    yy, xx = gy + dy, gx + dx
                    return 0 <= yy < len(rows) and 0 <= xx < len(row) and rows[yy][xx] == "#"
                for py in range(s):
                    for px in range(s):
                        # Round the outer corners of a unit whose two neighbours there are empty.
                        cut = False
                        for (cx, cy, dx, dy) in ((0, 0, -1, -1), (s - 1, 0, 1, -1), (0, s - 1, -1, 1), (s - 1, s - 1, 1, 1)):
                            if not filled(dx, 0) and not filled(0, dy) and not filled(dx, dy):
                                ddx, ddy = abs(px - cx), abs(py - cy)
                                if ddx < R and ddy < R and (R - ddx - 0.5) ** 2 + (R - ddy - 0.5) ** 2 > R * R:
                                    cut = True
                        if cut:
                            continue
                        X, Y = ox + gx * s + px, oy + gy * s + py
                        t = (Y - margin) / max(1, tallest - 1)
                        face[Y][X] = (colours, t)
    pal = lambda name: dict(base, **palettes.get(name, {}))
    pic = Pic(W, H)
    # Depth: the faces pushed down and to the right.
    for Y in range(H - 1, -1, -1):
        for X in range(W - 1, -1, -1):
            if face[Y][X] is None:
                continue
            colours = face[Y][X][0]
            for d in range(1, depth + 1):
                if 0 <= X + d < W and 0 <= Y + d < H and face[Y + d][X + d] is None:
                    c = pal(colours)["D" if d > depth // 2 else "d"]
                    if pic.px[Y + d][X + d] is None or d <= depth // 2:
                        pic.px[Y + d][X + d] = c
    # Faces in five bands, with a bright rim on the top and left edges.
    for Y in range(H):
        for X in range(W):
            if face[Y][X] is None:
                continue
            colours, t = face[Y][X]
            p = pal(colours)
            band = "12345"[min(4, int(t * 5))]
            c = p[band]
            up = Y > 0 and face[Y - 1][X] is not None
            left = X > 0 and face[Y][X - 1] is not None
            if not up or not left:
                c = p["h"]
            elif Y > 1 and face[Y - 2][X] is None:
                c = p["1"]
            pic.px[Y][X] = c
    # The sprout dotting the i: a stem and two leaves in the hero's greens, filling the '@' units.
    g = pal("green")
    if sprout:
        x0 = min(x for x, _, _ in sprout)
        y0 = min(y for _, y, _ in sprout)
        x1 = max(x + s for x, _, s in sprout)
        y1 = max(y + s for _, y, s in sprout)
        w, h = x1 - x0, y1 - y0
        cx = x0 + w // 2
        for Y in range(y0 + h // 3, y1 + 1):
            pic.px[Y][cx - 1] = g["l"]
            pic.px[Y][cx] = g["L"]
        for (ex, ey) in ((x0 + w * 0.27, y0 + h * 0.45), (x0 + w * 0.73, y0 + h * 0.3)):
            rx, ry = w * 0.27, h * 0.19
            for Y in range(y0 - 2, y1):
                for X in range(x0 - 2, x1 + 2):
                    u, v = (X + 0.5 - ex) / rx, (Y + 0.5 - ey) / ry
                    if u * u + v * v <= 1 and 0 <= X < W and 0 <= Y < H:
                        pic.px[Y][X] = g["L"] if v < 0.1 else g["l"]
    # A dark ring, then a white edge around the outside (the counters of the letters keep only
    # the dark ring, so they stay open).
    for colour in (base["k"], base["k"], "outside", "outside"):
        outside = None
        if colour == "outside":
            outside = set()
            todo = [(X, Y) for X in range(W) for Y in (0, H - 1)] + [(X, Y) for Y in range(H) for X in (0, W - 1)]
            while todo:
                X, Y = todo.pop()
                if (X, Y) in outside or not (0 <= X < W and 0 <= Y < H) or pic.px[Y][X] is not None:
                    continue
                outside.add((X, Y))
                todo += [(X + 1, Y), (X - 1, Y), (X, Y + 1), (X, Y - 1)]
            colour = base["w"]
        edge = []
        for Y in range(H):
            for X in range(W):
                if pic.px[Y][X] is None and (outside is None or (X, Y) in outside):
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        if 0 <= X + dx < W and 0 <= Y + dy < H and pic.px[Y + dy][X + dx] is not None:
                            edge.append((X, Y))
                            break
        for X, Y in edge:
            pic.px[Y][X] = colour
    return pic
