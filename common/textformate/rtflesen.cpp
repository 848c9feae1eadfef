#include "textformate/rtfleser.h"

#include <cctype>

using namespace TextEigenschaft;

namespace RtfLesen {

bool RtfLeser::lesen(QString* meldung, const Rtf::Fortschritt& fortschritt)
{
    int anfang = 0;
    while (anfang < m_d.size() && std::isspace(uchar(m_d.at(anfang))))
        ++anfang;
    if (m_d.size() - anfang < 5 || qstrncmp(m_d.constData() + anfang, "{\\rtf", 5) != 0) {
        if (meldung)
            *meldung = QObject::tr("Die Datei ist keine RTF-Datei.");
        return false;
    }
    m_p = anfang;
    m_stapel.append(Zustand());
    m_grundZeichen = grundFormat();
    m_stapel.last().zeichen = m_grundZeichen;
    // Reading and building the document count as one half each.
    const qint64 gesamt = 2 * qint64(m_d.size()) + 1;
    qint64 naechsteMeldung = 0;
    while (m_p < m_d.size()) {
        if (fortschritt && m_p >= naechsteMeldung) {
            naechsteMeldung = m_p + kMeldeSchritt;
            if (!fortschritt(m_p, gesamt))
                return abgebrochen(meldung);
        }
        const char c = m_d.at(m_p);
        if (m_hochSurrogat && (c == '{' || c == '}'))
            surrogatAbschliessen();
        if (c == '{') {
            ++m_p;
            leitVerwerfen();
            if (m_stapel.size() >= kTiefe) {
                // Deeper groups share the state of the deepest one; only their braces count.
                ++m_ueberTiefe;
                m_gruppeNeu = false;
                continue;
            }
            m_stapel.append(m_stapel.last());
            m_stapel.last().eigenesWort.clear();
            m_gruppeNeu = true;
            continue;
        }
        if (c == '}') {
            ++m_p;
            leitVerwerfen();
            if (m_ueberTiefe > 0)
                --m_ueberTiefe;
            else
                gruppeEnde();
            m_gruppeNeu = false;
            // The document ends with its outer group: what follows (a mail program's NUL
            // bytes) is no part of it.
            if (m_stapel.size() == 1 && m_ueberTiefe == 0)
                break;
            continue;
        }
        if (c == '\\') {
            // "\*" marks the group as ignorable and keeps it "new" for the word after it.
            if (!steuerung())
                m_gruppeNeu = false;
            continue;
        }
        // Line ends are no text: a group stays new across them for its destination's word.
        if (c == '\r' || c == '\n') {
            ++m_p;
            continue;
        }
        m_gruppeNeu = false;
        if (m_ueberspringen == 0 &&
            (z().ziel == Ziel::Text || z().ziel == Ziel::Bild || z().ziel == Ziel::Ignorieren)) {
            textLauf();
            continue;
        }
        ++m_p;
        byteLesen(uchar(c));
    }
    leitVerwerfen();
    surrogatAbschliessen();
    // A file that ends inside a table keeps the cells read so far.
    if (z().absatz.inTabelle && !teil().laeufe.isEmpty())
        zellEnde(teil(), true);
    while (m_stapel.size() > 1)
        gruppeEnde();
    for (auto it = m_teile.begin(); it != m_teile.end(); ++it) {
        Teil& t = it.value();
        if (!t.zelle.absaetze.isEmpty())
            zellEnde(t, false);
        if (!t.zeile.isEmpty())
            zeilenEnde(t);
        absatzEnde(t, true);
    }
    return aufbauen(meldung, fortschritt, m_d.size(), gesamt);
}

bool RtfLeser::abgebrochen(QString* meldung)
{
    if (meldung)
        *meldung = QObject::tr("Das Lesen wurde abgebrochen.");
    return false;
}

QTextCharFormat RtfLeser::grundFormat() const
{
    QTextCharFormat f;
    f.setFontPointSize(12);
    return f;
}

bool RtfLeser::steuerung()
{
    ++m_p; // the backslash
    if (m_p >= m_d.size())
        return false;
    const char c = m_d.at(m_p);
    if (c != '\'')
        leitVerwerfen(); // only \'xx can bring the second byte of a character
    if (!std::isalpha(uchar(c))) {
        ++m_p;
        symbol(c);
        return c == '*';
    }
    const int start = m_p;
    while (m_p < m_d.size() && std::isalpha(uchar(m_d.at(m_p))))
        ++m_p;
    // The word is looked at where it stands; a copy per word would cost more than the rest.
    const QByteArray wort = QByteArray::fromRawData(m_d.constData() + start, m_p - start);
    bool hatZahl = false;
    qint64 wert = 0;
    if (m_p < m_d.size() && (m_d.at(m_p) == '-' || std::isdigit(uchar(m_d.at(m_p))))) {
        const bool minus = m_d.at(m_p) == '-';
        if (minus)
            ++m_p;
        while (m_p < m_d.size() && std::isdigit(uchar(m_d.at(m_p)))) {
            if (wert <= INT_MAX)
                wert = wert * 10 + (m_d.at(m_p) - '0');
            ++m_p;
        }
        wert = qMin<qint64>(wert, INT_MAX);
        if (minus)
            wert = -wert;
        hatZahl = true;
    }
    if (m_p < m_d.size() && m_d.at(m_p) == ' ')
        ++m_p;
    wortAus(wort, hatZahl, int(wert));
    return false;
}

int RtfLeser::hexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void RtfLeser::symbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}': zeichenAus(QChar(c)); break;
    case '~': zeichenAus(QChar(0xA0)); break;
    case '_': zeichenAus(QChar(0x2011)); break;
    case '-': break; // optional hyphen
    case '*': m_sternchen = true; break;
    case '\'': {
        const int hoch = m_p < m_d.size() ? hexWert(m_d.at(m_p)) : -1;
        const int tief = m_p + 1 < m_d.size() ? hexWert(m_d.at(m_p + 1)) : -1;
        m_p = qMin(m_p + 2, int(m_d.size()));
        if (hoch >= 0 && tief >= 0 && m_ueberspringen == 0 && z().codeseite == Zeichensatz::kWestlich)
            zeichenRoh(zeichen(uchar(hoch * 16 + tief)));
        else if (hoch >= 0 && tief >= 0)
            byteLesen(uchar(hoch * 16 + tief));
        else if (m_ueberspringen > 0)
            --m_ueberspringen;
        break;
    }
    case '\n':
    case '\r': absatzMarke(); break;
    default: break;
    }
}

// Plain characters up to the next brace, backslash or line end at once: text into the
// current run, a picture's hex digits into the picture, nothing from an ignored group.
void RtfLeser::textLauf()
{
    const char* d = m_d.constData();
    const int n = int(m_d.size());
    int ende = m_p;
    while (ende < n) {
        const char c = d[ende];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
            break;
        ++ende;
    }
    if (z().ziel == Ziel::Bild) {
        for (int i = m_p; i < ende; ++i)
            if (std::isxdigit(uchar(d[i])))
                m_bild.hex += d[i];
    }
    if (z().ziel != Ziel::Text || !m_felder.isEmpty()) {
        m_p = ende; // text of a field outside its result does not belong to the text
        return;
    }
    surrogatAbschliessen();
    QString& ziel = laufText();
    if (z().codeseite == Zeichensatz::kWestlich) {
        for (int i = m_p; i < ende; ++i)
            if (!steuerzeichen(uchar(d[i])))
                ziel += zeichen(uchar(d[i]));
    } else {
        textDekodieren(ziel, d + m_p, d + ende);
    }
    m_p = ende;
}

void RtfLeser::zeichenAus(QChar c)
{
    if (m_ueberspringen > 0) {
        --m_ueberspringen;
        return;
    }
    zeichenRoh(c);
}

// A character of \u: the two halves of a pair go in together, a half without the other
// is U+FFFD (a mail program's broken emoji), as no writer could hold it.
void RtfLeser::unicodeZeichen(char16_t u)
{
    if (m_ueberspringen > 0) {
        --m_ueberspringen;
        return;
    }
    if (QChar::isLowSurrogate(u) && m_hochSurrogat) {
        const QChar hoch(m_hochSurrogat);
        m_hochSurrogat = 0;
        zeichenRoh(hoch);
        zeichenRoh(QChar(u));
        return;
    }
    surrogatAbschliessen();
    if (QChar::isHighSurrogate(u))
        m_hochSurrogat = u;
    else
        zeichenRoh(QChar::isLowSurrogate(u) ? QChar(QChar::ReplacementCharacter) : QChar(u));
}

// The first half of a pair that no second half follows.
void RtfLeser::surrogatAbschliessen()
{
    if (!m_hochSurrogat)
        return;
    m_hochSurrogat = 0;
    zeichenRoh(QChar::ReplacementCharacter);
}

void RtfLeser::zeichenRoh(QChar c)
{
    if (m_hochSurrogat)
        surrogatAbschliessen();
    // Control characters are left out, as every writer of the suite leaves them out; the
    // two non-characters no XML can hold become U+FFFD, as our XML writer writes them.
    if (steuerzeichen(c.unicode()))
        return;
    if (c.unicode() >= 0xFFFE)
        c = QChar::ReplacementCharacter;
    switch (z().ziel) {
    case Ziel::Text:
        if (m_felder.isEmpty())
            laufText() += c;
        break;
    case Ziel::Schriften:
    case Ziel::Stile:
    case Ziel::Farben:
        m_tabellenText += c;
        tabellenEintrag();
        break;
    case Ziel::FeldInst:
        if (!m_felder.isEmpty())
            m_felder.last().anweisung += c;
        break;
    case Ziel::FeldErgebnis:
        if (!m_felder.isEmpty()) {
            FeldKontext& f = m_felder.last();
            if (!f.formatGesetzt) {
                f.format = z().zeichen;
                f.formatGesetzt = true;
            }
            f.ergebnis += c;
        }
        break;
    case Ziel::Bild:
        if (std::isxdigit(uchar(c.toLatin1())))
            m_bild.hex += c.toLatin1();
        break;
    case Ziel::Eigenes: m_eigenerText[z().eigenesWort] += c; break;
    default: break;
    }
}

// The text of the run that takes characters in the current format: the last one, or a
// new one when the format changed.
QString& RtfLeser::laufText()
{
    QList<Lauf>& laeufe = teil().laeufe;
    if (laeufe.isEmpty() || laeufe.last().art != Lauf::Text || laeufe.last().format != z().zeichen)
        laeufe.append({Lauf::Text, QString(), z().zeichen});
    return laeufe.last().text;
}

// The font, colour and style tables end each entry with ";".
void RtfLeser::tabellenEintrag()
{
    if (!m_tabellenText.endsWith(QLatin1Char(';')))
        return;
    const QString eintrag = m_tabellenText.chopped(1).trimmed();
    m_tabellenText.clear();
    if (z().ziel == Ziel::Schriften) {
        m_schriften.insert(m_schriftNr, eintrag);
    } else if (z().ziel == Ziel::Farben) {
        m_farben.append(m_farbeGesetzt ? m_farbe : QColor());
        m_farbe = QColor(0, 0, 0);
        m_farbeGesetzt = false;
    } else if (z().ziel == Ziel::Stile && z().absatz.stil >= 0) {
        Textdokument::Stil s;
        s.name = eintrag;
        s.zeichen = z().zeichen;
        s.absatz = z().absatz.format;
        m_stilNamen.insert(z().absatz.stil, eintrag);
        if (!eintrag.isEmpty() && z().absatz.stil > 0)
            m_dok.setzeStil(s);
    }
}

void RtfLeser::gruppeEnde()
{
    if (m_stapel.size() <= 1) {
        m_stapel.clear();
        m_stapel.append(Zustand());
        return;
    }
    const Zustand alt = m_stapel.takeLast();
    if (alt.ziel == Ziel::Schriften && z().ziel != Ziel::Schriften)
        z().codeseite = schriftCodeseite(m_grundSchrift); // text without \f is in the default font
    if (alt.ziel == Ziel::Bild && z().ziel != Ziel::Bild)
        bildEnde();
    if (alt.ziel == Ziel::Pn && z().ziel != Ziel::Pn) {
        // The list of an old-style numbered paragraph belongs to the paragraph.
        z().absatz.pnListe = true;
        z().absatz.pnFormat = alt.absatz.pnFormat;
    }
    if (!alt.eigenesWort.isEmpty() && z().eigenesWort != alt.eigenesWort)
        eigenesEnde(alt.eigenesWort);
    // Fields open deeper and deeper: the last one is the only one that can end here.
    if (!m_feldGruppen.isEmpty() && m_feldGruppen.last() == m_stapel.size()) {
        m_feldGruppen.removeLast();
        feldEnde();
    }
    if (alt.teil != z().teil)
        teilEnde(alt);
    if (!m_objekte.isEmpty() && m_objekte.last().gruppe == m_stapel.size())
        objektEnde();
}

} // namespace RtfLesen

namespace Rtf {

bool lesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const Fortschritt& fortschritt,
           QString* hinweis)
{
    RtfLesen::RtfLeser leser(daten, ziel);
    if (!leser.lesen(meldung, fortschritt))
        return false;
    if (hinweis)
        *hinweis = leser.hinweis();
    return true;
}

} // namespace Rtf
