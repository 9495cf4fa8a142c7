#!/usr/bin/python3
"""Reads and drives check boxes, radio buttons, a slider, a group box, combo
boxes, a tab widget, a text editor, menus, a tooltip and a dialog with a real AT-SPI client (pyatspi), as a screen
reader would, and sees through a label of the program that the program heard
what the tool did. A menu item whose callback deletes its own menu leaves the
menu's object defunct and the application answering.

Runs inside a private session bus (dbus-run-session); the argument is the
controls program.
"""
import subprocess
import sys

import pyatspi

from atspi_support import check, find, finish, has_state, session, wait_for, walk


def main():
    with session(sys.argv[1]) as (app, environment):
        if app is None:
            return
        frame = wait_for(lambda: app.childCount and app.getChildAtIndex(0))
        heard = find(frame, "label", "heard")
        told = lambda what: wait_for(lambda: heard.description == what, 5)

        # Roles, names and states.
        options = find(frame, "panel", "Options")
        check(options is not None, "the group box is a panel named by its title")
        autosave = find(frame, "check box", "Autosave")
        some = find(frame, "check box", "Some files")
        small = find(frame, "radio button", "Small")
        large = find(frame, "radio button", "Large")
        volume = find(frame, "slider", "Volume")
        ask = find(frame, "push button", "Ask")
        if not check(None not in (autosave, some, small, large, volume, ask),
                     "every control is found by role and name"):
            return
        check(autosave.parent.name == "Options", "the check box lies in the group box")
        check(has_state(some, pyatspi.STATE_INDETERMINATE) and
              not has_state(some, pyatspi.STATE_CHECKED), "the mixed box is indeterminate")
        check(has_state(small, pyatspi.STATE_CHECKED) and
              not has_state(large, pyatspi.STATE_CHECKED), "the first radio button is checked")
        check(ask.description == "Asks a question", "the tooltip describes the button: %r"
              % ask.description)

        events = []
        pyatspi.Registry.registerEventListener(
            lambda event: events.append((event.type, event.source.name)),
            "object:state-changed:checked")

        # Actions toggle, as a click would, and the program hears it.
        for control in (autosave, large):
            check(control.queryAction().getName(0) == "click", "%s: click" % control.name)
        autosave.queryAction().doAction(0)
        check(told("autosave on"), "the check box's action toggled it: %r" % heard.description)
        check(wait_for(lambda: has_state(autosave, pyatspi.STATE_CHECKED)), "checked after")
        large.queryAction().doAction(0)
        check(told("size 1"), "the radio button's action chose it: %r" % heard.description)
        check(wait_for(lambda: has_state(large, pyatspi.STATE_CHECKED) and
                       not has_state(small, pyatspi.STATE_CHECKED)), "one radio checked")
        check(wait_for(lambda: ("object:state-changed:checked", "Large") in events and
                       ("object:state-changed:checked", "Small") in events),
              "checked events for both radio buttons: %s" % events)

        # The slider's value, set through Value, held to its range.
        value = volume.queryValue()
        check((value.minimumValue, value.maximumValue) == (0, 50), "the slider's range")
        value.currentValue = 20
        check(told("volume 20"), "the slider took the value: %r" % heard.description)
        value.currentValue = 1000
        check(told("volume 50"), "a value beyond the range is held to it: %r"
              % heard.description)

        # A combo box says what it holds, offers its items through Selection
        # and opens its list through its action; an editable one holds an
        # entry before its items.
        colour = find(frame, "combo box", "Red")
        if check(colour is not None, "a combo box named by its current item"):
            items = [colour.getChildAtIndex(i).name for i in range(colour.childCount)]
            check(items == ["Red", "Green", "Blue"], "the combo box's items: %s" % items)
            check(colour.getChildAtIndex(2).getIndexInParent() == 2, "an item knows its place")
            colour.querySelection().selectChild(2)
            check(told("colour 2"), "choosing through Selection: %r" % heard.description)
            check(wait_for(lambda: colour.name == "Blue" and
                           has_state(colour.getChildAtIndex(2), pyatspi.STATE_SELECTED)),
                  "the name and the selected item follow: %r" % colour.name)
            action = colour.queryAction()
            check(action.getName(0) == "press", "a combo box is pressed")
            action.doAction(0)
            check(wait_for(lambda: has_state(colour, pyatspi.STATE_EXPANDED) and
                           has_state(colour.getChildAtIndex(0), pyatspi.STATE_SHOWING)),
                  "pressed, it shows its list")
            action.doAction(0)
            check(wait_for(lambda: not has_state(colour, pyatspi.STATE_EXPANDED)),
                  "pressed again, the list closes")
        town = find(frame, "combo box", "Town")
        if check(town is not None, "the editable combo box"):
            roles = [town.getChildAtIndex(i).getRoleName() for i in range(town.childCount)]
            check(roles == ["entry", "list item"], "an entry, then the items: %s" % roles)
            check(town.getChildAtIndex(1).getIndexInParent() == 1, "the item follows the entry")

        # A tab widget is a list of page tabs, each holding its page; Selection
        # switches, and a click on a tab puts the focus on it.
        tab_list = find(frame, "page tab list")
        if check(tab_list is not None, "the tab widget is a page tab list"):
            tabs = [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]
            check([t.getRoleName() for t in tabs] == ["page tab", "page tab"] and
                  [t.name for t in tabs] == ["General", "Advanced"],
                  "its tabs: %s" % [(t.getRoleName(), t.name) for t in tabs])
            general, advanced = tabs
            check(find(general, "label", "Nothing to set") is not None and
                  find(advanced, "push button", "Reset") is not None,
                  "each tab holds its page's widgets")
            page = advanced.getChildAtIndex(0)
            check(page.parent.name == "Advanced" and page.getIndexInParent() == 0,
                  "a page's parent is its tab")
            check(has_state(general, pyatspi.STATE_SELECTED), "the first tab is current")
            tab_list.querySelection().selectChild(1)
            check(told("tab 1"), "switching through Selection: %r" % heard.description)
            check(wait_for(lambda: has_state(advanced, pyatspi.STATE_SELECTED) and
                           not has_state(general, pyatspi.STATE_SELECTED)), "the tab is current")
            focused = []
            pyatspi.Registry.registerEventListener(
                lambda event: event.detail1 and focused.append(event.source.name),
                "object:state-changed:focused")
            subprocess.run(["xdotool", "search", "--name", "^Halvane controls$", "windowfocus",
                            "--sync"], env=environment, capture_output=True, timeout=10)
            extents = general.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            check(extents.width > 0, "a tab has extents: %s" % (extents,))
            subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                            str(extents.y + extents.height // 2), "click", "1"],
                           env=environment, check=True)
            check(told("tab 0"), "a real click on a tab switches: %r" % heard.description)
            check(wait_for(lambda: "General" in focused), "the focus is on the clicked tab: %s"
                  % focused)

        # The text editor: many lines of text, edited through EditableText in
        # characters, with a caret a tool may place.
        notes = find(frame, "text", "Notes")
        if check(notes is not None, "the text editor is a text named Notes"):
            check(has_state(notes, pyatspi.STATE_MULTI_LINE) and
                  has_state(notes, pyatspi.STATE_EDITABLE), "multi-line and editable")
            text = notes.queryText()
            check(text.getText(0, -1) == "one\ntwo", "its text: %r" % text.getText(0, -1))
            notes.queryEditableText().setTextContents("Grüße\nzwei")
            check(told("notes 12 bytes"), "the editor took the text: %r" % heard.description)
            check(wait_for(lambda: text.characterCount == 10), "ten characters")
            text.setCaretOffset(7)
            check(wait_for(lambda: text.caretOffset == 7), "the caret placed by character: %d"
                  % text.caretOffset)

        # Menus: the bar's menus, their items and a submenu's; a menu opens
        # through its action and its items then show.
        bar = find(frame, "menu bar")
        names = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
        check(names == ["File", "Edit"], "the bar's menus by their titles: %s" % names)
        file_menu = bar.getChildAtIndex(0)
        items = [(c.getRoleName(), c.name) for c in
                 (file_menu.getChildAtIndex(i) for i in range(file_menu.childCount))]
        check(items == [("menu item", "Open"), ("menu item", "Wrap lines"), ("menu", "Recent"),
                        ("separator", "")], "the File menu's items: %s" % items)
        check(file_menu.getChildAtIndex(1).getIndexInParent() == 1, "an item knows its place")
        recent = file_menu.getChildAtIndex(2)
        check(recent.childCount == 1 and recent.getChildAtIndex(0).name == "notes.txt" and
              recent.getChildAtIndex(0).parent.name == "Recent", "the submenu's item")
        check(has_state(file_menu.getChildAtIndex(1), pyatspi.STATE_CHECKABLE),
              "the checkable item says so")
        extents = file_menu.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        check(extents.width > 0 and extents.y >= 0, "the menu's title has extents: %s"
              % (extents,))
        open_item = file_menu.getChildAtIndex(0)
        check(not has_state(open_item, pyatspi.STATE_SHOWING), "items hide while closed")
        file_menu.queryAction().doAction(0)
        check(wait_for(lambda: has_state(file_menu, pyatspi.STATE_EXPANDED)),
              "the menu's action opens it")
        check(wait_for(lambda: has_state(open_item, pyatspi.STATE_SHOWING)), "items show")
        open_item.queryAction().doAction(0)
        check(told("opened"), "an item's action triggers it: %r" % heard.description)
        check(wait_for(lambda: not has_state(file_menu, pyatspi.STATE_EXPANDED)),
              "the menu closed on the trigger")
        recent.getChildAtIndex(0).queryAction().doAction(0)
        check(told("notes"), "a submenu's item triggers: %r" % heard.description)

        # An item whose callback deletes its menu.
        edit_menu = bar.getChildAtIndex(1)
        forget = edit_menu.getChildAtIndex(0)
        forget.queryAction().doAction(0)
        check(told("forgot"), "the deleting item triggered: %r" % heard.description)
        check(wait_for(lambda: bar.childCount == 1), "the bar has one menu left")
        check(wait_for(lambda: has_state(edit_menu, pyatspi.STATE_DEFUNCT)),
              "the deleted menu is defunct")
        check(bar.getChildAtIndex(0).name == "File", "the bar still answers")

        # A dialog opened by the button is a modal dialog named by its title.
        ask.queryAction().doAction(0)
        dialog = wait_for(lambda: find(frame, "dialog", "Question"))
        check(dialog is not None and has_state(dialog, pyatspi.STATE_MODAL),
              "an open modal dialog named Question")
        if dialog is not None:
            yes = find(dialog, "push button", "Yes")
            check(yes is not None, "the dialog's button")
            if yes is not None:
                yes.queryAction().doAction(0)
                check(wait_for(lambda: find(frame, "dialog") is None),
                      "the dialog went when its button was pressed")
        roles = {a.getRoleName() for a in walk(frame)}
        check("check box" in roles and "slider" in roles, "the tree still reads: %s" % roles)


if __name__ == "__main__":
    main()
    finish("the controls read and work through AT-SPI")
