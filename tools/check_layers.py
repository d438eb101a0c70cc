#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer it may not use.

Layers, bottom up (arrows point down only):
  engine/core
  engine/<module>   core; citygen also nav and physics
  services          engine/core: stand-ins for outside services
  data              engine, services
  combat            engine, services, data
  level             engine, services, data, combat
  ui                engine, services, data, combat, level
  scenes            the four subsystems and everything below
  desktop           engine, and services for the simulated advert's overlay
  app               everything
A module's private/ folder holds headers only its own sources may include.
Tests of the engine (tests/engine/...) follow the engine's rules; the game's
tests drive their layer from above and may use any layer.

Usage: check_layers.py REPO_ROOT
"""
import os
import re
import sys

ENGINE = {"engine/core", "engine/anim", "engine/camera", "engine/citygen", "engine/ik",
          "engine/media", "engine/nav", "engine/physics", "engine/ui"}
SUBSYSTEMS = ["data", "combat", "level", "ui"]

ALLOWED = {m: {"engine/core"} for m in ENGINE}
ALLOWED["engine/core"] = set()
ALLOWED["engine/citygen"] = {"engine/core", "engine/nav", "engine/physics"}
ALLOWED["services"] = {"engine/core"}
ALLOWED["data"] = ENGINE | {"services"}
ALLOWED["combat"] = ALLOWED["data"] | {"data"}
ALLOWED["level"] = ALLOWED["combat"] | {"combat"}
ALLOWED["ui"] = ALLOWED["level"] | {"level"}
ALLOWED["scenes"] = ENGINE | {"services"} | set(SUBSYSTEMS)
ALLOWED["desktop"] = ENGINE | {"services"}
ALLOWED["app"] = ALLOWED["scenes"] | {"scenes", "desktop"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def module_of(rel):
    parts = rel.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    src = os.path.join(root, "src")
    bad = []
    checked = 0
    for top in ("src", "tests"):
        base = os.path.join(root, top)
        for folder, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, base).replace(os.sep, "/")
                mod = module_of(rel)
                if mod is None or (top == "tests" and not mod.startswith("engine/")):
                    continue
                if mod not in ALLOWED:
                    bad.append(f"{top}/{rel}: folder '{mod}' has no place in the layer order")
                    continue
                own = ALLOWED[mod] | {mod}
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        inc = m.group(1)
                        if not os.path.exists(os.path.join(src, inc)):
                            continue  # a header beside the file, or a test's own
                        target = module_of(inc)
                        checked += 1
                        if "/private/" in inc and target != mod:
                            bad.append(f"{top}/{rel}:{lineno}: \"{inc}\" is private to {target}")
                            continue
                        if target not in own:
                            bad.append(f"{top}/{rel}:{lineno}: {mod} may not include \"{inc}\" ({target})")
    for line in bad:
        print(line)
    print(f"{checked} includes checked, {len(bad)} cross the layer order")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
