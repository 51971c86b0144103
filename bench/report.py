#!/usr/bin/env python3
"""Prints the benchmark table: each measure beside its floor from the same run, the ratio, the goal.

Reads Google Benchmark JSON files. With repetitions the medians are used. A benchmark named
X_floor/ARGS is the floor of X/ARGS. Exits with 1 when a benchmark reported an error, so that a
benchmark that no longer measures what it says cannot pass unseen.
"""
import json
import re
import sys

# Goals for the ratio measure / floor, by measure name and arguments.
GOALS = {
    "Startup/0/0": 1.10,
    "Startup/1000/10000": 1.5,
    "Discovery": 3.0,
    "CommandFile": 2.0,
    "Rebuild": 1.2,
    "PopupOpen": 2.0,
    "PopupOpenLongEntry": 2.0,
    "Filter": 1.5,
    "FindCommands": 1.5,
    "FindCommandsFresh": 1.5,
    "FindHosts": 1.5,
    "FindHostsByUser": 1.5,
}
LABELS = {
    "Startup/0/0": "start-up, empty home",
    "Startup/1000/10000": "start-up, 1,000 hosts, 10,000 commands",
    "Discovery/10": "discovery, 10 files",
    "Discovery/100": "discovery, 100 files",
    "Discovery/3000": "discovery, 3,000 files",
    "Discovery/1000": "discovery, 1,000 files",
    "Discovery/10000": "discovery, 10,000 files",
    "CommandFile/1000": "command file, 1,000 lines",
    "CommandFile/100000": "command file, 100,000 lines",
    "CommandFile/1000000": "command file, 1,000,000 lines",
    "Rebuild/100000": "rebuild, 100,000 entries",
    "Rebuild/999999": "rebuild, 1,000,000 entries",
    "PopupOpen/100000": "command popup's first open after a rebuild, 100,000 entries against 10",
    "PopupOpen/999999": "command popup's first open after a rebuild, 1,000,000 entries against 10",
    "PopupOpenLongEntry": "command popup's first open after a rebuild, one entry of 1 MB among 100",
    "Filter/100000": "typing a 12-character word into the command box of 100,000 entries, after a rebuild",
    "FindCommands": "finding and ranking 100,000 commands for each key of a 12-character word",
    "FindCommandsFresh": "the same, each text searched afresh, without narrowing",
    "FindHosts": "finding and ranking 100,000 hosts, names and details, for each key of a 9-character name",
    "FindHostsByUser": "the same for each key of \"deploy 4711\": every host by its User, then a few by name",
}


def run_name(benchmark):
    return re.sub(r"/(manual_time|iterations:\d+)", "", benchmark["run_name"])


def load(paths):
    """The runs by name (their medians, with repetitions), and the errors that any run reported."""
    runs = {}
    failures = []
    for path in paths:
        with open(path) as file:
            report = json.load(file)
        medians = any(b.get("aggregate_name") == "median" for b in report["benchmarks"])
        # In the order the benchmarks are declared, however their repetitions were interleaved.
        declared = sorted(report["benchmarks"], key=lambda b: (b.get("family_index", 0), b.get("per_family_instance_index", 0)))
        for benchmark in declared:
            if benchmark.get("error_occurred"):
                failures.append(f"{run_name(benchmark)}: {benchmark.get('error_message', 'error')}")
                continue
            if medians and benchmark.get("aggregate_name") != "median":
                continue
            runs[run_name(benchmark)] = benchmark
    return runs, failures


def milliseconds(benchmark):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[benchmark["time_unit"]]
    return benchmark["real_time"] * scale


def goal(name):
    return GOALS.get(name, GOALS.get(name.split("/")[0]))


def row(label, value, floor, ratio, target, unit="ms"):
    verdict = "" if target is None else ("ok" if ratio <= target else "MISSED")
    goal_text = "" if target is None else f"<= {target:g}"
    return f"| {label} | {value:.3f} {unit} | {floor:.3f} {unit} | {ratio:.2f} | {goal_text} | {verdict} |"


def main(paths):
    runs, failures = load(paths)
    print("| measure | value | floor | ratio | goal | |")
    print("|---|---|---|---|---|---|")
    for name, benchmark in runs.items():
        base, _, arguments = name.partition("/")
        if base.endswith("_floor"):
            continue
        floor = runs.get(f"{base}_floor/{arguments}" if arguments else f"{base}_floor")
        if floor is None:
            continue
        label = LABELS.get(name, name)
        value, floor_value = milliseconds(benchmark), milliseconds(floor)
        print(row(label, value, floor_value, value / floor_value, goal(name)))
        if "peak_KiB" in benchmark:
            memory, floor_memory = benchmark["peak_KiB"] / 1024, floor["peak_KiB"] / 1024
            print(row(label + ", peak memory", memory, floor_memory, memory / floor_memory, goal(name), "MiB"))
    growths = [
        ("discovery growth, 10,000 / 1,000 files", "Discovery", 1000, 10000),
        ("discovery growth, 3,000 / 1,000 files", "Discovery", 1000, 3000),
        ("each file includes a shared folder, growth 3,000 / 1,000", "IncludeSharedFolder", 1000, 3000),
        ("each file includes a shared folder, growth 1,000 / 100", "IncludeSharedFolder", 100, 1000),
        ("each file includes config.d, growth 3,000 / 1,000", "IncludeWholeFolder", 1000, 3000),
        ("each file includes config.d, growth 1,000 / 100", "IncludeWholeFolder", 100, 1000),
        ("each host's block includes a shared folder, growth 4,000 / 2,000", "IncludeSharedFolderPerHost", 2000, 4000),
        ("each host's block includes a shared folder, growth 8,000 / 4,000", "IncludeSharedFolderPerHost", 4000, 8000),
        ("each file includes itself under three Host lines, growth 4,000 / 2,000", "IncludeItself", 2000, 4000),
        ("each file includes itself under three Host lines, growth 8,000 / 4,000", "IncludeItself", 4000, 8000),
    ]
    for label, name, smaller, larger in growths:
        small, large = runs.get(f"{name}/{smaller}"), runs.get(f"{name}/{larger}")
        if small and large:
            linear = larger / smaller
            growth = milliseconds(large) / milliseconds(small)
            verdict = "ok" if growth <= 1.2 * linear else "MISSED"
            print(f"| {label} | {growth:.2f} | {linear:g} if linear | | <= {1.2 * linear:g} | {verdict} |")
    for failure in failures:
        print(f"report: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
