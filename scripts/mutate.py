#!/usr/bin/env python3
"""Mutation check: do the tests notice a one-line change to the code?

Applies one mutation at a time to the C++ files named, rebuilds what the chosen tests need in a
build folder of its own (the dev preset's configuration in build/mutate), runs those tests
(ctest -R REGEX) and counts the mutation killed when they fail, survived when they pass. The
file is always put back, also on Ctrl-C; a run stopped harder than that is mended at the start
of the next one (the original is kept in the build folder until it is restored).

Rules (one textual change each, never inside comments, strings or preprocessor lines):
  compare    flip a comparison:  <  >  <=  >=  ==  !=  become  >  <  >=  <=  !=  ==
  logic      swap && and ||
  negate     negate the condition of an if or a while:  if (c)  becomes  if (!(c))
  constant   change a constant: an integer n becomes n + 1 (1 becomes 0), a floating-point v
             becomes 2v (0 becomes 1), true and false swap
  call       drop a call statement (f(x); obj.g(); become {})

Which mutations run is the script's choice: every candidate in the files is listed in a fixed
order, then --limit of them are drawn with --seed. Lines matching --skip-lines (by default the
logging calls) are left alone.

The mutated file is the checkout's own: build nothing else from this checkout while it runs.

Example:
  scripts/mutate.py --limit 20 --tests 'Native|Jni|AdInterstitial' Classes/Native
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

SOURCE_SUFFIXES = {".cpp", ".h", ".inl"}
DEFAULT_SKIP = r"\b(platformLog\w*|logCall|logDebug|__android_log_print)\s*\("
KEYWORDS = {
    "if", "for", "while", "switch", "return", "case", "default", "do", "else", "delete",
    "throw", "sizeof", "static_assert", "using", "typedef", "goto", "new", "co_return",
    "co_await", "co_yield", "alignof", "decltype", "noexcept", "template", "operator",
}
# Words before a '{' that open a block of statements (a function body, a branch, a loop...).
BLOCK_WORDS = {"else", "do", "try", "const", "override", "noexcept", "mutable", "final"}


@dataclass
class Mutation:
    path: Path       # relative to the source root
    start: int       # character offsets in the file's text
    end: int
    replacement: str
    rule: str
    line: int = 0    # 1-based, of start

    def describe(self, text):
        return f"{text[self.start:self.end]!r} -> {self.replacement!r}"


# ---------------------------------------------------------------- reading C++ text

def mask_code(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    out (same length, newlines kept), so that rules only ever match code."""
    out = list(text)
    i = 0
    n = len(text)
    line_start = True

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            j = i
            while j < n and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 2
                    continue
                j += 1
            blank(i, j)
            i = j
            continue
        line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            close = text.find(")" + delimiter + '"', open_paren)
            j = n if close < 0 else close + len(delimiter) + 2
            blank(i + 1, j)
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1  # a digit separator (1'000)
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i + 1, min(j, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def code_block_starts(masked):
    """For each '{' offset: whether the block it opens holds statements (as opposed to a class,
    namespace, enum or initialiser), judged by what stands before it."""
    kinds = {}
    stack = []
    for m in re.finditer(r"[{}]", masked):
        pos = m.start()
        if masked[pos] == "}":
            if stack:
                stack.pop()
            continue
        before = masked[:pos].rstrip()
        word = re.search(r"(\w+)$", before)
        inside_code = bool(stack) and stack[-1]
        if before.endswith(")") or before.endswith("]"):
            code = True
        elif word and word.group(1) in BLOCK_WORDS:
            code = True
        elif inside_code and (before.endswith(";") or before.endswith("{") or before.endswith("}")
                              or (before.endswith(":") and not before.endswith("::"))):
            code = True  # a plain nested block, or the body of a case
        else:
            code = False
        kinds[pos] = code
        stack.append(code)
    return kinds


def in_code_block(masked, kinds, pos):
    depth = 0
    for k in range(pos - 1, -1, -1):
        ch = masked[k]
        if ch == "}":
            depth += 1
        elif ch == "{":
            if depth == 0:
                return kinds.get(k, False)
            depth -= 1
    return False


def matching_paren(masked, open_pos):
    depth = 0
    for k in range(open_pos, len(masked)):
        if masked[k] == "(":
            depth += 1
        elif masked[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


# ---------------------------------------------------------------- rules

FLIPS = {"<": ">", ">": "<", "<=": ">=", ">=": "<=", "==": "!=", "!=": "=="}
NUMBER = re.compile(
    r"(?<![\w.])("
    r"0[xX][0-9a-fA-F']+[uUlL]*"
    r"|(?:\d[\d']*\.\d*|\.\d+)(?:[eE][-+]?\d+)?[fFlL]?"
    r"|\d[\d']*[eE][-+]?\d+[fFlL]?"
    r"|\d[\d']*[uUlL]*"
    r")(?![\w.])")
DECLARATION = re.compile(r"\s*(?:const\s+)?[A-Za-z_][\w:<>,\s]*[\s&*]+[A-Za-z_]\w*\s*=[^=]")
CALL_START = re.compile(
    r"(?:[A-Za-z_]\w*(?:\(\))?(?:::|\.|->))*([A-Za-z_]\w*)\s*\(")


def changed_number(token):
    body = token.replace("'", "")
    if body[:2] in ("0x", "0X"):
        digits = re.match(r"0[xX][0-9a-fA-F]+", body).group(0)
        suffix = body[len(digits):]
        return hex(int(digits, 16) + 1) + suffix
    m = re.match(r"([0-9.eE+-]+)([fFlLuU]*)$", body)
    number, suffix = m.group(1), m.group(2)
    if re.fullmatch(r"\d+", number) and "f" not in suffix.lower():
        value = int(number)
        return ("0" if value == 1 else str(value + 1)) + suffix
    value = float(number)
    text = repr(1.0 if value == 0.0 else value * 2.0)
    if "." not in text and "e" not in text:
        text += ".0"
    return text + suffix


def candidates(path, text, skip):
    masked = mask_code(text)
    kinds = code_block_starts(masked)
    found = []

    def add(start, end, replacement, rule):
        found.append(Mutation(path, start, end, replacement, rule))

    for m in re.finditer(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)", masked):
        add(m.start(), m.end(), FLIPS[m.group(1)], "compare")
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", masked):
        add(m.start(), m.end(), "||" if m.group(1) == "&&" else "&&", "logic")
    for m in re.finditer(r"\b(if|while)\s*\(", masked):
        if re.match(r"\s*constexpr", masked[m.end() - 1:]):
            continue
        open_pos = m.end() - 1
        close = matching_paren(masked, open_pos)
        if close < 0:
            continue
        condition = text[open_pos + 1:close]
        if ";" in masked[open_pos + 1:close] or DECLARATION.match(masked[open_pos + 1:close]):
            continue  # an if with an initialiser, or a condition that declares a variable
        add(open_pos + 1, close, "!(" + condition + ")", "negate")
    for m in NUMBER.finditer(masked):
        add(m.start(), m.end(), changed_number(m.group(1)), "constant")
    for m in re.finditer(r"\b(true|false)\b", masked):
        add(m.start(), m.end(), "false" if m.group(1) == "true" else "true", "constant")
    # Call statements: a call chain at the start of a statement in a block of code, ended by
    # ';' right after its closing parenthesis.
    for m in re.finditer(r"(?m)^[ \t]*(?=[A-Za-z_])", masked):
        start = m.end()
        call = CALL_START.match(masked, start)
        first_word = re.match(r"\w+", masked[start:]).group(0)
        if not call or call.group(1) in KEYWORDS or first_word in KEYWORDS:
            continue
        before = masked[:start].rstrip()
        if before and before[-1] not in ";{}):" and not before.endswith("else"):
            continue  # the line continues an expression
        close = matching_paren(masked, call.end() - 1)
        if close < 0:
            continue
        rest = masked[close + 1:]
        tail = re.match(r"(?:\s*(?:\.|->)\s*\w+\s*\([^;{}]*\))*\s*;", rest)
        if not tail:
            continue
        end = close + 1 + tail.end()
        if "{" in masked[start:end] or not in_code_block(masked, kinds, start):
            continue
        add(start, end, "{}", "call")

    line_starts = [0] + [k + 1 for k, ch in enumerate(text) if ch == "\n"]
    lines = text.split("\n")
    result = []
    for mut in found:
        lo, hi = 0, len(line_starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if line_starts[mid] <= mut.start:
                lo = mid
            else:
                hi = mid - 1
        mut.line = lo + 1
        if skip and skip.search(lines[lo]):
            continue
        result.append(mut)
    result.sort(key=lambda x: (x.start, x.rule, x.end))
    return result


# ---------------------------------------------------------------- building and testing

class Restorer:
    """Keeps the original of the file being mutated, on disk too, and puts it back."""

    def __init__(self, root, work):
        self.root = root
        self.backup = work / "mutate-original"
        self.current = None

    def mend_previous_run(self):
        record = self.backup / "path.txt"
        if record.exists():
            rel = record.read_text().strip()
            shutil.copyfile(self.backup / "original", self.root / rel)
            print(f"mutate: restored {rel} left mutated by a stopped run", file=sys.stderr)
            shutil.rmtree(self.backup)

    def write(self, rel, original, mutated):
        self.backup.mkdir(parents=True, exist_ok=True)
        (self.backup / "original").write_bytes(original)
        (self.backup / "path.txt").write_text(str(rel) + "\n")
        self.current = (rel, original)
        (self.root / rel).write_bytes(mutated)

    def restore(self):
        if self.current:
            rel, original = self.current
            (self.root / rel).write_bytes(original)
            self.current = None
            shutil.rmtree(self.backup, ignore_errors=True)


def run(command, cwd, timeout, log):
    """(exit status or None on timeout, seconds). Output goes to the log file; the command runs
    in a process group of its own so that a timeout ends all of it."""
    begin = time.monotonic()
    with open(log, "wb") as out:
        process = subprocess.Popen(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            status = None
        except BaseException:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise
    return status, time.monotonic() - begin


def test_targets(build, regex):
    """Build outputs the chosen tests run (relative to the build folder), or None when some
    test's programs cannot be told (then everything is built)."""
    listing = subprocess.run(["ctest", "--test-dir", str(build), "-R", regex,
                              "--show-only=json-v1"], capture_output=True, text=True, check=True)
    tests = json.loads(listing.stdout).get("tests", [])

    def built_here(name):
        path = Path(name)
        return path.is_absolute() and path.is_file() and path.resolve().is_relative_to(build)

    if not tests:
        sys.exit(f"mutate: no test matches --tests {regex!r}")
    targets = set()
    for test in tests:
        command = test.get("command") or []
        if not command or not built_here(command[0]):
            return None, len(tests)
        # The program, and the programs a script test is handed (-DSIM=<path>).
        values = [a.split("=", 1)[1] for a in command[1:] if a.startswith("-D") and "=" in a]
        targets.update(os.path.relpath(p, build) for p in [command[0]] + values if built_here(p))
    return sorted(targets), len(tests)


def compiled_sources(build, root):
    """Every source the build folder compiles, and every project header those include (directly
    or through other headers): the files a mutation can reach."""
    commands = json.loads((build / "compile_commands.json").read_text())
    pending = [Path(os.path.normpath(Path(e["directory"]) / e["file"])) for e in commands]
    seen = set()
    include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
    while pending:
        path = pending.pop()
        if path in seen or not path.is_file():
            continue
        seen.add(path)
        try:
            text = path.read_text(errors="replace")
        except OSError:
            continue
        for name in include.findall(text):
            for base in (path.parent, root):
                candidate = Path(os.path.normpath(base / name))
                if candidate.is_file():
                    pending.append(candidate)
                    break
    return seen


def main():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n")[0],
        epilog=__doc__.split("\n", 2)[2], formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("paths", nargs="+", help="files or folders (of .cpp, .h, .inl) to mutate")
    parser.add_argument("--tests", "-R", default=".", help="ctest -R regex of the tests to run")
    parser.add_argument("--limit", type=int, default=20, help="how many mutations (default 20)")
    parser.add_argument("--seed", type=int, default=1, help="the draw of mutations (default 1)")
    parser.add_argument("--rules", default="compare,logic,negate,constant,call",
                        help="comma-separated rules to use (default: all)")
    parser.add_argument("--skip-lines", default=DEFAULT_SKIP,
                        help="regex of lines never mutated (default: the logging calls)")
    parser.add_argument("--build-dir", default="build/mutate", help="default build/mutate")
    parser.add_argument("--preset", default="dev", help="configure preset (default dev)")
    parser.add_argument("--jobs", "-j", type=int, default=6, help="build and test jobs")
    parser.add_argument("--timeout", type=float, default=0,
                        help="seconds for the tests of one mutation (default: 5 x the clean run, "
                             "at least 60); a timeout counts as killed")
    parser.add_argument("--list", action="store_true", help="list the mutations chosen and stop")
    parser.add_argument("--report", help="also write the results to this JSON file")
    args = parser.parse_args()

    root = Path(__file__).resolve().parent.parent
    build = (root / args.build_dir).resolve()
    rules = set(args.rules.split(","))
    skip = re.compile(args.skip_lines) if args.skip_lines else None

    files = []
    for name in args.paths:
        path = (Path.cwd() / name).resolve()
        if not path.exists():
            sys.exit(f"mutate: {name}: no such file or folder")
        if path.is_dir():
            files += sorted(p for p in path.rglob("*") if p.suffix in SOURCE_SUFFIXES)
        elif path.suffix in SOURCE_SUFFIXES:
            files.append(path)
    files = sorted(set(files))
    if not files:
        sys.exit("mutate: no .cpp, .h or .inl files in " + " ".join(args.paths))

    restorer = Restorer(root, build)
    build.mkdir(parents=True, exist_ok=True)
    restorer.mend_previous_run()

    # Every stop ends in the same restoring path (SIGINT too: a shell may have started the
    # script with it ignored).
    def stop(signum, frame):
        raise KeyboardInterrupt
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, stop)

    log = build / "mutate-last.log"
    if not (build / "build.ninja").exists():
        print(f"mutate: configuring {build} (preset {args.preset})", flush=True)
        status, _ = run(["cmake", "--preset", args.preset, "-B", str(build)], root, None, log)
        if status != 0:
            sys.exit(f"mutate: configuring failed, see {log}")

    reachable = compiled_sources(build, root)
    pool = []
    for path in files:
        if path not in reachable:
            print(f"mutate: {path.relative_to(root)} is not compiled in this build: left out",
                  flush=True)
            continue
        text = path.read_text()
        pool += [m for m in candidates(path.relative_to(root), text, skip) if m.rule in rules]
    chosen = random.Random(args.seed).sample(pool, min(args.limit, len(pool)))
    chosen.sort(key=lambda m: (str(m.path), m.start, m.rule))
    print(f"mutate: {len(chosen)} of {len(pool)} candidate mutations (seed {args.seed})",
          flush=True)
    if args.list:
        for mut in chosen:
            text = (root / mut.path).read_text()
            print(f"  {mut.path}:{mut.line} {mut.rule}: {mut.describe(text)}")
        return 0

    print("mutate: building the unmutated code", flush=True)
    status, _ = run(["cmake", "--build", str(build), "-j", str(args.jobs)], root, None, log)
    if status != 0:
        sys.exit(f"mutate: the unmutated code does not build, see {log}")
    targets, test_count = test_targets(build, args.tests)
    build_command = ["ninja", "-C", str(build), "-j", str(args.jobs)] + (targets or [])
    test_command = ["ctest", "--test-dir", str(build), "-R", args.tests, "-j", str(args.jobs),
                    "--stop-on-failure", "--no-tests=error"]
    status, clean_seconds = run(test_command, root, None, log)
    if status != 0:
        sys.exit(f"mutate: the {test_count} tests fail without any mutation, see {log}")
    timeout = args.timeout or max(60.0, 5.0 * clean_seconds)
    print(f"mutate: {test_count} tests, {clean_seconds:.1f} s clean; builds "
          f"{'all' if targets is None else ' '.join(targets)}", flush=True)

    texts = {}
    results = []
    try:
        for index, mut in enumerate(chosen, 1):
            if mut.path not in texts:
                texts[mut.path] = (root / mut.path).read_bytes()
            original = texts[mut.path]
            text = original.decode()
            mutated = text[:mut.start] + mut.replacement + text[mut.end:]
            mutated_line = mutated.split("\n")[mut.line - 1].strip()
            begin = time.monotonic()
            restorer.write(mut.path, original, mutated.encode())
            try:
                built, build_seconds = run(build_command, root, None, log)
                if built != 0:
                    verdict, test_seconds = "not built", 0.0
                else:
                    status, test_seconds = run(test_command, root, timeout, log)
                    verdict = ("killed (timeout)" if status is None else
                               "survived" if status == 0 else "killed")
            finally:
                restorer.restore()
            total = time.monotonic() - begin
            results.append({"file": str(mut.path), "line": mut.line, "rule": mut.rule,
                            "change": mut.describe(text), "mutated": mutated_line,
                            "verdict": verdict, "seconds": round(total, 1),
                            "buildSeconds": round(build_seconds, 1),
                            "testSeconds": round(test_seconds, 1)})
            print(f"[{index}/{len(chosen)}] {verdict.upper():16} {mut.path}:{mut.line} "
                  f"{mut.rule}: {mut.describe(text)}  ({total:.1f} s: build {build_seconds:.1f}, "
                  f"tests {test_seconds:.1f})", flush=True)
    except KeyboardInterrupt:
        restorer.restore()
        print("mutate: stopped; the file is restored", file=sys.stderr)
    else:
        # The folder holds the unmutated programs again (a stopped run leaves that to the next).
        run(build_command, root, None, log)

    survived = [r for r in results if r["verdict"] == "survived"]
    killed = [r for r in results if r["verdict"].startswith("killed")]
    unbuilt = [r for r in results if r["verdict"] == "not built"]
    if survived:
        print("\nSurviving mutations:")
        for r in survived:
            print(f"  {r['file']}:{r['line']}: {r['rule']}: {r['change']}\n      {r['mutated']}")
    tested = len(killed) + len(survived)
    mean = sum(r["seconds"] for r in results) / len(results) if results else 0.0
    print(f"\nmutate: {len(killed)} killed, {len(survived)} survived, {len(unbuilt)} not built "
          f"of {len(results)}; {100.0 * len(killed) / tested if tested else 0.0:.0f} % killed; "
          f"{mean:.1f} s per mutation")
    if args.report:
        Path(args.report).write_text(json.dumps(
            {"seed": args.seed, "tests": args.tests, "paths": args.paths, "results": results},
            indent=1) + "\n")
    return 0 if len(results) == len(chosen) else 130


if __name__ == "__main__":
    sys.exit(main())
