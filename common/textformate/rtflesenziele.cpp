#include "textformate/rtfleser.h"

#include <algorithm>

// Destinations other programs write and the document has no place of its own for: shapes
// (their picture and the text of a text box are kept), embedded objects, footnotes (their
// text goes to the end of the body), comments, and the results of fields. What cannot be
// kept is counted and told once the file is read.

namespace RtfLesen {

// A control word that opens one of these destinations; true when it was one.
bool RtfLeser::fremdesZiel(Zustand& s, const QByteArray& w)
{
    // Most groups are none of these: their first letter tells.
    const char a = w.at(0);
    if (s.ziel != Ziel::Form && a != 's' && a != 'o' && a != 'f' && a != 'a')
        return false;
    const int gruppe = int(m_stapel.size()) - 1;
    if (s.ziel == Ziel::Form) {
        if (w == "shpinst" || w == "sp")
            return true;
        if (w == "sn") {
            s.ziel = Ziel::Eigenes;
            s.eigenesWort = w;
            m_eigenerText[w].clear();
            return true;
        }
        if (w == "sv") {
            // Of a shape's properties only its picture is shown.
            if (m_formEigenschaft != "pib")
                s.ziel = Ziel::Ignorieren;
            return true;
        }
        if (w == "shptxt") {
            if (s.teil & kKastenTeil) {
                // A box in a box, which only a made-up file has, writes into the one around
                // it where it stands: its text then moves up once, not once per box.
                s.ziel = Ziel::Text;
                s.absatz = AbsatzZustand();
                if (!m_objekte.isEmpty())
                    m_objekte.last().behalten = true;
            } else {
                eigenerTeilBeginn(kKastenTeil);
            }
            return true;
        }
        if (w == "shprslt") {
            s.ziel = Ziel::Ignorieren; // the shape once more, for readers without shapes
            return true;
        }
    }
    if (w == "shp") {
        m_objekte.append({gruppe, false});
        s.ziel = Ziel::Form;
        return true;
    }
    if (w == "shpgrp") {
        s.ziel = Ziel::Form; // its shapes count one by one
        return true;
    }
    if (w == "object") {
        m_objekte.append({gruppe, true}); // its result (a picture, mostly) is read as it comes
        return true;
    }
    if (w == "footnote") {
        ++m_fussnotenZahl;
        eigenerTeilBeginn(kFussnotenTeil);
        return true;
    }
    if (w == "annotation") {
        ++m_ausgelassen[Kommentar];
        s.ziel = Ziel::Ignorieren;
        return true;
    }
    return false;
}

// The group's text goes into a part of its own, in paragraphs of their own.
void RtfLeser::eigenerTeilBeginn(int art)
{
    Zustand& s = z();
    s.teil = art + int(m_stapel.size());
    m_teile[s.teil] = Teil();
    s.ziel = Ziel::Text;
    s.absatz = AbsatzZustand();
}

// The end of a group that wrote into another part than the group around it.
void RtfLeser::teilEnde(const Zustand& alt)
{
    if (alt.teil < kFussnotenTeil) {
        absatzEnde(m_teile[alt.teil], true);
        return;
    }
    // The last paragraph, cell and row of a note or text box end in its own state.
    m_stapel.append(alt);
    Teil& t = teil();
    if (z().absatz.inTabelle && !t.laeufe.isEmpty())
        zellEnde(t, true);
    if (!t.zelle.absaetze.isEmpty())
        zellEnde(t, false);
    if (!t.zeile.isEmpty())
        zeilenEnde(t);
    absatzEnde(t, true);
    m_stapel.removeLast();
    const QList<Element> elemente = m_teile.take(alt.teil).elemente;
    if (alt.teil & kKastenTeil)
        kastenEinsetzen(elemente);
    else
        m_fussnoten += elemente;
}

// A text box's paragraphs go before the paragraph its shape stands in; in a table cell, its
// tables give their paragraphs.
void RtfLeser::kastenEinsetzen(const QList<Element>& elemente)
{
    const bool text = std::any_of(elemente.cbegin(), elemente.cend(),
                                  [](const Element& e) { return e.istTabelle || !e.absatz.laeufe.isEmpty(); });
    if (!text)
        return;
    if (!m_objekte.isEmpty())
        m_objekte.last().behalten = true;
    Teil& t = teil();
    if (z().absatz.inTabelle) {
        for (const Element& e : elemente) {
            if (!e.istTabelle) {
                t.zelle.absaetze.append(e.absatz);
                continue;
            }
            for (const QList<Zelle>& zeile : e.tabelle.zeilen)
                for (const Zelle& zelle : zeile)
                    t.zelle.absaetze += zelle.absaetze;
        }
        return;
    }
    tabelleSchliessen(t);
    const qsizetype erstes = t.elemente.size();
    t.elemente += elemente;
    if (t.umbruchVor) {
        // A page break before the shape's paragraph comes before the box.
        Element& e = t.elemente[erstes];
        if (e.istTabelle)
            e.tabelle.umbruchVor = true;
        else
            e.absatz.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        t.umbruchVor = false;
    }
}

// A shape or object ends: what of it could not be kept is counted once.
void RtfLeser::objektEnde()
{
    const ObjektKontext o = m_objekte.takeLast();
    if (o.behalten || o.gemeldet)
        return;
    ++m_ausgelassen[o.objekt ? Objekt : Zeichnung];
}

void RtfLeser::bildAusgelassen()
{
    if (!m_objekte.isEmpty()) {
        ObjektKontext& o = m_objekte.last();
        if (o.objekt)
            return; // an object is told as a whole
        o.gemeldet = true;
    }
    ++m_ausgelassen[m_bild.auslassung];
}

void RtfLeser::bildBehalten()
{
    if (!m_objekte.isEmpty())
        m_objekte.last().behalten = true;
}

// The number of a footnote, at its reference and in front of its text: the notes counted
// through.
void RtfLeser::fussnotenZeichen()
{
    const int nummer = (z().teil & kFussnotenTeil) ? m_fussnotenZahl : m_fussnotenZahl + 1;
    textAnhaengen(QString::number(nummer), z().zeichen);
}

QString RtfLeser::hinweis() const
{
    static const char* const namen[Auslassungen][2] = {{"Bild im WMF-Format", "Bilder im WMF-Format"},
                                                       {"Bild im EMF-Format", "Bilder im EMF-Format"},
                                                       {"Bild in einem anderen Format", "Bilder in anderen Formaten"},
                                                       {"beschädigtes Bild", "beschädigte Bilder"},
                                                       {"eingebettetes Objekt", "eingebettete Objekte"},
                                                       {"Zeichnung", "Zeichnungen"},
                                                       {"Kommentar", "Kommentare"}};
    QStringList teile;
    for (int i = 0; i < Auslassungen; ++i)
        if (m_ausgelassen[i] > 0)
            teile << QString::number(m_ausgelassen[i]) + QLatin1Char(' ') +
                         QString::fromUtf8(namen[i][m_ausgelassen[i] == 1 ? 0 : 1]);
    return teile.join(QStringLiteral(", "));
}

// Text of a field's result where the field stands: in the text (paragraph marks of a result
// end the paragraph there), or in the instruction or result of the field around it.
void RtfLeser::textAnhaengen(const QString& t, const QTextCharFormat& format)
{
    if (z().ziel == Ziel::FeldErgebnis || z().ziel == Ziel::FeldInst) {
        if (m_felder.isEmpty())
            return;
        FeldKontext& f = m_felder.last();
        if (z().ziel == Ziel::FeldInst) {
            f.anweisung += t;
            return;
        }
        if (!f.formatGesetzt) {
            f.format = format;
            f.formatGesetzt = true;
        }
        f.ergebnis += t;
        return;
    }
    if (z().ziel != Ziel::Text || !m_felder.isEmpty())
        return;
    const QTextCharFormat alt = z().zeichen;
    z().zeichen = format;
    const QStringList zeilen = t.split(QChar::ParagraphSeparator);
    for (int i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            absatzEnde(teil(), false);
        if (!zeilen.at(i).isEmpty())
            laufText() += zeilen.at(i);
    }
    z().zeichen = alt;
}

// \par: the end of a paragraph, kept as a mark inside a field's result.
void RtfLeser::absatzMarke()
{
    if (z().ziel == Ziel::FeldErgebnis)
        zeichenRoh(QChar::ParagraphSeparator);
    else
        absatzEnde(teil(), false);
}

// A field's result: a field the document keeps (a link, a page number, a named field)
// gathers its text; another field's result in the text is text where it stands, with its
// formats, paragraphs and the fields inside it (a table of contents and its links), and
// the field is done with.
void RtfLeser::feldErgebnisBeginn()
{
    Zustand& s = z();
    if (m_felder.isEmpty()) {
        s.ziel = Ziel::Text;
        return;
    }
    const FeldKontext& f = m_felder.last();
    if (feldTyp(f) >= 0 || f.aussen != Ziel::Text) {
        s.ziel = Ziel::FeldErgebnis;
        return;
    }
    s.ziel = Ziel::Text;
    m_felder.removeLast();
    m_feldGruppen.removeLast();
}

} // namespace RtfLesen
