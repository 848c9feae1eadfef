#include "textformate/rtfzeichensatz.h"

#include "textformate/rtfleser.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

// The code pages of the document and its fonts, and the reader's bytes through them.

namespace RtfLesen {

int Zeichensatz::ausFcharset(int zeichensatz)
{
    switch (zeichensatz) {
    case 0:
    case 2: return kWestlich; // a symbol font's bytes are its glyphs
    case 77: return 10000;    // the Mac's sets from here: Roman,
    case 78: return 10001;    // Japanese, Korean, simplified and traditional Chinese, Johab,
    case 79: return 10003;    // Hebrew, Arabic, Greek, Turkish, Thai, Central European and
    case 80: return 10008;    // Cyrillic
    case 81: return 10002;
    case 82: return 1361;
    case 83: return 10005;
    case 84: return 10004;
    case 85: return 10006;
    case 86: return 10081;
    case 87: return 10021;
    case 88: return 10029;
    case 89: return 10007;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

namespace {

// The converter's name for a code page. The Mac's code pages (100xx) go by names of their
// own; those the converter does not have are read as the Mac's Roman one, whose letters
// and punctuation most of them share.
const char* wandlerName(int nummer, QByteArray& puffer)
{
    switch (nummer) {
    case 10000: return "MACINTOSH";
    case 10001: return "SHIFT_JIS";
    case 10002: return "BIG5";
    case 10003: return "EUC-KR";
    case 10008: return "GB2312";
    case 10017: return "MAC-UK";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 10081: return "MACINTOSH"; // and its Turkish letters
    default: break;
    }
    puffer = "CP" + QByteArray::number(nummer);
    return puffer.constData();
}

bool istMac(int nummer) { return nummer >= 10000 && nummer < 10100; }

} // namespace

Zeichensatz::Codeseite* Zeichensatz::codeseite(int nummer)
{
    if (nummer == kWestlich)
        return nullptr;
    auto it = m_codeseiten.find(nummer);
    if (it == m_codeseiten.end()) {
        if (m_codeseiten.size() >= kHoechstens)
            return nullptr;
        std::unique_ptr<Codeseite> s;
        QByteArray puffer;
        iconv_t wandler = nummer > 0 ? iconv_open("UTF-16LE", wandlerName(nummer, puffer)) : iconv_t(-1);
        if (wandler == iconv_t(-1) && istMac(nummer))
            wandler = iconv_open("UTF-16LE", "MACINTOSH");
        if (wandler != iconv_t(-1)) {
            s = std::make_unique<Codeseite>(wandler);
            s->macZeichen(nummer);
        }
        it = m_codeseiten.emplace(nummer, std::move(s)).first;
    }
    return it->second.get();
}

// What the Mac's code pages put where the converter's tables differ or have nothing.
void Zeichensatz::Codeseite::macZeichen(int nummer)
{
    if (nummer == 10081) {
        static const char16_t tuerkisch[] = {0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F};
        for (int i = 0; i < 6; ++i)
            m_einzeln[0xDA - 0x80 + i] = tuerkisch[i];
        m_einzeln[0xF5 - 0x80] = QChar::ReplacementCharacter;
    }
    if (nummer == 10079) {
        m_einzeln[0xDC - 0x80] = 0x00D0; // Icelandic's eth, not a crossed D
        m_einzeln[0xDD - 0x80] = 0x00F0;
    }
    if (nummer == 10001 || nummer == 10002 || nummer == 10008) {
        // Japanese and Chinese: a space, the copyright and trademark signs and an ellipsis
        // on bytes that begin no pair.
        static const std::pair<uchar, char16_t> zeichen[] = {
            {0xA0, 0x00A0}, {0xFD, 0x00A9}, {0xFE, 0x2122}, {0xFF, 0x2026}};
        for (const auto& [byte, c] : zeichen)
            if (m_einzeln[byte - 0x80] == QChar::ReplacementCharacter)
                m_einzeln[byte - 0x80] = c;
    }
}

Zeichensatz::Codeseite::Codeseite(void* wandler) : m_wandler(wandler)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = char(b);
        bool unvollstaendig = false;
        const char16_t c = wandeln(&byte, 1, &unvollstaendig);
        m_einzeln[b - 0x80] = unvollstaendig ? kLeit : c ? c : char16_t(QChar::ReplacementCharacter);
    }
}

Zeichensatz::Codeseite::~Codeseite() { iconv_close(iconv_t(m_wandler)); }

QChar Zeichensatz::Codeseite::paar(uchar leit, uchar folge)
{
    std::unique_ptr<std::array<char16_t, 256>>& paare = m_paare[leit - 0x80];
    if (!paare) {
        paare = std::make_unique<std::array<char16_t, 256>>();
        for (int b = 0; b < 256; ++b) {
            const char bytes[2] = {char(leit), char(b)};
            char16_t c = wandeln(bytes, 2, nullptr);
            // A byte that may follow a lead byte in these code pages takes its place even
            // where the code page has no character for the pair.
            if (!c && b >= 0x40 && b != 0x7F && b != 0xFF)
                c = QChar::ReplacementCharacter;
            (*paare)[b] = c;
        }
    }
    const char16_t c = (*paare)[folge];
    return c == kKeinPaar ? QChar() : QChar(c);
}

// The one UTF-16 character the bytes make, 0 when they make none or more than one.
char16_t Zeichensatz::Codeseite::wandeln(const char* bytes, int anzahl, bool* unvollstaendig) const
{
    const iconv_t w = iconv_t(m_wandler);
    iconv(w, nullptr, nullptr, nullptr, nullptr);
    char* ein = const_cast<char*>(bytes);
    size_t einRest = size_t(anzahl);
    char aus[8];
    char* ausZeiger = aus;
    size_t ausRest = sizeof(aus);
    if (iconv(w, &ein, &einRest, &ausZeiger, &ausRest) == size_t(-1)) {
        if (unvollstaendig)
            *unvollstaendig = errno == EINVAL;
        return 0;
    }
    // Some converters hold a character back in case a combining one follows.
    if (iconv(w, nullptr, nullptr, &ausZeiger, &ausRest) == size_t(-1) || einRest != 0 || ausZeiger - aus != 2)
        return 0;
    return char16_t(uchar(aus[0]) | uchar(aus[1]) << 8);
}

// ---- the reader's side ----

namespace {

// Every word that reaches the document's code page words is asked: the length first.
template <int N> bool ist(const QByteArray& w, const char (&wort)[N])
{
    return w.size() == N - 1 && std::memcmp(w.constData(), wort, N - 1) == 0;
}

} // namespace

// The document's code page.
bool RtfLeser::codeseitenWort(const QByteArray& w, int n)
{
    if (ist(w, "ansi"))
        m_dokumentCodeseite = Zeichensatz::kWestlich;
    else if (ist(w, "ansicpg"))
        m_dokumentCodeseite = n > 0 ? n : Zeichensatz::kWestlich;
    else if (ist(w, "mac"))
        m_dokumentCodeseite = 10000;
    else if (ist(w, "pc"))
        m_dokumentCodeseite = 437;
    else if (ist(w, "pca"))
        m_dokumentCodeseite = 850;
    else
        return false;
    z().codeseite = schriftCodeseite(m_grundSchrift);
    return true;
}

// A font's code page in the font table.
void RtfLeser::schriftTabellenWort(const QByteArray& w, int n)
{
    if (w == "f") {
        m_schriftCodeseiten.remove(n);
        z().codeseite = m_dokumentCodeseite;
    } else if (w == "fcharset" || w == "cpg") {
        m_schriftCodeseiten.insert(m_schriftNr, w == "cpg" ? qMax(0, n) : Zeichensatz::ausFcharset(n));
        z().codeseite = schriftCodeseite(m_schriftNr); // the font's name is written in its code page
    }
}

Zeichensatz::Codeseite* RtfLeser::codeseite()
{
    if (z().codeseite != m_codeseitenNummer) {
        m_codeseitenNummer = z().codeseite;
        m_codeseite = m_zeichensatz.codeseite(m_codeseitenNummer);
    }
    return m_codeseite;
}

// The characters one byte of the current code page makes (none for a lead byte, which
// waits for the byte after it; two when a waiting lead byte finds no partner).
int RtfLeser::byteZeichen(uchar b, QChar* aus)
{
    Zeichensatz::Codeseite* s = codeseite();
    if (!s) {
        aus[0] = zeichen(b);
        return 1;
    }
    int n = 0;
    if (m_leit >= 0) {
        const QChar c = s->paar(uchar(m_leit), b);
        m_leit = -1;
        if (!c.isNull()) {
            aus[0] = c;
            return 1;
        }
        aus[n++] = QChar::ReplacementCharacter;
    }
    if (b < 0x80)
        aus[n++] = QChar(b);
    else if (s->leitByte(b))
        m_leit = b;
    else
        aus[n++] = s->einzeln(b);
    return n;
}

// A byte written as \'xx, or a plain one outside running text.
void RtfLeser::byteLesen(uchar b)
{
    if (m_ueberspringen > 0) {
        // The bytes that stand in for a \u character; a character of two bytes counts as
        // such even where the count ends after its first.
        --m_ueberspringen;
        if (m_leitImSprung) {
            m_leitImSprung = false;
        } else if (b >= 0x80 && codeseite() && codeseite()->leitByte(b)) {
            m_leitImSprung = true;
            m_ueberspringen = qMax(m_ueberspringen, 1);
        }
        return;
    }
    QChar c[2];
    const int n = byteZeichen(b, c);
    for (int i = 0; i < n; ++i)
        zeichenRoh(c[i]);
}

// Plain bytes of running text in a code page other than Windows-1252.
void RtfLeser::textDekodieren(QString& ziel, const char* von, const char* bis)
{
    QChar c[2];
    for (; von < bis; ++von) {
        const uchar b = uchar(*von);
        if (b < 0x80 && m_leit < 0) {
            if (!steuerzeichen(b))
                ziel += QChar(b);
            continue;
        }
        const int n = byteZeichen(b, c);
        for (int i = 0; i < n; ++i)
            ziel += c[i];
    }
}

// A lead byte whose second byte does not come (a control word, a group's brace or the end
// of the data stands between) is a damaged character.
void RtfLeser::leitOhneFolge()
{
    m_leit = -1;
    zeichenRoh(QChar::ReplacementCharacter);
}

} // namespace RtfLesen
