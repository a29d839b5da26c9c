"""Pieces the chapters' SVG art is written from: the document around a drawing and its
gradients."""


def svg(w, h, body, defs="", note=""):
    """A w x h drawing: `note` as its comment, `defs` (gradients) ahead of the `body`."""
    comment = f"  <!-- {note} -->\n" if note else ""
    d = f"  <defs>\n{defs}\n  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{comment}{d}{body}\n</svg>\n")


def lin(gid, a, b, vertical=True):
    """A linear gradient from `a` to `b`, top to bottom (or left to right)."""
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{a}"/>'
            f'<stop offset="1" stop-color="{b}"/></linearGradient>')


def rad(gid, a, b):
    """A radial gradient from `a` (lit, up left of the middle) to `b`."""
    return (f'<radialGradient id="{gid}" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="{a}"/>'
            f'<stop offset="1" stop-color="{b}"/></radialGradient>')
