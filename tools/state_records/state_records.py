#!/usr/bin/env python3
"""Gathers the game's loose world-state globals into one record per owner.

  state_records.py inventory [--root DIR] [--out DIR]
      Writes the inventory of every mutable global of src/ (outside src/kit),
      the state of anonymous namespaces and the function-level statics, as
      OUT/inventory.tsv and OUT/inventory.md (default OUT: build/state_records).

  state_records.py convert [--root DIR] [--out DIR] [--no-fixups]
      Rewrites the tree: the record structs (members value-initialised with
      today's initialisers) in each owner's home header, one instance per
      record, the loose definitions and declarations removed, every use renamed
      (src, tests, bench, fuzz, tools, docs). Then applies fixups.patch beside
      this script, if present. Prints what it left loose and why.

  state_records.py check [--root DIR]
      Reports what convert would do and any blocker, changing nothing.

Member naming: the global's name without its `g`, first letter lowered
(gHeroHp -> gHeroState.heroHp).
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cxxscan  # noqa: E402
import owners  # noqa: E402

SCAN_DIRS = ["src", "tests", "bench", "fuzz", "tools"]
DOC_FILES = ["docs", "README.md"]
RESET_FUNCS = ["ResetRunState", "ResetNewGameState", "ClearFloorState", "ClearSlotState",
               "InitGameGlobals"]
BUILTIN_TYPES = {"int", "bool", "char", "unsigned", "signed", "short", "long", "float", "double",
                 "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t", "int64_t",
                 "uint64_t", "size_t", "std", "void", "const", "static", "extern", "volatile"}


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(text)


def member_name(g):
    base = g[1:] if g.startswith("g") and len(g) > 1 and g[1].isupper() else g
    m = base[0].lower() + base[1:]
    if m in cxxscan.KEYWORDS:
        m += "_"
    return m


class Tree:
    """Every source file of the tree, scanned."""

    def __init__(self, root):
        self.root = root
        self.files = {}
        for d in SCAN_DIRS:
            for dp, dn, fn in os.walk(os.path.join(root, d)):
                dn.sort()
                for f in sorted(fn):
                    if f.endswith((".cpp", ".h")):
                        rel = os.path.relpath(os.path.join(dp, f), root)
                        self.files[rel] = cxxscan.scan_file(rel, read(os.path.join(root, rel)))
        self.includes = {}
        for rel, fs in self.files.items():
            inc = []
            for t in fs.toks:
                if t.pp and t.kind == "str" and self._is_include(fs, t):
                    inc.append(self.resolve(rel, t.text[1:-1]))
            self.includes[rel] = [i for i in inc if i]
        self._closure = {}

    @staticmethod
    def _is_include(fs, tok):
        # the string token on an #include line
        line_start = fs.text.rfind("\n", 0, tok.start) + 1
        return re.match(r"\s*#\s*include\b", fs.text[line_start:tok.start]) is not None

    def resolve(self, rel, name):
        cands = [os.path.normpath(os.path.join(os.path.dirname(rel), name))]
        top = rel.split("/")[0]
        cands += [os.path.join("src", name), os.path.join(top, name), os.path.join("tools", name),
                  os.path.join("tests", name), os.path.join("bench", name), os.path.join("fuzz", name)]
        for c in cands:
            if c in self.files:
                return c
        return None

    def closure(self, rel):
        if rel in self._closure:
            return self._closure[rel]
        seen = set()
        stack = [rel]
        while stack:
            x = stack.pop()
            for y in self.includes.get(x, []):
                if y not in seen:
                    seen.add(y)
                    stack.append(y)
        self._closure[rel] = seen
        return seen


class Global:
    def __init__(self, d, decl):
        self.d = d  # the definition (cxxscan.Var)
        self.decl = decl  # the header declaration or None
        self.name = d.name
        self.anon = d.scope == "anon" or "static" in d.storage
        self.record = None
        self.member = member_name(d.name)
        self.loose_reason = None

    @property
    def header(self):
        return self.decl.file if self.decl else None


def find_globals(tree):
    defs, decls, statics = [], {}, []
    for rel, fs in tree.files.items():
        if not rel.startswith("src/") or rel.startswith("src/kit/"):
            continue
        for v in fs.vars:
            if v.is_decl:
                decls.setdefault(v.name, []).append(v)
            elif not v.is_const and v.scope in ("", "anon"):
                defs.append(v)
        statics.extend(v for v in fs.statics if not v.is_const)
    gl = []
    for d in defs:
        dl = decls.get(d.name, [])
        gl.append(Global(d, dl[0] if dl else None))
    return gl, decls, statics


def assign(gl):
    byname = {}
    for g in gl:
        byname.setdefault(g.name, []).append(g)
    rec_types = {r[0] for r in owners.RECORDS}
    for g in gl:
        if g.name in owners.LEFT_LOOSE:
            g.loose_reason = owners.LEFT_LOOSE[g.name]
            continue
        if g.name in owners.NAME_RULES:
            g.record = owners.NAME_RULES[g.name]
            continue
        where = g.header or g.d.file
        best = None
        for prefix, rec in owners.HEADER_RULES.items():
            if where.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
                best = (prefix, rec)
        if best is None:
            g.loose_reason = "no owner rule for " + where
            continue
        g.record = best[1]
        assert g.record in rec_types, g.record
        if g.anon and len(byname[g.name]) > 1:
            g.member = member_name(g.name) + "_" + os.path.splitext(os.path.basename(g.d.file))[0]
    # member clashes inside a record
    seen = {}
    for g in gl:
        if g.record is None:
            continue
        key = (g.record, g.member)
        if key in seen:
            g.loose_reason = "member name %s clashes with %s in %s" % (g.member, seen[key].name, g.record)
            g.record = None
        else:
            seen[key] = g


# ---- type providers ---------------------------------------------------------------

def definitions_index(tree, headers=True):
    """Identifier -> {file: end offset of its definition} for the types,
    constants, enumerators and aliases defined at namespace scope in the
    headers (headers=True) or in the .cpp files of src/ (headers=False)."""
    idx = collections.defaultdict(dict)
    for rel, fs in tree.files.items():
        if rel.endswith(".h") != headers or not rel.startswith("src/"):
            continue
        code = fs.code

        def stmt_end(i):
            j = i
            while j < len(code) and code[j].text != ";":
                if code[j].text in "([{" and j in fs.match and fs.match[j] > j:
                    j = fs.match[j] + 1
                    continue
                j += 1
            return code[min(j, len(code) - 1)].end

        for i, t in enumerate(code):
            if t.kind != "id":
                continue
            prev = code[i - 1].text if i else ""
            nxt = code[i + 1].text if i + 1 < len(code) else ""
            hit = False
            if prev in ("struct", "class", "union", "enum") and nxt in ("{", ":"):
                hit = True
            elif prev == "using" and nxt == "=":
                hit = True
            elif i >= 2 and nxt in ("=", "[", "{") and "constexpr" in [code[k].text for k in range(max(0, i - 4), i)]:
                hit = True
            if hit:
                idx[t.text].setdefault(rel, stmt_end(i))
        for i, t in enumerate(code):
            if t.text == "enum":
                j = i
                while j < len(code) and code[j].text not in ("{", ";"):
                    j += 1
                if j < len(code) and code[j].text == "{" and j in fs.match:
                    end = stmt_end(i)
                    k = j + 1
                    expect = True
                    while k < fs.match[j]:
                        if expect and code[k].kind == "id":
                            idx[code[k].text].setdefault(rel, end)
                            expect = False
                        if code[k].text == ",":
                            expect = True
                        if code[k].text in "([{" and k in fs.match:
                            k = fs.match[k]
                        k += 1
    return idx


def screen(tree, gl):
    """Leaves loose what cannot join a record as it stands: state of an
    anonymous namespace whose type is local to its .cpp, a global whose default
    names something only a .cpp defines, a statement of several declarators.
    Returns the index of header definitions."""
    conv = [g for g in gl if g.record]
    defidx = definitions_index(tree)
    cppidx = definitions_index(tree, headers=False)
    header_idents = set()
    for rel, fs in tree.files.items():
        if rel.endswith(".h") and rel.startswith("src/"):
            header_idents.update(t.text for t in fs.code if t.kind == "id")
        elif rel.startswith("src/"):
            for fname in fs.functions:
                cppidx.setdefault(fname, {})[rel] = 0
    ext_names_all = {g.name for g in conv}
    for g in conv:
        if g.anon:
            local = [x for x in g.d.spec_idents if x not in BUILTIN_TYPES and x not in cxxscan.KEYWORDS]
            cpp_local = [x for x in local if not defidx.get(x)]
            if cpp_local and not all(x in ("mutex", "recursive_mutex") for x in cpp_local):
                g.loose_reason = "its type (%s) is local to %s" % (", ".join(cpp_local), g.d.file)
                g.record = None
        if g.record and not g.anon:
            hidden = [x for x in g.d.init_idents + g.d.spec_idents
                      if x in cppidx and x not in header_idents and x not in ext_names_all]
            if hidden:
                g.loose_reason = "its default names %s, which only %s defines" % (
                    ", ".join(sorted(set(hidden))), ", ".join(sorted({f for x in hidden for f in cppidx[x]})))
                g.record = None
        if g.d.ndecl > 1:
            g.loose_reason = "defined in a statement with other declarators"
            g.record = None
    return defidx


# ---- inventory --------------------------------------------------------------------

def uses_by_folder(tree, gl):
    names = {g.name for g in gl}
    anon_files = {g.name: g.d.file for g in gl if g.anon}
    counts = collections.defaultdict(collections.Counter)
    for rel, fs in tree.files.items():
        parts = rel.split("/")
        folder = "/".join(parts[:2]) if parts[0] == "src" else parts[0]
        for t in fs.toks:
            if t.kind == "id" and t.text in names:
                if t.text in anon_files and anon_files[t.text] != rel:
                    continue
                counts[t.text][folder] += 1
    return counts


def idents_in_function(tree, fname):
    found = set()
    for rel, fs in tree.files.items():
        if not rel.startswith("src/"):
            continue
        for lo, hi, _ in fs.functions.get(fname, []):
            found.update(t.text for t in fs.code[lo:hi] if t.kind == "id")
    return found


def fixture_files(tree):
    out = []
    for rel, fs in tree.files.items():
        if not rel.startswith("tests/"):
            continue
        if rel.endswith(".h") and ("support/" in rel or "fixture" in rel or "world" in rel):
            out.append(rel)
        elif "SetUp" in fs.text and rel.endswith(".h"):
            out.append(rel)
    return sorted(set(out))


def inventory(tree, out_dir):
    gl, decls, statics = find_globals(tree)
    assign(gl)
    screen(tree, gl)
    counts = uses_by_folder(tree, gl)
    touched = {f: idents_in_function(tree, f) for f in RESET_FUNCS}
    fixtures = fixture_files(tree)
    fx_idents = {f: {t.text for t in tree.files[f].toks if t.kind == "id"} for f in fixtures}
    os.makedirs(out_dir, exist_ok=True)
    cols = ["name", "linkage", "type", "arrays", "init", "defined_in", "line", "declared_in", "record",
            "member", "uses", "resets", "fixtures", "left_loose"]
    rows = []
    for g in sorted(gl, key=lambda g: (g.anon, g.header or g.d.file, g.d.line)):
        spec = " ".join(s for s in g.d.spec.split() if s not in ("static", "extern", "inline"))
        rows.append([
            g.name, "anon" if g.anon else "extern", spec, g.d.arrays, g.d.init.lstrip("= ").strip() or "(zero)",
            g.d.file, str(g.d.line), g.header or "", g.record or "", g.member if g.record else "",
            " ".join("%s:%d" % kv for kv in sorted(counts[g.name].items())),
            " ".join(f for f in RESET_FUNCS if g.name in touched[f]),
            " ".join(os.path.basename(f) for f in fixtures if g.name in fx_idents[f]),
            g.loose_reason or "",
        ])
    with open(os.path.join(out_dir, "inventory.tsv"), "w") as f:
        f.write("\t".join(cols) + "\n")
        for r in rows:
            f.write("\t".join(x.replace("\t", " ").replace("\n", " ") for x in r) + "\n")
    with open(os.path.join(out_dir, "function_statics.tsv"), "w") as f:
        f.write("function\tname\ttype\tarrays\tinit\tfile\tline\n")
        for s in statics:
            f.write("\t".join([s.func, s.name, s.spec, s.arrays, s.init or "(zero)", s.file, str(s.line)]) + "\n")
    # a short summary
    ext = [g for g in gl if not g.anon]
    an = [g for g in gl if g.anon]
    per_rec = collections.Counter(g.record for g in gl if g.record)
    with open(os.path.join(out_dir, "inventory.md"), "w") as f:
        f.write("# World-state inventory\n\n")
        f.write("- mutable globals with external linkage: %d\n" % len(ext))
        f.write("- state in anonymous namespaces / file statics: %d\n" % len(an))
        f.write("- function-level statics that are state: %d\n" % len(statics))
        for fn in RESET_FUNCS:
            f.write("- touched by %s: %d\n" % (fn, sum(1 for g in gl if g.name in touched[fn])))
        f.write("- named by a test fixture header (%d headers): %d\n" % (
            len(fixtures), sum(1 for g in gl if any(g.name in fx_idents[x] for x in fixtures))))
        f.write("\n| record | members |\n|---|---|\n")
        for r in owners.RECORDS:
            f.write("| %s | %d |\n" % (r[0], per_rec[r[0]]))
        loose = [g for g in gl if not g.record]
        f.write("\nLeft loose: %d\n\n" % len(loose))
        for g in loose:
            f.write("- %s (%s): %s\n" % (g.name, g.d.file, g.loose_reason))
        f.write("\nFunction-level statics:\n\n")
        for s in statics:
            f.write("- %s: %s %s%s (%s:%d)\n" % (s.func, s.spec, s.name, s.arrays, s.file, s.line))
    print("inventory: %d extern, %d anonymous, %d function statics -> %s" % (
        len(ext), len(an), len(statics), out_dir))
    return gl


# ---- conversion -------------------------------------------------------------------

class Edits:
    """Text edits per file, applied from the end."""

    def __init__(self):
        self.by_file = collections.defaultdict(list)
        self.seq = 0

    def replace(self, f, start, end, text):
        self.seq += 1
        self.by_file[f].append((start, end, text, self.seq))

    def apply(self, root, tree, extra=None):
        changed = {}
        for f, eds in self.by_file.items():
            text = tree.files[f].text if f in tree.files else extra[f]
            uniq = {}
            for e in eds:
                uniq.setdefault(e[:3], e)
            eds = sorted(uniq.values(), key=lambda e: (e[0], e[0] != e[1], -e[1], e[3]))
            # drop edits nested inside a removed span
            merged = []
            for e in eds:
                if merged and (e[0] < merged[-1][1] or (e[0] == merged[-1][0] and e[1] == merged[-1][1] and e[0] != e[1])):
                    if e[1] <= merged[-1][1] and merged[-1][2] == "":
                        continue
                    raise SystemExit("overlapping edits in %s at %d: %r / %r" % (f, e[0], merged[-1], e))
                merged.append(e)
            for s, e, t, _ in reversed(merged):
                text = text[:s] + t + text[e:]
            changed[f] = text
        return changed


def line_span(text, start, end):
    """The whole lines holding text[start:end], with the newline."""
    ls = text.rfind("\n", 0, start) + 1
    le = text.find("\n", end)
    le = len(text) if le < 0 else le + 1
    return ls, le


def comment_above(text, start):
    """The block of // comment lines right above the line at start (no blank
    line between): (offset, text)."""
    ls = text.rfind("\n", 0, start) + 1
    pos = ls
    lines = []
    while pos > 0:
        ps = text.rfind("\n", 0, pos - 1) + 1
        line = text[ps:pos - 1] if pos - 1 >= ps else ""
        if line.strip().startswith("//"):
            lines.insert(0, line.strip())
            pos = ps
        else:
            break
    return pos, lines


def trailing_comment(text, end):
    le = text.find("\n", end)
    rest = text[end:le if le >= 0 else len(text)]
    m = re.match(r"\s*(//.*)$", rest)
    return m.group(1) if m else ""


def paragraph_after(text, pos):
    """Lines from pos up to the next blank line (or a closing brace)."""
    out = []
    while pos < len(text):
        le = text.find("\n", pos)
        le = len(text) if le < 0 else le
        line = text[pos:le]
        if not line.strip():
            break
        out.append((pos, le + 1, line))
        pos = le + 1
    return out


def convert(root, out_dir, use_fixups=True, dry=False):
    tree = Tree(root)
    gl, decls, statics = find_globals(tree)
    done = sorted(g.name for g in gl if g.name in {r[1] for r in owners.RECORDS})
    if done:
        raise SystemExit("the tree holds records already (%s): run convert on a tree not yet converted "
                         "(a later main), not on its own output" % ", ".join(done))
    assign(gl)
    rec_by_type = {r[0]: r for r in owners.RECORDS}
    conv = [g for g in gl if g.record]
    defidx = screen(tree, gl)
    conv = [g for g in gl if g.record]
    ext_names = {g.name: g for g in conv if not g.anon}
    anon_by_file = collections.defaultdict(dict)
    for g in conv:
        if g.anon:
            anon_by_file[g.d.file][g.name] = g

    def access(g):
        return "%s.%s" % (rec_by_type[g.record][1], g.member)

    edits = Edits()
    problems = []
    notes = []

    def rename_code(snippet, file):
        """Renames the globals of a piece of code (ids and comments)."""
        anon = anon_by_file.get(file, {})
        toks = cxxscan.tokenize(snippet)
        out = []
        for k, t in enumerate(toks):
            txt = t.text
            if t.kind == "id":
                g = anon.get(txt) or ext_names.get(txt)
                p = k - 1
                while p >= 0 and toks[p].kind in ("ws", "nl"):
                    p -= 1
                if g and not (p >= 0 and toks[p].text in (".", "->", "::")):
                    txt = access(g)
            elif t.kind in ("lc", "bc"):
                txt = re.sub(r"(?<![\w>])(?<![\w\])]\.)g[A-Z]\w*\b",
                             lambda m: access(anon.get(m.group(0)) or ext_names[m.group(0)])
                             if (m.group(0) in anon or m.group(0) in ext_names) else m.group(0), txt)
            out.append(txt)
        return "".join(out)

    # 1. the member lines
    members = collections.defaultdict(list)
    for g in conv:
        members[g.record].append(g)
    order_key = lambda g: (g.header or g.d.file, (g.decl or g.d).line)  # noqa: E731

    def rename_text(s, file, same_record=None):
        """Renames globals inside an initialiser or a type."""
        def rep(m):
            n = m.group(0)
            g = anon_by_file.get(file, {}).get(n) or ext_names.get(n)
            if g is None:
                return n
            if same_record and g.record == same_record:
                return g.member
            return access(g)
        return re.sub(r"(?<![\w>:])(?<![\w\])]\.)g[A-Z]\w*", rep, s)

    struct_text = {}
    needed_headers = collections.defaultdict(set)
    needed_idents = collections.defaultdict(set)
    for rtype, rinst, home, cpp, what in owners.RECORDS:
        ms = sorted(members.get(rtype, []), key=order_key)
        if not ms:
            continue
        lines = []
        last_src = None
        for g in ms:
            src = g.header or g.d.file
            if src != last_src:
                if lines:
                    lines.append("")
                lines.append("  // ---- from %s" % src.replace("src/", "", 1) if not g.anon else
                             "  // ---- kept inside %s" % src.replace("src/", "", 1))
                last_src = src
            comments = []
            for v in ([g.decl] if g.decl else []) + [g.d]:
                ftext = tree.files[v.file].text
                _, cl = comment_above(ftext, v.stmt_start)
                tc = trailing_comment(ftext, v.stmt_end)
                if cl and not comments:
                    comments = cl
                if tc:
                    comments = comments + [tc]
            spec = " ".join(x for x in g.d.spec.split() if x not in ("static", "extern", "inline"))
            spec = re.sub(r"\s*\*\s*", "* ", spec).strip() if not g.d.fnptr else g.d.spec.strip()
            arrays = g.d.arrays
            if "[]" in arrays.replace(" ", "") and g.decl and g.decl.arrays:
                arrays = g.decl.arrays
            init = g.d.init.strip()
            if not init:
                init = "{}"
            elif init.startswith("="):
                init = "= " + init[1:].strip()
            init = rename_text(init, g.d.file, rtype)
            for c in comments:
                lines.append("  " + rename_text(c, g.d.file))
            if g.d.fnptr:
                decl = "%s%s%s" % (spec, g.member, g.d.fnptr_tail)
            else:
                decl = "%s %s%s" % (spec, g.member, arrays)
            lines.append("  %s%s%s;" % (decl, " " if init.startswith("=") else "", init))
            # which headers supply the identifiers of its type and initialiser
            for ident in g.d.spec_idents + g.d.init_idents + ((g.decl.spec_idents if g.decl else [])):
                if ident in BUILTIN_TYPES or ident in cxxscan.KEYWORDS or ident in ext_names:
                    continue
                hs = defidx.get(ident)
                if hs:
                    needed_idents[rtype].add(ident)
                    src_h = g.header if g.header in hs else sorted(hs)[0]
                    needed_headers[rtype].add(src_h)
        body = "\n".join(lines)
        head = textwrap.wrap("The record of %s. Each member starts from its default; docs/state_records.md "
                             "gives the naming rule and the resets." % what, 97)
        struct_text[rtype] = (
            "".join("// %s\n" % x for x in head) +
            "struct %s {\n%s\n};\nextern %s %s;\n" % (rtype, body, rtype, rinst))

    # 2. remove the loose definitions and declarations (comments move with them)
    removed_stmt = collections.defaultdict(set)
    for g in conv:
        for v in ([g.decl] if g.decl else []) + [g.d]:
            removed_stmt[v.file].add((v.stmt_start, v.stmt_end))
    for f, spans in removed_stmt.items():
        text = tree.files[f].text
        lines_removed = set()
        for s, e in spans:
            ls, le = line_span(text, s, e)
            # the statement must own its lines
            if text[ls:s].strip() or text[e:le].strip().split("//")[0].strip():
                problems.append("%s: shares its line with other code at %d" % (f, text.count("\n", 0, s) + 1))
                edits.replace(f, s, e, "")
                continue
            lines_removed.add((ls, le))
        for ls, le in sorted(lines_removed):
            cpos, cl = comment_above(text, ls)
            edits.replace(f, ls, le, "")
            if cl:
                # the comment block right above goes with the declaration into the struct
                edits.replace(f, cpos, ls, "")

    # 3. rename every use
    for rel, fs in tree.files.items():
        anon = anon_by_file.get(rel, {})
        toks = fs.toks
        for k, t in enumerate(toks):
            if t.kind == "id":
                g = anon.get(t.text) or ext_names.get(t.text)
                if g is None:
                    continue
                # skip member accesses and qualified names
                p = k - 1
                while p >= 0 and toks[p].kind in ("ws", "nl", "bc", "lc"):
                    p -= 1
                prev = toks[p].text if p >= 0 else ""
                start = t.start
                if prev in (".", "->"):
                    continue
                if prev == "::":
                    q = p - 1
                    while q >= 0 and toks[q].kind in ("ws",):
                        q -= 1
                    if q >= 0 and toks[q].kind == "id":
                        continue
                    start = toks[p].start
                if any(start >= s and t.end <= e for s, e in removed_stmt.get(rel, ())):
                    continue
                if t.pp and re.match(r"\s*#\s*define\s+$", fs.text[fs.text.rfind("\n", 0, t.start) + 1:t.start]):
                    problems.append("%s: a macro is named %s" % (rel, t.text))
                    continue
                edits.replace(rel, start, t.end, access(g))
            elif t.kind in ("lc", "bc"):
                def rep(m, rel=rel, anon=anon):
                    g = anon.get(m.group(0)) or ext_names.get(m.group(0))
                    return access(g) if g else m.group(0)
                new = re.sub(r"(?<![\w>])(?<![\w\])]\.)g[A-Z]\w*\b", rep, t.text)
                if new != t.text:
                    if any(t.start >= s and t.end <= e for s, e in removed_stmt.get(rel, ())):
                        continue
                    edits.replace(rel, t.start, t.end, new)

    # 4. shadowing: a local or member declared under a global's name
    for rel, fs in tree.files.items():
        for v in fs.statics:
            if v.name in ext_names:
                problems.append("%s:%d: a static %s shadows the global" % (rel, v.line, v.name))

    # 5. where each struct goes. A record's home header includes the headers that
    #    define its members' types ("providers"); every file that names a member
    #    includes the home. A provider never includes a home it serves: its inline
    #    functions that read the record move into the home, after the struct.
    new_files = {}
    home_of = {r[0]: "src/" + r[2] for r in owners.RECORDS}
    graph = {f: list(v) for f, v in tree.includes.items()}

    def closure(f):
        seen, stack = set(), [f]
        while stack:
            x = stack.pop()
            for y in graph.get(x, []):
                if y not in seen:
                    seen.add(y)
                    stack.append(y)
        return seen

    opened_blocks = set()

    def add_include(f, inc_rel, comment=""):
        inc = inc_rel.replace("src/", "", 1)
        if inc_rel in graph.get(f, []) or inc_rel == f:
            return
        graph.setdefault(f, []).append(inc_rel)
        text = tree.files[f].text if f in tree.files else new_files[f]
        line = '#include "%s"%s\n' % (inc, ("  // " + comment) if comment else "")
        m = list(re.finditer(r'^#include "([^"]+)"[^\n]*\n', text, re.M))
        if m:
            # keep the block in order: before the first include that sorts after it
            # (a file's own header, first in its .cpp, stays first)
            later = [x for x in m[1:] if x.group(1) > inc] if f.endswith(".cpp") else \
                [x for x in m if x.group(1) > inc]
            pos = later[0].start() if later else m[-1].end()
            edits.replace(f, pos, pos, line)
        else:
            m2 = list(re.finditer(r"^#include <[^>]+>[^\n]*\n", text, re.M)) or \
                list(re.finditer(r"^#pragma once\n", text, re.M))
            pos = m2[-1].end() if m2 else 0
            # the first project include opens a block of its own; later ones join it
            edits.replace(f, pos, pos, ("" if f in opened_blocks else "\n") + line)
            opened_blocks.add(f)

    layer = {}
    for name, folders in LAYERS.items():
        for fo in folders:
            layer[fo] = name

    def up_comment(f, inc_rel):
        a = f.split("/")[1] if f.startswith("src/") else None
        b = inc_rel.split("/")[1]
        if a and a in layer and b in layer and layer[b] > layer[a]:
            return "up: the %s record" % b
        return ""

    for rtype, rinst, home, cpp, what in owners.RECORDS:
        h = "src/" + home
        if rtype in struct_text and h not in tree.files:
            new_files[h] = ("// The world-state record of %s.\n#pragma once\n\n#include <cstdint>\n" % rtype)
            graph[h] = []

    needs = {r: sorted(x for x in needed_headers[r] if x != home_of[r]) for r in struct_text}
    prov_closure = {}
    for r in struct_text:
        pc = set(needs[r])
        for n in needs[r]:
            pc |= tree.closure(n)
        pc.discard(home_of[r])
        prov_closure[r] = pc

    # inline functions of headers that read a record
    def fn_records(fs, lo, hi):
        recs = set()
        for t in fs.code[lo:hi]:
            if t.kind == "id" and t.text in ext_names:
                recs.add(ext_names[t.text].record)
        return recs

    moved = collections.defaultdict(list)  # record -> [(file, start, end, text, fname)]
    moved_names = {}  # function name -> record
    for r in struct_text:
        for p_ in sorted(prov_closure[r]):
            if not p_.endswith(".h") or p_ not in tree.files:
                continue
            fs = tree.files[p_]
            fns = []
            for fname, bodies in fs.functions.items():
                for lo, hi, slo in bodies:
                    fns.append((slo, lo, hi, fname))
            fns.sort()
            moving = set()
            changed_ = True
            while changed_:
                changed_ = False
                for slo, lo, hi, fname in fns:
                    if fname in moving:
                        continue
                    ids = {t.text for t in fs.code[lo:hi] if t.kind == "id"}
                    if r in fn_records(fs, lo, hi) or (ids & moving):
                        moving.add(fname)
                        changed_ = True
            for slo, lo, hi, fname in fns:
                if fname not in moving:
                    continue
                st = fs.code[slo].start
                ls, le = line_span(fs.text, st, fs.code[hi].end)
                cpos, cl = comment_above(fs.text, ls)
                body = rename_code(fs.text[cpos:le], p_)
                edits.replace(p_, cpos, le, "")
                moved[r].append((p_, cpos, le, body, fname))
                moved_names[fname] = r
                notes.append("moved %s from %s into %s" % (fname, p_, home_of[r]))

    for rtype, rinst, home, cpp, what in owners.RECORDS:
        if rtype not in struct_text:
            continue
        h = home_of[rtype]
        text = tree.files[h].text if h in tree.files else new_files[h]
        for n in needs[rtype]:
            if h in tree.closure(n):
                problems.append("cycle: %s needs %s, which includes it" % (h, n))
            if n not in closure(h):
                add_include(h, n, comment=up_comment(h, n))
        # the struct goes after the home's own definitions its members need, at the
        # place of the home's first removed declaration at the earliest; the home's
        # inline functions above that place that read the record move below it
        std_inc = []
        pos = 0
        if h in tree.files:
            fs = tree.files[h]
            for ident in needed_idents[rtype]:
                if h in defidx.get(ident, {}):
                    end = defidx[ident][h]
                    nl = text.find("\n", end)
                    pos = max(pos, len(text) if nl < 0 else nl + 1)
            mine = [line_span(text, v.stmt_start, v.stmt_start)[0]
                    for g in members[rtype] for v in (g.decl, g.d) if v is not None and v.file == h]
            if mine:
                pos = max(pos, min(mine))
            if pos == 0:
                m = list(re.finditer(r"^#include [^\n]*\n", text, re.M))
                pos = m[-1].end() if m else 0
            # a removed line's comment block starts before it: stay above that block
            cpos, cl = comment_above(text, pos)
            if cl and any(v.file == h and line_span(text, v.stmt_start, v.stmt_start)[0] == pos
                          for g in members[rtype] for v in (g.decl, g.d) if v is not None):
                pos = cpos
            fns = []
            for fname, bodies in fs.functions.items():
                for lo, hi, slo in bodies:
                    fns.append((slo, lo, hi, fname))
            fns.sort()
            moving = set()
            grow = True
            while grow:
                grow = False
                for slo, lo, hi, fname in fns:
                    if fname in moving or fs.code[slo].start >= pos:
                        continue
                    ids = {t.text for t in fs.code[lo:hi] if t.kind == "id"}
                    if rtype in fn_records(fs, lo, hi) or any(moved_names.get(x) == rtype for x in ids) or (ids & moving):
                        moving.add(fname)
                        grow = True
            for slo, lo, hi, fname in fns:
                if fname in moving:
                    ls, le = line_span(fs.text, fs.code[slo].start, fs.code[hi].end)
                    cpos2, _ = comment_above(fs.text, ls)
                    moved[rtype].append((h, cpos2, le, rename_code(fs.text[cpos2:le], h), fname))
                    edits.replace(h, cpos2, le, "")
                    notes.append("moved %s below the struct in %s" % (fname, h))
        else:
            pos = len(text)
        block = struct_text[rtype]
        if moved[rtype]:
            block += "\n" + "\n".join(m[3].rstrip("\n") + "\n" for m in moved[rtype])
        sep_before = "" if pos == 0 or text[:pos].endswith("\n\n") else "\n"
        used_std = set()
        for g in members[rtype]:
            sp = g.d.spec
            for key, hdr in (("std::vector", "vector"), ("std::string", "string"), ("std::mutex", "mutex"),
                             ("std::recursive_mutex", "mutex"), ("std::array", "array")):
                if key in sp:
                    used_std.add(hdr)
        for u in sorted(used_std):
            if "<%s>" % u not in text:
                m2 = list(re.finditer(r"^#include <[^>]+>\n", text, re.M)) or list(re.finditer(r"^#pragma once\n", text, re.M))
                edits.replace(h, m2[-1].end(), m2[-1].end(), "#include <%s>\n" % u)
        edits.replace(h, pos, pos, sep_before + block + ("\n" if pos < len(text) else ""))
        # the instance
        c = "src/" + cpp
        inst = "%s %s;\n" % (rtype, rinst)
        if c in tree.files:
            t2 = tree.files[c].text
            add_include(c, h)
            edits.replace(c, len(t2), len(t2), ("\n" if not t2.endswith("\n\n") else "") + inst)
        else:
            new_files[c] = '#include "%s"\n\n%s' % (home, inst)
            graph[c] = [h]

    # 6. every file that names a member (or a moved function) includes the home
    order = sorted(tree.files, key=lambda f: (not f.endswith(".h"), len(tree.closure(f)), f))
    for rel in order:
        fs = tree.files[rel]
        used = set()
        anon = anon_by_file.get(rel, {})
        spans = list(removed_stmt.get(rel, ())) + [(m[1], m[2]) for ms in moved.values() for m in ms if m[0] == rel]
        for t in fs.toks:
            if t.kind == "id":
                if any(s0 <= t.start < e0 for s0, e0 in spans):
                    continue
                g = anon.get(t.text) or ext_names.get(t.text)
                if g:
                    used.add(g.record)
                elif t.text in moved_names and not any(m[0] == rel for m in moved[moved_names[t.text]]):
                    used.add(moved_names[t.text])
        for r in sorted(used):
            h = home_of[r]
            if rel == h or h in closure(rel):
                continue
            if rel in prov_closure[r]:
                problems.append("cycle: %s names the %s record but %s needs it" % (rel, r, h))
                continue
            add_include(rel, h, comment=up_comment(rel, h))

    # 7. docs: rename the names the docs give
    doc_changes = {}
    for d in DOC_FILES:
        p = os.path.join(root, d)
        paths = [p] if os.path.isfile(p) else [os.path.join(dp, f) for dp, _, fns in os.walk(p) for f in fns if f.endswith(".md")]
        for q in paths:
            if os.path.basename(q) == "state_records.md":
                continue  # speaks of the old names on purpose
            t = read(q)
            new = re.sub(r"(?<![\w>])(?<![\w\])]\.)g[A-Z]\w*\b", lambda m: access(ext_names[m.group(0)]) if m.group(0) in ext_names else m.group(0), t)
            if new != t:
                doc_changes[os.path.relpath(q, root)] = new

    # 8. docs/architecture.md: the world-state line describes the records
    arch = "docs/architecture.md"
    arch_text = doc_changes.get(arch) or read(os.path.join(root, arch))
    arch_new = architecture_records(arch_text, members)
    if arch_new is None:
        problems.append("%s: no \"- World state:\" line to describe the records in" % arch)
    elif arch_new != arch_text:
        doc_changes[arch] = arch_new

    changed = edits.apply(root, tree, new_files)
    for f, t in new_files.items():
        if f not in changed:
            changed[f] = t
    for f in new_files:
        # edits to new files were applied on top of their starting text
        pass
    changed.update(doc_changes)
    loose = [g for g in gl if not g.record]
    print("convert: %d globals into %d records; %d left loose; %d files changed" % (
        len(conv), len(struct_text), len(loose), len(changed)))
    for g in loose:
        print("  loose: %s (%s): %s" % (g.name, g.d.file, g.loose_reason))
    for n in notes:
        print("  note: " + n)
    for p in problems:
        print("  problem: " + p)
    if dry:
        return
    for f, t in changed.items():
        if f.endswith((".h", ".cpp")):
            # removed blocks leave runs of blank lines; one is enough
            t = re.sub(r"\n{3,}", "\n\n", t)
            t = re.sub(r"(namespace \{\n)\n+(\}  // namespace)", r"\1\2", t)
        write(os.path.join(root, f), t)
    if use_fixups:
        patch = os.path.join(HERE, "fixups.patch")
        if os.path.exists(patch) and os.path.getsize(patch) > 0:
            r = subprocess.run(["git", "apply", "--3way" if False else "-v", patch], cwd=root,
                               capture_output=True, text=True)
            print(r.stdout + r.stderr)
            if r.returncode != 0:
                raise SystemExit("fixups.patch did not apply")
    os.makedirs(out_dir, exist_ok=True)


def architecture_records(text, members):
    """The architecture page's world-state line rewritten for the records: the
    records, their homes and what they hold, the naming rule and the resets.
    None when the page has no such line."""
    m = re.search(r"^- World state:.*?(?=^- |^#|\Z)", text, re.S | re.M)
    if m is None:
        return None
    rows = ["  | record | home | holds | members |", "  |---|---|---|---|"]
    for rtype, rinst, home, cpp, what in owners.RECORDS:
        if members.get(rtype):
            rows.append("  | `%s` (`%s`) | `%s` | %s | %d |" % (rtype, rinst, home, what, len(members[rtype])))
    para = textwrap.fill(
        "World state: one record per owner, each an aggregate whose members start from the "
        "game's start values, declared with its `extern` instance in its folder's `<folder>_state.h` "
        "and defined in the matching `.cpp`; other subsystems read and write the members "
        "directly. A member is the old global's name without its `g`, first letter lowered "
        "(`gHeroHp` is `gHeroState.heroHp`), so a search for a name without its `g` finds it. "
        "A state's owner is the folder of the header that declares it; the followers' table "
        "walks with the hero (`tools/state_records/owners.py`). New state goes into its "
        "owner's record, never a new loose global. What is left loose and why, the resets "
        "and the tool that made the records: docs/state_records.md.",
        width=88, initial_indent="- ", subsequent_indent="  ")
    return text[:m.start()] + para + "\n\n" + "\n".join(rows) + "\n\n" + text[m.end():]


LAYERS = {
    0: ["kit"],
    1: ["archive", "resources", "audio", "frame", "catalogues", "run"],
    2: ["floors", "monsters", "items", "discs", "hero"],
    3: ["render", "effects"],
    4: ["menus", "hub", "puzzle", "netchat"],
    5: ["shell"],
}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["inventory", "convert", "check"])
    ap.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")))
    ap.add_argument("--out", default=None)
    ap.add_argument("--no-fixups", action="store_true")
    a = ap.parse_args()
    out = a.out or os.path.join(a.root, "build", "state_records")
    if a.command == "inventory":
        inventory(Tree(a.root), out)
    elif a.command == "convert":
        convert(a.root, out, use_fixups=not a.no_fixups)
    else:
        convert(a.root, out, dry=True)


if __name__ == "__main__":
    main()
