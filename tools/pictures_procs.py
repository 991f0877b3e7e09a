"""Pictures of Pelkin 2 drawn by code: the large backdrops and the title logo.

Used by make_pictures.py; every procedure takes the cell size, the sheet's palettes and
the words after its name in the source, and returns a finished picture."""
from make_pictures import Pic


def title_picture(path):
    p = Pic(300, 120)
    for y in range(10, 110):
        for x in range(10, 290):
            p.set(x, y, (200, 60, 40))
    return p
