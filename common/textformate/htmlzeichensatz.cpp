// The code page of an HTML file (htmlzeichensatz.h). Qt's own guess takes a declared name
// by what the system's converter means by it, where a browser means what the HTML
// standard does: mail declared "iso-8859-1" is written in Windows-1252 (its € „ “ –
// would be control characters), "us-ascii" as well, "gb2312" in GBK, and a meta element
// naming UTF-16 was itself read as ASCII. So the declaration is found and its label read
// here, as the standard says.
#include "textformate/htmlzeichensatz.h"

#include "dateien/satzdatei.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

// An encoding of the HTML standard with the labels it lists for it, and the name this
// system's decoder knows it by where that differs (none for those no text is decoded in).
struct Kodierung {
    const char* name;
    const char* etiketten; // separated by blanks
    const char* dekoder;
};

// The standard's Windows-1252 is read by SatzDatei's table, which leaves the five bytes
// Windows-1252 has no character for as the control characters the standard makes them.
constexpr char kWestlich[] = "windows-1252";

const Kodierung kKodierungen[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8", "UTF-8"},
    {"IBM866", "866 cp866 csibm866 ibm866", "IBM866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2",
     "ISO-8859-2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3",
     "ISO-8859-3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4",
     "ISO-8859-4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988",
     "ISO-8859-5"},
    {"ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e iso-8859-6-i "
     "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987",
     "ISO-8859-6"},
    {"ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
     "iso_8859-7:1987 sun_eu_greek",
     "ISO-8859-7"},
    {"ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
     "iso_8859-8:1988 visual",
     "ISO-8859-8"},
    // The logical order of the same letters: its bytes mean what those of the visual one do.
    {"ISO-8859-8-I", "csiso88598i iso-8859-8-i logical", "ISO-8859-8"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6", "ISO-8859-10"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913", "ISO-8859-13"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914", "ISO-8859-14"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9", "ISO-8859-15"},
    {"ISO-8859-16", "iso-8859-16", "ISO-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r", "KOI8-R"},
    {"KOI8-U", "koi8-ru koi8-u", "KOI8-U"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman", "macintosh"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874", "windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250", "windows-1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251", "windows-1251"},
    {"windows-1252",
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 "
     "iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252",
     kWestlich},
    {"windows-1253", "cp1253 windows-1253 x-cp1253", "windows-1253"},
    {"windows-1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
     "windows-1254 x-cp1254",
     "windows-1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255", "windows-1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256", "windows-1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257", "windows-1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian", "x-mac-cyrillic"},
    // The standard's GBK, as Windows writes it (its € is 0x80).
    {"GBK", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk", "GBK"},
    {"gb18030", "gb18030", "GB18030"},
    // The standard's Big5 holds the Hong Kong characters, its EUC-KR is Windows-949 and
    // its Shift_JIS Windows-31J: supersets of what their names say.
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5", "Big5-HKSCS"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp", "EUC-JP"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp", "ISO-2022-JP"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis", "windows-31j"},
    {"EUC-KR",
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949",
     "windows-949"},
    {"replacement", "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement", nullptr},
    {"UTF-16BE", "unicodefffe utf-16be", nullptr},
    {"UTF-16LE", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le", nullptr},
    {"x-user-defined", "x-user-defined", nullptr},
};

const Kodierung& benannt(const char* name)
{
    for (const Kodierung& k : kKodierungen)
        if (qstrcmp(k.name, name) == 0)
            return k;
    return kKodierungen[0];
}

bool leer(int c) { return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20; }
char klein(int c) { return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

// The encoding a label names, as the standard gets one: blanks around it left out, the
// case of ASCII letters not minded. Null for a label it does not list.
const Kodierung* ausEtikett(QByteArrayView etikett)
{
    while (!etikett.isEmpty() && leer(uchar(etikett.front())))
        etikett = etikett.sliced(1);
    while (!etikett.isEmpty() && leer(uchar(etikett.back())))
        etikett.chop(1);
    QByteArray gesucht;
    for (const char c : etikett)
        gesucht += klein(uchar(c));
    for (const Kodierung& k : kKodierungen)
        for (const QByteArray& e : QByteArray::fromRawData(k.etiketten, qstrlen(k.etiketten)).split(' '))
            if (e == gesucht)
                return &k;
    return nullptr;
}

// The encoding named after "charset=" in the content of a meta element that is a
// Content-Type pragma; null where it names none.
const Kodierung* ausInhalt(const QByteArray& inhalt)
{
    qsizetype ab = 0;
    for (;;) {
        const qsizetype wort = inhalt.indexOf("charset", ab);
        if (wort < 0)
            return nullptr;
        qsizetype p = wort + 7;
        while (p < inhalt.size() && leer(uchar(inhalt.at(p))))
            ++p;
        if (p >= inhalt.size() || inhalt.at(p) != '=') {
            ab = p;
            continue;
        }
        ++p;
        while (p < inhalt.size() && leer(uchar(inhalt.at(p))))
            ++p;
        if (p >= inhalt.size())
            return nullptr;
        const char zeichen = inhalt.at(p);
        if (zeichen == '"' || zeichen == '\'') {
            const qsizetype ende = inhalt.indexOf(zeichen, p + 1);
            return ende < 0 ? nullptr : ausEtikett(QByteArrayView(inhalt).sliced(p + 1, ende - p - 1));
        }
        qsizetype ende = p;
        while (ende < inhalt.size() && !leer(uchar(inhalt.at(ende))) && inhalt.at(ende) != ';')
            ++ende;
        return ausEtikett(QByteArrayView(inhalt).sliced(p, ende - p));
    }
}

// The HTML standard's prescan of the first kilobyte: comments and the markup of other
// tags are stepped over, each meta element's attributes read as a browser reads them
// before it knows the code page (names and values in lower case, the first of a name
// counting), and the first meta that declares an encoding this system can decode, by
// charset or as a Content-Type pragma, gives it. Null where none does, and where the
// kilobyte ends inside a tag or comment.
class Vorabsuche
{
public:
    explicit Vorabsuche(QByteArrayView daten) : m_b(daten.first(qMin(daten.size(), qsizetype(1024)))) {}

    const Kodierung* kodierung()
    {
        for (; m_pos < m_b.size(); ++m_pos) {
            if (beginnt("<!--")) {
                const qsizetype ende = m_b.indexOf(QByteArrayView("-->"), m_pos + 1);
                if (ende < 0)
                    return nullptr;
                m_pos = ende + 2;
            } else if (beginnt("<meta") && (leer(an(m_pos + 5)) || an(m_pos + 5) == '/')) {
                m_pos += 5;
                if (const Kodierung* k = meta())
                    return k;
                if (ausgelesen())
                    return nullptr;
            } else if (an(m_pos) == '<' && buchstabe(an(m_pos + (an(m_pos + 1) == '/' ? 2 : 1)))) {
                while (m_pos < m_b.size() && !leer(an(m_pos)) && an(m_pos) != '>')
                    ++m_pos;
                QByteArray name, wert;
                while (attribut(name, wert)) {
                }
                if (ausgelesen())
                    return nullptr;
            } else if (beginnt("<!") || beginnt("</") || beginnt("<?")) {
                const qsizetype ende = m_b.indexOf('>', m_pos + 1);
                if (ende < 0)
                    return nullptr;
                m_pos = ende;
            }
        }
        return nullptr;
    }

private:
    // The byte at i, -1 past the end.
    int an(qsizetype i) const { return i < m_b.size() ? uchar(m_b.at(i)) : -1; }
    bool ausgelesen() const { return m_pos >= m_b.size(); }
    static bool buchstabe(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    bool beginnt(const char* text) const
    {
        for (qsizetype i = 0; text[i]; ++i)
            if (klein(an(m_pos + i)) != text[i])
                return false;
        return true;
    }

    // The attributes of a meta element up to its ">", and the encoding they declare.
    const Kodierung* meta()
    {
        QList<QByteArray> gesehen;
        bool pragma = false;
        int brauchtPragma = -1; // not yet known
        bool gesetzt = false;
        const Kodierung* k = nullptr;
        QByteArray name, wert;
        while (attribut(name, wert)) {
            if (gesehen.contains(name))
                continue;
            gesehen.append(name);
            if (name == "http-equiv") {
                pragma = pragma || wert == "content-type";
            } else if (name == "content") {
                const Kodierung* ausPragma = ausInhalt(wert);
                if (ausPragma && !gesetzt) {
                    k = ausPragma;
                    gesetzt = true;
                    brauchtPragma = 1;
                }
            } else if (name == "charset") {
                k = ausEtikett(wert);
                gesetzt = true;
                brauchtPragma = 0;
            }
        }
        if (ausgelesen() || brauchtPragma < 0 || (brauchtPragma == 1 && !pragma) || !k)
            return nullptr;
        // A declaration of UTF-16 was read as ASCII, so it is wrong: the bytes are UTF-8.
        if (qstrcmp(k->name, "UTF-16BE") == 0 || qstrcmp(k->name, "UTF-16LE") == 0)
            return &benannt("UTF-8");
        if (qstrcmp(k->name, "x-user-defined") == 0)
            return &benannt(kWestlich);
        // One this system cannot decode (or the standard decodes to nothing) declares
        // nothing: a later one may.
        if (!k->dekoder || (k->dekoder != kWestlich && !QStringDecoder(k->dekoder).isValid()))
            return nullptr;
        return k;
    }

    // The next attribute of a tag, as the prescan reads it; false at the tag's ">" and at
    // the end of the bytes.
    bool attribut(QByteArray& name, QByteArray& wert)
    {
        name.clear();
        wert.clear();
        while (leer(an(m_pos)) || an(m_pos) == '/')
            ++m_pos;
        if (ausgelesen() || an(m_pos) == '>')
            return false;
        bool mitWert = false;
        for (;; ++m_pos) {
            const int c = an(m_pos);
            if (c < 0)
                return false;
            if (c == '=' && !name.isEmpty()) {
                ++m_pos;
                mitWert = true;
                break;
            }
            if (leer(c))
                break;
            if (c == '/' || c == '>')
                return true;
            name += klein(c);
        }
        if (!mitWert) {
            while (leer(an(m_pos)))
                ++m_pos;
            if (an(m_pos) != '=')
                return !ausgelesen();
            ++m_pos;
        }
        while (leer(an(m_pos)))
            ++m_pos;
        const int zeichen = an(m_pos);
        if (zeichen == '"' || zeichen == '\'') {
            for (++m_pos; an(m_pos) != zeichen; ++m_pos) {
                if (ausgelesen())
                    return false;
                wert += klein(an(m_pos));
            }
            ++m_pos;
            return true;
        }
        if (zeichen == '>')
            return true;
        for (; !leer(an(m_pos)) && an(m_pos) != '>'; ++m_pos) {
            if (ausgelesen())
                return false;
            wert += klein(an(m_pos));
        }
        return true;
    }

    QByteArrayView m_b;
    qsizetype m_pos = 0;
};

} // namespace

namespace HtmlZeichensatz {

QString text(const QByteArray& daten)
{
    // A byte order mark decides over any declaration.
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(daten)) {
        QStringDecoder dekoder(*bom);
        const QString html = dekoder.decode(daten);
        if (dekoder.hasError() && *bom == QStringConverter::Utf8)
            return SatzDatei::dekodieren(daten);
        return html;
    }
    const Kodierung* k = Vorabsuche(daten).kodierung();
    if (!k || k == &benannt("UTF-8"))
        return SatzDatei::dekodieren(daten);
    if (k->dekoder == kWestlich) {
        QString html;
        html.reserve(daten.size());
        for (const char c : daten)
            html += SatzDatei::ausCp1252(uchar(c));
        return html;
    }
    QStringDecoder dekoder(k->dekoder);
    return dekoder.decode(daten);
}

} // namespace HtmlZeichensatz
