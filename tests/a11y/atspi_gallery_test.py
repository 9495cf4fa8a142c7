#!/usr/bin/python3
"""Reads and drives the gallery with a real AT-SPI client (pyatspi), as a
screen reader would: the tree with roles and names, a button pressed through
Action, a line edit's text set through EditableText, the progress bar's value,
and focus events after a click and a Tab typed for real.

Runs inside a private session bus (dbus-run-session), starts the bus launcher
of the accessibility bus and then the gallery on $HALVANE_TEST_DISPLAY.
"""
import subprocess
import sys

import pyatspi

from atspi_support import check, find, finish, session, turn, wait_for, walk


def main():
    with session(sys.argv[1]) as (app, environment):
        if app is None:
            return
        frame = wait_for(lambda: app.childCount and app.getChildAtIndex(0))
        check(frame.getRoleName() == "frame" and frame.name == "Halvane widget gallery",
              "the window is a frame named by its title: %s %r" % (frame.getRoleName(), frame.name))

        # The tree: roles and names a listener can make sense of.
        for role, name in [("push button", "Push me"), ("toggle button", "Checkable"),
                           ("label", "Labels and buttons"), ("progress bar", None),
                           ("entry", None), ("spin button", None), ("list", None),
                           ("scroll bar", None), ("list item", "Apple"), ("menu bar", None)]:
            check(find(frame, role, name) is not None, "a %s named %r" % (role, name))
        unnamed = [a.getRoleName() for a in walk(frame)
                   if a.getRoleName() in ("push button", "toggle button", "entry", "spin button",
                                          "progress bar", "list", "scroll bar") and not a.name]
        check(not unnamed, "every control has a name; unnamed: %s" % unnamed)

        # Every change reaches listeners as an event.
        heard = []
        listen = lambda event: heard.append((event.type, event.source.getRoleName()))
        for kind in ("object:state-changed:checked", "object:text-changed:insert",
                     "object:text-changed:delete", "object:property-change:accessible-value",
                     "object:selection-changed", "object:state-changed:selected",
                     "object:text-caret-moved"):
            pyatspi.Registry.registerEventListener(listen, kind)
        hear = lambda kind, role: wait_for(lambda: any(
            t.startswith(kind) and r == role for t, r in heard), 5)

        # Action: the checkable button toggles, as a click would.
        checkable = find(frame, "toggle button", "Checkable")
        states = lambda a: a.getState()
        was_checked = states(checkable).contains(pyatspi.STATE_CHECKED)
        action = checkable.queryAction()
        check(action.nActions >= 1 and action.getName(0) == "click", "the button's action is click")
        action.doAction(0)
        check(wait_for(lambda: states(checkable).contains(pyatspi.STATE_CHECKED) != was_checked),
              "the button changed its checked state after its action")
        check(hear("object:state-changed:checked", "toggle button"), "a checked-state event")

        # EditableText: the line edit takes a text, characters counted as
        # characters, and the program sees it.
        entry = find(frame, "entry")
        editable = entry.queryEditableText()
        editable.setTextContents("Grüße")
        text = entry.queryText()
        check(wait_for(lambda: text.getText(0, -1) == "Grüße"),
              "the entry holds the text set through EditableText: %r" % text.getText(0, -1))
        check(text.characterCount == 5, "five characters: %d" % text.characterCount)
        editable.insertText(5, "!", 1)
        editable.deleteText(0, 1)
        check(wait_for(lambda: text.getText(0, -1) == "rüße!"),
              "insert and delete by character offsets: %r" % text.getText(0, -1))
        text.setCaretOffset(2)
        check(wait_for(lambda: text.caretOffset == 2),
              "the caret placed inside the text, by character: %d" % text.caretOffset)
        check(hear("object:text-changed:insert", "entry") and
              hear("object:text-changed:delete", "entry"), "text-changed events: %s" % heard)

        # The text editor tells its changes and its caret's moves as events.
        editor = find(frame, "text")
        if check(editor is not None, "the text editor is found"):
            heard.clear()
            editor.queryEditableText().setTextContents("one\ntwo")
            check(hear("object:text-changed:insert", "text"),
                  "a text-changed event from the editor: %s" % heard)
            editor.queryText().setCaretOffset(5)
            check(hear("object:text-caret-moved", "text"),
                  "a caret-moved event from the editor: %s" % heard)

        # Value: the progress bar's value, range and changes.
        progress = find(frame, "progress bar").queryValue()
        check(progress.minimumValue <= progress.currentValue <= progress.maximumValue
              and progress.maximumValue > progress.minimumValue,
              "the progress bar's value lies in its range: %s in %s..%s"
              % (progress.currentValue, progress.minimumValue, progress.maximumValue))
        check(hear("object:property-change:accessible-value", "progress bar"),
              "the progress bar's timer changes its value, and listeners hear of it")

        # Selection: a row of the list chosen through the list.
        fruit = find(frame, "list")
        selection = fruit.querySelection()
        selection.selectChild(2)
        check(wait_for(lambda: selection.nSelectedChildren == 1 and
                       selection.getSelectedChild(0).name == "Banana"),
              "the third row is selected through Selection")
        check(hear("object:selection-changed", "list"), "a selection-changed event")

        # Focus: a click typed for real on the entry, where the entry says it
        # is, moves the focus there, and the tool hears it.
        focused = []
        pyatspi.Registry.registerEventListener(
            lambda event: event.detail1 and focused.append(event.source),
            "object:state-changed:focused")
        # Earlier clients of the server may have left its keyboard focus on
        # a window that is gone: the keys go to the gallery's window.
        subprocess.run(["xdotool", "search", "--name", "^Halvane widget gallery$",
                        "windowfocus", "--sync"], env=environment, capture_output=True, timeout=10)
        extents = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(extents.width > 0 and extents.height > 0, "the entry has extents: %s" % (extents,))
        subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2), "click", "1"],
                       env=environment, check=True)
        entry_focused = lambda: [a for a in focused if a.getRoleName() == "entry"]
        check(wait_for(entry_focused), "a focus event for the entry after the click: %s"
              % [a.getRoleName() for a in focused])
        check(entry.getState().contains(pyatspi.STATE_FOCUSED), "the entry says it has the focus")

        # A Tab typed for real moves the focus on, and the tool hears where.
        del focused[:]
        subprocess.run(["xdotool", "key", "Tab"], env=environment, check=True)
        moved = lambda: [a for a in focused if a.getRoleName() != "entry"]
        check(wait_for(moved), "a focus event after Tab: %s" % [a.getRoleName() for a in focused])
        if moved():
            target = moved()[-1]
            check(target.getState().contains(pyatspi.STATE_FOCUSABLE) and
                  not entry.getState().contains(pyatspi.STATE_FOCUSED),
                  "the focus went from the entry to %s %r" % (target.getRoleName(), target.name))


if __name__ == "__main__":
    main()
    finish("the gallery reads and works through AT-SPI")
