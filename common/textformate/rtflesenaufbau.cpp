#include "textformate/rtfleser.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <memory>
#include <numeric>

// The ends of pictures, own groups, fields, paragraphs, cells, rows and tables, and the
// building of the document from what was read.

using namespace TextEigenschaft;

namespace RtfLesen {

void RtfLeser::bildEnde()
{
    // Only in the format the picture names: bytes of another one (an SVG would load the
    // files it names) are no picture of ours.
    const QByteArray daten = m_bild.binaer.isEmpty() ? QByteArray::fromHex(m_bild.hex) : m_bild.binaer;
    const QString name = m_bild.format ? m_dok.bildAufnehmenDaten(daten, nullptr, QString(), m_bild.format) : QString();
    if (name.isEmpty()) {
        bildAusgelassen(); // pictures we cannot show (metafiles) stay out
        return;
    }
    bildBehalten();
    const QImage& bild = m_dok.bild(name)->bild;
    const qint64 breiteZiel = m_bild.breiteZiel > 0 ? m_bild.breiteZiel : qint64(bild.width()) * 15;
    const qint64 hoeheZiel = m_bild.hoeheZiel > 0 ? m_bild.hoeheZiel : qint64(bild.height()) * 15;
    const qint64 grenze = kMassGrenze;
    const int breite = int(qBound(qint64(1), breiteZiel * qBound(1, m_bild.skalaX, 1000) / 100, grenze));
    const int hoehe = int(qBound(qint64(1), hoeheZiel * qBound(1, m_bild.skalaY, 1000) / 100, grenze));
    if (m_festAnfang) {
        m_festName = name;
        return;
    }
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(E(breite));
    f.setHeight(E(hoehe));
    const QStringList zk = m_naechstesBild.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_naechstesBild.clear();
    const int id = zk.value(0).toInt() > 0 ? zk.value(0).toInt() : m_dok.neueId();
    m_dok.idBeachten(id);
    f.setProperty(BildId, id);
    f.setProperty(BildSpeicherart, zk.value(1).toInt());
    f.setProperty(BildFormat, zk.value(2).toInt());
    teil().laeufe.append({Lauf::Bild, QString(), f});
}

void RtfLeser::eigenesEnde(const QByteArray& wort)
{
    const QString text = m_eigenerText.take(wort).trimmed();
    const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (wort == "zkfeld" && !m_felder.isEmpty()) {
        m_felder.last().id = teile.value(0).toInt();
        m_felder.last().typ = teile.value(1).toInt();
        m_felder.last().daten = text.section(QLatin1Char(' '), 2);
    } else if (wort == "zkbild") {
        m_naechstesBild = text;
    } else if (wort == "zktabelle") {
        m_zeilenEigenes = text;
    } else if (wort == "zkliste") {
        AbsatzZustand& a = z().absatz;
        a.liste = QStringLiteral("zk:") + teile.value(0);
        a.listenFormat = QTextListFormat();
        a.listenFormat.setStyle(QTextListFormat::Style(
            qBound(int(QTextListFormat::ListUpperRoman), -teile.value(1).toInt(), int(QTextListFormat::ListDisc))));
        a.listenFormat.setProperty(ListenEbene, qBound(0, teile.value(2).toInt(), 8));
        a.listenFormat.setProperty(ListenEinzug, qBound(0, teile.value(3).toInt(), kMassGrenze));
        a.zkErste = teile.size() > 4 ? mass(teile.value(4).toInt()) : INT_MIN;
    } else if (wort == "zkrahmen") {
        AbsatzZustand& a = z().absatz;
        a.zkRahmen = true;
        a.rahmen = teile.value(0).toInt();
        a.rahmenBreite = qBound(-1, teile.value(1).toInt(), kRandGrenze);
        a.rahmenAbstand = qBound(-1, teile.value(2).toInt(), kMassGrenze);
    } else if (wort == "zkfest") {
        m_festAnfang = false;
        Textdokument::FestesBild b;
        b.id = teile.value(0).toInt();
        b.seite = qBound(1, teile.value(1).toInt(), 1 << 20);
        b.x = mass(teile.value(2).toInt());
        b.y = mass(teile.value(3).toInt());
        b.breite = qBound(0, teile.value(4).toInt(), kMassGrenze);
        b.hoehe = qBound(0, teile.value(5).toInt(), kMassGrenze);
        for (int i = 0; i < 4; ++i)
            b.abstand[i] = qBound(0, teile.value(6 + i).toInt(), kMassGrenze);
        b.speicherart = teile.value(10).toInt();
        b.format = teile.value(11).toInt();
        b.name = m_festName;
        m_festName.clear();
        if (!b.name.isEmpty())
            m_festeBilder.append(b);
    } else if (wort == "zkhtml") {
        m_dok.setzeHtmlStil(teile.value(0).toInt());
        m_dok.setzeStilDatei(text.section(QLatin1Char(' '), 1));
    } else if (wort == "zkids") {
        m_dok.idBeachten(teile.value(0).toInt());
    } else if (wort == "sn") {
        m_formEigenschaft = text.toLatin1();
    }
}

void RtfLeser::feldEnde()
{
    if (m_felder.isEmpty())
        return;
    const FeldKontext f = m_felder.takeLast();
    const int typ = feldTyp(f);
    const QTextCharFormat format = f.formatGesetzt ? f.format : z().zeichen;
    if (typ < 0 || z().ziel != Ziel::Text) {
        // A field we do not know keeps its result as text; a field inside another field's
        // result (a page reference in a link) gives that its text.
        textAnhaengen(f.ergebnis, format);
        return;
    }
    // A paragraph mark in the result ends the paragraph where it stands: a link goes on as
    // a link to the same place, the rest of another field as text.
    const QStringList zeilen = f.ergebnis.split(QChar::ParagraphSeparator);
    feldLauf(f, typ, zeilen.first(), format, f.id);
    for (int i = 1; i < zeilen.size(); ++i) {
        absatzEnde(teil(), false);
        if (typ == Textdokument::FeldHyperlink)
            feldLauf(f, typ, zeilen.at(i), format, 0);
        else
            textAnhaengen(zeilen.at(i), format);
    }
}

int RtfLeser::feldTyp(const FeldKontext& f)
{
    if (f.typ >= 0)
        return f.typ;
    const QString art = f.anweisung.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return art == QLatin1String("PAGE")         ? Textdokument::FeldSeitenzahl
           : art == QLatin1String("HYPERLINK")  ? Textdokument::FeldHyperlink
           : art == QLatin1String("MERGEFIELD") ? Textdokument::FeldNormal
                                                : -1;
}

// The argument of a field's instruction and its switches, as Word writes them: an argument
// bare or in quotes (in which a backslash takes the next character as it is), a switch a
// backslash and a letter, followed by its own argument unless it takes none. A link's
// target is its address with the bookmark of \l, or the bookmark alone ("#kapitel2").
static QString feldArgument(const QString& anweisung, bool verweis)
{
    QStringList teile;
    QList<bool> schalter;
    for (int i = int(anweisung.indexOf(QLatin1Char(' '))); i >= 0 && i < anweisung.size();) {
        const QChar z = anweisung.at(i);
        if (z.isSpace()) {
            ++i;
        } else if (z == QLatin1Char('"')) {
            QString teil;
            for (++i; i < anweisung.size() && anweisung.at(i) != QLatin1Char('"'); ++i) {
                if (anweisung.at(i) == QLatin1Char('\\') && i + 1 < anweisung.size() &&
                    (anweisung.at(i + 1) == QLatin1Char('\\') || anweisung.at(i + 1) == QLatin1Char('"')))
                    ++i;
                teil += anweisung.at(i);
            }
            ++i;
            teile << teil;
            schalter << false;
        } else {
            const bool istSchalter = z == QLatin1Char('\\') && i + 1 < anweisung.size();
            const int start = i;
            i += istSchalter ? 2 : 1;
            while (!istSchalter && i < anweisung.size() && !anweisung.at(i).isSpace())
                ++i;
            teile << anweisung.mid(start, i - start);
            schalter << istSchalter;
        }
    }
    QString argument, marke;
    for (int i = 0; i < teile.size(); ++i) {
        if (!schalter.at(i)) {
            if (argument.isEmpty())
                argument = teile.at(i);
            continue;
        }
        const QChar art = teile.at(i).at(1).toLower();
        if (QStringLiteral("hmnv").contains(art) || i + 1 >= teile.size() || schalter.at(i + 1))
            continue;
        if (art == QLatin1Char('l'))
            marke = teile.at(i + 1);
        ++i;
    }
    if (verweis && !marke.isEmpty())
        argument += QLatin1Char('#') + marke;
    return argument;
}

void RtfLeser::feldLauf(const FeldKontext& f, int typ, const QString& text, QTextCharFormat format, int id)
{
    const QString argument = feldArgument(f.anweisung.trimmed(), typ == Textdokument::FeldHyperlink);
    format.setObjectType(FeldObjekt);
    if (id <= 0)
        id = m_dok.neueId();
    m_dok.idBeachten(id);
    format.setProperty(FeldId, id);
    format.setProperty(FeldTyp, typ);
    format.setProperty(FeldText, typ == Textdokument::FeldSeitenzahl ? QString() : text);
    format.setProperty(FeldDaten, f.typ >= 0 ? f.daten : typ == Textdokument::FeldNormal ? argument : QString());
    format.setProperty(FeldZiel, typ == Textdokument::FeldHyperlink ? argument : QString());
    teil().laeufe.append({Lauf::Feld, QString(), format});
}

Absatz RtfLeser::absatzAus(Teil& t)
{
    const AbsatzZustand& a = z().absatz;
    Absatz abs;
    abs.format = a.format;
    if (t.umbruchVor) {
        // A page break before a table breaks before the table, not inside its first cell.
        if (!a.inTabelle)
            abs.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        else if (!t.tabelleOffen && t.zeile.isEmpty() && t.zelle.absaetze.isEmpty())
            m_tabelleNachUmbruch = true;
        t.umbruchVor = false;
    }
    if (a.rahmen || a.zkRahmen) {
        abs.format.setProperty(Rahmen, a.rahmen);
        if (a.rahmenBreite >= 0)
            abs.format.setProperty(RahmenBreite, a.rahmenBreite);
        if (a.rahmenAbstand >= 0)
            abs.format.setProperty(RahmenAbstand, a.rahmenAbstand);
    }
    if (!a.liste.isEmpty()) {
        abs.listenSchluessel = a.liste;
        abs.listenFormat = a.listenFormat;
        if (a.zkErste != INT_MIN)
            abs.format.setTextIndent(E(a.zkErste));
    } else if (a.ls > 0) {
        listeAusTabelle(a, abs);
    } else if (a.pnListe) {
        abs.listenFormat = a.pnFormat;
        const int einzug = T(a.format.leftMargin()) - m_pnEinzug;
        abs.listenFormat.setProperty(ListenEinzug, qMax(0, einzug));
        abs.listenFormat.setProperty(ListenEbene, 0);
        abs.listenSchluessel = QStringLiteral("pn:%1:%2").arg(int(abs.listenFormat.style())).arg(einzug);
    }
    abs.marke = z().zeichen;
    abs.laeufe = t.laeufe;
    t.laeufe.clear();
    return abs;
}

void RtfLeser::absatzEnde(Teil& t, bool amEnde)
{
    if (amEnde && t.laeufe.isEmpty()) {
        tabelleSchliessen(t);
        return;
    }
    const bool inTabelle = &t == &teil() && z().absatz.inTabelle;
    const Absatz a = absatzAus(t);
    if (inTabelle) {
        t.zelle.absaetze.append(a);
        return;
    }
    tabelleSchliessen(t);
    Element e;
    e.absatz = a;
    t.elemente.append(e);
}

void RtfLeser::zellEnde(Teil& t, bool mitAbsatz)
{
    if (mitAbsatz)
        t.zelle.absaetze.append(absatzAus(t));
    t.zeile.append(t.zelle);
    t.zelle = Zelle();
}

void RtfLeser::zeilenEnde(Teil& t)
{
    if (!t.tabelleOffen) {
        t.tabelle = Tabelle();
        t.tabelleOffen = true;
        t.tabelle.umbruchVor = m_tabelleNachUmbruch;
        m_tabelleNachUmbruch = false;
        const QStringList zk = m_zeilenEigenes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!zk.isEmpty()) {
            t.tabelle.id = zk.value(0).toInt();
            t.tabelle.rand = qBound(0, zk.value(1).toInt(), kRandGrenze);
            t.tabelle.polster = qBound(0, zk.value(2).toInt(), kMassGrenze);
            t.tabelle.abstand = qBound(0, zk.value(3).toInt(), kMassGrenze);
            t.tabelle.breiten = zk.value(4);
        } else {
            t.tabelle.polster = m_zeilenPolster;
            t.tabelle.trRand = m_zeilenRand;
        }
    }
    for (const ZellDefinition& d : std::as_const(m_zeilenDefinition))
        t.tabelle.zellRand = qMax(t.tabelle.zellRand, d.rand);
    t.tabelle.zeilen.append(t.zeile);
    t.tabelle.definitionen.append(m_zeilenDefinition);
    t.zeile.clear();
}

void RtfLeser::tabelleSchliessen(Teil& t)
{
    if (!t.tabelleOffen)
        return;
    Element e;
    e.istTabelle = true;
    e.tabelle = t.tabelle;
    t.elemente.append(e);
    t.tabelleOffen = false;
    t.tabelle = Tabelle();
}

void RtfLeser::absatzEinfuegen(QTextCursor& c, const Absatz& a, bool erster, QHash<QString, QTextList*>& listen)
{
    if (erster) {
        c.setBlockFormat(a.format);
        c.setBlockCharFormat(a.marke);
    } else {
        c.insertBlock(a.format, a.marke);
    }
    if (!a.listenSchluessel.isEmpty()) {
        QTextList* l = listen.value(a.listenSchluessel);
        // Qt touches every item of a list for each one added: a long list of bullets,
        // which shows no numbers, goes into lists of a few dozen items each.
        const QTextListFormat::Style stil = a.listenFormat.style();
        const bool punkte = stil == QTextListFormat::ListDisc || stil == QTextListFormat::ListCircle ||
                            stil == QTextListFormat::ListSquare;
        if (l && punkte && l->count() >= kPunkteJeListe)
            l = nullptr;
        if (l) {
            l->add(c.block());
        } else {
            // The paragraph's left margin places the text; the list adds no indent.
            QTextListFormat f = a.listenFormat;
            f.setIndent(0);
            listen.insert(a.listenSchluessel, c.createList(f));
        }
    }
    for (const Lauf& l : a.laeufe) {
        if (l.art == Lauf::Text)
            c.insertText(l.text, l.format);
        else if (l.art == Lauf::Feld)
            c.insertText(QString(QChar::ObjectReplacementCharacter), l.format);
        else
            c.insertImage(l.format.toImageFormat());
    }
}

// The table's columns: the right edges of all its cells, in order. Empty where a row's
// edges do not rise or there are more edges than a table has columns: its cells then stand
// one per column in the order they come.
QList<int> RtfLeser::spaltenKanten(const Tabelle& t)
{
    std::vector<int> kanten;
    for (const QList<ZellDefinition>& zeile : t.definitionen) {
        int vorige = INT_MIN;
        for (const ZellDefinition& d : zeile) {
            if (d.rechts <= vorige)
                return {};
            vorige = d.rechts;
            const auto it = std::lower_bound(kanten.begin(), kanten.end(), d.rechts);
            if (it != kanten.end() && *it == d.rechts)
                continue;
            if (int(kanten.size()) >= kSpaltenGrenze)
                return {};
            kanten.insert(it, d.rechts);
        }
    }
    return QList<int>(kanten.begin(), kanten.end());
}

// Where each cell of a row stands: from the column after the cell before it to the column
// of its right edge, so that a wide cell spans the columns of the narrower ones of other
// rows. A cell without an edge takes one column.
QList<RtfLeser::Platz> RtfLeser::plaetze(const QList<int>& kanten, const QList<ZellDefinition>& definitionen,
                                         int zellen)
{
    QList<Platz> p;
    p.reserve(zellen);
    int spalte = 0;
    for (int s = 0; s < zellen; ++s) {
        int breite = 1;
        if (!kanten.isEmpty() && s < definitionen.size()) {
            const int ende =
                int(std::lower_bound(kanten.cbegin(), kanten.cend(), definitionen.at(s).rechts) - kanten.cbegin());
            breite = qMax(1, ende - spalte + 1);
        }
        p.append({spalte, breite});
        spalte += breite;
    }
    return p;
}

void RtfLeser::tabelleEinfuegen(QTextCursor& c, const Tabelle& t, QHash<QString, QTextList*>& listen, QSet<int>& ids)
{
    const QList<int> kanten = spaltenKanten(t);
    QList<QList<Platz>> plaetzeJeZeile;
    plaetzeJeZeile.reserve(t.zeilen.size());
    int spalten = qMax(1, int(kanten.size()));
    for (int z = 0; z < t.zeilen.size(); ++z) {
        plaetzeJeZeile.append(plaetze(kanten, t.definitionen.value(z), int(t.zeilen.at(z).size())));
        if (!plaetzeJeZeile.last().isEmpty())
            spalten = qMax(spalten, plaetzeJeZeile.last().last().spalte + plaetzeJeZeile.last().last().breite);
    }
    spalten = qMin(spalten, kSpaltenGrenze);
    const int zeilen = qMax(1, int(t.zeilen.size()));
    QTextTableFormat f;
    f.setCellSpacing(E(t.abstand));
    f.setCellPadding(E(t.polster >= 0 ? t.polster : 57));
    // Our own tables say their border; another program's draws it around rows or cells,
    // often thinner than a pixel, which a table with collapsed borders does not draw: it
    // gets at least one pixel (15 twips).
    const int fremd = t.trRand > 0 ? t.trRand : t.zellRand;
    const int rand = t.rand >= 0 ? t.rand : fremd > 0 ? qMax(fremd, 15) : 0;
    f.setBorder(E(rand));
    f.setBorderStyle(rand > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    if (rand > 0)
        f.setBorderCollapse(true);
    int id = t.id;
    if (id <= 0 || ids.contains(id)) {
        id = 1;
        for (int vorhanden : std::as_const(ids))
            id = qMax(id, vorhanden + 1);
    }
    ids.insert(id);
    f.setProperty(TabellenId, id);
    if (t.umbruchVor)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    f.setColumnWidthConstraints(spaltenBreiten(t, spalten, kanten));
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* tab = c.insertTable(zeilen, spalten, f);
    for (int z = 0; z < t.zeilen.size(); ++z)
        for (int s = 0; s < t.zeilen.at(z).size(); ++s) {
            // Cells past the last column a table can have go into the last one.
            const int spalte = plaetzeJeZeile.at(z).at(s).spalte;
            QTextTableCell zelle = tab->cellAt(z, qMin(spalte, spalten - 1));
            const ZellDefinition d = t.definitionen.value(z).value(s);
            if (d.hintergrund.isValid() && spalte < spalten) {
                QTextTableCellFormat zf = zelle.format().toTableCellFormat();
                zf.setBackground(d.hintergrund);
                zelle.setFormat(zf);
            }
            QTextCursor zc = spalte < spalten ? zelle.firstCursorPosition() : zelle.lastCursorPosition();
            bool erster = spalte < spalten;
            for (const Absatz& a : t.zeilen.at(z).at(s).absaetze) {
                absatzEinfuegen(zc, a, erster, listen);
                erster = false;
            }
        }
    // Merged cells after the text is in: a wide cell over its columns, cells merged with
    // the ones after them or below them.
    for (int z = 0; z < t.zeilen.size(); ++z) {
        const QList<Platz>& p = plaetzeJeZeile.at(z);
        const QList<ZellDefinition> defs = t.definitionen.value(z);
        for (int s = 0; s < p.size() && p.at(s).spalte < spalten; ++s) {
            const ZellDefinition d = defs.value(s);
            int ende = p.at(s).spalte + p.at(s).breite;
            if (d.hAnfang)
                for (int weiter = s + 1; weiter < p.size() && defs.value(weiter).hWeiter; ++weiter)
                    ende = p.at(weiter).spalte + p.at(weiter).breite;
            const int breite = qMin(ende, spalten) - p.at(s).spalte;
            int hoehe = 1;
            if (d.vAnfang)
                while (z + hoehe < t.zeilen.size()) {
                    const QList<Platz>& unten = plaetzeJeZeile.at(z + hoehe);
                    const auto it = std::lower_bound(unten.cbegin(), unten.cend(), p.at(s).spalte,
                                                     [](const Platz& a, int spalte) { return a.spalte < spalte; });
                    if (it == unten.cend() || it->spalte != p.at(s).spalte ||
                        !t.definitionen.value(z + hoehe).value(int(it - unten.cbegin())).vWeiter)
                        break;
                    ++hoehe;
                }
            if (breite > 1 || hoehe > 1)
                tab->mergeCells(z, p.at(s).spalte, hoehe, breite);
        }
    }
    c.setPosition(tab->lastPosition() + 1);
}

// Our own widths when they fit, else the cells' edges, else equal columns.
QList<QTextLength> RtfLeser::spaltenBreiten(const Tabelle& t, int spalten, const QList<int>& kanten)
{
    QList<QTextLength> breiten;
    const QStringList eigene = t.breiten.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (eigene.size() == spalten) {
        for (const QString& b : eigene)
            breiten << (b.startsWith(QLatin1Char('p'))
                            ? QTextLength(QTextLength::PercentageLength, qBound(0.0, b.mid(1).toDouble(), 100.0))
                        : b.startsWith(QLatin1Char('f'))
                            ? QTextLength(QTextLength::FixedLength,
                                          E(qBound(0.0, b.mid(1).toDouble(), double(kMassGrenze))))
                            : QTextLength());
        return breiten;
    }
    QList<int> rechts = kanten;
    if (rechts.size() != spalten && !t.definitionen.isEmpty() && t.definitionen.first().size() == spalten) {
        rechts.clear();
        for (const ZellDefinition& d : t.definitionen.first())
            rechts << d.rechts;
    }
    if (rechts.size() == spalten) {
        int links = 0;
        QList<int> teile;
        for (int r : std::as_const(rechts)) {
            teile << qMax(0, r - links);
            links = qMax(links, r);
        }
        const double gesamt = std::accumulate(teile.cbegin(), teile.cend(), 0.0);
        if (gesamt > 0) {
            for (int teil : teile)
                breiten << QTextLength(QTextLength::PercentageLength, teil * 100.0 / gesamt);
            return breiten;
        }
    }
    for (int i = 0; i < spalten; ++i)
        breiten << QTextLength(QTextLength::PercentageLength, 100.0 / spalten);
    return breiten;
}

bool RtfLeser::aufbauen(QString* meldung, const Rtf::Fortschritt& fortschritt, qint64 schon, qint64 gesamt)
{
    Textdokument::Seite seite = m_seite;
    int Textdokument::Seite::*const raender[4] = {&Textdokument::Seite::links, &Textdokument::Seite::oben,
                                                  &Textdokument::Seite::rechts, &Textdokument::Seite::unten};
    for (int i = 0; i < 4; ++i)
        if (m_abschnittRaender[i] >= 0)
            seite.*raender[i] = m_abschnittRaender[i];
    m_dok.setzeSeite(seite);
    int menge = m_kopfFussMenge;
    if (!m_titelSeite)
        menge &= ~(Textdokument::KopfErsteSeite | Textdokument::FussErsteSeite);
    m_dok.setzeKopfFussMenge(menge);
    if (m_kopfAbstand >= 0)
        m_dok.setzeKopfFussAbstand(Textdokument::Kopf, m_kopfAbstand);
    if (m_fussAbstand >= 0)
        m_dok.setzeKopfFussAbstand(Textdokument::Fuss, m_fussAbstand);
    qint64 elemente = 0;
    m_teile[16].elemente += m_fussnoten; // the notes at the end of the text
    for (const Teil& t : std::as_const(m_teile))
        elemente += t.elemente.size();
    qint64 getan = 0;
    for (auto it = m_teile.cbegin(); it != m_teile.cend(); ++it) {
        if (it.key() != 16 && !(menge & it.key()))
            continue;
        std::unique_ptr<QTextDocument> doc(Textdokument::rohesTeil());
        QTextCursor c(doc.get());
        // One edit for the whole part: the document tells its layout once, not per piece.
        c.beginEditBlock();
        QHash<QString, QTextList*> listen;
        QSet<int> tabellenIds;
        bool erster = true;
        for (const Element& e : it.value().elemente) {
            if (fortschritt && ++getan % 512 == 0 &&
                !fortschritt(schon + (gesamt - schon) * getan / qMax<qint64>(1, elemente), gesamt))
                return abgebrochen(meldung);
            if (e.istTabelle) {
                tabelleEinfuegen(c, e.tabelle, listen, tabellenIds);
                erster = true;
            } else {
                absatzEinfuegen(c, e.absatz, erster, listen);
                erster = false;
            }
        }
        c.endEditBlock();
        m_dok.teilErsetzen(it.key(), doc.release());
    }
    for (const Textdokument::FestesBild& b : m_festeBilder)
        m_dok.festesBildHinzufuegen(b);
    return true;
}

} // namespace RtfLesen
