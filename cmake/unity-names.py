#!/usr/bin/env python3
"""Fails when two sources of one unity batch would meet by name.

A test program's sources compile as one translation unit, a library's in batches
(cmake/qo.cmake). Two sources that define a function of the same name at namespace scope then
become overloads of each other, and a call can silently take the other file's function; a name
that one source defines locally can hide, for a later source, the name it meant. Every name a
source defines at namespace scope (a function, a type, a variable, an alias, in any namespace,
named or anonymous, static or not) and every macro it leaves defined must therefore be its own
within the program or library, except a function that one of the library's headers declares and
that no source defines as its own (anonymous or static): that is its interface, and its overloads
are what every source including the header sees.

Usage: unity-names.py [--stamp FILE] [--program NAME] SOURCE... [HEADER.h...]
Prints each name met twice with the sources that define it; exit status 1 when there is one.
The stamp file is written when there is none (the build's record that the check passed).
"""
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char",
    "char8_t", "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
    "extern", "false", "final", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "override",
    "private", "protected", "public", "register", "reinterpret_cast", "requires", "return",
    "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
    "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while",
}
TOKEN = re.compile(
    r'(?P<raw>R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)")'
    r'|(?P<str>"(?:\\.|[^"\\\n])*")'
    r"|(?P<chr>'(?:\\.|[^'\\\n])*')"
    r"|(?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)"
    r"|(?P<id>[A-Za-z_]\w*)"
    r"|(?P<op>::|->|[{}()\[\];=<>,~*&:])"
    r"|(?P<other>\S)"
)


LEXEME = re.compile(
    r'R"(?P<d>[^(\s]*)\((?:.|\n)*?\)(?P=d)"'  # a raw string
    r'|"(?:\\.|[^"\\\n])*"'  # a string
    r"|'(?:\\.|[^'\\\n])*'"  # a character
    r"|//[^\n]*"  # a line comment
    r"|/\*(?:.|\n)*?\*/"  # a block comment
)


def strip(text):
    """Text without comments and with line continuations joined."""
    text = text.replace("\\\n", "")

    def keep(m):
        t = m.group()
        if t.startswith("//"):
            return ""
        if t.startswith("/*"):
            return " " + "\n" * t.count("\n")
        return t

    return LEXEME.sub(keep, text)


def scan(path, prototypes=False):
    """(names defined at namespace scope, macros left defined) of one source."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    macros = {}
    code_lines = []
    for line in text.split("\n"):
        s = line.strip()
        if s.startswith("#"):
            m = re.match(r"#\s*define\s+([A-Za-z_]\w*)", s)
            if m:
                macros[m.group(1)] = True
            m = re.match(r"#\s*undef\s+([A-Za-z_]\w*)", s)
            if m:
                macros.pop(m.group(1), None)
            code_lines.append("")
        else:
            code_lines.append(line)
    tokens = []
    for m in TOKEN.finditer("\n".join(code_lines)):
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        if kind in ("raw", "str", "chr"):
            tokens.append(("lit", '""'))
        else:
            tokens.append((kind, m.group()))
    names = set()
    opened = {()}  # the namespaces this source writes code in (anonymous ones left out)
    stack = []  # one entry per open namespace: its name, or None when anonymous or inline
    i, n = 0, len(tokens)
    head = []  # the tokens of the declaration being read at namespace scope

    def skip_block(j):
        """Index after the brace that closes the one at j."""
        depth = 0
        while j < n:
            t = tokens[j][1]
            if t == "{":
                depth += 1
            elif t == "}":
                depth -= 1
                if depth == 0:
                    return j + 1
            j += 1
        return n

    while i < n:
        kind, t = tokens[i]
        if t == "}":  # the end of a namespace
            if stack:
                stack.pop()
            head = []
            i += 1
            continue
        if t == ";" or t == "{":
            path = tuple(x for x in stack for x in x if x)
            found = set()
            declare(head, t, found, prototypes)
            # a name of this source alone: in an anonymous namespace, or static
            local = None in [x[0] for x in stack] or "static" in [w for k, w in head if k == "id"]
            for name in found:
                base, _, target = name.partition("\0")
                names.add((path, base, target, local))
            if t == "{" and is_unscoped_enum(head):
                # an unscoped enumeration's enumerators are names of the enclosing scope
                end_enum = skip_block(i)
                depth = 0
                for j in range(i, end_enum):
                    k, w = tokens[j]
                    depth += w == "{"
                    depth -= w == "}"
                    if depth == 1 and k == "id" and tokens[j - 1][1] in ("{", ",") and \
                            tokens[j + 1][1] in ("=", ",", "}"):
                        names.add((path, w, "", local))
            if t == "{":
                words = [w for k, w in head if k == "id"]
                if "namespace" in words and "=" not in [w for _, w in head]:
                    after = words[words.index("namespace") + 1:]
                    # "namespace a::b {" opens two
                    parts = [w for k, w in head[[w for _, w in head].index("namespace") + 1:]
                             if k == "id" and w != "inline"]
                    stack.append(parts or [None])
                    opened.add(tuple(x for x in stack for x in x if x))
                    head = []
                    i += 1
                    continue
                if words[:1] == ["extern"] and any(k == "lit" for k, _ in head):
                    stack.append([None])  # extern "C" { ... }: still namespace scope
                    head = []
                    i += 1
                    continue
                i = skip_block(i)
                # a type or a variable with braces goes on to its ';'
                if is_type_head(head) or is_initialised(head):
                    head = [("op", "}")]
                    continue
                head = []
                continue
            head = []
            i += 1
            continue
        if t == "(" or t == "[" or (t == "<" and head and head[-1][1] == "template"):
            # parentheses, brackets and template parameter lists go whole into the head
            close = {"(": ")", "[": "]", "<": ">"}[t]
            depth, j = 0, i
            while j < n:
                w = tokens[j][1]
                if w == t:
                    depth += 1
                elif w == close:
                    depth -= 1
                    if depth == 0:
                        break
                elif t == "<" and w in ("(", "{"):
                    pass
                j += 1
            head.append(("group" + t, tokens[i:j + 1]))
            i = j + 1
            continue
        head.append((kind, t))
        i += 1
    return names, opened, set(macros)


def is_unscoped_enum(head):
    words = [w for k, w in head if k == "id"]
    return "enum" in words and not (set(words[words.index("enum") + 1:words.index("enum") + 2])
                                    & {"class", "struct"})


def is_type_head(head):
    words = [w for k, w in head if k == "id"]
    return bool(set(words) & {"class", "struct", "union", "enum"}) and not any(
        k == "group(" for k, _ in head[:1])


def is_initialised(head):
    return any(k == "op" and w == "=" for k, w in head)


def declare(head, end, names, prototypes=False):
    """Adds the name that the declaration in head defines, if any."""
    if not head or head[0][1] == "}":
        return
    words = [w for k, w in head if k == "id"]
    if not words or words[0] in ("using", "typedef", "template", "static_assert", "friend",
                                 "namespace"):
        if words[:1] == ["using"] and len(head) > 2 and head[1][0] == "id" and \
                head[2][1] == "=":
            names.add(head[1][1])  # an alias
        if words[:1] == ["using"] and len(head) > 3 and head[1][1] != "namespace" and \
                head[2][1] != "=" and \
                head[-2][1] == "::" and head[-1][0] == "id":
            # "using a::b::name;" brings the name in; the same one brought in twice is harmless
            target = "".join(w for _, w in head[1:])
            names.add(head[-1][1] + "\0" + target)
        if words[:1] == ["typedef"] and head[-1][0] == "id":
            names.add(head[-1][1])
        if words[:1] == ["template"]:
            # the templated declaration itself
            rest = head[1:]
            while rest and rest[0][0].startswith("group"):
                rest = rest[1:]
            declare(rest, end, names, prototypes)
        return
    if words[0] == "extern" and end == ";":
        return  # a declaration of something defined elsewhere
    # A type: "struct Name {" or "enum class Name : int {"; "struct Name;" declares only.
    for j, (k, w) in enumerate(head):
        if w in ("class", "struct", "union", "enum") and k == "id":
            if any(kk == "group(" for kk, _ in head[:j]):
                break
            rest = [x for x in head[j + 1:] if x[1] not in ("class", "struct")]
            if end == "{" and rest and rest[0][0] == "id":
                if len(rest) > 1 and rest[1][1] == "::":
                    return  # "struct Outer::Inner {": a member of a class
                if rest[0][1] not in ("final", "alignas"):
                    names.add(rest[0][1])
                return
            if end == "{":
                return  # an unnamed type
            if len(rest) == 1:
                return  # "struct Name;" declares only
            # "struct Foo bar;" declares a variable bar of a known type
            break
    # A function: the name before the first parenthesis of the head, not qualified (a member
    # defined outside its class belongs to its class).
    for j, (k, w) in enumerate(head):
        if k == "group(":
            if j == 0:
                return
            pk, pw = head[j - 1]
            if pk == "group<" and j >= 2:  # a specialisation: Name<...>(
                pk, pw = head[j - 2]
                j -= 1
            if pk != "id" or pw in KEYWORDS:
                return  # an operator, a cast or a macro's tail
            qualified = j >= 2 and head[j - 2][1] == "::"
            if qualified:
                return
            if re.fullmatch(r"[A-Z][A-Z0-9_]*", pw):
                return  # a macro's use (TEST, TEST_F, INSTANTIATE_...)
            before = head[:j - 1]
            if end == ";" and prototypes and not any(x[1] == "=" for x in head):
                names.add(pw)  # a header's prototype: a name every source may see
                return
            if end == ";" and not any(x[1] == "=" for x in head):
                # a declaration only, or a variable made by a constructor call "Type name(...)":
                # a declaration only has no type words to suggest otherwise; both are counted
                # when they are defined (a prototype's function is defined in some source)
                if before and any(x[0] == "id" and x[1] not in KEYWORDS for x in before):
                    # "Type name(args);" at namespace scope: a variable or a prototype; treat
                    # as a name only when its arguments are not a parameter list of types
                    pass
                return
            if end == "{" or end == ";":
                if is_initialised(head[:j]):
                    break  # "T x = f(...)": a variable, below
                names.add(pw)
                return
        if k == "op" and w == "=":
            break
    # A variable: the last plain name before "=", "{", "[" or ";".
    last = None
    qualified = False
    after_scope = False
    for k, w in head:
        if k == "op" and w == "=":
            break
        if k in ("group[",):
            break
        if k == "id" and w not in KEYWORDS:
            last = w
            qualified = after_scope
        after_scope = k == "op" and w == "::"
        if after_scope:
            last = None
    if qualified:
        return  # "int Class::s_count = 0;": a member defined outside its class
    if last and len(words) >= 2 and not re.fullmatch(r"[A-Z][A-Z0-9_]*", last):
        names.add(last)
        # "int a = 1, b = 2;": every declarator names a variable
        angle = 0
        for j in range(len(head) - 1):
            angle += (head[j] == ("op", "<")) - (head[j] == ("op", ">"))
            if angle == 0 and head[j] == ("op", ",") and head[j + 1][0] == "id" and (
                    j + 2 >= len(head) or head[j + 2][1] != "::"):
                names.add(head[j + 1][1])


def main(argv):
    stamp = None
    program = ""
    sources = []
    headers = []
    args = iter(argv)
    for a in args:
        if a == "--stamp":
            stamp = next(args)
        elif a == "--program":
            program = next(args)
        elif a.endswith(".h"):
            headers.append(a)
        elif a.endswith((".cpp", ".cc", ".cxx")):
            sources.append(a)
    defined = {}  # name -> [(source, namespace path)]
    opened = {}
    macros = {}
    for src in dict.fromkeys(sources):
        names, paths, left = scan(src)
        opened[src] = paths
        for path, name, target, local in names:
            defined.setdefault(name, []).append((src, path, target, local))
        for name in left:
            macros.setdefault(name, []).append(src)
    # A name a header of the library declares is its public interface: its overloads are what
    # every source that includes the header sees anyway.
    public = set()
    for h in dict.fromkeys(headers):
        public.update(name for _, name, _, _ in scan(h, prototypes=True)[0])
    problems = []
    for name, where in sorted(defined.items()):
        if name in public and not any(local for *_, local in where):
            continue
        # Two definitions meet when they are in one namespace (overloads, or an error), or when
        # one is in a namespace inside the other's and the other source writes code there too
        # (the inner name hides the outer one for that code).
        met = set()
        for a, pa, ta, _ in where:
            for b, pb, tb, _ in where:
                if a >= b or (ta and ta == tb):
                    continue
                # "using a::name;" beside the definition of a::name: one entity
                if (ta and ta.lstrip(":") == "::".join(pb + (name,))) or (
                        tb and tb.lstrip(":") == "::".join(pa + (name,))):
                    continue
                if pa == pb or (pa[:len(pb)] == pb and pa in opened[b]) or (
                        pb[:len(pa)] == pa and pb in opened[a]):
                    met.update((a, b))
        if met:
            problems.append(f"  {name}: defined in {', '.join(sorted(met))}")
    for name, where in sorted(macros.items()):
        if len(where) > 1:
            problems.append(f"  macro {name}: left defined in {', '.join(where)}")
    if problems:
        print(f"unity-names: {program or 'a program'}'s sources compile as one unit, and these "
              "names are defined in more than one of them (rename one, or #undef a macro at "
              "the end of its source):", file=sys.stderr)
        print("\n".join(problems), file=sys.stderr)
        return 1
    if stamp:
        with open(stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
