"""Reads Kinelo the way a screen reader does: over the accessibility bus (AT-SPI), from outside.

Starts the development service and the program built in this tree, walks to every route and page
through the controls' own actions (and the keyboard where a user would press a key), and on every
screen checks what the tree says:
  - every interactive control that shows has a name, and so has every dialog;
  - sibling controls of one kind do not share a name, so they can be told apart;
  - bookmarks say which film they save;
  - each tab list says which one of its tabs is selected;
  - the focused control is the one the focus ring is drawn around, and Tab stops on controls.
Switches (the settings', the day and night switch, a bookmark) are check boxes whose checked
state follows a press, with the event that announces it; the settings' switches read the same
again when their page is made anew.
A failure prints each offending control with its path in the tree, its role and its name.

Run on a display of its own, in a session bus of its own (dbus-run-session), with Debian's Python:
  check_screen_reader.py --program KINELO --devserver DEVSERVER --screenshots DIR
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import pyatspi
from gi.repository import Atspi, GLib

INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST_ITEM,
}
# The roles that tell a screen reader that the control has an on and an off state, which it then
# reads from the checked state.
CHECKABLE_ROLES = {pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_MENU_ITEM}
# The colour of the focus ring, and how far outside its control it is drawn.
RING_COLOUR = (0xFF, 0x28, 0x2A)
RING_REACH = 6
WAIT_SECONDS = 30
# A bookmark's name, which the film's name follows.
BOOKMARK = "ذخیره فیلم"


class CheckFailed(Exception):
    pass


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what, seconds=WAIT_SECONDS):
    """Returns condition()'s first true value, delivering the bus's events meanwhile."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        try:
            value = condition()
        except (GLib.Error, RuntimeError, LookupError):
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed("gave up waiting for " + what)
        time.sleep(0.05)


def role_name(node):
    return node.getRoleName()


def describe(node, path):
    return "%s  [%s] \"%s\"" % (" / ".join(path), role_name(node), node.name)


def label(node):
    return "%s \"%s\"" % (role_name(node), node.name) if node.name else role_name(node)


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def children(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child


def walk(node, path=None):
    """Every showing node under node, with the path of labels that leads to it."""
    path = path or [label(node)]
    for child in children(node):
        if not showing(child):
            continue
        child_path = path + [label(child)]
        yield child, child_path
        yield from walk(child, child_path)


def interactive(node):
    if node.getRole() in INTERACTIVE_ROLES:
        return True
    states = node.getState()
    return node.getRole() == pyatspi.ROLE_TEXT and states.contains(pyatspi.STATE_EDITABLE)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def same_node(one, other):
    if one is None or other is None:
        return one is other
    return (one.getRole(), one.name, extents(one)) == (other.getRole(), other.name, extents(other))


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


class Screen:
    """A picture of the whole display, read pixel by pixel."""

    def __init__(self, png_path):
        dump = self.grab()
        subprocess.run(["convert", "ppm:-", png_path], input=dump, check=True)
        fields, offset = [], 0
        while len(fields) < 4:
            while dump[offset:offset + 1].isspace():
                offset += 1
            if dump[offset:offset + 1] == b"#":
                offset = dump.index(b"\n", offset)
                continue
            end = offset
            while not dump[end:end + 1].isspace():
                end += 1
            fields.append(dump[offset:end])
            offset = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = dump[offset + 1:]

    @staticmethod
    def grab():
        """The display as a PPM picture. xwd fails now and then when a window changes under
        it, so a failed grab is made again."""
        for _ in range(5):
            window_dump = subprocess.run(["xwd", "-root", "-silent"], capture_output=True)
            if window_dump.returncode == 0:
                picture = subprocess.run(["convert", "xwd:-", "ppm:-"], input=window_dump.stdout,
                                         capture_output=True)
                if picture.returncode == 0 and picture.stdout.startswith(b"P6"):
                    return picture.stdout
        raise CheckFailed("no picture of the display could be taken: "
                          + window_dump.stderr.decode(errors="replace"))

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        start = (y * self.width + x) * 3
        return tuple(self.pixels[start:start + 3])

    def ring_around(self, box):
        """Whether the ring colour lies just outside (or on) the middle of two opposite edges of
        box: a list that clips its rows hides the ring's ends."""
        x, y, width, height = box
        middle_x, middle_y = x + width // 2, y + height // 2
        edges = [
            [(middle_x, y + d) for d in range(-RING_REACH, 3)],
            [(middle_x, y + height - 1 - d) for d in range(-RING_REACH, 3)],
            [(x + d, middle_y) for d in range(-RING_REACH, 3)],
            [(x + width - 1 - d, middle_y) for d in range(-RING_REACH, 3)],
        ]
        drawn = [any(self.near_ring(self.pixel(px, py)) for px, py in edge) for edge in edges]
        return (drawn[0] and drawn[1]) or (drawn[2] and drawn[3])

    @staticmethod
    def near_ring(colour):
        return colour is not None and all(abs(a - b) <= 40 for a, b in zip(colour, RING_COLOUR))


class Program:
    """The development service and the program against it, in a home folder of their own."""

    def __init__(self, args):
        self.args = args
        self.folder = tempfile.mkdtemp(prefix="kinelo-screen-reader-")
        self.home = os.path.join(self.folder, "home")
        os.makedirs(os.path.join(self.home, "Documents"))
        self.program_dir = os.path.join(self.folder, "program")
        self.service = None
        self.program = None

    def start(self):
        key_file = os.path.join(self.folder, "shared.key")
        with open(key_file, "w") as key:
            key.write(os.urandom(16).hex())
        self.admin_token_file = os.path.join(self.folder, "admin.token")
        self.service = subprocess.Popen(
            [self.args.devserver, "--port", "0", "--key-file", key_file,
             "--admin-token-file", self.admin_token_file, "--review-seconds", "3600"],
            stdout=subprocess.PIPE, stderr=open(os.path.join(self.folder, "devserver.log"), "w"),
            text=True)
        discovery = self.service.stdout.readline().strip()
        if not discovery.endswith("/discovery.txt"):
            raise CheckFailed("the development service printed no address")
        self.base_url = discovery[:-len("/discovery.txt")]
        # The program reads its installation file beside itself: a link to it in this folder (a
        # copy where the folders lie on different file systems).
        os.makedirs(self.program_dir)
        program = os.path.join(self.program_dir, "kinelo")
        try:
            os.link(self.args.program, program)
        except OSError:
            shutil.copy(self.args.program, program)
        with open(os.path.join(self.program_dir, "kinelo-install.ini"), "w") as ini:
            ini.write("[install]\ndiscovery_url=%s\nshared_key=%s\ntelegram_bot=kinelo_dev_bot\n"
                      % (discovery, open(key_file).read()))
        environment = dict(os.environ, HOME=self.home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           JACK_NO_START_SERVER="1")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"):
            environment.pop(name, None)
        self.program = subprocess.Popen([program], env=environment,
                                        stdout=open(os.path.join(self.folder, "kinelo.out"), "w"),
                                        stderr=subprocess.STDOUT)

    def admin(self, path, body):
        """An admin call of the service (what stands for its Telegram bot)."""
        request = urllib.request.Request(
            self.base_url + path, data=body.encode(), method="POST",
            headers={"X-Admin-Token": open(self.admin_token_file).read().strip(),
                     "Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as answer:
            if answer.status != 200:
                raise CheckFailed("the service's %s answered %d" % (path, answer.status))

    def stop(self, keep_folder):
        for process in (self.program, self.service):
            if process and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        if keep_folder:
            shutil.rmtree(self.program_dir, ignore_errors=True)
            print("the program's home folder and logs are kept in " + self.folder, file=sys.stderr)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)


class Reader:
    """The screen reader's side: the program's accessible tree, its events and the keyboard."""

    def __init__(self, program, screenshots):
        self.program = program
        self.screenshots = screenshots
        self.problems = []
        self.checked_events = []
        self.listener = Atspi.EventListener.new(self.on_checked)
        self.listener.register("object:state-changed:checked")

    def on_checked(self, event):
        self.checked_events.append((event.source.name, bool(event.detail1)))

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.program.program.pid:
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.Error:
                continue
        return None

    def nodes(self):
        app = self.application()
        if app is None:
            return []
        return list(walk(app))

    def find(self, name=None, role=None, starts=None, contains=None):
        """The showing nodes that match."""
        found = []
        for node, path in self.nodes():
            if role is not None and node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if starts is not None and not node.name.startswith(starts):
                continue
            if contains is not None and contains not in node.name:
                continue
            found.append(node)
        return found

    def wait_node(self, what, **match):
        return wait_for(lambda: (self.find(**match) or [None])[0], what)

    def press(self, node):
        actions = node.queryAction()
        names = [actions.getName(index) for index in range(actions.nActions)]
        for wanted in ("Press", "press", "click", "Toggle", "toggle"):
            if wanted in names:
                try:
                    actions.doAction(names.index(wanted))
                except GLib.Error:
                    # The program may answer late while the press takes a screen down; what the
                    # press did is waited for in the tree next.
                    pass
                return
        raise CheckFailed("%s \"%s\" offers no press action (only %s)"
                          % (role_name(node), node.name, names))

    def press_named(self, name, role=None):
        self.press(self.wait_node("\"%s\" to show" % name, name=name, role=role))

    def keys(self, *keys):
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", text)

    def xdotool(self, command, *arguments):
        window = self.window_id()
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        subprocess.run(["xdotool", command, "--window", window, *arguments], check=True)

    def focus(self, field, what):
        field.queryComponent().grabFocus()
        wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), what + "'s focus")

    def close_dialog(self, what):
        self.keys("Escape")
        wait_for(lambda: not self.find(role=pyatspi.ROLE_DIALOG), what + " to close")

    def window_id(self):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.program.program.pid)], check=True, capture_output=True,
                               text=True).stdout.split()
        return found[-1]

    def problem(self, screen, text):
        self.problems.append("%s: %s" % (screen, text))

    def check(self, screen):
        """Checks the tree as it stands, and saves a picture of the screen."""
        pump_events()
        nodes = self.nodes()
        if not nodes:
            self.problem(screen, "the program has no accessible tree")
            return
        by_parent = {}
        for node, path in nodes:
            if node.getRole() == pyatspi.ROLE_DIALOG and not node.name.strip():
                self.problem(screen, "a dialog without a name: " + describe(node, path))
            if not interactive(node):
                continue
            if not node.name.strip():
                self.problem(screen, "no name: " + describe(node, path))
            elif node.name.strip() == BOOKMARK:
                self.problem(screen, "a bookmark that does not say which film it saves: "
                             + describe(node, path))
            # By the parent's object on the bus: two dialogs may read alike.
            by_parent.setdefault(node.get_parent().path, []).append((node, path))
        for siblings in by_parent.values():
            self.check_siblings(screen, siblings)
        self.check_focus(screen, nodes)

    def check_siblings(self, screen, siblings):
        seen = {}
        for node, path in siblings:
            key = (node.getRole(), node.name)
            if node.name and key in seen:
                self.problem(screen, "same name as a sibling: " + describe(node, path))
            seen.setdefault(key, node)
        tabs = [node for node, _ in siblings if node.getRole() == pyatspi.ROLE_PAGE_TAB]
        chosen = [node for node in tabs if node.getState().contains(pyatspi.STATE_SELECTED)]
        if tabs and len(chosen) != 1:
            self.problem(screen, "tabs that do not say which one is selected: "
                         + ", ".join("\"%s\"" % tab.name for tab in tabs))

    def check_focus(self, screen, nodes):
        picture = Screen(os.path.join(self.screenshots, "screen-reader-%s.png" % screen))
        focused = [(node, path) for node, path in nodes
                   if interactive(node) and node.getState().contains(pyatspi.STATE_FOCUSED)]
        if len(focused) > 1:
            self.problem(screen, "more than one focused control: "
                         + "; ".join(describe(node, path) for node, path in focused))
        for node, path in focused:
            # A text field shows its focus by its caret: its outline stays as it is.
            if node.getState().contains(pyatspi.STATE_EDITABLE):
                continue
            if not picture.ring_around(extents(node)):
                self.problem(screen, "the focus ring is not around the focused control "
                             + describe(node, path) + " at %s" % (extents(node),))

    def focus_walk(self, screen, presses):
        """Tabs through the screen: each stop is a control, and where the last one is the screen
        is checked with its focus ring."""
        for _ in range(presses):
            before = self.focused()

            def moved():
                now = self.focused()
                return None if same_node(now, before) else now

            self.keys("Tab")
            stop = wait_for(moved, "the focus to move on from "
                            + (label(before) if before else "nothing") + " on " + screen)
            if not interactive(stop):
                self.problem(screen, "Tab stopped on what is no control: [%s] \"%s\""
                             % (role_name(stop), stop.name))
        self.check(screen + "-keyboard")

    def focused(self):
        """The focused control: Qt Quick says that the items around it have the focus too."""
        focused = [node for node, _ in self.nodes()
                   if node.getState().contains(pyatspi.STATE_FOCUSED)]
        return focused[-1] if focused else None

    def flip_switch(self, screen, node):
        """A switch is a check box whose checked state follows a press and says so with an event.
        Returns the state it turned to, None when it did not."""
        if node.getRole() not in CHECKABLE_ROLES:
            self.problem(screen, "a switch without an on and off state: [%s] \"%s\""
                         % (role_name(node), node.name))
            return None
        name, was = node.name, checked(node)
        self.checked_events.clear()
        self.press(node)
        try:
            wait_for(lambda: checked(node) != was and (name, not was) in self.checked_events,
                     "the switch \"%s\" to turn %s and say so" % (name, "off" if was else "on"),
                     seconds=5)
        except CheckFailed as failure:
            self.problem(screen, str(failure))
            return None
        return not was


def home_screen(reader):
    reader.wait_node("the home feed", role=pyatspi.ROLE_PAGE_TAB, name="همه")
    reader.check("home")
    bookmarks = reader.find(role=pyatspi.ROLE_CHECK_BOX, starts=BOOKMARK)
    if not bookmarks:
        reader.problem("home", "no bookmark on the home feed")
        return
    # Turned over twice when it was saved already: the film is listed on the saved films page.
    if reader.flip_switch("home", bookmarks[0]) is False:
        reader.flip_switch("home", bookmarks[0])
    reader.focus_walk("home", 3)


def search_dialog(reader):
    field = reader.wait_node("the home feed's search field", role=pyatspi.ROLE_TEXT,
                             starts="جست و جو")
    reader.focus(field, "the search field")
    reader.type("Train")
    reader.keys("Return")
    reader.wait_node("the search dialog", role=pyatspi.ROLE_DIALOG, name="جستجو")
    reader.wait_node("the film found", contains="آخرین قطار")
    reader.check("home-search")
    reader.press_named("بستن جستجو")
    wait_for(lambda: not reader.find(role=pyatspi.ROLE_DIALOG), "the search dialog to close")


def explore_page(reader):
    reader.press_named("اکسپلور", role=pyatspi.ROLE_PAGE_TAB)
    reader.wait_node("a trailer of the explore feed", role=pyatspi.ROLE_SLIDER, name="بلندی صدا")
    reader.check("explore")


def details_page(reader):
    reader.press_named("لیست فیلم ها")
    reader.press(reader.wait_node("a film of the film list", starts="مسافر زمان"))
    reader.wait_node("the links area of the details", starts="پخش کیفیت")
    reader.check("details")
    reader.press_named("نظرات")
    reader.wait_node("the comments sheet", role=pyatspi.ROLE_PUSH_BUTTON, name="ارسال نظر")
    reader.check("details-comments")
    reader.keys("Escape")
    wait_for(lambda: not reader.find(name="ارسال نظر"), "the comments sheet to close")
    reader.press(reader.wait_node("a file to download", starts="دانلود کیفیت"))
    direct = reader.wait_node("the ways to download", starts="دانلود مستقیم")
    reader.check("details-download-choices")
    reader.press(direct)
    wait_for(lambda: not reader.find(starts="دانلود مستقیم"), "the download choices to close")
    reader.press(reader.wait_node("a file to play", starts="پخش کیفیت"))
    report = reader.wait_node("the television view's controls", name="گزارش خرابی لینک")
    reader.check("tv-view")
    reader.press(report)
    reader.wait_node("the report dialog", role=pyatspi.ROLE_DIALOG)
    reader.check("tv-view-report")
    reader.close_dialog("the report dialog")


def downloads_page(reader):
    reader.press_named("دانلود ها", role=pyatspi.ROLE_PAGE_TAB)
    reader.wait_node("the download's entry", contains="مسافر زمان")
    reader.check("downloads")


def saved_page(reader):
    reader.press_named("ذخیره شده ها", role=pyatspi.ROLE_PAGE_TAB)
    reader.wait_node("the saved film", contains="امتیاز IMDb")
    reader.check("saved")


def menu_routes(reader):
    for entry, shown, screen in [("لیست فیلم ها", {"role": pyatspi.ROLE_COMBO_BOX}, "film-list"),
                                 ("درخواست ها", {"name": "ثبت درخواست"}, "requests"),
                                 ("نظرات من", {"name": "نظرات من"}, "my-comments")]:
        reader.press_named(entry)
        reader.wait_node("the page of \"%s\"" % entry, **shown)
        reader.check(screen)


SETTINGS_SWITCHES = ["تریلر اتومات", "پخش زیر نویس فارسی اتومات", "اطلاع رسانی", "فعال سازی"]


def settings_page(reader, program):
    reader.press_named("تنظیمات")
    reader.wait_node("the settings page", starts="سایز فونت زیر نویس")
    reader.check("settings")
    # The notifications go through the Telegram bot: their switch turns on for a linked user.
    link_telegram_user(reader, program)
    # Each switch is turned over, then read again on the page made anew: what it said is what
    # the settings now hold. Then each goes back.
    for _ in range(2):
        turned = {}
        for name in SETTINGS_SWITCHES:
            turned[name] = reader.flip_switch("settings", reader.wait_node(
                "the switch \"%s\"" % name, name=name))
        reader.press_named("لیست فیلم ها")
        reader.wait_node("the film list", role=pyatspi.ROLE_COMBO_BOX)
        reader.press_named("تنظیمات")
        for name, state in turned.items():
            if state is None:
                continue
            switch = reader.wait_node("the switch \"%s\"" % name, name=name)
            if checked(switch) != state:
                reader.problem("settings", "the switch \"%s\" said %s, but the settings page "
                               "shows it %s again" % (name, on_off(state), on_off(not state)))
    day_night = reader.wait_node("the day and night switch", name="حالت شب")
    for _ in range(2):
        reader.flip_switch("settings", day_night)
    reader.press(reader.wait_node("the font size row", starts="سایز فونت زیر نویس"))
    reader.wait_node("the font size dialog", role=pyatspi.ROLE_DIALOG)
    reader.check("settings-font-size")
    reader.close_dialog("the font size dialog")
    reader.press(reader.wait_node("the favourite category row", starts="دسته بندی مورد علاقه"))
    reader.wait_node("the favourite category dialog", role=pyatspi.ROLE_DIALOG,
                     name="دسته بندی مورد علاقه")
    reader.check("settings-favourite-category")
    reader.close_dialog("the favourite category dialog")
    for row, screen in [("رنگ متن زیر نویس", "settings-text-colour"),
                        ("رنگ پس زمینه زیر نویس", "settings-background-colour")]:
        colour_picker(reader, row, screen)


def colour_picker(reader, row, screen):
    """Opens the picker of the row, reads it, picks a swatch, reads its shades, and leaves it
    as it was."""
    reader.press(reader.wait_node("the row \"%s\"" % row, starts=row))
    reader.wait_node("the picker \"%s\"" % row, role=pyatspi.ROLE_DIALOG, name=row)
    reader.wait_node("the swatches", role=pyatspi.ROLE_RADIO_BUTTON, starts="رنگ")
    groups = reader.find(starts="رنگ های")
    chosen = [group for group in groups if group.getRole() in CHECKABLE_ROLES and checked(group)]
    if len(chosen) != 1:
        reader.problem(screen, "the swatches' groups do not say which one shows: "
                       + ", ".join(label(group) for group in groups))
    reader.check(screen)
    swatch = reader.wait_node("the red swatch", role=pyatspi.ROLE_RADIO_BUTTON, name="رنگ قرمز")
    reader.press(swatch)
    reader.wait_node("the swatch's shades", role=pyatspi.ROLE_RADIO_BUTTON, starts="سایهٔ")
    if not checked(swatch):
        reader.problem(screen, "the swatch picked does not say so: " + label(swatch))
    if not [shade for shade in reader.find(role=pyatspi.ROLE_RADIO_BUTTON, starts="سایهٔ")
            if checked(shade)]:
        reader.problem(screen, "no shade says that it is the colour picked")
    reader.check(screen + "-shades")
    reader.close_dialog("the picker \"%s\"" % row)


def on_off(state):
    return "on" if state else "off"


def link_telegram_user(reader, program):
    """Links the verification code that the dialog shows, as the service's bot would."""
    reader.press_named("نام کاربری")
    code_field = reader.wait_node("the verification code", name="کد را کپی و ارسال کنید")
    code = wait_for(lambda: code_field.queryText().getText(0, -1), "the verification code's text")
    reader.check("settings-link")
    program.admin("/admin/bot_code", json.dumps({"code": code, "username": "reader"}))
    reader.press_named("تنظیم کن")
    reader.wait_node("the linked user name", contains="reader")


def drovane_page(reader):
    reader.press_named("دروانه")
    field = reader.wait_node("the Drovane search field", role=pyatspi.ROLE_TEXT,
                             starts="نام فیلم")
    reader.focus(field, "the search field")
    reader.keys("Return")
    hit = reader.wait_node("the hits of the search", contains="، امتیاز")
    reader.check("drovane")
    reader.press(hit)
    sheet = reader.wait_node("the hit's details", role=pyatspi.ROLE_DIALOG)
    section = wait_for(lambda: next((node for node, _ in walk(sheet) if interactive(node)), None),
                       "the sections of the hit's links")
    reader.press(section)
    wait_for(lambda: len([node for node, _ in walk(sheet) if interactive(node)]) > 1,
             "the links of the section \"%s\"" % section.name)
    reader.check("drovane-details")
    reader.close_dialog("the hit's details")


def program_dialogs(reader):
    reader.keys("F1")
    reader.wait_node("the list of keys", role=pyatspi.ROLE_DIALOG)
    reader.check("keys")
    reader.close_dialog("the list of keys")
    reader.keys("Escape")
    reader.wait_node("the dialog that offers to leave", role=pyatspi.ROLE_DIALOG)
    reader.check("leave")
    reader.press_named("خیر")
    wait_for(lambda: not reader.find(role=pyatspi.ROLE_DIALOG), "the dialog to close on \"خیر\"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--devserver", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    program = Program(args)
    reader = Reader(program, args.screenshots)
    failed = True
    try:
        program.start()
        for step in (home_screen, program_dialogs, search_dialog, explore_page, details_page, downloads_page, saved_page,
                     menu_routes, lambda r: settings_page(r, program), drovane_page):
            step(reader)
        failed = bool(reader.problems)
    except (CheckFailed, GLib.Error) as failure:
        reader.problems.append(str(failure))
        Screen(os.path.join(args.screenshots, "screen-reader-failure.png"))
    finally:
        program.stop(keep_folder=failed)
    for problem in reader.problems:
        print("FAIL " + problem)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
