"""A mock play scene made of the finished sheets, to judge the pieces together at 1:1.

    python3 tools/make_pictures.py --scene /tmp/scene.png          # a field stage on the sky colour
    python3 tools/make_pictures.py --scene /tmp/dark.png --dark    # underground and castle pieces
    python3 tools/make_pictures.py --scene /tmp/title.png --title  # the title screen
"""
from make_pictures import Pic, cut, text, SKY, NIGHT

PIPE = (0, 230, 0)
BLACK = (0, 0, 0)


def _box(pic, x1, y1, x2, y2, colour, outline=None):
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            edge = x in (x1, x2) or y in (y1, y2)
            pic.set(x, y, outline if (edge and outline) else colour)


def _pipe(pic, x, top, bottom):
    """A pipe with a rim, as the play field draws one (rim 60 wide, body 50)."""
    _box(pic, x + 5, top + 30, x + 55, bottom, PIPE)
    for y in range(top + 30, bottom + 1):
        pic.set(x + 5, y, BLACK)
        pic.set(x + 55, y, BLACK)
    _box(pic, x, top + 1, x + 60, top + 31, PIPE, BLACK)


def render(sheets, title, dark=False):
    pic = Pic(480, 420, NIGHT if dark else SKY)
    put = lambda g, i, x, y, mirror=False: pic.blit(cut(sheets, g, i).fliph() if mirror else cut(sheets, g, i), x, y)
    row = 0
    if not dark:
        put("background", 0, 250, 365 - 90)
        put("background", 2, 40, 40)
        put("background", 2, 300, 70)
        put("background", 1, 20, 365 - 29)
        put("background", 4, 330, 365 - 29)
        put("background", 5, 440, 365 - 60)
        put("background", 20, 390, 365 - 60)
    else:
        row = 60
        put("background", 6, 300, 365 - 40)
    # Ground: two rows of blocks 29 pixels apart, with a pit.
    for k in range(17):
        if k in (7, 8):
            continue
        put("block", 5 + row, 29 * k, 365)
        put("block", 6 + row, 29 * k, 394)
    # A row of blocks in the air.
    y = 365 - 29 * 4
    for k, kind in enumerate([1, 2, 1, 3, 1]):
        put("block", kind + row, 29 * (5 + k), y)
    put("block", 2 + row, 29 * 7, y - 29 * 4)
    # Stairs of hard blocks on the right.
    for s in range(3):
        for h in range(s + 1):
            put("block", 4 + row, 29 * (13 + s), 365 - 29 * (h + 1))
    put("block", 0 + row, 29 * 2, 365 - 29 * 4)
    put("block", 10 + row, 29 * 3, 365 - 29 * 4)
    # A coin above the blocks, an item on them.
    put("item", 0, 29 * 8 + 2, y - 29 - 30)
    put("enemy", 100, 29 * 6, y - 30)
    # A pipe.
    if not dark:
        _pipe(pic, 29 * 10, 365 - 60, 365)
    else:
        put("block2", 1, 29 * 10, 365 - 29)
        put("block2", 10, 29 * 11, 365 - 29 * 5)
        put("block2", 11, 29 * 12, 365 - 29 * 5)
    # The hero and a few enemies.
    put("player", 0, 60, 330)
    put("player", 2, 150, 230)
    put("enemy", 0, 200, 336)
    put("enemy", 1, 250, 323)
    put("enemy", 4, 29 * 13 + 2, 365 - 29 * 1 - 35)
    put("enemy", 7, 120, 150)
    put("enemy", 9, 29 * 7 + 5, 380)
    put("enemy", 102, 29 * 9, y - 30, False)
    put("block", 16, 29 * 2 + 3, 365 - 27 + 2 - 29 * 0)
    return pic


def render_title(sheets, title):
    """The title screen as the game lays it out."""
    pic = Pic(480, 420, SKY)
    pic.blit(title, 50, 60)
    pic.blit(cut(sheets, "background", 0), 360, 278)
    pic.blit(cut(sheets, "background", 1), 180, 336)
    pic.blit(cut(sheets, "player", 0), 60, 330)
    for k in range(17):
        pic.blit(cut(sheets, "block", 5), 29 * k, 365)
        pic.blit(cut(sheets, "block", 6), 29 * k, 394)
    text(pic, "PUSH ENTER KEY!!", 160, 252, (0, 0, 0), 2)
    return pic
