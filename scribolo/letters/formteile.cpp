/*
 * Builds the controls the letter windows have in common and carries values between them and the
 * letter data. The small builders set up single fields, buttons and fonts, and bausteinRahmen puts
 * such pieces together into the frame of slot options. bausteinZeigen turns a stored block into
 * the look and text of a box. For the letterhead, kopfBinden ties the fields to their database
 * columns, while kopfEintragen reads the same fields as they stand on the screen, whether or not
 * they have been written to the database.
 */
#include "letters/formteile.h"

#include "oberflaeche/formbau.h"
#include "letters/briefdaten.h"
#include "letters/feldbinder.h"
#include "letters/textbaustein.h"
#include "grundwerte/zahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace scribolo {

const QStringList& Formteile::groessen()
{
    static const QStringList liste = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                      QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                      QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                      QStringLiteral("22"), QStringLiteral("24")};
    return liste;
}

QLineEdit* Formteile::feld(QWidget* eltern, const QString& name, int laenge, const QString& tipp, const QString& wofuer)
{
    auto* e = Formbau::neu<QLineEdit>(eltern, name, {});
    if (laenge > 0)
        e->setMaxLength(laenge);
    if (!tipp.isEmpty())
        e->setToolTip(tipp);
    if (!wofuer.isEmpty())
        e->setAccessibleName(wofuer);
    return e;
}

QCheckBox* Formteile::haken(QWidget* eltern, const QString& name, const QString& text, bool an)
{
    auto* k = Formbau::neu<QCheckBox>(eltern, name, {}, text);
    k->setChecked(an);
    return k;
}

// eltern must not be null: its style supplies the picture.
QToolButton* Formteile::bildKnopf(QWidget* eltern, const QString& name, QStyle::StandardPixmap bild,
                                  const QString& tipp)
{
    auto* k = new QToolButton(eltern);
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolTip(tipp);
    k->setAutoRaise(true);
    Formbau::einrichten(k, name, {});
    return k;
}

QToolButton* Formteile::grosserBildKnopf(QWidget* eltern, const QString& name, QStyle::StandardPixmap bild,
                                         const QString& tipp)
{
    auto* k = bildKnopf(eltern, name, bild, tipp);
    k->setAutoRaise(false);
    k->setIconSize(QSize(28, 28));
    return k;
}

QFont Formteile::knopfSchrift(double punkte, bool kursiv)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(punkte);
    f.setBold(true);
    f.setItalic(kursiv);
    return f;
}

QColor Formteile::textFarbe(qint64 farbe)
{
    return farbe < 0 ? QApplication::palette().color(QPalette::Text) : Textbaustein::alsFarbe(farbe);
}

// Starts from the box's present font, so whatever the block leaves open is kept: an empty font
// name keeps the family, a size below 1 keeps the size. The four styles are set either way, which
// clears those left by a block shown before.
void Formteile::bausteinZeigen(QPlainTextEdit& feld, const Textbaustein& b, bool ganzeGroesse)
{
    QFont f = feld.font();
    if (!b.schrift.isEmpty())
        f.setFamily(b.schrift);
    // The whole size is cut, not rounded: 10.5 becomes 10. The lower limit of 1 keeps the cut
    // value above 0, which setPointSizeF requires.
    if (b.groesse >= 1)
        f.setPointSizeF(ganzeGroesse ? double(int(b.groesse)) : b.groesse);
    f.setBold(b.fett);
    f.setItalic(b.kursiv);
    f.setUnderline(b.unterstrichen);
    f.setStrikeOut(b.durchgestrichen);
    feld.setFont(f);
    QPalette p = feld.palette();
    p.setColor(QPalette::Text, textFarbe(b.farbe));
    feld.setPalette(p);
    // Works on a copy, since replace changes the string in place and b is const. The box gets
    // plain line feeds; whoever stores the text has to put the CR LF back.
    feld.setPlainText(QString(b.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The options are appended in the order of their numbers, so optionen must come in empty for an
// index to equal its slot number.
QGroupBox* Formteile::bausteinRahmen(QWidget* eltern, const Formbau::Platz& platz, QList<QRadioButton*>& optionen,
                                     int rechts, int oben, int schritt, int hoehe)
{
    auto* rahmen = Formbau::neu<QGroupBox>(eltern, QStringLiteral("fraText"), platz, QStringLiteral("Textbausteine"));
    rahmen->setFont(knopfSchrift(8.25, true));
    rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    for (int i = 0; i <= Textbaustein::Anzahl; ++i) {
        const bool links = i <= 5;
        // Slots 1 to 5 and 6 to 10 each fill five rows from the top. With rechts 5280, oben 480
        // and schritt 300, slot 7 has the row (7 - 1) % 5 = 1 and lies at 5280, 780.
        const Formbau::Platz ort =
            i == 0 ? Formbau::Platz{}
                   : Formbau::Platz{links ? 120 : rechts, oben + schritt * ((i - 1) % 5), links ? 5025 : 4615, hoehe};
        auto* o = Formbau::neu<QRadioButton>(rahmen, QStringLiteral("Option1_%1").arg(i), ort,
                                             QStringLiteral("Textbaustein %1").arg(i));
        o->setFont(knopfSchrift(8.25));
        optionen.append(o);
        if (i == 0) {
            // No slot chosen: this one is selected and never seen.
            o->setChecked(true);
            o->hide();
        }
    }
    return rahmen;
}

// Only ties the fields to the columns; the values appear when the binders load. The first eleven
// fields belong to the letterhead's row, the last three to the options' row.
void Formteile::kopfBinden(Feldbinder& kopf, Feldbinder& optionen, const Kopffelder& f)
{
    const std::pair<QWidget*, const char*> felder[] = {{f.name, "BriefKName"},
                                                       {f.strasse, "BriefKStraße"},
                                                       {f.ort, "BriefKOrt"},
                                                       {f.telefon, "BriefKTel"},
                                                       {f.fax, "Fax"},
                                                       {f.mail, "eMail"},
                                                       {f.internet, "Internet"},
                                                       {f.postfach, "Postfach"},
                                                       {f.absender, "AbsFenster"},
                                                       {f.schrift, "Schrift"},
                                                       {f.groesse, "SchriftSize"}};
    // The names contain an ß and are plain char arrays, hence the explicit conversion from UTF-8.
    for (const auto& [w, feld] : felder)
        kopf.binden(w, QString::fromUtf8(feld));
    optionen.binden(f.adresseLinks, QStringLiteral("Freizjn"));
    optionen.binden(f.abstandLinks, QStringLiteral("Freiytxt"));
    optionen.binden(f.abstandOben, QStringLiteral("Freiztxt"));
}

// The casts are unchecked: each field read here must exist and be a QLineEdit, except
// adresseLinks, which must be a QCheckBox.
void Formteile::kopfEintragen(Briefdaten& b, const Kopffelder& f)
{
    const auto text = [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); };
    // Distances and sizes as the fields begin: "17", "10.5", "12mm".
    const auto zahl = [&text](QWidget* w) { return Zahl::fuehrend(text(w)); };
    b.abstandObenMm = zahl(f.abstandOben);
    b.kopfSchrift = text(f.schrift);
    b.kopfGroesse = zahl(f.groesse);
    // The address block in the letterhead's size.
    b.groesseLinks = b.groesseRechts = b.kopfGroesse;
    // None of the fields holds a colour, so the letterhead gets the fixed value 0.
    b.kopfFarbe = 0;
    b.postfach = text(f.postfach);
    b.telefon = text(f.telefon);
    b.fax = text(f.fax);
    b.eMail = text(f.mail);
    b.internet = text(f.internet);
    b.absenderZeile = text(f.absender);
    b.abstandLinksMm = zahl(f.abstandLinks);
    b.absName = text(f.name);
    b.absStrasse = text(f.strasse);
    b.absOrt = text(f.ort);
    b.adresseLinks = static_cast<QCheckBox*>(f.adresseLinks)->isChecked();
}

} // namespace scribolo
