"""The photo screen and its preview, for the generators of scenes that offer a photo (the
dress-up sample, chapter 1's dress-up): the art (content/art/photo/) and the objects.

The photo screen (ScreenShotManager with a ViewDisplay) opens over the scene: a slider and a
vertical drag zoom the heroine and the background (ScreenShotScale), the shutter takes the
picture through the screen's ScreenCapture, the preview (MyValidationCanvas) shows it with
Save, Cancel and Share. The photo screen's own buttons and the preview sit on canvases that
captures leave out, so the picture holds the scene alone."""
from scene_kit import click_feedback, write

ART = "photo"
# The pictures a capture keeps (the first one shows in the preview and is shared).
CAPTURE_SIZES = [{"width": 1280, "height": 720}]


def _svg(body, w=120, h=120):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{body}</svg>\n")


def _round(fill, edge, inner):
    return (f'  <circle cx="60" cy="64" r="54" fill="{edge}"/>\n'
            f'  <circle cx="60" cy="58" r="52" fill="{fill}"/>\n'
            f'  <ellipse cx="60" cy="34" rx="32" ry="16" fill="#ffffff" fill-opacity="0.45"/>\n'
            f'  <circle cx="60" cy="60" r="54" fill="none" stroke="{edge}" stroke-width="6"/>\n{inner}')


def camera_body(lens="#7ec8f0"):
    return ('  <rect x="22" y="42" width="76" height="50" rx="12" fill="#5b3a8c"/>\n'
            '  <rect x="44" y="32" width="32" height="14" rx="5" fill="#5b3a8c"/>\n'
            f'  <circle cx="60" cy="67" r="17" fill="#ffffff"/><circle cx="60" cy="67" r="11" fill="{lens}"/>\n'
            '  <circle cx="56" cy="63" r="4" fill="#ffffff"/><circle cx="86" cy="52" r="4" fill="#ffd447"/>\n')


def art():
    return {
        "camera": _svg(_round("#ffd447", "#c98a12", camera_body())),
        "shutter": _svg('  <circle cx="60" cy="60" r="56" fill="#ffffff" stroke="#5b3a8c" stroke-width="6"/>\n'
                        '  <circle cx="60" cy="60" r="42" fill="#ff6f91"/>\n'
                        '  <ellipse cx="52" cy="44" rx="20" ry="10" fill="#ffffff" fill-opacity="0.5"/>\n'),
        "save": _svg(_round("#7ed6a8", "#2f8f62",
                            '  <path d="M60,30 L60,72 M42,56 L60,74 L78,56" stroke="#1f5f42" stroke-width="12" '
                            'fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n'
                            '  <rect x="32" y="80" width="56" height="10" rx="5" fill="#1f5f42"/>\n')),
        "share": _svg(_round("#9fb8ff", "#3c5cc4",
                             '  <circle cx="40" cy="62" r="11" fill="#1e3a8a"/><circle cx="80" cy="40" r="11" fill="#1e3a8a"/>\n'
                             '  <circle cx="80" cy="84" r="11" fill="#1e3a8a"/>\n'
                             '  <path d="M40,62 L80,40 M40,62 L80,84" stroke="#1e3a8a" stroke-width="8"/>\n')),
        "cancel": _svg(_round("#ff9fb3", "#b23a5a",
                              '  <path d="M42,42 L78,78 M78,42 L42,78" stroke="#7a1e3e" stroke-width="16" '
                              'stroke-linecap="round"/>\n')),
        # A rain cloud over a folder: the picture could not be kept.
        "save_failed": _svg('  <rect x="20" y="64" width="80" height="46" rx="8" fill="#ffd447" stroke="#c98a12" stroke-width="5"/>\n'
                            '  <path d="M20,70 L20,60 L48,60 L54,66 L100,66" fill="none" stroke="#c98a12" stroke-width="5"/>\n'
                            '  <ellipse cx="62" cy="30" rx="34" ry="18" fill="#b8c4d8"/>\n'
                            '  <circle cx="44" cy="30" r="14" fill="#b8c4d8"/><circle cx="78" cy="28" r="16" fill="#b8c4d8"/>\n'
                            '  <path d="M46,50 l-4,8 M62,50 l-4,8 M78,50 l-4,8" stroke="#5b8fd8" stroke-width="5" stroke-linecap="round"/>\n'
                            '  <circle cx="50" cy="84" r="4" fill="#5b3a8c"/><circle cx="70" cy="84" r="4" fill="#5b3a8c"/>\n'
                            '  <path d="M48,98 Q60,90 72,98" stroke="#5b3a8c" stroke-width="4" fill="none" stroke-linecap="round"/>\n'),
        "frame": _svg('  <rect x="6" y="6" width="308" height="168" rx="16" fill="none" stroke="#ffffff" stroke-width="10"/>\n'
                      '  <path d="M6,40 L6,6 L40,6 M280,6 L314,6 L314,40 M314,140 L314,174 L280,174 M40,174 L6,174 L6,140" '
                      'fill="none" stroke="#ffd447" stroke-width="12" stroke-linecap="round"/>\n', 320, 180),
        "card": _svg('  <rect x="4" y="4" width="312" height="212" rx="24" fill="#fff7e8" stroke="#e8c14a" stroke-width="8"/>\n',
                     320, 220),
        "slider_bar": _svg('  <rect x="4" y="4" width="32" height="392" rx="16" fill="#ffffff" fill-opacity="0.85" '
                           'stroke="#5b3a8c" stroke-width="6"/>\n', 40, 400),
        "zoom_in": _svg('  <circle cx="50" cy="50" r="30" fill="#ffffff" stroke="#5b3a8c" stroke-width="10"/>\n'
                        '  <path d="M72,72 L100,100 M36,50 L64,50 M50,36 L50,64" stroke="#5b3a8c" stroke-width="10" '
                        'stroke-linecap="round"/>\n'),
    }


def write_art():
    for name, text in art().items():
        write(f"content/art/{ART}/{name}.svg", text)


def _rect(pos, size, **extra):
    r = {"pos": list(pos), "size": list(size)}
    r.update(extra)
    return r


def _image(sprite, raycast=False, **extra):
    c = {"type": "Image", "sprite": f"{ART}/{sprite}", "raycastTarget": raycast}
    c.update(extra)
    return c


def _button(name, pos, size, sprite, on_click=None, extra=None):
    comps = [_image(sprite, True), {"type": "Button"}]
    if on_click:
        comps[1]["onClick"] = on_click
    comps += (extra or []) + [click_feedback("", particle="")]
    return {"name": name, "rect": _rect(pos, size), "components": comps}


def photo_button(root, pos=(-560, -400), own_display=True):
    """The camera button under `root` (a scene path) that opens the photo screen. With
    `own_display` it is hidden until shown and while the photo screen is open; without, it
    shows and hides with its parent."""
    extra = [{"type": "ScreenShotShowBtn"}]
    if own_display:
        extra += [{"type": "ViewItemDisplay"}, {"type": "DisplayWithSS", "IsSameDisplay": False, "IsActive": True}]
    return _button("PhotoButton", pos, (170, 170), "camera", extra=extra,
                   on_click=[{"target": f"{root}/PhotoButton", "component": "ScreenShotShowBtn",
                              "method": "ShowScreenShot"}])


def photo_screen(root, people, background, finish_event=None):
    """The photo screen under `root` (a scene path of a canvas) and its preview: (screen, preview).
    `people` and `background` are the scene paths zoomed; `finish_event` runs when it closes."""
    p = f"{root}/Photo"
    v = f"{root}/PhotoPreview"
    controls = {"name": "group_0_fade", "rect": {"stretch": True},
                "components": [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 30,
                                "leftOutOfCaptures": True}],
                "children": [
                    {"name": "TouchArea", "rect": {"stretch": True},
                     "components": [{"type": "Image", "color": "#ffffff00"}, {"type": "TouchAreaBase"}]},
                    {"name": "Frame", "rect": _rect((0, 0), (1760, 990)), "components": [_image("frame")]},
                    {"name": "ZoomIcon", "rect": _rect((820, 300), (80, 80)), "components": [_image("zoom_in")]},
                    {"name": "Zoom", "rect": _rect((820, -20), (60, 520)),
                     "components": [_image("slider_bar", True),
                                    {"type": "Slider", "direction": "BottomToTop", "value": 0.5,
                                     "handleRect": f"{p}/group_0_fade/Zoom/HandleArea/Handle"}],
                     "children": [{"name": "HandleArea", "rect": {"stretch": True, "size": [0, -80]},
                                   "children": [{"name": "Handle", "rect": {"size": [96, 96]},
                                                 "components": [_image("shutter")]}]}]},
                    _button("Shutter", (0, -420), (190, 190), "shutter", extra=[{"type": "ScreenShotBtn"}]),
                    _button("Close", (820, 420), (130, 130), "cancel",
                            on_click=[{"target": p, "component": "ScreenShotManager", "method": "Hide"}]),
                ]}
    screen = {"name": "Photo", "rect": {"stretch": True},
              "components": [{"type": "ScreenShotManager", "screenshotTaker": {"object": p, "component": "ScreenCapture"},
                              "validationCanvas": {"object": v, "component": "MyValidationCanvas"},
                              "FinishEvent": finish_event or []},
                             {"type": "ScreenCapture", "resolutions": CAPTURE_SIZES,
                              "exportFolder": "Wandlight", "filePrefix": "Wandlight"},
                             {"type": "ViewDisplay"},
                             {"type": "ScreenShotScale",
                              "peopleTran": people, "bgTran": background,
                              "peopleScaleMin": 0.8, "peopleScaleMax": 1.3, "scaleMin": 1, "scaleMax": 1.2,
                              "touchArea": {"object": f"{p}/group_0_fade/TouchArea", "component": "TouchAreaBase"},
                              "scaleSlider": {"object": f"{p}/group_0_fade/Zoom", "component": "Slider"}}],
              "children": [controls]}
    preview = {"name": "PhotoPreview", "rect": {"stretch": True},
               "components": [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 40,
                               "leftOutOfCaptures": True},
                              {"type": "MyValidationCanvas", "isInstance": True,
                               "m_ScreenshotManager": {"object": p, "component": "ScreenCapture"},
                               "m_ImageContainer": f"{v}/Card",
                               "m_Texture": {"object": f"{v}/Card/Picture", "component": "RawImage"},
                               "saveBtn": {"object": f"{v}/Card/Save", "component": "Button"},
                               "cancelBtn": {"object": f"{v}/Card/Cancel", "component": "Button"},
                               "shareBtn": {"object": f"{v}/Card/Share", "component": "Button"},
                               "saveFailedIcon": f"{v}/Card/SaveFailed"},
                              {"type": "ViewItemDisplay", "displayAnimType": "Fade"}],
               "children": [
                   {"name": "Shade", "rect": {"stretch": True},
                    "components": [{"type": "Image", "color": "#2a1a4acc"}]},
                   {"name": "Card", "rect": _rect((0, 40), (1040, 720)), "components": [_image("card")],
                    "children": [
                        {"name": "Picture", "rect": _rect((0, 40), (896, 504)),
                         "components": [{"type": "RawImage", "raycastTarget": False}]},
                        _button("Save", (-200, -300), (150, 150), "save"),
                        _button("Cancel", (0, -300), (150, 150), "cancel"),
                        _button("Share", (200, -300), (150, 150), "share"),
                        {"name": "SaveFailed", "active": False, "rect": _rect((0, 40), (260, 260)),
                         "components": [_image("save_failed")]},
                    ]}]}
    return screen, preview
