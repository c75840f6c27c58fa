#!/usr/bin/env python3
"""Lists the longest and deepest C++ functions of the given folders or files.

  tools/fnlength.py [--top N] [--max-lines L] [--max-depth D] [--over] PATH...

Length is the number of lines from a function's opening brace to its closing one. Depth counts the
blocks nested inside the body (an `if` with braces in the body is level 1, a loop inside it level 2;
a lambda's body is a level too); braces of initialiser lists and blocks on one line do not count. With --max-lines or
--max-depth the functions over either limit are listed and the exit status is 1 when there are any.
Bodies of functions inside a function (lambdas) belong to the function around them. The scan is a
plain lexical one: comments, strings and preprocessor lines are blanked first, which is all this
tree's style needs.
"""
import argparse
import os
import re
import sys

SOURCE_EXT = (".cpp", ".h", ".inl", ".hpp", ".cc")
QUALIFIERS = re.compile(
    r"\)\s*(const|noexcept(\s*\([^)]*\))?|override|final|mutable|&|&&|\s|->\s*[\w:<>,\s*&]+|requires[^{]*)*$")
INIT_LIST = re.compile(r"\)\s*(noexcept\s*)?:\s*(\w|::|<|>|,|\s|\([^()]*\)|\{[^{}]*\})*$")


def blank(text):
    """Comments, string and char literals and preprocessor lines become spaces; newlines stay."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            close = ")" + m.group(1) + '"'
            end = text.find(close, i + m.end())
            end = n if end < 0 else end + len(close)
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, i):
    """Index of the brace closing the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


def function_name(head):
    head = re.sub(r"\s+", " ", head).strip()
    depth = 0
    for k, ch in enumerate(head):
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif ch == "(" and depth == 0:
            m = re.search(r"(~?[\w:]*operator\s*\S+?|~?[\w:]+)\s*$", head[:k])
            if m and m.group(1) not in ("if", "for", "while", "switch", "template"):
                return m.group(1)
    return head[:60]


def block_opener(text, i):
    """Whether the brace at i opens a block (not an initialiser list) inside a body."""
    k = i - 1
    while k >= 0 and text[k].isspace():
        k -= 1
    if k < 0:
        return True
    prev = text[k]
    if prev in ");{}]:":
        return True
    word = re.search(r"(\w+)$", text[:k + 1])
    return bool(word and word.group(1) in ("else", "do", "try", "mutable", "noexcept", "const"))


def body_depth(text, start, end):
    depth = deepest = 0
    stack = []
    for j in range(start + 1, end):
        if text[j] == "{":
            close = matching(text, j)
            one_line = "\n" not in text[j:close]
            counts = block_opener(text, j) and not one_line
            stack.append(counts)
            if counts:
                depth += 1
                deepest = max(deepest, depth)
        elif text[j] == "}" and stack:
            if stack.pop():
                depth -= 1
    return deepest


def scan(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank(f.read())
    found = []
    # Scopes that may hold functions: the file, namespaces, classes.
    i, n = 0, len(text)
    head_start = 0
    while i < n:
        c = text[i]
        if c in ";}":
            head_start = i + 1
        elif c == "{":
            head = text[head_start:i]
            flat = re.sub(r"\s+", " ", head).strip()
            if re.search(r"\b(namespace|extern \"C\")\b", flat) and "(" not in flat:
                head_start = i + 1  # step inside
            elif re.search(r"\b(class|struct|union)\b", re.sub(r"template\s*<[^{]*?>", "", flat)) \
                    and not re.search(r"\)\s*(const\s*)?$", flat) and "=" not in flat:
                head_start = i + 1
            elif re.search(r"\benum\b", flat):
                i = matching(text, i)
                continue
            elif INIT_LIST.search(flat) and re.search(r"[\w>]$", flat):
                i = matching(text, i) + 1  # a member's brace initialiser; the head goes on
                continue
            elif ")" in flat and (QUALIFIERS.search(flat) or INIT_LIST.search(flat)) and "=" not in flat.split("(")[0]:
                end = matching(text, i)
                first = text.count("\n", 0, i) + 1
                last = text.count("\n", 0, end) + 1
                found.append((last - first + 1, body_depth(text, i, end), path, first, function_name(head)))
                i = end + 1
                head_start = i
                continue
            else:
                i = matching(text, i) + 1  # an initialiser at namespace or class scope
                continue
        i += 1
    return found


def sources(paths):
    for p in paths:
        if os.path.isfile(p):
            yield p
            continue
        for root, _, files in os.walk(p):
            for name in sorted(files):
                if name.endswith(SOURCE_EXT):
                    yield os.path.join(root, name)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("paths", nargs="+")
    ap.add_argument("--top", type=int, default=20, help="how many of the longest to list (default 20)")
    ap.add_argument("--max-lines", type=int, help="list the functions longer than this")
    ap.add_argument("--max-depth", type=int, help="list the functions nested deeper than this")
    args = ap.parse_args()
    found = [f for p in sources(args.paths) for f in scan(p)]
    if args.max_lines is None and args.max_depth is None:
        print("lines depth  function")
        for lines, depth, path, line, name in sorted(found, key=lambda f: (-f[0], f[2], f[3]))[: args.top]:
            print(f"{lines:5d} {depth:5d}  {name}  ({path}:{line})")
        deepest = sorted(found, key=lambda f: (-f[1], -f[0]))[: min(args.top, 10)]
        print("\ndeepest:")
        for lines, depth, path, line, name in deepest:
            print(f"{lines:5d} {depth:5d}  {name}  ({path}:{line})")
        return 0
    over = [f for f in found
            if (args.max_lines is not None and f[0] > args.max_lines)
            or (args.max_depth is not None and f[1] > args.max_depth)]
    for lines, depth, path, line, name in sorted(over, key=lambda f: (f[2], f[3])):
        print(f"{path}:{line}: {name}: {lines} lines, depth {depth}")
    print(f"{len(found)} functions, {len(over)} over the limits", file=sys.stderr)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
