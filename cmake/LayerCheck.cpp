// The module graph check of cmake/Layers.cmake, run as a step of every build
// (and by cmake/LayerCheck.cmake for the tests). It reads the tables that
// CMake writes from cmake/Layers.cmake and scans the sources:
//
//  - includes: every #include that resolves to a file under src/ is an edge
//    between two folders of the layer table; an edge to a higher level, a
//    file in no listed folder and a cycle between folders fail;
//  - hooks: outside src/platform, a static or program-wide std::function
//    (or an alias of one, or a struct of nothing but such), a function
//    handing one out by reference, and a free function Set... taking one
//    fail, unless the temporary exemption table names the file and the name;
//  - services: a class whose name ends in "Palvelut" is a services
//    interface; it must stand in the services table at the folder that
//    declares it, derive only from services interfaces and hold no data and
//    no non-virtual method;
//  - class names: two classes of one name defined at namespace scope in two
//    files of the program (src/ and the other roots given) fail.
//
// Deliberately a scanner, not a compiler: comments, strings and
// preprocessor lines are blanked, braces are matched and each statement is
// read by its first tokens. That is enough for this code base's style and
// keeps the step well under a second.
//
//   selkar_layercheck --tables FILE --root DIR [--src src] [--program tests]...
//                     [--stamp FILE] [--list]

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- tables

struct Row {
  // The trimmed pieces of one table line between the | signs. ReadTables checks their number
  // before it stores the row, so the checks can index them without asking: r[0] to r[3] for hooks
  // and services, r[0] and r[1] for exemptions.
  std::vector<std::string> Fields;
  const std::string& operator[](size_t i) const { return Fields.at(i); }
};

struct Tables {
  // The index of a level is its rank, and a higher index is a higher level. Folders of one level
  // are peers and may include each other as long as no cycle arises.
  std::vector<std::vector<std::string>> Levels;
  // Folders outside the levels. Their own includes and hooks are not checked, but a folder of the
  // levels may not include them.
  std::vector<std::string> Exempt;
  std::vector<Row> Hooks;
  // Hooks and services share one layout: the declaring folder, the name, the implementing folders
  // separated by commas, and a text that is just printed by --list.
  std::vector<Row> Services;
  // First the file as shown in messages, relative to the root, then the exempted names separated
  // by commas. A name may be that of the hook or of its type.
  std::vector<Row> HookExemptions;
};

std::string Trim(std::string_view s) {
  // isspace is undefined for negative values, hence the casts to unsigned char. A text of nothing
  // but blanks gives an empty string.
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// Empty pieces are kept, so a missing field still counts: "a||b" gives three pieces and an empty
// text gives one empty piece. ReadTables relies on this when it counts the fields of a row.
std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  size_t at = 0;
  for (;;) {
    size_t next = s.find(sep, at);
    out.push_back(Trim(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at)));
    if (next == std::string_view::npos) break;
    at = next + sep.size();
  }
  return out;
}

// Each table line is a kind, a tab and the rest. Reading stops at the first row with a wrong
// number of fields, and error then holds the text that main prints.
bool ReadTables(const std::string& path, Tables& t, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the tables " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string kind = line.substr(0, tab);
    std::string rest = line.substr(tab + 1);
    if (kind == "level") {
      t.Levels.push_back(Split(rest, "|"));
    } else if (kind == "exempt") {
      t.Exempt.push_back(Trim(rest));
    } else {
      Row r{Split(rest, "|")};
      // An allow row is "file | names" and has two fields; the other rows that come here need
      // four.
      size_t want = kind == "allow" ? 2 : 4;
      if (r.Fields.size() != want) {
        error = "cmake/Layers.cmake: a row of " + kind + " needs " + std::to_string(want) + " fields: " + rest;
        return false;
      }
      if (kind == "hook") t.Hooks.push_back(r);
      else if (kind == "service") t.Services.push_back(r);
      else if (kind == "allow") t.HookExemptions.push_back(r);
    }
  }
  return true;
}

// The position of the level that lists the folder, or -1 when no level does. An exempt folder that
// stands in no level also gets -1, so callers have to test for exemption separately.
int Rank(const Tables& t, const std::string& folder) {
  for (size_t i = 0; i < t.Levels.size(); ++i)
    for (const auto& f : t.Levels[i])
      if (f == folder) return static_cast<int>(i);
  return -1;
}

// The folder of the table a path relative to src/ belongs to: the longest
// listed folder it starts with.
std::string FolderOf(const Tables& t, const std::string& rel) {
  std::string best;
  auto consider = [&](const std::string& f) {
    // The slash after the folder name keeps "vakri/view" from claiming "vakri/views/a.h". With
    // both "vakri" and "vakri/views" listed, that file belongs to the longer one whatever their
    // order in the table. A file directly under src/ matches nothing and gives an empty result.
    if (rel.size() > f.size() && rel.compare(0, f.size(), f) == 0 && rel[f.size()] == '/' && f.size() > best.size())
      best = f;
  };
  for (const auto& level : t.Levels)
    for (const auto& f : level) consider(f);
  for (const auto& f : t.Exempt) consider(f);
  return best;
}

// ---------------------------------------------------------------- sources

struct Tok {
  // A view into Source::Code, not a copy, so Code must not be changed or dropped while the tokens
  // are in use.
  std::string_view Text;
  int Line;
};

struct Include {
  int Line;
  // Either " or <. With the first, CheckIncludes tries the folder of the including file before it
  // tries src/.
  char Quote;
  std::string Path;
};

struct Source {
  std::string Shown;  // relative to the root: src/vakri/views/a.h
  std::string Rel;    // relative to src/ (empty outside src/)
  bool InSrc = false;
  // Empty until CheckIncludes has set it. CheckHooks and CheckServices read it and therefore have
  // to run later.
  std::string Folder;
  std::string Code;  // comments, strings and preprocessor lines blanked
  std::vector<Include> Includes;
  std::vector<Tok> Toks;
};

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks comments, string and character literals (keeping line breaks) and
// collects the includes of the preprocessor lines, which it blanks too.
void Strip(const std::string& text, Source& s) {
  // Blanking overwrites characters in place, so the result has the same length as the text and a
  // position means the same in both. The scan reads from text and writes to out, so what is
  // already blanked cannot confuse it.
  std::string out = text;
  const size_t n = text.size();
  size_t i = 0;
  bool lineStart = true;  // only blanks since the last line break
  // Line breaks survive, because Tokenize counts them again to give the tokens their lines.
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < n; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  int line = 1;
  while (i < n) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    // A # opens a directive when nothing but blanks stands before it on its line; elsewhere it is
    // ordinary text.
    if (lineStart && c == '#') {
      // A preprocessor line with its continuations; comments inside end it
      // as the compiler sees it.
      size_t start = i, j = i;
      std::string directive;
      while (j < n && text[j] != '\n') {
        // A backslash at the end of a line continues the directive. Both characters are left out
        // of the collected text, and the line is counted here because the main loop does not see
        // this line break.
        if (text[j] == '\\' && j + 1 < n && text[j + 1] == '\n') {
          j += 2;
          ++line;
          continue;
        }
        if (text[j] == '/' && j + 1 < n && text[j + 1] == '/') {
          while (j < n && text[j] != '\n') ++j;
          break;
        }
        if (text[j] == '/' && j + 1 < n && text[j + 1] == '*') {
          size_t e = text.find("*/", j + 2);
          e = e == std::string::npos ? n : e + 2;
          for (size_t k = j; k < e; ++k)
            if (text[k] == '\n') ++line;
          // A comment counts as one blank in the directive, so the words on its two sides do not
          // grow together.
          j = e;
          directive += ' ';
          continue;
        }
        directive += text[j];
        ++j;
      }
      // #include "x" or <x>
      size_t p = 1;
      while (p < directive.size() && std::isspace(static_cast<unsigned char>(directive[p]))) ++p;
      // For a lone # the position p equals the length of the directive, which compare still
      // accepts; it then just finds no match.
      if (directive.compare(p, 7, "include") == 0) {
        p += 7;
        while (p < directive.size() && std::isspace(static_cast<unsigned char>(directive[p]))) ++p;
        if (p < directive.size() && (directive[p] == '"' || directive[p] == '<')) {
          char close = directive[p] == '"' ? '"' : '>';
          size_t e = directive.find(close, p + 1);
          if (e != std::string::npos) {
            s.Includes.push_back({line, directive[p], directive.substr(p + 1, e - p - 1)});
          }
        }
      }
      blank(start, j);
      // The scan goes on at the line break itself, not after it, so that the main loop counts the
      // line and sets lineStart again.
      i = j;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      size_t e = text.find('\n', i);
      e = e == std::string::npos ? n : e;
      blank(i, e);
      i = e;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      size_t e = text.find("*/", i + 2);
      e = e == std::string::npos ? n : e + 2;
      for (size_t k = i; k < e; ++k)
        if (text[k] == '\n') ++line;
      blank(i, e);
      i = e;
      continue;
    }
    // The R must start a word or follow an encoding prefix such as u8, u, U or L. Without this
    // test a name that merely ends in R before a quote would be read as a raw string.
    if (c == 'R' && i + 1 < n && text[i + 1] == '"' && (i == 0 || !IsIdentChar(text[i - 1]) || text[i - 1] == '8' ||
                                                       text[i - 1] == 'u' || text[i - 1] == 'U' || text[i - 1] == 'L')) {
      size_t open = text.find('(', i + 2);
      if (open != std::string::npos) {
        // The closing sequence repeats the delimiter: for R"x(text)x" it is )x followed by a
        // quote. A plain quote or a backslash inside the text therefore ends nothing.
        std::string delim = ")" + text.substr(i + 2, open - i - 2) + "\"";
        size_t e = text.find(delim, open + 1);
        e = e == std::string::npos ? n : e + delim.size();
        for (size_t k = i; k < e; ++k)
          if (text[k] == '\n') ++line;
        blank(i + 1, e);
        // The R turns into the opening quote and the last character into the closing one, so a raw
        // string looks like an ordinary blanked literal afterwards.
        out[i] = '"';
        if (e - 1 > i) out[e - 1] = '"';
        i = e;
        continue;
      }
    }
    // A single quote right after a digit is a digit separator, as in 1'000, and opens no character
    // literal. Taken as one, it would blank code up to the next quote.
    if (c == '"' || (c == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))))) {
      size_t j = i + 1;
      while (j < n && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      size_t e = std::min(j + 1, n);
      blank(i + 1, e - 1);
      i = e;
      continue;
    }
    ++i;
  }
  s.Code = std::move(out);
}

// Names and numbers become one token each, :: and -> stay whole, and other characters stand alone.
// So >> gives two > tokens, which SkipGroup needs to close nested template arguments, while the >
// of an arrow cannot close a group by mistake.
void Tokenize(Source& s) {
  const std::string& c = s.Code;
  const size_t n = c.size();
  int line = 1;
  size_t i = 0;
  // A rough guess of six characters to a token; a wrong guess costs time but changes no result.
  s.Toks.reserve(n / 6);
  while (i < n) {
    char ch = c[i];
    if (ch == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
    } else if (IsIdentStart(ch)) {
      size_t j = i + 1;
      while (j < n && IsIdentChar(c[j])) ++j;
      s.Toks.push_back({std::string_view(c).substr(i, j - i), line});
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(ch))) {
      size_t j = i + 1;
      while (j < n && (IsIdentChar(c[j]) || c[j] == '.' || c[j] == '\'')) ++j;
      s.Toks.push_back({std::string_view(c).substr(i, j - i), line});
      i = j;
    } else if ((ch == ':' && i + 1 < n && c[i + 1] == ':') || (ch == '-' && i + 1 < n && c[i + 1] == '>')) {
      s.Toks.push_back({std::string_view(c).substr(i, 2), line});
      i += 2;
    } else {
      s.Toks.push_back({std::string_view(c).substr(i, 1), line});
      ++i;
    }
  }
}

// ---------------------------------------------------------------- scopes

enum class ScopeKind { Namespace, Linkage, Class, Enum, Other };

struct Scope {
  ScopeKind Kind;
  std::string Name;      // namespace or class name; empty for an anonymous namespace
  // Stays -1 for scopes that are no class. An index is used and not a pointer, because Classes
  // grows during the walk and may move its elements.
  int ClassIndex = -1;   // into Unit::Classes
};

// A statement: the tokens since the last ';', '{' or '}' of its scope, with
// the character that ends it.
struct Stmt {
  // End is the index of the ending token itself, so the tokens of the statement are Begin up to
  // but not including End. Begin equals End for an empty statement, such as the one a ; leaves
  // after a closing brace.
  size_t Begin, End;  // into Source::Toks
  // What stands in front of a closing brace without a ; of its own is stored with ';' as well.
  char Ender;         // ';' or '{'
  bool NamespaceScope;
  bool InAnonymous;
  int ClassIndex;  // the class whose body holds it, -1 when none
  bool InFunction;
};

struct ClassDef {
  std::string Name;       // as written (may be qualified)
  std::string Qualified;  // with its namespaces
  int Line;
  bool NamespaceScope;
  bool InAnonymous;
  // Set when template arguments follow the name, as in struct Hash<int>. Specializations share the
  // name of their template and are left out of the search for double names.
  bool Specialization;
  bool Template;
  std::vector<std::string> Bases;  // last identifier of each base
  // Indexes into Unit::Stmts. Statements inside the bodies of member functions are not among them.
  std::vector<size_t> Members;     // statements directly in its body
};

struct Unit {
  // Points into Checker::Sources and owns nothing.
  Source* Src;
  std::vector<Stmt> Stmts;
  std::vector<ClassDef> Classes;
};

bool Is(const Tok& t, std::string_view s) { return t.Text == s; }

// At least two characters, no lower-case letter and at least one capital: Q_OBJECT passes, T and
// __ do not. DWORD passes too, so Lead has to tell such type names from macros by what follows
// them.
bool IsMacroName(std::string_view s) {
  if (s.size() < 2) return false;
  bool upper = false;
  for (char ch : s) {
    if (std::islower(static_cast<unsigned char>(ch))) return false;
    if (std::isupper(static_cast<unsigned char>(ch))) upper = true;
  }
  return upper;
}

// Skips a balanced group starting at toks[i] (one of ( [ <); returns the
// index after its close.
size_t SkipGroup(const std::vector<Tok>& toks, size_t i, size_t end) {
  // Just the brackets of the opening kind are counted. Within < > a nested ( or [ is skipped
  // whole, so a > inside it does not close the template arguments. In "std::function<void(int)> F"
  // the call at < returns the index of F.
  std::string_view open = toks[i].Text;
  std::string_view close = open == "(" ? ")" : open == "[" ? "]" : ">";
  int depth = 0;
  for (; i < end; ++i) {
    const auto& t = toks[i].Text;
    if (t == open) ++depth;
    else if (t == close && --depth == 0) return i + 1;
    else if (open == "<" && (t == "(" || t == "[")) {
      // One less than the index after the group, because the loop adds one before the next round.
      i = SkipGroup(toks, i, end) - 1;
    }
  }
  // A group that is not closed ends with the range, so the result does not go past end and callers
  // need no further test.
  return end;
}

// The first token of a statement that says what it is: past template
// clauses, attributes, access specifiers and bare macros (Q_OBJECT).
size_t Lead(const std::vector<Tok>& toks, size_t b, size_t e) {
  for (;;) {
    // Nothing is left but prefixes, or the statement was empty. Callers compare the result with
    // the end before they read a token there.
    if (b >= e) return b;
    const auto& t = toks[b].Text;
    if (t == "template" && b + 1 < e && toks[b + 1].Text == "<") {
      b = SkipGroup(toks, b + 1, e);
    } else if (t == "[" && b + 1 < e && toks[b + 1].Text == "[") {
      b = SkipGroup(toks, b, e);
    } else if ((t == "public" || t == "protected" || t == "private" || t == "signals" || t == "Q_SIGNALS" ||
                t == "slots" || t == "Q_SLOTS") &&
               b + 1 < e && (toks[b + 1].Text == ":" || toks[b + 1].Text == "slots" || toks[b + 1].Text == "Q_SLOTS")) {
      // "public:" goes in one step. For "public slots:" the first step drops public and the next
      // round drops slots with its colon.
      b += toks[b + 1].Text == ":" ? 2 : 1;
    } else if (IsMacroName(t) && b + 1 < e && toks[b + 1].Text != "::" && toks[b + 1].Text != "<") {
      // A bare macro (Q_OBJECT) or one with arguments (Q_DISABLE_COPY(X)),
      // unless it is the type of a declaration (DWORD x).
      if (toks[b + 1].Text == "(") {
        b = SkipGroup(toks, b + 1, e);
      } else if (IsIdentStart(toks[b + 1].Text[0]) && b + 2 < e &&
                 (toks[b + 2].Text == ";" || toks[b + 2].Text == "=" || toks[b + 2].Text == "{" ||
                  toks[b + 2].Text == "(" || toks[b + 2].Text == "[" || toks[b + 2].Text == ",")) {
        // A name and then a sign that can follow a declared name: in "DWORD x;" the capitals are
        // the type, and the statement starts there. In "Q_OBJECT void f()" the token after void is
        // another name, so the macro is skipped.
        return b;
      } else {
        ++b;
      }
    } else {
      return b;
    }
  }
}

// One pass over the tokens with a stack of the open braces. At each ; or brace the tokens since
// begin become a statement with the context of the stack at that moment, and an opening brace is
// then classified by the first words before it.
void Walk(Unit& u) {
  const auto& toks = u.Src->Toks;
  std::vector<Scope> stack;
  size_t begin = 0;
  auto context = [&](Stmt& st) {
    st.NamespaceScope = true;
    st.InAnonymous = false;
    st.ClassIndex = -1;
    st.InFunction = false;
    // One enclosing class, enum or other block is enough to take a statement out of namespace
    // scope, however many namespaces lie around it.
    for (const auto& sc : stack) {
      if (sc.Kind != ScopeKind::Namespace && sc.Kind != ScopeKind::Linkage) st.NamespaceScope = false;
      if (sc.Kind == ScopeKind::Namespace && sc.Name.empty()) st.InAnonymous = true;
      if (sc.Kind == ScopeKind::Other) st.InFunction = true;
    }
    // Just the innermost scope counts here. A local variable in a member function thus has no
    // class, and CollectNames does not take it for a data member.
    if (!stack.empty() && stack.back().Kind == ScopeKind::Class) st.ClassIndex = stack.back().ClassIndex;
  };
  auto emit = [&](size_t end, char ender) -> size_t {
    Stmt st{begin, end, ender, true, false, -1, false};
    context(st);
    u.Stmts.push_back(st);
    if (st.ClassIndex >= 0) u.Classes[st.ClassIndex].Members.push_back(u.Stmts.size() - 1);
    return u.Stmts.size() - 1;
  };
  int paren = 0;
  for (size_t i = 0; i < toks.size(); ++i) {
    const auto& t = toks[i].Text;
    // Braces inside parentheses (lambdas in arguments) are no scopes of
    // their own for the statement around them; ';' inside (for loops)
    // ends nothing.
    if (t == "(") {
      ++paren;
      continue;
    }
    if (t == ")") {
      if (paren > 0) --paren;
      continue;
    }
    // Inside parentheses the braces alone matter; the semicolons of a for header, for example, are
    // passed over.
    if (paren > 0 && t != "{" && t != "}") continue;
    if (t == ";") {
      emit(i, ';');
      begin = i + 1;
    } else if (t == "{") {
      if (paren > 0) {
        // A lambda in an argument list: skip its body whole.
        int depth = 0;
        // The search stops on the closing brace of the lambda, and the surrounding loop moves past
        // it. The statement around it keeps its begin, so "f([] { a; b; });" stays one statement.
        for (; i < toks.size(); ++i) {
          if (toks[i].Text == "{") ++depth;
          else if (toks[i].Text == "}" && --depth == 0) break;
        }
        continue;
      }
      // The head is stored before its own scope is pushed. The head of a nested class or of a
      // member function is therefore a statement of the enclosing class.
      emit(i, '{');
      Scope sc{ScopeKind::Other, "", -1};
      size_t b = Lead(toks, begin, i);
      // In "typedef struct { ... } X" the word that decides stands after typedef.
      if (b < i && Is(toks[b], "typedef")) ++b;
      if (b < i && (Is(toks[b], "namespace") || (Is(toks[b], "inline") && b + 1 < i && Is(toks[b + 1], "namespace")))) {
        sc.Kind = ScopeKind::Namespace;
        // "namespace a::b" gives the name a::b, and a namespace without a name leaves it empty,
        // which is how an anonymous one is recognised later.
        for (size_t k = b + (Is(toks[b], "inline") ? 2 : 1); k < i; ++k) sc.Name += toks[k].Text;
      } else if (b < i && Is(toks[b], "extern") && b + 1 == i) {
        sc.Kind = ScopeKind::Linkage;
      } else if (b < i && Is(toks[b], "enum")) {
        sc.Kind = ScopeKind::Enum;
      } else if (b < i && (Is(toks[b], "class") || Is(toks[b], "struct") || Is(toks[b], "union"))) {
        size_t k = b + 1;
        while (k < i && ((Is(toks[k], "[") && k + 1 < i && Is(toks[k + 1], "[")) || Is(toks[k], "alignas"))) {
          k = Is(toks[k], "alignas") ? SkipGroup(toks, k + 1, i) : SkipGroup(toks, k, i);
        }
        ClassDef cd;
        cd.Line = toks[b].Line;
        cd.Specialization = false;
        cd.Template = false;
        // Lead has stepped over the template clause, so it lies between begin and b.
        for (size_t m = begin; m < b; ++m)
          if (Is(toks[m], "template")) cd.Template = true;
        // The name, possibly qualified; of two words (a macro before it)
        // the last.
        while (k < i && IsIdentStart(toks[k].Text[0]) && !Is(toks[k], "final")) {
          cd.Name = std::string(toks[k].Text);
          ++k;
          while (k + 1 < i && Is(toks[k], "::") && IsIdentStart(toks[k + 1].Text[0])) {
            cd.Name += "::" + std::string(toks[k + 1].Text);
            k += 2;
          }
        }
        if (k < i && Is(toks[k], "<")) {
          cd.Specialization = true;
          k = SkipGroup(toks, k, i);
        }
        if (k < i && Is(toks[k], "final")) ++k;
        // A class body follows the name directly or after a list of bases. Other tokens here mean
        // that the brace belongs to something else, such as the function in "struct X f() {", and
        // the scope stays Other.
        if (k == i || Is(toks[k], ":")) {
          // Bases: the last identifier before each top-level ',' or the end.
          if (k < i) {
            std::string last;
            // From ": public std::vector<int>, private B" the list becomes vector and B: access
            // words and template arguments are passed over, and of a qualified name the last part
            // is kept.
            for (size_t m = k + 1; m < i; ++m) {
              if (Is(toks[m], "<") || Is(toks[m], "(")) {
                m = SkipGroup(toks, m, i) - 1;
              } else if (Is(toks[m], ",")) {
                cd.Bases.push_back(last);
                last.clear();
              } else if (IsIdentStart(toks[m].Text[0]) && !Is(toks[m], "public") && !Is(toks[m], "protected") &&
                         !Is(toks[m], "private") && !Is(toks[m], "virtual")) {
                last = std::string(toks[m].Text);
              }
            }
            if (!last.empty()) cd.Bases.push_back(last);
          }
          // The class is not on the stack yet, so the probe gives the context in which the class
          // stands and not that of its body.
          Stmt probe{0, 0, '{', true, false, -1, false};
          context(probe);
          cd.NamespaceScope = probe.NamespaceScope;
          cd.InAnonymous = probe.InAnonymous;
          // The enclosing namespaces and classes make up the full name: C inside struct B inside
          // namespace a becomes a::B::C.
          std::string q;
          for (const auto& s2 : stack)
            if (s2.Kind == ScopeKind::Namespace || s2.Kind == ScopeKind::Class) q += s2.Name + "::";
          cd.Qualified = q + cd.Name;
          u.Classes.push_back(cd);
          sc.Kind = ScopeKind::Class;
          sc.Name = cd.Name;
          sc.ClassIndex = static_cast<int>(u.Classes.size()) - 1;
        }
      }
      // An opening brace that gets here pushes one scope, whatever its kind, so that the matching
      // closing brace can pop one.
      stack.push_back(sc);
      begin = i + 1;
    } else if (t == "}") {
      // A closing brace ends the block and also the parentheses still counted as open. A stray (
      // then spoils the reading of its own block but not of the rest of the file.
      paren = 0;
      // The last enumerator or a value in braces has no ; of its own and is stored here.
      if (begin < i) emit(i, ';');
      if (!stack.empty()) stack.pop_back();
      begin = i + 1;
    }
  }
}

// ---------------------------------------------------------------- declarations

struct Names {
  std::unordered_set<std::string> Callables;    // aliases of std::function
  std::unordered_set<std::string> HookStructs;  // classes of nothing but callables
};

// At toks[i]: a callable type (std::function<...>, function<...> or an
// alias). Returns the index after it, or i when none. `name` gets its name.
size_t CallableType(const std::vector<Tok>& toks, size_t i, size_t e, const Names& names, bool structsToo,
                    std::string& name) {
  size_t k = i;
  // The prefixes :: and std:: may be missing, so function<...> after a using declaration counts as
  // well.
  if (k < e && Is(toks[k], "::")) ++k;
  if (k + 1 < e && Is(toks[k], "std") && Is(toks[k + 1], "::")) k += 2;
  if (k < e && Is(toks[k], "function") && k + 1 < e && Is(toks[k + 1], "<")) {
    name = "std::function";
    return SkipGroup(toks, k + 1, e);
  }
  // A possibly qualified name; the last part decides.
  k = i;
  std::string last;
  while (k < e && (IsIdentStart(toks[k].Text[0]) || Is(toks[k], "::"))) {
    if (!Is(toks[k], "::")) last = std::string(toks[k].Text);
    ++k;
    if (k < e && !Is(toks[k], "::")) break;
  }
  if (last.empty()) return i;
  if (names.Callables.count(last) || (structsToo && names.HookStructs.count(last))) {
    name = last;
    // Arguments of an alias template belong to the type, so the name to read comes after them.
    if (k < e && Is(toks[k], "<")) k = SkipGroup(toks, k, e);
    return k;
  }
  // The unchanged index means that no callable type starts here. Callers test for this by
  // comparing the result with the index they passed in.
  return i;
}

bool IsSpecifier(std::string_view t) {
  return t == "static" || t == "inline" || t == "thread_local" || t == "mutable" || t == "extern" ||
         t == "constexpr" || t == "const" || t == "volatile" || t == "constinit";
}

struct Decl {
  // True just when the whole pattern fits. Type may be filled even when this stays false.
  bool Found = false;
  bool Static = false;
  // Set by a const or constexpr before the type or by a const between type and name.
  bool Const = false;
  bool Function = false;
  bool Reference = false;  // a reference
  bool Pointer = false;
  // The name contains ::, so this is the definition of something declared elsewhere.
  bool Qualified = false;
  std::string Type, Name;
  int Line = 0;
};

// Reads "[specifiers] Type [const] [&|*] Name [; = { ( , [ ]" from b on.
Decl ReadDecl(const std::vector<Tok>& toks, size_t b, size_t e, const Names& names, bool structsToo) {
  Decl d;
  // Specifiers may come in different orders, as in "static inline" and "inline static", so they
  // are collected until the first other word.
  while (b < e && IsSpecifier(toks[b].Text)) {
    if (Is(toks[b], "static")) d.Static = true;
    if (Is(toks[b], "const") || Is(toks[b], "constexpr")) d.Const = true;
    ++b;
  }
  size_t k = CallableType(toks, b, e, names, structsToo, d.Type);
  // No callable type stands here, and the empty result has Found as false.
  if (k == b) return d;
  d.Line = toks[b].Line;
  while (k < e && (Is(toks[k], "const") || Is(toks[k], "&") || Is(toks[k], "*") || Is(toks[k], "&&"))) {
    if (Is(toks[k], "const")) d.Const = true;
    else if (Is(toks[k], "*")) d.Pointer = true;
    else d.Reference = true;
    ++k;
  }
  while (k < e && (IsIdentStart(toks[k].Text[0]) || Is(toks[k], "::"))) {
    if (Is(toks[k], "::")) d.Qualified = !d.Name.empty() || d.Qualified;
    d.Name += toks[k].Text;
    ++k;
  }
  if (d.Name.empty() || d.Name == "operator") return d;
  // The tokens of a statement stop before its ; or {, so a plain declaration and one with a brace
  // initializer both end with k at e.
  if (k == e || Is(toks[k], "=") || Is(toks[k], "[") || Is(toks[k], ",") || Is(toks[k], ";")) {
    d.Found = true;
  } else if (Is(toks[k], "(")) {
    d.Found = true;
    d.Function = true;
  }
  return d;
}

// ---------------------------------------------------------------- the check

struct Problem {
  std::string Where;  // file:line
  std::string What;
  bool operator<(const Problem& o) const { return std::tie(Where, What) < std::tie(o.Where, o.What); }
};

class Checker {
 public:
  Tables T;
  fs::path Root;
  std::string SrcName = "src";
  // Further roots, such as the tests. Their files are read for aliases, hook structs and double
  // class names; the rules on layers, hooks and services look at files under src/.
  std::vector<std::string> Programs;
  std::vector<Source> Sources;
  // One unit for each source, in the same order.
  std::vector<Unit> Units;
  std::vector<Problem> Problems;
  // Filled by CollectNames and read by CheckHooks; before that no alias is known.
  Names N;
  // Pairs of file and name that Exempted has matched. CheckExemptions compares the table with this
  // set at the end.
  std::set<std::pair<std::string, std::string>> UsedExemptions;

  void Load() {
    auto scan = [&](const std::string& rootName, bool inSrc) {
      fs::path dir = Root / rootName;
      // A further root that does not exist is passed over. For src/ itself main has already made
      // sure that the folder is there.
      if (!fs::is_directory(dir)) return;
      std::vector<fs::path> paths;
      for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        auto ext = it->path().extension();
        if (ext == ".h" || ext == ".hpp" || ext == ".cpp") paths.push_back(it->path());
      }
      // The order in which a directory is listed is unspecified. Sorting fixes which of two
      // definitions or includes is met first, and so which one a message names.
      std::sort(paths.begin(), paths.end());
      for (const auto& p : paths) {
        Source s;
        s.Shown = p.lexically_relative(Root).generic_string();
        s.InSrc = inSrc;
        if (inSrc) s.Rel = p.lexically_relative(dir).generic_string();
        std::ifstream in(p, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        Strip(buf.str(), s);
        Tokenize(s);
        Sources.push_back(std::move(s));
      }
    };
    scan(SrcName, true);
    for (const auto& p : Programs) scan(p, false);
    // The units point into Sources, so Sources must be full before this loop and must not grow
    // after it.
    Units.reserve(Sources.size());
    for (auto& s : Sources) {
      Units.push_back(Unit{&s, {}, {}});
      Walk(Units.back());
    }
  }

  void Add(const Source& s, int line, const std::string& what) {
    Problems.push_back({s.Shown + ":" + std::to_string(line), what});
  }

  // ------------------------------------------------------------ includes
  void CheckIncludes() {
    fs::path src = Root / SrcName;
    std::map<std::string, std::vector<std::string>> out;  // folder -> folders it includes
    // The first include found for each pair of folders, kept to explain a cycle later.
    std::map<std::pair<std::string, std::string>, std::string> edgeBy;
    // Many files include the same headers, so the answer for a path is remembered and the disk is
    // asked once.
    std::unordered_map<std::string, bool> exists;
    auto isFile = [&](const std::string& rel) {
      auto it = exists.find(rel);
      if (it != exists.end()) return it->second;
      bool r = fs::is_regular_file(src / rel);
      exists.emplace(rel, r);
      return r;
    };
    for (auto& s : Sources) {
      if (!s.InSrc) continue;
      // Set here for exempt folders too, before they are skipped, because later checks compare it
      // with the exempt list.
      s.Folder = FolderOf(T, s.Rel);
      if (s.Folder.empty()) {
        Problems.push_back({s.Shown, "in no folder of the layer table (cmake/Layers.cmake)"});
        continue;
      }
      if (std::find(T.Exempt.begin(), T.Exempt.end(), s.Folder) != T.Exempt.end()) continue;
      int own = Rank(T, s.Folder);
      std::string ownDir = fs::path(s.Rel).parent_path().generic_string();
      for (const auto& inc : s.Includes) {
        std::string target;
        if (inc.Quote == '"') {
          // From vakri/views/a.h the include "../model/B.h" becomes vakri/model/B.h. Normalising
          // gives one spelling for a file, which both the folder lookup and the memory of isFile
          // need.
          std::string rel = (fs::path(ownDir) / inc.Path).lexically_normal().generic_string();
          if (isFile(rel)) target = rel;
        }
        if (target.empty()) {
          std::string rel = fs::path(inc.Path).lexically_normal().generic_string();
          if (isFile(rel)) target = rel;
        }
        if (target.empty() || target.rfind("../", 0) == 0) continue;  // Qt, std, outside src/
        std::string dep = FolderOf(T, target);
        // Includes within one folder make no edge, so the search for cycles below meets no folder
        // that leads straight to itself.
        if (dep.empty() || dep == s.Folder) continue;
        bool exempt = std::find(T.Exempt.begin(), T.Exempt.end(), dep) != T.Exempt.end();
        std::string shown = inc.Quote == '"' ? "\"" + inc.Path + "\"" : "<" + inc.Path + ">";
        // Rank alone would let an exempt folder through, since -1 is not above own. A folder of
        // equal rank passes here and becomes an edge for the search for cycles.
        if (exempt || Rank(T, dep) > own) {
          Add(s, inc.Line,
              "#include " + shown + ": " + s.Folder + " may not include " + dep + " (a higher level): " + SrcName +
                  "/" + target);
          continue;  // reported; no cycle through it as well
        }
        auto key = std::make_pair(s.Folder, dep);
        if (!edgeBy.count(key)) {
          edgeBy[key] = s.Shown + ":" + std::to_string(inc.Line) + " includes " + inc.Path;
          out[s.Folder].push_back(dep);
        }
      }
    }
    // Cycles (between peers of one level, as upward edges are reported
    // above): a breadth-first walk from every folder; reaching the start
    // again is a cycle, reported with the include behind each edge.
    std::set<std::string> seen;
    for (const auto& [start, _] : out) {
      std::map<std::string, std::string> parent;
      std::vector<std::string> queue{start};
      std::set<std::string> visited{start};
      std::string found;
      for (size_t q = 0; q < queue.size() && found.empty(); ++q) {
        // Indexing adds an empty entry for a folder that includes no other. std::map allows this
        // while the outer loop runs over it, because inserting leaves its iterators and references
        // valid; a hash map might not.
        for (const auto& next : out[queue[q]]) {
          if (next == start) {
            found = queue[q];
            break;
          }
          if (visited.insert(next).second) {
            // Recorded at the first visit, so following the parents back gives a shortest way from
            // start.
            parent[next] = queue[q];
            queue.push_back(next);
          }
        }
      }
      if (found.empty()) continue;
      // For a -> b -> c -> a the search from a finds c. The path grows at its front from c to b, c
      // and then a, b, c, and start is added once more at the end for the message.
      std::vector<std::string> path{found};
      for (std::string node = found; node != start;) {
        node = parent[node];
        path.insert(path.begin(), node);
      }
      // The search from b or c finds the same circle again. The sorted names make one key for a
      // set of folders, so it is reported once.
      auto members = path;
      std::sort(members.begin(), members.end());
      std::string key;
      for (const auto& m : members) key += m + ",";
      if (!seen.insert(key).second) continue;
      path.push_back(start);
      std::string shown, why;
      for (size_t i = 0; i < path.size(); ++i) {
        shown += (i ? " -> " : "") + path[i];
        if (i + 1 < path.size()) why += "\n    " + edgeBy[{path[i], path[i + 1]}];
      }
      Problems.push_back({"cycle", "cycle between folders: " + shown + why});
    }
  }

  // ------------------------------------------------------------ hooks table
  void CheckTables(bool list) {
    auto checkRows = [&](const std::vector<Row>& rows, const char* what) {
      for (const auto& r : rows) {
        // An unlisted folder has rank -1. It is reported here when it declares something, and in
        // the loop below when it is named as implementing.
        int low = Rank(T, r[0]);
        if (low < 0)
          Problems.push_back({"cmake/Layers.cmake", std::string(what) + " " + r[1] + ": " + r[0] + " is no folder of the layer table"});
        for (const auto& up : Split(r[2], ",")) {
          int high = Rank(T, up);
          if (low < 0 || high < low)
            Problems.push_back({"cmake/Layers.cmake", std::string(what) + " " + r[1] + ": declared in " + r[0] +
                                                          ", implemented in " + up + ", which is not above it"});
        }
        if (list) std::cout << "-- " << what << " " << r[0] << ": " << r[1] << " <- " << r[2] << ": " << r[3] << "\n";
      }
    };
    checkRows(T.Hooks, "hook");
    checkRows(T.Services, "services");
  }

  // ------------------------------------------------------------ names
  void CollectNames() {
    // Aliases: using X = std::function<...>; typedef std::function<...> X;
    // repeated so that aliases of aliases count.
    for (int round = 0; round < 3; ++round) {
      size_t before = N.Callables.size();
      for (const auto& u : Units) {
        const auto& toks = u.Src->Toks;
        for (const auto& st : u.Stmts) {
          if (st.Ender != ';') continue;
          size_t b = Lead(toks, st.Begin, st.End);
          std::string type;
          if (b + 3 < st.End && Is(toks[b], "using") && Is(toks[b + 2], "=")) {
            // The callable has to fill the whole right side, so a pointer to one or a container of
            // them gives no alias.
            if (CallableType(toks, b + 3, st.End, N, false, type) == st.End)
              N.Callables.insert(std::string(toks[b + 1].Text));
          } else if (b + 2 < st.End && Is(toks[b], "typedef")) {
            size_t k = CallableType(toks, b + 1, st.End, N, false, type);
            // Exactly one token may follow the type, and that is the new name.
            if (k != b + 1 && k + 1 == st.End) N.Callables.insert(std::string(toks[k].Text));
          }
        }
      }
      if (N.Callables.size() == before) break;
    }
    // Hook structs: every data member is a callable.
    for (const auto& u : Units) {
      const auto& toks = u.Src->Toks;
      for (const auto& cd : u.Classes) {
        // What a base class holds is not looked up, so a class with bases is not judged to be a
        // hook struct.
        if (cd.Name.empty() || !cd.Bases.empty()) continue;
        int callables = 0, others = 0;
        for (size_t m : cd.Members) {
          const auto& st = u.Stmts[m];
          size_t b = Lead(toks, st.Begin, st.End);
          if (b >= st.End) continue;
          auto first = toks[b].Text;
          if (first == "virtual") {
            ++others;  // an interface with events, no bag of hooks
            continue;
          }
          if (first == "using" || first == "typedef" || first == "friend" || first == "enum" || first == "class" ||
              first == "struct" || first == "union" || first == "static_assert" || first == "static")
            continue;
          bool hasParen = false;
          for (size_t k = b; k < st.End; ++k)
            if (Is(toks[k], "(")) {
              // A function, unless the parentheses come after '=' (an
              // initializer) or in the callable's own signature.
              hasParen = true;
              break;
            }
          // Hook structs are switched off for this reading, so a member that is itself such a
          // struct counts as other data.
          Decl d = ReadDecl(toks, b, st.End, N, false);
          if (d.Found && !d.Function) ++callables;
          else if (!hasParen) ++others;
          else if (!d.Found) {
            // A member function or a data member initialised by a call.
            bool eqFirst = false;
            // Whichever comes first decides: "int x = f()" has the = first and is data, while
            // "void f(int a = 0)" has the parenthesis first and is a function.
            for (size_t k = b; k < st.End; ++k) {
              if (Is(toks[k], "=")) {
                eqFirst = true;
                break;
              }
              if (Is(toks[k], "(")) break;
            }
            if (eqFirst) ++others;
          }
        }
        // At least one callable is needed, so an empty struct or one with nothing but methods does
        // not qualify.
        if (callables > 0 && others == 0) N.HookStructs.insert(cd.Name);
      }
    }
  }

  // The caller passes the name of the finding and its type, and a match on either is enough. The
  // loop over the names does not stop at the first hit, so that both are marked as used when both
  // are listed.
  bool Exempted(const Source& s, const std::string& a, const std::string& b) {
    for (const auto& r : T.HookExemptions) {
      if (r[0] != s.Shown) continue;
      bool hit = false;
      for (const auto& name : Split(r[1], ","))
        if (name == a || name == b) {
          UsedExemptions.insert({r[0], name});
          hit = true;
        }
      if (hit) return true;
    }
    return false;
  }

  void CheckHooks() {
    // A finding in a header hides the same one in a source file (a
    // declaration and its definition).
    struct Finding {
      const Source* S;
      int Line;
      std::string Name, Type, What;
    };
    std::vector<Finding> findings;
    for (const auto& u : Units) {
      const Source& s = *u.Src;
      // Folder comes from CheckIncludes. If that had not run, it would be empty and this line
      // would skip the whole program without a word.
      if (!s.InSrc || s.Folder.empty() || s.Folder == "platform" ||
          std::find(T.Exempt.begin(), T.Exempt.end(), s.Folder) != T.Exempt.end())
        continue;
      const auto& toks = s.Toks;
      for (const auto& st : u.Stmts) {
        size_t b = Lead(toks, st.Begin, st.End);
        if (b >= st.End) continue;
        auto first = toks[b].Text;
        if (first == "using" || first == "typedef" || first == "friend" || first == "return") continue;
        // static std::function (or alias or hook struct), also a function
        // handing one out by reference.
        size_t at = b;
        bool isStatic = false;
        // static may stand behind other specifiers, as in "inline static", so the search goes on
        // until the first word that is none.
        for (; at < st.End; ++at) {
          if (Is(toks[at], "static")) {
            isStatic = true;
            break;
          }
          if (!IsSpecifier(toks[at].Text)) break;
        }
        // A static counts wherever it stands, in a class or inside a function, since it lives as
        // long as the program. Other variables count at namespace scope.
        bool program = st.NamespaceScope || isStatic;
        if (program) {
          Decl d = ReadDecl(toks, isStatic ? at : b, st.End, N, true);
          bool structType = d.Type != "std::function" && !N.Callables.count(d.Type);
          // A const object cannot be given a new target later, and a qualified name repeats a
          // declaration found elsewhere. A function that returns the callable by value hands out a
          // copy, so functions count when they return a reference.
          if (d.Found && !d.Const && !d.Qualified && (!d.Function || d.Reference) && !(d.Function && d.Pointer) &&
              !(st.ClassIndex >= 0 && !isStatic)) {
            std::string kind = d.Function ? "a function handing out a program-wide " : (isStatic ? "a static " : "a program-wide ");
            kind += structType ? "hook struct " + d.Type : (d.Type == "std::function" ? "std::function" : d.Type + " (a std::function)");
            findings.push_back({&s, d.Line, d.Name, d.Type, kind + " " + d.Name});
          }
        }
        // Free functions Set... taking a callable.
        if (st.NamespaceScope && first != "class" && first != "struct" && first != "enum" && first != "namespace" &&
            first != "template") {
          // Looks for the name in front of the first parenthesis outside template arguments, which
          // is where a parameter list starts. Skipping < > keeps the parenthesis in
          // std::function<void()> from being taken for it.
          for (size_t k = b; k + 1 < st.End; ++k) {
            if (Is(toks[k], "<")) {
              k = SkipGroup(toks, k, st.End) - 1;
              continue;
            }
            if (!Is(toks[k + 1], "(")) continue;
            auto name = toks[k].Text;
            bool qualified = k > b && Is(toks[k - 1], "::");
            // SetHook fits and Setup does not, as a capital has to follow the first three letters.
            // X::SetHook is the definition of a member and no free function.
            if (!qualified && name.size() > 3 && name.substr(0, 3) == "Set" && std::isupper(static_cast<unsigned char>(name[3]))) {
              size_t close = SkipGroup(toks, k + 1, st.End);
              bool callable = false;
              // The type is tried at each position, so it does not matter which parameter is the
              // callable or whether const stands before it. A ( followed by * marks a plain
              // function pointer.
              for (size_t p = k + 2; p < close; ++p) {
                std::string type;
                if (CallableType(toks, p, close, N, true, type) != p ||
                    (Is(toks[p], "(") && p + 1 < close && Is(toks[p + 1], "*"))) {
                  callable = true;
                  break;
                }
              }
              if (callable)
                findings.push_back({&s, toks[k].Line, std::string(name), std::string(name),
                                    "global setter " + std::string(name) + " stores a callable"});
            }
            break;
          }
        }
      }
    }
    auto isHeader = [](const Source* s) { return s->Shown.size() > 2 && s->Shown.compare(s->Shown.size() - 2, 2, ".h") == 0; };
    std::set<std::pair<std::string, std::string>> inHeaders;
    for (const auto& f : findings)
      if (isHeader(f.S)) inHeaders.insert({f.Name, f.Type});
    for (const auto& f : findings) {
      // The finding is dropped before Exempted is asked, so a finding hidden by its header does
      // not use up an exemption of the source file.
      if (!isHeader(f.S) && inHeaders.count({f.Name, f.Type})) continue;
      if (!Exempted(*f.S, f.Name, f.Type))
        Add(*f.S, f.Line, f.What + ": an upward call goes through a services interface listed in cmake/Layers.cmake");
    }
  }

  static bool IsServicesName(const std::string& name) {
    static const std::string suffix = "Palvelut";
    // The name must be longer than the suffix; a class called just Palvelut does not count.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  }

  // A services interface: named ...Palvelut, and either derived from
  // nothing or declaring a pure virtual method (so that an implementation
  // named ...Palvelut, deriving from one and overriding all, is none).
  bool IsServicesInterface(const Unit& u, const ClassDef& cd) const {
    if (cd.Specialization || cd.Template || !IsServicesName(cd.Name)) return false;
    if (cd.Bases.empty()) return true;
    const auto& toks = u.Src->Toks;
    for (size_t m : cd.Members) {
      const auto& st = u.Stmts[m];
      // The stored statement ends before the ;, so a pure virtual method has = and 0 as its last
      // two tokens.
      if (st.End >= st.Begin + 2 && Is(toks[st.End - 1], "0") && Is(toks[st.End - 2], "=")) return true;
    }
    return false;
  }

  void CheckServices() {
    std::map<std::string, const Row*> listed;
    // The pointers lead into T.Services, which must not change during this check.
    for (const auto& r : T.Services) listed[r[1]] = &r;
    std::set<std::string> found;
    // A class implements every class it derives from, also through an
    // implementation of a lower layer that it extends.
    std::map<std::string, std::set<std::string>> basesOf;             // class -> bases
    std::vector<std::pair<std::string, std::string>> classFolders;   // class, folder
    for (const auto& u : Units) {
      if (!u.Src->InSrc) continue;
      for (const auto& cd : u.Classes) {
        if (cd.Name.empty()) continue;
        // Classes are known here by name alone, so the bases of two classes of one name are merged
        // into one entry.
        basesOf[cd.Name].insert(cd.Bases.begin(), cd.Bases.end());
        classFolders.push_back({cd.Name, u.Src->Folder});
      }
    }
    std::map<std::string, std::set<std::string>> implementedIn;  // interface -> folders
    for (const auto& [name, folder] : classFolders) {
      std::set<std::string> seen;
      // Follows the bases of the bases as well. If C in folder app derives from B, and B derives
      // from an interface, then app counts as implementing both.
      std::vector<std::string> todo(basesOf[name].begin(), basesOf[name].end());
      while (!todo.empty()) {
        std::string base = todo.back();
        todo.pop_back();
        // Besides saving work, this ends the walk when merged names make classes appear to derive
        // from each other in a circle.
        if (!seen.insert(base).second) continue;
        implementedIn[base].insert(folder);
        auto it = basesOf.find(base);
        if (it != basesOf.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
      }
    }
    for (const auto& u : Units) {
      const Source& s = *u.Src;
      if (!s.InSrc) continue;
      const auto& toks = s.Toks;
      for (const auto& cd : u.Classes) {
        if (!IsServicesInterface(u, cd) || Exempted(s, cd.Name, cd.Name)) continue;
        auto it = listed.find(cd.Name);
        if (it == listed.end()) {
          Add(s, cd.Line,
              "services interface " + cd.Name + " is not listed in SELKAR_LAYER_SERVICES (cmake/Layers.cmake)");
          continue;
        }
        // Noted before the folder is compared, so an interface in the wrong folder is reported for
        // that and not also as undeclared.
        found.insert(cd.Name);
        if ((*it->second)[0] != s.Folder)
          Add(s, cd.Line,
              "services interface " + cd.Name + " is declared in " + s.Folder + ", cmake/Layers.cmake says " +
                  (*it->second)[0]);
        for (const auto& base : cd.Bases)
          if (!IsServicesName(base))
            Add(s, cd.Line, "services interface " + cd.Name + " derives from " + base + ", which is no services interface");
        for (size_t m : cd.Members) {
          const auto& st = u.Stmts[m];
          size_t b = Lead(toks, st.Begin, st.End);
          if (b >= st.End) continue;
          auto first = toks[b].Text;
          if (first == "using" || first == "typedef" || first == "friend" || first == "enum" || first == "class" ||
              first == "struct" || first == "static_assert")
            continue;
          // Without a parenthesis the member is data. With one, just the tokens before it are
          // looked at, so words among the parameters cannot pass for virtual or for the name of
          // the class.
          size_t paren = b;
          while (paren < st.End && !Is(toks[paren], "(")) ++paren;
          bool virt = false, special = false;
          for (size_t k = b; k < paren; ++k) {
            if (Is(toks[k], "virtual")) virt = true;
            // Destructors, operators and constructors need no virtual: a deleted copy constructor,
            // for example, is recognised by the class name before its parenthesis.
            if (Is(toks[k], "~") || Is(toks[k], "operator") || toks[k].Text == cd.Name) special = true;
          }
          if (paren == st.End)
            Add(s, toks[b].Line, "services interface " + cd.Name + " holds data: it holds only virtual methods");
          else if (!virt && !special)
            Add(s, toks[b].Line,
                "services interface " + cd.Name + " has a method that is not virtual: it holds only virtual methods");
        }
      }
    }
    for (const auto& r : T.Services) {
      if (!found.count(r[1])) {
        Problems.push_back({"cmake/Layers.cmake", "services interface " + r[1] +
                                                      " is listed but no such interface is declared in " + SrcName + "/" + r[0]});
        // Without the interface there is nothing to derive from, so its implementing folders are
        // not reported on top.
        continue;
      }
      for (const auto& up : Split(r[2], ","))
        if (!implementedIn[r[1]].count(up))
          Problems.push_back({"cmake/Layers.cmake", "services interface " + r[1] + " is listed as implemented in " + up +
                                                        ", but no class there derives from it"});
    }
  }

  void CheckClassNames() {
    std::map<std::string, std::vector<std::pair<const Source*, int>>> defs;
    for (const auto& u : Units)
      for (const auto& cd : u.Classes)
        if (cd.NamespaceScope && !cd.InAnonymous && !cd.Specialization && !cd.Name.empty()) {
          auto& v = defs[cd.Qualified];
          // One entry for each file is enough. Preprocessor lines are blanked, so both branches of
          // an #if are read, and a class defined in each of them must not count as two.
          if (v.empty() || v.back().first != u.Src) v.push_back({u.Src, cd.Line});
        }
    for (const auto& [name, v] : defs) {
      if (v.size() < 2) continue;
      std::string others;
      for (size_t i = 1; i < v.size(); ++i) others += (i > 1 ? ", " : "") + v[i].first->Shown + ":" + std::to_string(v[i].second);
      // The report stands at the first definition in scan order, where src/ comes before the
      // further roots, and lists the others in its text.
      Add(*v[0].first, v[0].second,
          "class " + name + " is also defined at " + others +
              ": two classes of one name in one program are undefined behaviour; put the later one in a namespace "
              "named after its module");
    }
  }

  // Has to run after CheckHooks and CheckServices, which mark the exemptions as used; earlier it
  // would report exemptions that still serve.
  void CheckExemptions() {
    for (const auto& r : T.HookExemptions)
      for (const auto& name : Split(r[1], ","))
        if (!UsedExemptions.count({r[0], name}))
          Problems.push_back({"cmake/Layers.cmake", "SELKAR_LAYER_HOOK_EXEMPT: " + r[0] + "|" + name +
                                                        " exempts nothing any more: remove it"});
  }
};

}  // namespace

// Returns 0 when the rules hold, 1 when problems were found, and 2 when the arguments, the tables
// or the source folder cannot be used.
int main(int argc, char** argv) {
  Checker c;
  std::string tables, stamp;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "layer check: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--tables") tables = value();
    else if (a == "--root") c.Root = value();
    else if (a == "--src") c.SrcName = value();
    else if (a == "--program") c.Programs.push_back(value());
    else if (a == "--stamp") stamp = value();
    else if (a == "--list") list = true;
    else {
      std::cerr << "layer check: unknown argument " << a << "\n";
      return 2;
    }
  }
  std::string error;
  // The tables are read as the last part of the condition, so an empty error text means that one
  // of the two required options was missing.
  if (tables.empty() || c.Root.empty() || !ReadTables(tables, c.T, error)) {
    std::cerr << "layer check: " << (error.empty() ? "--tables and --root are needed" : error) << "\n";
    return 2;
  }
  if (!fs::is_directory(c.Root / c.SrcName)) {
    std::cerr << "layer check: no folder " << (c.Root / c.SrcName).string() << "\n";
    return 2;
  }
  // The old stamp goes before the check starts. A run that fails then leaves none behind, and the
  // build cannot take an earlier success for this one.
  if (!stamp.empty()) fs::remove(stamp);
  // The order matters: Load fills the units, CheckIncludes sets the folders, CollectNames finds
  // the aliases for CheckHooks, and CheckExemptions needs the marks left by CheckHooks and
  // CheckServices.
  c.Load();
  c.CheckTables(list);
  c.CheckIncludes();
  c.CollectNames();
  c.CheckHooks();
  c.CheckServices();
  c.CheckClassNames();
  c.CheckExemptions();
  std::sort(c.Problems.begin(), c.Problems.end());
  if (!c.Problems.empty()) {
    std::cerr << "The module graph (cmake/Layers.cmake) is broken:\n";
    for (const auto& p : c.Problems) std::cerr << "  " << p.Where << ": " << p.What << "\n";
    return 1;
  }
  size_t files = 0;
  // InSrc adds one for a file under src/ and nothing for files of the further roots.
  for (const auto& s : c.Sources) files += s.InSrc;
  std::cout << "-- Module graph holds: " << files << " files, no upward include, no cycle, no hook beyond the "
            << c.UsedExemptions.size() << " exempt ones, no class name twice\n";
  if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
  return 0;
}
