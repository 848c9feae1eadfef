// The HTML reader against the tree a browser builds: no word a browser shows is missing
// from what the reader read. The browser's tree is html5lib's, which follows the HTML
// parsing algorithm; CPython runs it in this process.
//
// A browser's words are the text of that tree's text nodes outside what it does not draw,
// with a break at every block-level box, list item, table part and <br>; a word is a run
// of characters without white space. The reader's words are the plain text of the
// document it built, a break between paragraphs and table cells. A word of the browser's
// that the reader has fewer times is lost: the lost words go to stderr and the target
// aborts, so libFuzzer keeps the input. The order of the words does not count (both move
// what stands in a table but in no cell before it), nor white space.
//
// Not drawn, so not required of the reader: the head, title, script, style and template,
// embedded frames, media, meters and progress bars, noembed and noframes, rp and datalist,
// a select (it shows one of its options, whichever a page's state selects), an object's
// fallback where it names data to show, a closed dialog, a closed details element but its
// summary, elements with the hidden attribute or an inline style of display:none or
// visibility:hidden, in SVG every text outside <text> (and its title and description), in
// MathML annotations; comments. Where such a thing stands, the reader may show it, joined
// to the words beside it or not: a browser's word with one inside is shown by any word of
// the reader's that holds the pieces around it. The reader runs no scripts, so it is held
// to a browser that runs none: html5lib parses with scripting off, and the content of
// <noscript> counts (as does a canvas's).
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
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The browser's text of an HTML text: a "\n" at each break. html5lib 1.1 still makes
// <isindex> a form with a prompt text of its own, which the parsing algorithm dropped
// long ago; it is taken as the unknown element it is today.
const char* const kBrowser = R"py(
import re
import html5lib

_parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree", fullTree=True),
                              namespaceHTMLElements=False)
vars(type(_parser.phases["inBody"]))["startTagHandler"].pop("isindex", None)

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

// A word of the reader's shows a word of the browser's with gaps when it holds the pieces
// between the gaps in their order, anything in the gaps: what a browser does not draw the
// reader may show.
bool zeigt(const QString& gelesen, const QString& gezeigt)
{
    const QStringList stuecke = gezeigt.split(QChar(kLuecke));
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

// The browser's words the reader does not show, each word of the reader's showing one:
// as many as can be matched so (a largest matching, found by augmenting paths). A word
// without gaps is matched only by a word like it, which takes nothing from a larger
// matching, so those go first.
QStringList verloren(const QStringList& gezeigt, const QStringList& gelesen)
{
    QHash<QString, qsizetype> vorrat;
    for (const QString& w : gelesen)
        ++vorrat[w];
    QStringList aus;
    QStringList muster;
    for (const QString& w : gezeigt) {
        if (w.contains(QChar(kLuecke))) {
            muster << w;
            continue;
        }
        auto it = vorrat.find(w);
        if (it != vorrat.end() && it.value() > 0)
            --it.value();
        else
            aus << w;
    }
    if (muster.isEmpty())
        return aus;
    // What is left of the reader's words, in their order, so that the result does not
    // hang on the order of a hash.
    QStringList rest;
    for (const QString& w : gelesen) {
        qsizetype& n = vorrat[w];
        if (n > 0) {
            rest << w;
            --n;
        }
    }
    std::vector<std::vector<int>> kanten(size_t(muster.size()));
    for (qsizetype m = 0; m < muster.size(); ++m)
        for (qsizetype r = 0; r < rest.size(); ++r)
            if (zeigt(rest.at(r), muster.at(m)))
                kanten[size_t(m)].push_back(int(r));
    std::vector<int> belegt(size_t(rest.size()), -1);
    std::vector<char> besucht;
    std::function<bool(int)> anlegen = [&](int m) {
        for (const int r : kanten[size_t(m)]) {
            if (besucht[size_t(r)])
                continue;
            besucht[size_t(r)] = 1;
            if (belegt[size_t(r)] < 0 || anlegen(belegt[size_t(r)])) {
                belegt[size_t(r)] = m;
                return true;
            }
        }
        return false;
    };
    for (qsizetype m = 0; m < muster.size(); ++m) {
        besucht.assign(size_t(rest.size()), 0);
        if (!anlegen(int(m)))
            aus << muster.at(m);
    }
    return aus;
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
