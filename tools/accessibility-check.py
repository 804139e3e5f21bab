#!/usr/bin/python3
"""Lists every control of the running program as a screen reader sees it through AT-SPI, with
its role and name, and fails on a control that has no name.

Run by tools/accessibility-check.sh, which starts the display, the accessibility bus and the
program. The program is walked as it starts, then with a document shown, the fill-in panel and
the find bar open, then with the About box open: each control is listed once, under the
controls that hold it. Popups (the menus' and the fill-in panel's date picker) are not among
the application's windows on the bus; the menus are listed under the menu bar, and the date
picker is checked by the main window's tests through the same accessibility interfaces."""

import subprocess
import sys
import time

import pyatspi

# Roles a person acts on or reads as a unit: each needs a name a screen reader can say.
NAMED_ROLES = {
    "push button", "toggle button", "check box", "radio button", "menu item",
    "check menu item", "radio menu item", "text", "password text", "entry", "tree",
    "tree table", "table", "list", "list box", "combo box", "spin button", "slider",
    "page tab", "dialog", "link", "tool bar",
}
# Qt's own parts of a control, not controls of their own: a tree's cells and headers, a
# scroll bar's buttons, a tab bar's scroll buttons that show only when the tabs overflow.
SKIPPED_UNDER = {"tree", "tree table", "table", "scroll bar"}


class Listing:
    """Prints each line as it comes, so a check that stops short shows how far it got."""

    def append(self, line):
        print(line, flush=True)


def wait_for(what, find, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"accessibility-check: {what} did not appear within {timeout:.0f} s")


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "court-samples":
            return app
    return None


def window(app, role, title=None):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRoleName() == role and (
                title is None or child.name == title):
            return child
    return None


def walk(node, path, seen, unnamed, listing):
    """Lists `node` and what it holds, once each; `path` names the controls above it."""
    role = node.getRoleName()
    name = node.name or ""
    here = path + [f"{role} '{name}'"]
    key = " / ".join(here) + f" #{node.getIndexInParent()}"
    if key not in seen:
        seen.add(key)
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
        listing.append(f"{'  ' * len(path)}{role}: {name!r}{'' if showing else ' (hidden)'}")
        if role in NAMED_ROLES and not name.strip():
            unnamed.append(" / ".join(here))
    if role in SKIPPED_UNDER:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, here, seen, unnamed, listing)


def find(node, test):
    if test(node):
        return node
    if node.getRoleName() in SKIPPED_UNDER:
        return None
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find(child, test) if child is not None else None
        if found is not None:
            return found
    return None


def keys(window_id, *names):
    subprocess.run(["xdotool", "windowfocus", window_id], check=True)
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.15)
    time.sleep(0.7)


def main():
    window_id = sys.argv[1]
    seen, unnamed = set(), []
    app = wait_for("the program on the accessibility bus", program)
    frame = wait_for("the main window", lambda: window(app, "frame"))
    if not frame.name:
        unnamed.append("the main window has no title")
    listing = Listing()

    listing.append("== at start")
    walk(frame, [], seen, unnamed, listing)

    # The first category opened and its first document shown; the fill-in panel and the find
    # bar open beside it.
    keys(window_id, "Right", "Down", "F6", "ctrl+f")
    time.sleep(0.5)  # the fields are laid out once the page is shown
    listing.append("== a document shown, the fill-in panel and the find bar open")
    walk(frame, [], seen, unnamed, listing)

    # The About box, from the Help menu by the keyboard.
    keys(window_id, "F10", "Left", "Return")
    about = wait_for("the About box", lambda: window(app, "dialog"))
    listing.append("== the About box")
    walk(about, [], seen, unnamed, listing)
    keys(window_id, "Escape")

    if unnamed:
        print(f"\n{len(unnamed)} control(s) without a name:")
        print("\n".join(f"  {p}" for p in unnamed))
        return 1
    print(f"\nevery control has a name ({len(seen)} listed)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
