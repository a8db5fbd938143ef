#!/usr/bin/env python3
"""Cases of scripts/check-layers, each on a small source tree of its own: which includes it must
report, and which it must let pass."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# (case, files of the tree with their includes, what the report must say; None: nothing)
CASES = [
    ("a lower folder by its path", {"ui/card.h": ["net/query.h"], "net/query.h": []}, None),
    ("a file beside it", {"app/router.cpp": ["router.h"], "app/router.h": []}, None),
    ("a folder above it", {"ui/card.h": ["app/theme.h"], "app/theme.h": []},
     'src/ui/card.h:1: "app/theme.h" runs back up from ui/ to app/'),
    ("a folder on the same step", {"player/view.h": ["ui/card.h"], "ui/card.h": []},
     'src/player/view.h:1: "ui/card.h" runs back up from player/ to ui/'),
    ("a folder above it by file name alone", {"download/task.cpp": ["theme.h"], "app/theme.h": []},
     'src/download/task.cpp:1: "theme.h" runs back up from download/ to app/'),
    ("another screen's folder",
     {"screens/saved/saved.cpp": ["screens/home/feed.h"], "screens/home/feed.h": []},
     'src/screens/saved/saved.cpp:1: "screens/home/feed.h" reaches into another screen\'s folder'),
    ("a file name that two folders hold", {"main/main.cpp": ["names.h"], "net/names.h": [], "ui/names.h": []},
     'src/main/main.cpp:1: "names.h" could be any of several files; name its folder'),
    ("a folder without a place in the layers", {"extras/thing.h": []},
     "src/extras/: a folder without a place in the layers"),
    ("a header from outside the program", {"net/client.h": ["QCoroTask", "qcoro/network.h"]}, None),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, includes in files.items():
            path = pathlib.Path(root, "src", name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{include}"\n' for include in includes))
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    for case, files, expected in CASES:
        code, output = run(files)
        if expected is None and (code != 0 or not output.startswith("no include runs back up")):
            failures.append(f"{case}: reported\n{output}")
        if expected is not None and (code != 1 or expected not in output):
            failures.append(f"{case}: expected {expected!r}, got exit {code}\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
