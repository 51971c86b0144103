#!/usr/bin/python3
"""What a screen reader finds of a running program, through AT-SPI.

accessibletree.py tree APP      prints APP's accessible tree as one JSON object: each node has
                                its role, name, description, the names of the nodes that label
                                it, and its children.
accessibletree.py names SECONDS [ROLE NAME]
                                prints "ready", then one JSON line {role, name} for each change
                                of an accessible name that any program announces, for SECONDS or
                                until a node of ROLE announces NAME.
"""
import json
import sys
import time

import pyatspi
from gi.repository import GLib


def labels(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names.extend(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return names


def described(node):
    return {
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "labelledBy": labels(node),
        "children": [described(child) for child in node if child is not None],
    }


def application(name, timeout_seconds=60):
    deadline = time.monotonic() + timeout_seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"accessibletree.py: no application named {name} on the accessibility bus")


def print_tree(name):
    print(json.dumps(described(application(name))))


def print_name_changes(seconds, until=None):
    def changed(event):
        heard = (event.source.getRoleName(), event.source.name)
        print(json.dumps({"role": heard[0], "name": heard[1]}), flush=True)
        if heard == until:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-name")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "tree":
        print_tree(sys.argv[2])
    elif len(sys.argv) in (3, 5) and sys.argv[1] == "names":
        print_name_changes(float(sys.argv[2]), tuple(sys.argv[3:5]) if len(sys.argv) == 5 else None)
    else:
        sys.exit(__doc__)
