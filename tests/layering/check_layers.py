#!/usr/bin/env python3
"""Every include of the library runs down a layer (or stays in its own).

The order below is the one docs/ARCHITECTURE.md tables; a layer may include
its own files and those of the layers before it, never one after it.
"""
import pathlib
import re
import sys

LAYERS = [
    "Drivers/print_core",
    "Drivers/Gamut/colour",
    "Drivers/raster",
    "Drivers/platform",
    "Drivers/job",
    "Drivers/dialogs",
    "Drivers/exports",
    "Drivers/ui",
]

# The interface module never links the driver's libraries, so it may include
# only its own files and the contract headers.
UI_MAY_INCLUDE = ("Drivers/ui/", "Drivers/platform/ui/")

INCLUDE = re.compile(r'^\s*#\s*include\s+"(Drivers/[^"]+)"', re.M)


def layer_of(path: str) -> int:
    for index, prefix in enumerate(LAYERS):
        if path == prefix or path.startswith(prefix + "/"):
            return index
    return -1


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for source in sorted((root / "Drivers").rglob("*")):
        if source.suffix not in (".h", ".cpp", ".inc"):
            continue
        rel = source.relative_to(root).as_posix()
        own = layer_of(rel)
        if own < 0:
            faults.append(f"{rel}: in no layer")
            continue
        for target in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            other = layer_of(target)
            if other < 0:
                faults.append(f"{rel}: includes {target}, which is in no layer")
            elif other > own:
                faults.append(f"{rel}: includes {target} from a higher layer")
            elif rel.startswith("Drivers/ui/") and not target.startswith(UI_MAY_INCLUDE):
                faults.append(f"{rel}: includes {target}; the interface module sees only "
                              "the contract headers")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) run upward" if faults else "every include runs down a layer")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
