#!/usr/bin/env python3
"""Fails when two sources compiled in one unity build define the same file-local name.

    check-unity.py STAMP TARGET FILE...

In a unity build the sources of a target are included one after another into a few batch
files, so what each file keeps to itself (names in an anonymous namespace, `static` functions
and variables, macros it defines) is seen by the files after it. The same name twice is at best
a redefinition error far from its cause, at worst a silent change of overload that calls the
other file's helper. Batches shift as files are added, so every pair of the target's sources is
checked, not only those batched together today. A name may repeat in files that say so:
files marked SKIP_UNITY_BUILD_INCLUSION are compiled alone and not passed here.
"""
import re
import sys

KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "volatile",
    "thread_local", "mutable", "unsigned", "signed", "long", "short", "int", "char", "bool",
    "double", "float", "void", "auto", "struct", "class", "enum", "union", "typename",
    "template", "operator", "noexcept", "override", "final", "decltype", "return", "new",
    "delete", "sizeof", "alignas", "nullptr", "true", "false", "this", "using", "namespace",
    "typedef", "friend", "virtual", "explicit", "default",
}
# Test macros expand to names of their own arguments: they are not file-local names.
GTEST_MACRO = re.compile(r"(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|TYPED_TEST_SUITE|"
                         r"TYPED_TEST_SUITE_P|REGISTER_TYPED_TEST_SUITE_P|INSTANTIATE_TEST_SUITE_P|"
                         r"INSTANTIATE_TYPED_TEST_SUITE_P|GTEST_ALLOW_UNINSTANTIATED_"
                         r"PARAMETERIZED_TEST)$")
TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")
# A run of characters none of which starts a comment, literal, directive or line: copied whole.
# (u, U, L and R may start a raw string literal; digits and letters before ' are looked at.)
PLAIN = re.compile(r"[^\n \t\r#/\"'uULR]+")


def strip(text):
    """The text without comments, literals and preprocessor lines; macros defined apart."""
    out = []
    macros = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n:  # the directive, with its continuation lines
                k = text.find("\n", j)
                if k < 0:
                    k = n
                if text[k - 1:k] == "\\":
                    j = k + 1
                    continue
                break
            directive = text[i:k]
            m = re.match(r"#\s*define\s+(\w+)", directive)
            if m:
                macros.append(m.group(1))
            m = re.match(r"#\s*undef\s+(\w+)", directive)
            if m and m.group(1) in macros:
                macros.remove(m.group(1))
            i = k
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if c in " \t\r":
            out.append(c)
            i += 1
            continue
        line_start = False
        m = PLAIN.match(text, i)
        if m:
            out.append(m.group())
            i = m.end()
            continue
        if text.startswith("//", i):
            k = text.find("\n", i)
            i = n if k < 0 else k
            continue
        if text.startswith("/*", i):
            k = text.find("*/", i + 2)
            i = n if k < 0 else k + 2
            out.append(" ")
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if m:
            end = text.find(")" + m.group(1) + '"', i + m.end())
            i = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""')
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and (j - i > 3 or j >= n):
                out.append(" ")
                i += 1
                continue
            out.append('""')
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out), macros


def skip_angles(tokens, i):
    """Index after the balanced <...> starting at tokens[i]."""
    depth = 0
    while i < len(tokens):
        t = tokens[i]
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif t in "({;":
            return i
        i += 1
    return i


def declared_name(decl):
    """The name a namespace-scope declaration (its tokens up to `{` or `;`) introduces."""
    while decl and decl[0] == "template":
        decl = decl[skip_angles(decl, 1):]
    while len(decl) > 1 and decl[0] == "[" and decl[1] == "[":
        k = decl.index("]") + 2 if "]" in decl else len(decl)
        decl = decl[k:]
    if not decl:
        return None
    if decl[0] == "using":
        if len(decl) > 2 and decl[1] != "namespace" and decl[2] == "=":
            return decl[1]
        return None
    if decl[0] in ("namespace", "extern") or decl[0] == "static_assert":
        return None
    if decl[0] == "typedef":
        idents = [t for t in decl if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS]
        return idents[-1] if idents else None
    for kw in ("struct", "class", "enum", "union"):
        if kw in decl[:3] and "(" not in decl and "=" not in decl:
            k = decl.index(kw) + 1
            while k < len(decl) and (decl[k] in ("class", "struct") or decl[k] == "["):
                k += 1
            if k < len(decl) and re.match(r"[A-Za-z_]\w*$", decl[k]):
                return decl[k]
            return None
    # A variable: the name before its initialiser; a function: the name before its parameters.
    depth = 0
    stop = len(decl)
    for k, t in enumerate(decl):
        if t == "<":
            depth += 1
        elif t == ">" and depth:
            depth -= 1
        elif depth == 0 and t in ("=", "(", "["):
            stop = k
            break
    if "operator" in decl[:stop]:
        return None
    for k in range(stop - 1, -1, -1):
        t = decl[k]
        if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS:
            # A qualified name (Class::member) defines what a header declared.
            return None if k > 0 and decl[k - 1] == "::" else t
    return None


def local_names(path):
    """(scope, name) of every file-local name the source defines, and its macros."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text, macros = strip(f.read())
    tokens = TOKEN.findall(text)
    names = set()
    aliases = {}
    # The stack of open braces: ("anon"|"ns", named path) or ("other", None).
    stack = []
    decl = []
    path_of = lambda: "::".join(p for kind, p in stack if kind == "ns" and p)

    def local_scope():
        return stack and stack[-1][0] == "anon" or all(k in ("ns", "anon") for k, _ in stack)

    def note(decl_tokens):
        if not decl_tokens or not all(k in ("ns", "anon") for k, _ in stack):
            return
        in_anon = any(k == "anon" for k, _ in stack)
        if not in_anon and "static" not in decl_tokens[:3]:
            return
        name = declared_name(decl_tokens)
        if not name or GTEST_MACRO.match(name):
            return
        if decl_tokens[0] == "using" or decl_tokens[0] == "typedef":
            # The same alias of the same type twice is a valid redeclaration.
            aliases[(path_of(), name)] = " ".join(decl_tokens)
        names.add((path_of(), name))

    def enumerators(decl_tokens, brace):
        # An unscoped enum's enumerators live in the enclosing scope, so they clash like any
        # other local name.
        k = decl_tokens.index("enum")
        if k + 1 < len(decl_tokens) and decl_tokens[k + 1] in ("class", "struct"):
            return
        if not all(kind in ("ns", "anon") for kind, _ in stack) or not any(kind == "anon" for kind, _ in stack):
            return
        depth, expect = 0, True
        for t in tokens[brace + 1:]:
            if t in "({[":
                depth += 1
            elif t in ")]":
                depth -= 1
            elif t == "}":
                if depth == 0:
                    break
                depth -= 1
            elif depth == 0 and t == ",":
                expect = True
            elif depth == 0 and expect and re.match(r"[A-Za-z_]\w*$", t):
                names.add((path_of(), t))
                expect = False

    others = 0  # braces open that are not namespaces: inside them nothing is file-local
    for i, t in enumerate(tokens):
        if t == "{":
            if others == 0 and decl[:1] == ["namespace"]:
                parts = [x for x in decl[1:] if x not in ("::", "inline")]
                stack.append(("ns", "::".join(parts)) if parts else ("anon", None))
            elif others == 0 and decl[:2] == ["extern", '""']:
                stack.append(("ns", ""))
            else:
                note(decl)
                if "enum" in decl[:3] and "(" not in decl:
                    enumerators(decl, i)
                stack.append(("other", None))
                others += 1
            decl = []
        elif t == "}":
            if stack and stack.pop()[0] == "other":
                others -= 1
            decl = []
            # A brace initialiser or a class body goes on to its `;`; its name is noted.
        elif t == ";":
            if others == 0:
                note(decl)
            decl = []
        elif others == 0:
            decl.append(t)
    return names, aliases, macros


def main():
    stamp, target, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    seen = {}
    alias_of = {}
    clashes = []
    for path in files:
        names, aliases, macros = local_names(path)
        for key in sorted(names) + [("#define", m) for m in macros]:
            if key in seen and seen[key] != path:
                if key in aliases and alias_of.get(key) == aliases[key]:
                    continue
                clashes.append((key, seen[key], path))
            else:
                seen.setdefault(key, path)
                if key in aliases:
                    alias_of.setdefault(key, aliases[key])
    if clashes:
        for (scope, name), first, second in clashes:
            what = f"macro {name}" if scope == "#define" else \
                f"file-local name `{scope + '::' if scope else ''}{name}`"
            print(f"{second}: error: {what} is also defined in {first}; {target} is compiled in "
                  "unity batches, where one file's local names reach the files after it. Give "
                  "one of them a distinct name or a named namespace (or #undef the macro at the "
                  "end of the file); as a last resort, set SKIP_UNITY_BUILD_INCLUSION on the file.",
                  file=sys.stderr)
        return 1
    with open(stamp, "w") as f:
        f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
