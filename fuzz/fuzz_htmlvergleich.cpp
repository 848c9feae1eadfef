// The HTML reader against the tree a browser builds: no word a browser shows is lost in
// what the reader read. The browser's tree is html5lib's, which follows the HTML parsing
// algorithm; CPython runs it in this process.
//
// A browser's words are the text of that tree's text nodes outside what it does not draw,
// with a break at every block-level box, list item, table part and <br>; a word is a run
// of characters without white space. The reader's words are the plain text of the
// document it built, a break between paragraphs and table cells. A word of the browser's
// is kept when the reader shows it as a word, or parted into words that follow one
// another in the reader's text: a block the reader begins where the browser begins none
// is a difference of layout, not a loss. It is lost when it is missing, changed, or glued
// to other characters (the reader shows "xay" where the browser shows "x", "a" and "y",
// or "!x>a" where it shows "a"). Every word of the reader's shows one of the browser's
// at most; the order of the browser's words does not count (both move what stands in a
// table but in no cell before it), nor white space, and words the reader shows beyond
// the browser's lose nothing. The lost words go to stderr and the target aborts, so
// libFuzzer keeps the input.
//
// Not drawn, so not required of the reader: the head, title, script, style and template,
// embedded frames, media, meters and progress bars, noembed and noframes, rp and datalist,
// a select (it shows one of its options, whichever a page's state selects), an object's
// fallback where it names data to show, a closed dialog, a closed details element but its
// summary, elements with the hidden attribute or an inline style of display:none or
// visibility:hidden, in SVG every text outside <text> (and its title and description), in
// MathML annotations; comments. Where such a thing stands, the reader may show it, joined
// to the words beside it or not: a browser's word with one inside is shown by the word it
// draws (the pieces around it joined), or by words of the reader's that follow one another
// and together hold those pieces. The reader
// runs no scripts, so it is held to a browser that runs none: html5lib parses with
// scripting off, and the content of <noscript> counts (as does a canvas's).
//
// Characters the reader keeps in a way of its own do not count on either side: control
// characters but HTML's white space (it drops them), U+FFFD (it reads a NUL and a
// non-character as one), and the object character its pictures stand on.
//
// HTMLVERGLEICH_BEKANNT may hold a regular expression (case-insensitive): an input it
// matches is passed over, so that a run goes on past losses already known.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "fuzzrahmen.h"
#include "textformate/htmltabellen.h"
#include "textformate/textformate.h"
#include "textmodell/textdokument.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <vector>

namespace {

// The browser's text of an HTML text: a "\n" at each break. html5lib 1.1 still makes
// <isindex> a form with a prompt text of its own, which the parsing algorithm dropped
// long ago; it is taken as the unknown element it is today. It knows no template either
// and parses a template's content into the page, where the algorithm makes it a fragment
// of its own that nothing in it ends before the template's end tag: its tokens are taken
// as one comment, the tokenizer put into the states its raw text elements begin. A
// doctype past the document's start it takes in a table for none, where the algorithm
// ends the table's pending text there as at a comment: it is given as one. Two faults of
// its own are mended: its element tree does not count a node put before another among
// the children it moves (the adoption of a formatting element loses what a table's text
// put before the table), and a table's step taken inside another one ends the putting
// before the table for the rest of the outer step (an item after a paragraph the item
// ends would stand in the table).
const char* const kBrowser = R"py(
import re
import html5lib
from html5lib import _tokenizer
from html5lib.constants import tokenTypes

_parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree", fullTree=True),
                              namespaceHTMLElements=False)
vars(type(_parser.phases["inBody"]))["startTagHandler"].pop("isindex", None)

_Element = _parser.tree.elementClass
_vorher = _Element.insertBefore


def _einfuegen(self, node, refNode):
    _vorher(self, node, refNode)
    self._childNodes.insert(self._childNodes.index(refNode), node)


_Element.insertBefore = _einfuegen

_Baum = type(_parser.tree).__mro__[1]
_tiefe = [0]


def _setzen(self, an):
    _tiefe[0] = _tiefe[0] + 1 if an else max(0, _tiefe[0] - 1)
    self._insertFromTable = _tiefe[0] > 0
    self.insertElement = self.insertElementTable if _tiefe[0] > 0 else self.insertElementNormal


_Baum.insertFromTable = property(_Baum._getInsertFromTable, _setzen)
_neu = _Baum.reset


def _zuruecksetzen(self):
    _tiefe[0] = 0
    _neu(self)


_Baum.reset = _zuruecksetzen

_START, _ENDE, _DOCTYPE = tokenTypes["StartTag"], tokenTypes["EndTag"], tokenTypes["Doctype"]
_ROH = {"script": "scriptDataState", "style": "rawtextState", "xmp": "rawtextState",
        "iframe": "rawtextState", "noembed": "rawtextState", "noframes": "rawtextState",
        "textarea": "rcdataState", "title": "rcdataState", "plaintext": "plaintextState"}


_tokens = _tokenizer.HTMLTokenizer.__iter__


def _html(tokenizer):
    offen = tokenizer.parser.tree.openElements
    return (not offen or offen[-1].namespace == tokenizer.parser.tree.defaultNamespace
            or tokenizer.parser.isHTMLIntegrationPoint(offen[-1]))


def _mitVorlagen(self):
    tiefe = 0
    for token in _tokens(self):
        art, name = token["type"], token.get("name")
        if tiefe == 0:
            if art == _DOCTYPE and self.parser.phase is not self.parser.phases["initial"]:
                token = {"type": tokenTypes["Comment"], "data": ""}
            elif art == _START and name == "template" and _html(self):
                tiefe = 1
                token = {"type": tokenTypes["Comment"], "data": ""}
            yield token
        elif art == _START and name == "template":
            tiefe += 1
        elif art == _START and name in _ROH:
            self.state = getattr(self, _ROH[name])
        elif art == _ENDE and name == "template":
            tiefe -= 1


_tokenizer.HTMLTokenizer.__iter__ = _mitVorlagen

SVG = "{http://www.w3.org/2000/svg}"
MATHML = "{http://www.w3.org/1998/Math/MathML}"

BLOCK = frozenset(
    "html body address blockquote center dialog div figure figcaption footer form header hr legend listing "
    "main p plaintext pre search xmp article aside h1 h2 h3 h4 h5 h6 hgroup nav section dir dd dl dt menu "
    "ol ul li table caption colgroup col thead tbody tfoot tr td th fieldset details summary frameset frame "
    "br".split())
UNSICHTBAR = frozenset(
    "<!DOCTYPE> head title script style template noembed noframes iframe rp datalist select audio video meter "
    "progress".split())
# Where a browser draws nothing of what stands there: the reader may show it, joined to
# the words beside it or not.
LUECKE = "\x01"
VERBORGEN = re.compile(r"display\s*:\s*none|visibility\s*:\s*(hidden|collapse)", re.I)


def _unsichtbar(e, name, html):
    a = e.attrib
    if VERBORGEN.search(a.get("style", "")):
        return True
    if not html:
        return False
    return (name in UNSICHTBAR or "hidden" in a or (name == "dialog" and "open" not in a)
            or (name == "object" and "data" in a))


def sichtbar(text):
    aus = []
    # A text, or an element with the mode it stands in: "html", "math", "svg" (a
    # container, whose own text is not drawn) or "svgtext". A stack: a tree can be deeper
    # than Python's recursion.
    stapel = [(_parser.parse(text), "html")]
    while stapel:
        eintrag = stapel.pop()
        if isinstance(eintrag, str):
            aus.append(eintrag.replace(LUECKE, ""))
            continue
        e, modus = eintrag
        tag = e.tag
        if not isinstance(tag, str):  # a comment
            aus.append(LUECKE)
            continue
        html = not tag.startswith("{")
        name = tag if html else tag[tag.index("}") + 1:]
        if _unsichtbar(e, name, html):
            aus.append(LUECKE)
            continue
        kinder = list(e)
        zeigen = True
        if tag.startswith(SVG):
            if name == "foreignObject":
                modus = "html"
            elif name == "text" or (modus == "svgtext" and name in ("tspan", "textPath", "a")):
                modus = "svgtext"
            elif name in ("svg", "g", "a") and modus != "svgtext":
                modus, zeigen = "svg", False
            else:
                aus.append(LUECKE)
                continue
        elif tag.startswith(MATHML):
            if name in ("annotation", "annotation-xml"):
                aus.append(LUECKE)
                continue
            modus = "math"
            if name in ("semantics", "maction"):
                kinder, zeigen = kinder[:1], False
        elif not html:
            aus.append(LUECKE)
            continue
        elif name == "details" and "open" not in e.attrib:
            kinder = [k for k in kinder if k.tag == "summary"][:1]
            zeigen = False
        folge = []
        bruch = html and name in BLOCK
        if bruch:
            folge.append("\n")
        if zeigen and e.text:
            folge.append(e.text)
        elif not zeigen:
            folge.append(LUECKE)
        for k in kinder:
            folge.append((k, modus))
            if zeigen and k.tail:
                folge.append(k.tail)
            elif not zeigen:
                folge.append(LUECKE)
        if bruch:
            folge.append("\n")
        stapel.extend(reversed(folge))
    return "".join(aus)
)py";

PyObject* g_sichtbar = nullptr;

[[noreturn]] void pythonFehler(const char* was)
{
    PyErr_Print();
    std::fprintf(stderr, "%s\n", was);
    std::exit(1);
}

void pythonStarten()
{
    // Isolated, so that no PYTHONPATH or PYTHONHOME of the shell mixes another Python's
    // modules into the library linked; its home is the one it was built for.
    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    // A fixed hash seed, so that an input found runs again as it ran.
    config.use_hash_seed = 1;
    config.hash_seed = 0;
    PyStatus status = PyConfig_SetBytesString(&config, &config.home, HTMLVERGLEICH_PYTHON_HOME);
    if (!PyStatus_Exception(status))
        status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status))
        Py_ExitStatusException(status);
    PyObject* modul = PyImport_AddModule("__main__");
    PyObject* namen = modul ? PyModule_GetDict(modul) : nullptr;
    PyObject* ergebnis = namen ? PyRun_String(kBrowser, Py_file_input, namen, namen) : nullptr;
    if (!ergebnis)
        pythonFehler("html5lib cannot be loaded into the Python this target is linked with");
    Py_DECREF(ergebnis);
    g_sichtbar = PyDict_GetItemString(namen, "sichtbar");
    if (!g_sichtbar)
        pythonFehler("the browser's text has no function");
}

QString browserText(const QByteArray& utf8)
{
    PyObject* eingabe = PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), "replace");
    PyObject* text = eingabe ? PyObject_CallOneArg(g_sichtbar, eingabe) : nullptr;
    Py_XDECREF(eingabe);
    PyObject* bytes = text ? PyUnicode_AsEncodedString(text, "utf-8", "replace") : nullptr;
    Py_XDECREF(text);
    if (!bytes) {
        // html5lib takes every text; one it fails on is a fault of the reference, not of
        // the reader, and is kept as one.
        PyErr_Print();
        std::fprintf(stderr, "html5lib failed on this input\n");
        std::abort();
    }
    const QString aus = QString::fromUtf8(PyBytes_AsString(bytes), PyBytes_Size(bytes));
    Py_DECREF(bytes);
    return aus;
}

// Characters that count on neither side (see above).
bool zaehltNicht(char16_t u)
{
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\f' && u != '\r') || u == 0xFFFC || u == 0xFFFD ||
           u == 0xFFFE || u == 0xFFFF;
}

// Where the browser's text has drawn nothing (see kBrowser).
constexpr char16_t kLuecke = 0x01;

// The words of a text; with luecken, a gap in a word stays in it, and a gap alone is no
// word.
QStringList woerter(const QString& text, bool luecken)
{
    QStringList aus;
    QString wort;
    bool zeichen = false; // the word holds more than gaps
    const auto ende = [&] {
        if (zeichen)
            aus << wort;
        wort.clear();
        zeichen = false;
    };
    for (const QChar c : text) {
        if (luecken && c.unicode() == kLuecke) {
            wort += c;
        } else if (zaehltNicht(c.unicode())) {
            continue;
        } else if (!c.isSpace()) {
            wort += c;
            zeichen = true;
        } else {
            ende();
        }
    }
    ende();
    return aus;
}

// A run of the reader's words shows a word of the browser's when its characters together
// are the word; with gaps, when they hold the pieces between the gaps in their order,
// anything in the gaps: what a browser does not draw the reader may show.
bool zeigt(const QString& gelesen, const QString& gezeigt)
{
    const QStringList stuecke = gezeigt.split(QChar(kLuecke));
    if (stuecke.size() == 1)
        return gelesen == gezeigt;
    if (!gelesen.startsWith(stuecke.first()) || !gelesen.endsWith(stuecke.last()) ||
        gelesen.size() < stuecke.first().size() + stuecke.last().size())
        return false;
    qsizetype ab = stuecke.first().size();
    const qsizetype bis = gelesen.size() - stuecke.last().size();
    for (qsizetype i = 1; i + 1 < stuecke.size(); ++i) {
        ab = gelesen.indexOf(stuecke.at(i), ab);
        if (ab < 0 || ab + stuecke.at(i).size() > bis)
            return false;
        ab += stuecke.at(i).size();
    }
    return true;
}

// A word of the browser's as it draws it: what stands in its gaps it draws as nothing.
QString gezeichnet(QString wort) { return wort.remove(QChar(kLuecke)); }

// The browser's words matched to runs of the reader's words that show them, no word of
// the reader's in two runs: as many as can be matched so. A word first takes a word like
// it as the browser draws it, so that one beside a piece not drawn takes the word the
// reader shows of it before any looser run; one left over looks for a run, and a word in its way moves to another run
// of its own where it can (an augmenting path, its steps undone when it leads nowhere).
class Zuordnung
{
public:
    Zuordnung(const QStringList& gezeigt, const QStringList& gelesen)
        : m_gezeigt(gezeigt),
          m_gelesen(gelesen),
          m_belegt(size_t(gelesen.size()), -1),
          m_wahl(size_t(gezeigt.size()), Lauf{-1, -1})
    {
        for (qsizetype i = 0; i < gelesen.size(); ++i)
            m_orte[gelesen.at(i)].push_back(int(i));
    }

    QStringList verloren()
    {
        QHash<QString, size_t> naechster;
        std::vector<int> offen;
        for (qsizetype w = 0; w < m_gezeigt.size(); ++w) {
            const QString wort = gezeichnet(m_gezeigt.at(w));
            const auto orte = m_orte.constFind(wort);
            size_t& n = naechster[wort];
            if (orte != m_orte.constEnd() && n < orte->size())
                belegen(int(w), Lauf{(*orte)[n], (*orte)[n] + 1}), ++n;
            else
                offen.push_back(int(w));
        }
        m_log.clear();
        QStringList aus;
        QSet<QString> vergeblich; // words that found no run since the matching last grew
        for (const int w : offen) {
            if (vergeblich.contains(m_gezeigt.at(w))) {
                aus << m_gezeigt.at(w);
                continue;
            }
            m_besucht.assign(size_t(m_gezeigt.size()), 0);
            if (anlegen(w)) {
                m_log.clear();
                vergeblich.clear();
            } else {
                aus << m_gezeigt.at(w);
                vergeblich.insert(m_gezeigt.at(w));
            }
        }
        return aus;
    }

private:
    struct Lauf {
        int anfang, ende; // [anfang, ende) of the reader's words
    };
    // A step to undo: a word of the reader's given to another, or a word's run changed.
    struct Schritt {
        bool wahl;
        int ort;
        Lauf vorher;
    };

    // A run of the reader's words holds this many at most where the word has gaps, which
    // any number of words could fill.
    static constexpr int kLaufHoechstens = 64;

    const std::vector<Lauf>& laeufe(const QString& wort)
    {
        auto it = m_laeufe.find(wort);
        if (it != m_laeufe.end())
            return *it;
        std::vector<Lauf> aus;
        for (const int o : m_orte.value(gezeichnet(wort)))
            aus.push_back({o, o + 1});
        const bool luecken = wort.contains(QChar(kLuecke));
        const QString anfang = wort.section(QChar(kLuecke), 0, 0);
        for (int i = 0; i < int(m_gelesen.size()); ++i) {
            QString zusammen;
            for (int j = i; j < int(m_gelesen.size()) && (!luecken || j - i < kLaufHoechstens); ++j) {
                zusammen += m_gelesen.at(j);
                const qsizetype vorn = qMin(zusammen.size(), anfang.size());
                if (QStringView(zusammen).left(vorn) != QStringView(anfang).left(vorn) ||
                    (!luecken && zusammen.size() > wort.size()))
                    break;
                if ((j > i || luecken) && zeigt(zusammen, wort)) {
                    aus.push_back({i, j + 1});
                    break;
                }
            }
        }
        return *m_laeufe.insert(wort, std::move(aus));
    }

    void belegen(int w, Lauf l)
    {
        m_log.push_back({true, w, m_wahl[size_t(w)]});
        m_wahl[size_t(w)] = l;
        for (int p = l.anfang; p < l.ende; ++p) {
            m_log.push_back({false, p, Lauf{m_belegt[size_t(p)], 0}});
            m_belegt[size_t(p)] = w;
        }
    }
    void freigeben(int w)
    {
        const Lauf l = m_wahl[size_t(w)];
        for (int p = l.anfang; p < l.ende; ++p) {
            m_log.push_back({false, p, Lauf{m_belegt[size_t(p)], 0}});
            m_belegt[size_t(p)] = -1;
        }
        m_log.push_back({true, w, l});
        m_wahl[size_t(w)] = Lauf{-1, -1};
    }
    void zurueck(size_t bis)
    {
        while (m_log.size() > bis) {
            const Schritt s = m_log.back();
            m_log.pop_back();
            if (s.wahl)
                m_wahl[size_t(s.ort)] = s.vorher;
            else
                m_belegt[size_t(s.ort)] = s.vorher.anfang;
        }
    }

    bool anlegen(int w)
    {
        m_besucht[size_t(w)] = 1;
        // A run no other word holds first: moving others where one is free can block a
        // way that a later word needs (the visited words stay marked).
        for (const Lauf l : laeufe(m_gezeigt.at(w))) {
            bool frei = true;
            for (int p = l.anfang; p < l.ende && frei; ++p)
                frei = m_belegt[size_t(p)] < 0;
            if (frei) {
                belegen(w, l);
                return true;
            }
        }
        // Then the runs that move the fewest others first: a run that frees one word the
        // other runs of which are taken can still leave that word one.
        std::vector<Lauf> folge = laeufe(m_gezeigt.at(w));
        const auto belegte = [&](Lauf l) {
            int n = 0;
            for (int p = l.anfang; p < l.ende; ++p)
                n += m_belegt[size_t(p)] >= 0 ? 1 : 0;
            return n;
        };
        std::stable_sort(folge.begin(), folge.end(), [&](Lauf a, Lauf b) { return belegte(a) < belegte(b); });
        for (const Lauf l : folge) {
            std::vector<int> andere;
            bool frei = true;
            for (int p = l.anfang; p < l.ende && frei; ++p) {
                const int o = m_belegt[size_t(p)];
                frei = o < 0 || !m_besucht[size_t(o)];
                if (o >= 0 && std::find(andere.begin(), andere.end(), o) == andere.end())
                    andere.push_back(o);
            }
            if (!frei)
                continue;
            const size_t marke = m_log.size();
            for (const int o : andere)
                freigeben(o);
            belegen(w, l);
            if (std::all_of(andere.begin(), andere.end(), [&](int o) { return anlegen(o); }))
                return true;
            zurueck(marke);
        }
        return false;
    }

    const QStringList& m_gezeigt;
    const QStringList& m_gelesen;
    QHash<QString, std::vector<int>> m_orte; // a word of the reader's: where it stands
    QHash<QString, std::vector<Lauf>> m_laeufe;
    std::vector<int> m_belegt; // a word of the reader's: the browser's word it shows, or -1
    std::vector<Lauf> m_wahl;  // a word of the browser's: the run showing it
    std::vector<char> m_besucht;
    std::vector<Schritt> m_log;
};

// The browser's words the reader does not show. Most texts are read word for word, which
// needs no matching.
QStringList verloren(const QStringList& gezeigt, const QStringList& gelesen)
{
    QHash<QString, qsizetype> vorrat;
    for (const QString& w : gelesen)
        ++vorrat[w];
    bool alle = true;
    for (const QString& w : gezeigt) {
        auto it = vorrat.find(gezeichnet(w));
        if (it == vorrat.end() || it.value() == 0) {
            alle = false;
            break;
        }
        --it.value();
    }
    return alle ? QStringList() : Zuordnung(gezeigt, gelesen).verloren();
}

// A word as it can be read on a terminal: what is no printable character as \u{...}.
QByteArray lesbar(const QString& wort)
{
    QString aus;
    for (const char32_t z : wort.toUcs4()) {
        const QString zeichen = QString::fromUcs4(&z, 1);
        if (QChar::isPrint(z) && z != '\\')
            aus += zeichen;
        else
            aus += QStringLiteral("\\u{%1}").arg(uint(z), 0, 16);
    }
    return aus.toUtf8();
}

QByteArray liste(const QStringList& w, qsizetype hoechstens = 200)
{
    QStringList teil = w.mid(0, hoechstens);
    QByteArray aus;
    for (const QString& s : teil)
        aus += lesbar(s) + ' ';
    if (w.size() > hoechstens)
        aus += "...";
    return aus;
}

const QRegularExpression& bekannt()
{
    static const QRegularExpression re(qEnvironmentVariable("HTMLVERGLEICH_BEKANNT"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

// Python's interpreter, the OpenSSL its hash module loads and the font configuration keep
// what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpython\nleak:libcrypto.so\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzzrahmen::starten();
    if (!bekannt().isValid()) {
        std::fprintf(stderr, "HTMLVERGLEICH_BEKANNT is no regular expression: %s\n",
                     qPrintable(bekannt().errorString()));
        std::exit(1);
    }
    pythonStarten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    // Both sides read the same characters: the bytes as UTF-8, what is none as U+FFFD. A
    // byte order mark before it makes the reader take UTF-8 whatever a meta element says;
    // one the input begins with is not text for either.
    QString text = QString::fromUtf8(Fuzzrahmen::bytes(daten, groesse));
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!bekannt().pattern().isEmpty() && bekannt().match(text).hasMatch())
        return 0;
    const QByteArray utf8 = text.toUtf8();
    Textdokument dok;
    QString meldung;
    // A table past the bounds is refused with a message, which loses nothing.
    if (!Textformate::htmlLesen(QByteArray("\xEF\xBB\xBF") + utf8, dok, &meldung))
        return 0;
    const QStringList gelesen = woerter(dok.koerper()->toPlainText(), false);
    const QStringList gezeigt = woerter(browserText(utf8), true);
    const QStringList weg = verloren(gezeigt, gelesen);
    if (weg.isEmpty())
        return 0;
    // And what the reader gave Qt's HTML reader, to tell its fault from Qt's.
    QString qt = text;
    HtmlTabellen::vorbereiten(qt, QString(), nullptr);
    std::fprintf(
        stderr, "lost words (\\u{1}: where the browser draws nothing): %s\nbrowser: %s\nreader: %s\nQt was given: %s\n",
        liste(weg).constData(), liste(gezeigt).constData(), liste(gelesen).constData(),
        qt.left(4000).toUtf8().constData());
    std::abort();
}
