"""The programs' resource tables as the compiler read them: the JSON that tools/resource-dump prints."""
import json
import subprocess


def load(tool):
    """Runs the resource-dump program `tool` and returns its JSON object."""
    return json.loads(subprocess.run([tool], capture_output=True, text=True, check=True).stdout)


def menu_items(items):
    """Every item of a menu and its popups, depth first, as (text, command, has_popup)."""
    for item in items:
        yield item["text"], item["command"], bool(item.get("popup"))
        yield from menu_items(item.get("popup", []))
