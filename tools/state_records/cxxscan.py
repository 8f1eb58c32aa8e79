"""A small C++ scanner: tokens with their offsets, and the variables declared at
namespace scope and as function-level statics.

It knows just enough C++ for this code base's declarations: namespaces, extern
"C" blocks, type bodies, function bodies, brace and equals initialisers, arrays
and function pointers. What it cannot read it leaves alone (the caller checks
its findings against the compiler's symbol tables).
"""

import re
from dataclasses import dataclass, field

TOKEN_RE = re.compile(
    r"""
 (?P<ws>[ \t\r\f\v]+|\\\n)
|(?P<nl>\n)
|(?P<lc>//[^\n]*)
|(?P<bc>/\*.*?\*/)
|(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s"]*)\(.*?\)(?P=delim)")
|(?P<str>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
|(?P<chr>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
|(?P<num>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.'])*)
|(?P<id>[A-Za-z_][A-Za-z_0-9]*)
|(?P<punct>::|->|\.\.\.|<<=|>>=|<=>|[-+*/%^&|<>=!]=|&&|\|\||\+\+|--|<<|>>|\#\#|.)
""",
    re.S | re.X,
)

KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
operator or or_eq private protected public register reinterpret_cast requires return short signed
sizeof static static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq""".split()
)

SPECIFIER_WORDS = {"extern", "static", "inline", "thread_local", "constexpr", "constinit", "const",
                   "volatile", "mutable"}


@dataclass
class Tok:
    kind: str
    text: str
    start: int
    end: int
    line: int
    pp: bool = False


def tokenize(text):
    toks = []
    pos = 0
    line = 1
    at_line_start = True
    in_pp = False
    n = len(text)
    while pos < n:
        m = TOKEN_RE.match(text, pos)
        kind = m.lastgroup
        if kind == "delim":
            kind = "raw"
        s = m.group(0)
        if kind == "nl":
            in_pp = False
            at_line_start = True
        elif kind in ("ws", "bc", "lc"):
            pass
        else:
            if at_line_start and s == "#":
                in_pp = True
            at_line_start = False
        toks.append(Tok(kind, s, pos, m.end(), line, in_pp))
        line += s.count("\n")
        pos = m.end()
    return toks


def code_tokens(toks):
    return [t for t in toks if t.kind not in ("ws", "nl", "lc", "bc") and not t.pp]


def match_brackets(code):
    pairs = {"(": ")", "[": "]", "{": "}"}
    match = {}
    stack = []
    for i, t in enumerate(code):
        if t.text in pairs:
            stack.append(i)
        elif t.text in (")", "]", "}"):
            if stack:
                j = stack.pop()
                match[j] = i
                match[i] = j
    return match


@dataclass
class Var:
    name: str
    file: str
    line: int
    scope: str  # "" global, "anon", "ns:NAME", "func:NAME"
    storage: set
    spec: str  # decl-specifiers and pointer marks before the name
    arrays: str  # the array bounds after the name
    init: str  # the initialiser, "= ..." or "{...}", or ""
    is_const: bool
    is_decl: bool  # an extern declaration without initialiser
    stmt_start: int  # offsets of the whole statement (first token .. ';')
    stmt_end: int
    ndecl: int  # declarators in the statement
    fnptr: bool = False
    name_start: int = 0
    name_end: int = 0
    func: str = ""
    spec_idents: list = field(default_factory=list)
    init_idents: list = field(default_factory=list)


def _top_level(code, lo, hi, match):
    """Indices lo..hi-1 of code at bracket depth 0 (bracket groups are skipped
    but their opening index is yielded)."""
    i = lo
    while i < hi:
        yield i
        if code[i].text in "([{" and i in match and match[i] > i:
            i = match[i] + 1
        else:
            i += 1


def _is_const(spec_toks):
    texts = []
    angle = 0
    for k, t in enumerate(spec_toks):
        if t.text == "<" and k and spec_toks[k - 1].kind == "id":
            angle += 1
        elif angle and t.text in (">", ">>"):
            angle = max(0, angle - len(t.text))
        elif not angle:
            texts.append(t.text)
    if "constexpr" in texts:
        return True
    if "&" in texts or "&&" in texts:
        return True
    last_const = max((k for k, x in enumerate(texts) if x == "const"), default=-1)
    last_star = max((k for k, x in enumerate(texts) if x == "*"), default=-1)
    return last_const >= 0 and last_const > last_star


def parse_declaration(code, lo, hi, match, text, path, scope):
    """Parses code[lo:hi] (hi is the ';') as a simple declaration; returns Vars."""
    # attributes
    while lo < hi and code[lo].text == "[" and lo + 1 < hi and code[lo + 1].text == "[":
        lo = match.get(lo, lo) + 1
    if lo >= hi:
        return []
    first = code[lo].text
    if first in ("template", "using", "typedef", "static_assert", "friend", "namespace", "enum",
                 "struct", "class", "union", "return", "public", "private", "protected"):
        return []
    if first == "extern" and lo + 1 < hi and code[lo + 1].kind == "str":
        lo += 2
    tl = list(_top_level(code, lo, hi, match))
    # function declarations: an identifier (not a keyword) followed by '(' at top level,
    # before any '=' ... unless it is a (*name) function pointer
    out = []
    decl_start = lo
    seg_lo = lo
    name_idx = None
    fnptr = False
    k = 0
    idxs = tl
    # locate the first declarator's name
    angle = 0
    for pos, i in enumerate(idxs):
        t = code[i]
        if t.text == "<" and i > lo and (code[i - 1].kind == "id" or code[i - 1].text == "::"):
            angle += 1
            continue
        if angle and t.text in (">", ">>"):
            angle = max(0, angle - len(t.text))
            continue
        if angle:
            continue
        if t.text in ("=",):
            break
        if t.text == "{":
            break
        if t.text == "(":
            inner = list(range(i + 1, match[i]))
            if (len(inner) == 2 and code[inner[0]].text == "&" and code[inner[1]].kind == "id"):
                return []  # a reference alias, (&name)[N]: not state of its own
            if (len(inner) >= 2 and code[inner[0]].text == "*" and code[inner[-1]].kind == "id"
                    and code[inner[-1]].text not in KEYWORDS):
                nxt = match[i] + 1
                if nxt < hi and code[nxt].text == "(":
                    name_idx = inner[-1]
                    fnptr = True
                    break
            prev = code[i - 1] if i > lo else None
            if prev is not None and prev.text in ("decltype", "alignas", "__attribute__", "sizeof",
                                                    "alignof", "noexcept"):
                continue
            return []  # a function
        if t.text == ",":
            break
    if name_idx is None:
        # the last identifier before '[', '=', '{', ',' or the end
        cand = None
        angle = 0
        for i in idxs:
            t = code[i]
            if t.text == "<" and i > lo and code[i - 1].kind == "id":
                angle += 1
                continue
            if angle and t.text in (">", ">>"):
                angle = max(0, angle - len(t.text))
                continue
            if angle:
                continue
            if t.text in ("=", "{", ",", "["):
                break
            if t.kind == "id" and t.text not in KEYWORDS:
                cand = i
        name_idx = cand
    if name_idx is None:
        return []
    spec_toks = [code[i] for i in range(lo, name_idx)]
    if fnptr:
        # spec is everything before the '(' that holds the name
        spec_toks = [code[i] for i in range(lo, name_idx - 2)]
    storage = {t.text for t in spec_toks if t.text in SPECIFIER_WORDS}
    if not spec_toks:
        return []
    base_spec_end = None
    # decl-specifiers shared by later declarators: up to the first '*', '&' or the name
    for i in range(lo, name_idx):
        if code[i].text in ("*", "&", "&&") or (fnptr and code[i].text == "("):
            base_spec_end = i
            break
    if base_spec_end is None:
        base_spec_end = name_idx if not fnptr else name_idx - 2
    base_spec = text[code[lo].start:code[base_spec_end - 1].end] if base_spec_end > lo else ""

    # split declarators at top-level commas after the first name
    decls = []
    cur_name = name_idx
    cur_spec_lo = lo
    i = name_idx + 1
    if fnptr:
        # name is inside '( * name )'; skip past the parameter list
        open_paren = name_idx - 2
        while code[open_paren].text != "(":
            open_paren -= 1
        close = match[open_paren]
        params = close + 1
        i = match[params] + 1
    segs = []
    seg_begin = i
    j = i
    while j < hi:
        t = code[j]
        if t.text in "([{" and j in match and match[j] > j:
            j = match[j] + 1
            continue
        if t.text == ",":
            segs.append((cur_name, seg_begin, j))
            # next declarator: pointer marks then a name
            k2 = j + 1
            while k2 < hi and code[k2].text in ("*", "&", "const"):
                k2 += 1
            if k2 >= hi or code[k2].kind != "id":
                return []
            cur_name = k2
            seg_begin = k2 + 1
            j = k2 + 1
            continue
        j += 1
    segs.append((cur_name, seg_begin, hi))
    nd = len(segs)
    for idx, (ni, sb, se) in enumerate(segs):
        # arrays
        a = sb
        while a < se and code[a].text == "[":
            a = match[a] + 1
        arrays = text[code[sb].start:code[a - 1].end] if a > sb else ""
        init = text[code[a].start:code[se - 1].end] if a < se else ""
        if idx == 0:
            spec = text[code[lo].start:code[ni].start].rstrip() if not fnptr else ""
            spec_t = spec_toks
        else:
            marks = text[code[segs[idx - 1][2] + 1].start:code[ni].start].strip() if ni > segs[idx - 1][2] + 1 else ""
            spec = (base_spec + " " + marks).strip()
            spec_t = [code[x] for x in range(lo, base_spec_end)] + [code[x] for x in range(segs[idx - 1][2] + 1, ni)]
        v = Var(
            name=code[ni].text, file=path, line=code[ni].line, scope=scope,
            storage={t.text for t in spec_t if t.text in SPECIFIER_WORDS},
            spec=spec, arrays=arrays, init=init,
            is_const=_is_const(spec_t) if not fnptr else ("const" in {code[x].text for x in range(name_idx - 1, name_idx + 1)}),
            is_decl=("extern" in storage and not init),
            stmt_start=code[decl_start].start, stmt_end=code[hi].end, ndecl=nd, fnptr=fnptr,
            name_start=code[ni].start, name_end=code[ni].end,
        )
        if fnptr:
            open_paren = ni - 2
            v.spec = text[code[lo].start:code[ni].start]
            close = match[open_paren]
            params = close + 1
            v.arrays = ""
            v.fnptr_tail = text[code[ni].end:code[match[params]].end]
            rest = match[params] + 1
            v.init = text[code[rest].start:code[hi - 1].end] if rest < hi else ""
            v.is_const = False
        v.spec_idents = [t.text for t in spec_t if t.kind == "id"]
        v.spec_idents += [code[x].text for x in range(sb, a) if code[x].kind == "id"]
        v.init_idents = [code[x].text for x in range(a, se) if code[x].kind == "id"]
        out.append(v)
    return out


@dataclass
class FileScan:
    path: str
    text: str
    toks: list
    code: list
    match: dict
    vars: list
    statics: list  # function-level statics
    functions: dict  # name -> list of (body_lo, body_hi, stmt_lo) code indices


def scan_file(path, text):
    toks = tokenize(text)
    code = code_tokens(toks)
    match = match_brackets(code)
    vars_ = []
    statics = []
    functions = {}

    def func_name(lo, paren):
        # the identifier (maybe qualified) before the parameter list
        k = paren - 1
        if k >= lo and code[k].kind == "id":
            return code[k].text
        if k >= lo and code[k].text in (")", "]") and k in match:
            return "?"
        return "?"

    def scan_body(blo, bhi, fname):
        i = blo
        while i < bhi:
            t = code[i]
            if t.text == "static" and t.kind == "id":
                # a declaration statement from here to ';' at depth 0
                j = i
                while j < bhi and code[j].text != ";":
                    if code[j].text in "([{" and j in match and match[j] > j:
                        j = match[j] + 1
                        continue
                    j += 1
                for v in parse_declaration(code, i, j, match, text, path, "func:" + fname):
                    v.func = fname
                    statics.append(v)
                i = j + 1
                continue
            i += 1

    def walk(lo, hi, scope):
        i = lo
        while i < hi:
            j = i
            while j < hi:
                t = code[j]
                if t.text == ";":
                    vars_.extend(parse_declaration(code, i, j, match, text, path, scope))
                    j += 1
                    break
                if t.text in "([" and j in match:
                    j = match[j] + 1
                    continue
                if t.text == "{" and j in match:
                    stmt = [code[x].text for x in _top_level(code, i, j, match)]
                    if stmt and stmt[0] == "namespace":
                        name = stmt[1] if len(stmt) > 1 and code[i + 1].kind == "id" else ""
                        walk(j + 1, match[j], ("ns:" + name) if name else "anon")
                        j = match[j] + 1
                        break
                    if len(stmt) >= 2 and stmt[0] == "extern" and code[i + 1].kind == "str":
                        walk(j + 1, match[j], scope)
                        j = match[j] + 1
                        break
                    if "=" in stmt:
                        j = match[j] + 1
                        continue
                    has_type_kw = any(x in ("struct", "class", "union", "enum") for x in stmt)
                    has_paren = "(" in stmt
                    if has_type_kw and not (has_paren and stmt[0] != "template"):
                        j = match[j] + 1
                        continue
                    if has_type_kw and stmt[0] == "template" and not has_paren:
                        j = match[j] + 1
                        continue
                    if has_paren:
                        # function body
                        paren = None
                        for x in _top_level(code, i, j, match):
                            if code[x].text == "(" and x > i and code[x - 1].kind == "id" and \
                                    code[x - 1].text not in KEYWORDS:
                                paren = x
                                break
                        fname = func_name(i, paren) if paren else "?"
                        functions.setdefault(fname, []).append((j, match[j], i))
                        scan_body(j + 1, match[j], fname)
                        j = match[j] + 1
                        break
                    # T x{...}
                    j = match[j] + 1
                    continue
                if t.text == "}":
                    # stray close (should not happen at this level)
                    j += 1
                    break
                j += 1
            i = j

    walk(0, len(code), "")
    return FileScan(path, text, toks, code, match, vars_, statics, functions)
