/*
 * Types a finished letter, from the letterhead down to the attachments, into a text control piece
 * by piece at the caret. Character formats are set before the text they are meant for, so the
 * order of the calls makes the layout. Both entry points prepare the top of the document in their
 * own way and then run the same sequence of sections in Schreiber, where the variant decides how
 * single and serial letters differ. The remaining functions supply what goes in: the variant, the
 * text-block fields, the date line and the template's path or the message that it is absent.
 */
#include "letters/briefbau.h"

#include "letters/textbaustein.h"
#include "grundwerte/monate.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace scribolo {

namespace {

const QString Absatz = QStringLiteral("\r\n");
// Four tabs, because adresseRechts puts the address position on tab stop 4.
const QString T4 = QStringLiteral("\t\t\t\t");
// An inch has 1440 twips and 25.4 mm, so a millimetre is about 56.7 twips: a margin of 17 mm
// becomes 963.9, rounded to 964.
constexpr double TwipsJeMm = 56.7;

// A font, size or colour the control cannot take leaves the previous format in force; the
// text that follows is still written.
void schrift(TextSteuerung& tx, const QString& name)
{
    if (!name.trimmed().isEmpty())
        tx.schrift().setFontName(name);
}

void groesse(TextSteuerung& tx, double punkte)
{
    // 0 is what an unfilled size in the record holds, so it reads as no size given.
    if (punkte > 0)
        tx.schrift().setFontSize(punkte);
}

void farbe(TextSteuerung& tx, qint64 rgb)
{
    // The range is tested on the 64-bit value, before it is narrowed to int: -1 or 0x1000000
    // changes nothing, while 0 is black and is set.
    if (rgb >= 0 && rgb <= 0xFFFFFF)
        tx.schrift().setForeColor(int(rgb));
}

// Types the letter in sections, each going on at the caret and in the format the section before
// left behind. It owns nothing: control, record and variant are references that must outlast it,
// as they do within one builder call.
class Schreiber
{
public:
    Schreiber(TextSteuerung& tx, const Briefdaten& b, const Briefbau::Variante& v) : tx(tx), b(b), v(v) {}

    void rein(const QString& text) { tx.setSelText(text); }

    // The lines above the name: the form of address on its own line where it has one.
    void anredeZeilen(const QString& einzug)
    {
        // Forms that are really greetings become what belongs above a name: "Liebe" gives "Frau",
        // "Lieber Bruder" gives "Herrn". They are settled before the variant is asked, so they
        // hold for single and serial letters alike.
        const QString& anrede = b.anrede;
        QString zeile;
        if (anrede == QLatin1String("Herr Dr."))
            zeile = QStringLiteral("Herrn Dr.");
        else if (anrede == QLatin1String("Liebe") || anrede == QLatin1String("Liebe Schwester"))
            zeile = QStringLiteral("Frau");
        else if (anrede == QLatin1String("Lieber") || anrede == QLatin1String("Lieber Bruder"))
            zeile = QStringLiteral("Herrn");
        else if (v.anredeZeileNurBekannte) {
            // The matches are exact. In a serial letter a form outside this list, such as "Hallo",
            // leaves no line; the single letter prints what it is given except "Firma" and
            // "Hallo".
            static const QStringList bekannt = {QStringLiteral("Herrn"),   QStringLiteral("Frau"),
                                                QStringLiteral("Frl."),    QStringLiteral("Frau Dr."),
                                                QStringLiteral("Familie"), QStringLiteral("An die"),
                                                QStringLiteral("An das")};
            if (anrede == QLatin1String("Firma"))
                zeile = QStringLiteral("Firma ");
            else if (bekannt.contains(anrede))
                zeile = anrede;
        } else if (!anrede.isEmpty() && anrede != QLatin1String("Firma") && anrede != QLatin1String("Hallo"))
            zeile = anrede;
        if (!zeile.isEmpty())
            rein(einzug + zeile + Absatz);
        rein(einzug + b.vorname + QLatin1Char(' ') + b.nachname + Absatz);
    }

    void zuHaenden(const QString& einzug)
    {
        // The name alone decides: a form of address without a contact's name gives no line.
        if (!b.nameZHd.isEmpty())
            rein(einzug + QStringLiteral("z.Hd. ") + b.anredeZHd + QLatin1Char(' ') + b.nameZHd + Absatz);
    }

    // One rule for both layouts: no line for the home country, by code or by name.
    void land(const QString& einzug)
    {
        const QString& name = b.land;
        // The code is compared exactly, the name in lower case, and either one is enough to drop
        // the line. "A" with "Österreich" prints "ÖSTERREICH"; an empty code with "DEUTSCHLAND"
        // prints nothing.
        if (b.laenderKz != QLatin1String("D") && !name.isEmpty() && name.toLower() != QLatin1String("deutschland"))
            rein(einzug + name.toUpper() + Absatz);
    }

    // The street line ends in a small line break, so the town follows closely.
    void ort()
    {
        // The caller has typed the street without a line end; the break in 6 points supplies it.
        tx.schrift().setFontSize(6);
        rein(Absatz);
        groesse(tx, b.groesseRechts);
    }

    void absender(const QString& einzug)
    {
        // Two breaks leave an empty line above the recipient, one leaves none.
        if (b.absenderZeigen) {
            tx.schrift().setFontSize(7);
            rein(einzug + b.absenderZeile + Absatz.repeated(v.absenderUmbrueche));
        }
    }

    void adresseLinks()
    {
        absender(QString());
        // Has to come after absender, which leaves 7 points in force when it types its line.
        groesse(tx, b.groesseLinks);
        tx.schrift().setFontBold(v.adresseFett);
        anredeZeilen(QString());
        zuHaenden(QString());
        rein(b.strasse);
        ort();
        rein(b.plz + QLatin1Char(' ') + b.ort + Absatz);
        land(QString());
    }

    void adresseRechts()
    {
        // The stop is made current before its type and position are set. At 90 mm it sits at 90 *
        // 56.7 = 5103 twips, and the tabs of T4 lead to it.
        tx.absatz().setTabCurrent(4);
        tx.absatz().setTabType(1);
        tx.absatz().setTabPos(qRound(b.abstandLinksMm * TwipsJeMm));
        absender(T4);
        groesse(tx, b.groesseRechts);
        tx.schrift().setFontBold(v.adresseFett);
        anredeZeilen(T4);
        zuHaenden(T4);
        // Every line of the street, each at the address tab stop; blank further lines
        // are left out as an empty second line always was.
        const QStringList zeilen = b.strasse.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // "\r\n" is the first alternative of the pattern, so it splits once and not twice: "Hof
        // 3\r\n\r\nHaus B" gives three entries, of which two are typed. Further lines carry their
        // break in front, because ort() ends the last one.
        rein(T4 + zeilen.value(0));
        for (int i = 1; i < zeilen.size(); ++i)
            if (!zeilen.at(i).trimmed().isEmpty())
                rein(Absatz + T4 + zeilen.at(i));
        ort();
        rein(T4 + b.plz + QLatin1Char(' ') + b.ort + Absatz);
        land(T4);
    }

    void datum(const QDate& heute)
    {
        // The address block may have ended bold and in its own size, so font, size and weight are
        // set anew for the letter's text.
        schrift(tx, b.textSchrift);
        groesse(tx, b.textGroesse);
        tx.schrift().setFontBold(false);
        rein(Absatz + Absatz + Absatz);
        const QString tag = b.datumText.isEmpty() ? Briefbau::datumText(heute) : b.datumText;
        if (v.zeichenNebenDatum) {
            // Labels and date in one right-aligned line, the values in the line below.
            const QString& unser = b.unserZeichen;
            // One reference is enough for both labels; the tabs are typed even beside an empty
            // value, so that the other keeps its column.
            const bool zeichen = !unser.isEmpty() || !b.ihrZeichen.isEmpty();
            if (zeichen) {
                rein(QStringLiteral("Unser Zeichen:\t\t"));
                rein(QStringLiteral("Ihr Zeichen:\t\t"));
            }
            // Alignment belongs to the paragraph, so set here it also takes in the labels typed
            // before the date.
            tx.absatz().setAlignment(1);
            rein(tag);
            if (zeichen) {
                rein(Absatz);
                rein(unser + QStringLiteral("\t\t\t"));
                rein(b.ihrZeichen);
            }
            // The line is still open and right-aligned on this way out; zeichenBetreffBezug ends
            // it and sets the alignment back.
            return;
        }
        tx.absatz().setAlignment(1);
        rein(tag);
        rein(Absatz + Absatz + Absatz);
        tx.absatz().setAlignment(0);
    }

    void zeichenBetreffBezug()
    {
        const QString& unser = b.unserZeichen;
        if (!v.zeichenNebenDatum && (!unser.isEmpty() || !b.ihrZeichen.isEmpty())) {
            rein(QStringLiteral("Unser Zeichen: ") + unser);
            // Pads unserZeichen to 30 characters: one of 12 is followed by 18 blanks. qMax keeps
            // the count from going negative for a longer one.
            rein(QString(qMax(0, 30 - int(unser.size())), QLatin1Char(' ')));
            rein(QStringLiteral("Ihr Zeichen: ") + b.ihrZeichen);
        }
        // These breaks end the line that datum or the references left open. The alignment may
        // change only after them, or a right-aligned date line would move to the left.
        rein(Absatz + Absatz);
        tx.absatz().setAlignment(0);
        if (!b.betreff.isEmpty())
            rein((v.betreffEtikett ? QStringLiteral("Betreff: ") : QString()) + b.betreff + Absatz + Absatz);
        if (!b.bezug.isEmpty())
            rein(QStringLiteral("Bezug: ") + b.bezug + Absatz);
        rein(Absatz);
        if (!b.mitgliedsNr.isEmpty() || b.mitgliedsNrZeile)
            rein(QStringLiteral("Mitglieds-Nr.: ") + b.mitgliedsNr + Absatz);
        rein(Absatz + Absatz);
    }

    QString anredeSatz() const
    {
        // A contact person replaces the recipient altogether: once nameZHd is set, only the three
        // forms below are greeted, and another one gives an empty sentence whatever the variant
        // says.
        const QString& zhd = b.nameZHd;
        if (!zhd.isEmpty()) {
            const QString& a = b.anredeZHd;
            if (a == QLatin1String("Herrn"))
                return QStringLiteral("Sehr geehrter Herr ") + zhd + QLatin1Char(',');
            if (a == QLatin1String("Frau"))
                return QStringLiteral("Sehr geehrte Frau ") + zhd + QLatin1Char(',');
            if (a == QLatin1String("Frl."))
                return QStringLiteral("Sehr geehrtes Fräulein ") + zhd + QLatin1Char(',');
            return QString();
        }
        const QString& a = b.anrede;
        const QString& vor = b.vorname;
        const QString& nach = b.nachname;
        if (a == QLatin1String("Firma") || a == QLatin1String("An die") || a == QLatin1String("An das"))
            return QStringLiteral("Sehr geehrte Damen und Herren, ");
        if (a == QLatin1String("Herrn"))
            return QStringLiteral("Sehr geehrter Herr ") + nach + QLatin1Char(',');
        if (a == QLatin1String("Frau"))
            return QStringLiteral("Sehr geehrte Frau ") + nach + QLatin1Char(',');
        if (a == QLatin1String("Frl."))
            return QStringLiteral("Sehr geehrtes Fräulein ") + nach + QLatin1Char(',');
        if (a == QLatin1String("Frau Dr."))
            return QStringLiteral("Sehr geehrte Frau Dr. ") + nach + QLatin1Char(',');
        if (a == QLatin1String("Herr Dr."))
            return QStringLiteral("Sehr geehrter Herr Dr. ") + nach + QLatin1Char(',');
        // These greet by first name, the formal ones by last name: "Lieber" with "Jan" gives
        // "Lieber Jan,".
        if (a == QLatin1String("Hallo") || a == QLatin1String("Liebe") || a == QLatin1String("Lieber"))
            return a + QLatin1Char(' ') + vor + QLatin1Char(',');
        if (a == QLatin1String("Liebe Schwester") || a == QLatin1String("Lieber Bruder"))
            return a + QStringLiteral(" ,");
        if (a == QLatin1String("Familie"))
            return QStringLiteral("Sehr geehrte Familie ") + nach + QLatin1Char(',');
        // Reached by an unknown or empty form of address; for an empty result anrede() types no
        // greeting line.
        return v.anredeSonstAllgemein ? QStringLiteral("Sehr geehrte Damen und Herren, ") : QString();
    }

    void anrede()
    {
        if (b.anredeSchreiben) {
            const QString satz = anredeSatz();
            if (!satz.isEmpty())
                rein(satz + Absatz);
        }
        // Typed with or without a greeting, so the text keeps its distance from what stands above.
        rein(Absatz);
    }

    void baustein()
    {
        // Without a block the format is left alone, so a single letter closes in the text font
        // that datum set.
        if (b.bausteinNr <= 0)
            return;
        schrift(tx, b.bausteinSchrift);
        groesse(tx, b.bausteinGroesse);
        // The four flags are set outright, on or off, whereas an empty font, a size of 0 or a
        // colour out of range keeps what is in force.
        tx.schrift().setFontBold(b.bausteinFett);
        tx.schrift().setFontItalic(b.bausteinKursiv);
        tx.schrift().setFontUnderline(b.bausteinUnterstrichen);
        tx.schrift().setFontStrikethru(b.bausteinDurchgestrichen);
        farbe(tx, b.bausteinFarbe);
        rein(b.bausteinText);
        // What follows the text block goes on in the letterhead font at the address size.
        schrift(tx, b.kopfSchrift);
        groesse(tx, b.groesseRechts);
        tx.schrift().setFontBold(b.kopfFett);
        tx.schrift().setFontItalic(false);
        tx.schrift().setFontUnderline(false);
        tx.schrift().setFontStrikethru(false);
        farbe(tx, b.kopfFarbe);
    }

    // The common text of the serial letters with its own formatting, right after the
    // salutation; the block, when there is one, follows it directly.
    void gemeinsam()
    {
        if (!v.gemeinsam)
            return;
        // The insertion works on a cursor of its own, which is handed back so that the block or
        // the closing goes on from where it then stands.
        QTextCursor c = tx.textCursor();
        Textformate::einfuegen(tx.dokument(), c, *v.gemeinsam);
        tx.setTextCursor(c);
    }

    void schluss()
    {
        rein(Absatz + Absatz);
        if (v.schlussSchrift) {
            // The common text or the block may have left its own format behind. Flags and black
            // are set outright, font and size only where the record has them.
            schrift(tx, b.kopfSchrift);
            groesse(tx, b.kopfGroesse);
            tx.schrift().setFontBold(false);
            tx.schrift().setFontItalic(false);
            tx.schrift().setFontUnderline(false);
            tx.schrift().setFontStrikethru(false);
            tx.schrift().setForeColor(0);
        }
        if (b.grussSchreiben)
            rein(b.grussformel);
        rein(Absatz + Absatz + Absatz + Absatz);
        if (b.anlagenSchreiben)
            rein(QStringLiteral("Anlage(n): ") + b.anlagen);
        // Nothing stays selected in the finished letter.
        tx.setSelStart(0);
        tx.setSelLength(tx.Text().size());
        tx.setSelLength(0);
    }

    // Everything from the address block on, the same in both builders.
    void abAdresse(const QDate& heute)
    {
        // The order matters beyond the look of the page: datum replaces the format of the address,
        // and zeichenBetreffBezug resets the alignment datum may leave.
        if (b.adresseLinks)
            adresseLinks();
        else
            adresseRechts();
        datum(heute);
        zeichenBetreffBezug();
        anrede();
        gemeinsam();
        baustein();
        schluss();
    }

    TextSteuerung& tx;
    const Briefdaten& b;
    const Briefbau::Variante& v;
};

void kopfZeilen(Schreiber& s, const Briefdaten& b)
{
    if (!b.briefkopf) {
        s.rein(Absatz.repeated(9));
        return;
    }
    // The letterhead takes the side the address leaves free: 1 is right-aligned. The builder sets
    // 0 again afterwards.
    s.tx.absatz().setAlignment(b.adresseLinks ? 1 : 0);
    // Name, street and town get their lines even when empty; the postbox and the contact lines
    // appear only when filled.
    QString kopf = b.absName + Absatz + b.absStrasse + Absatz;
    if (!b.postfach.isEmpty())
        kopf += QStringLiteral("Postfach: ") + b.postfach + Absatz;
    kopf += b.absOrt + Absatz + Absatz;
    const std::pair<const char*, const QString*> zeilen[] = {
        {"Tel.: ", &b.telefon}, {"Fax.: ", &b.fax}, {"eMail.: ", &b.eMail}, {"Internet: ", &b.internet}};
    for (const auto& [vor, text] : zeilen)
        if (!text->isEmpty())
            kopf += QLatin1String(vor) + *text + Absatz;
    s.rein(kopf);
}
} // namespace

void Briefbau::erstellen(TextSteuerung& tx, const Briefdaten& b, const QDate& heute, const Variante& v)
{
    Schreiber s(tx, b, v);
    tx.setPageMarginT(qRound(b.abstandObenMm * TwipsJeMm));
    tx.setText(QString());
    schrift(tx, b.kopfSchrift);
    groesse(tx, b.kopfGroesse);
    tx.schrift().setFontBold(b.kopfFett);
    farbe(tx, b.kopfFarbe);
    kopfZeilen(s, b);
    // The last break of the letterhead opened a new paragraph, so this ends the right alignment
    // without moving the lines above.
    tx.absatz().setAlignment(0);
    s.rein(Absatz);
    s.abAdresse(heute);
}

void Briefbau::mitVorlage(TextSteuerung& tx, const Briefdaten& b, const QDate& heute, const Variante& v)
{
    Schreiber s(tx, b, v);
    tx.moveCursor(QTextCursor::End);
    groesse(tx, b.kopfGroesse);
    // A seamless letter switches to the letterhead font at once; otherwise the template's font
    // goes on until datum sets the text font.
    if (v.vorlageNahtlos)
        schrift(tx, b.kopfSchrift);
    tx.absatz().setAlignment(0);
    if (!v.vorlageNahtlos)
        s.rein(Absatz);
    // Matters for the sender line, since the address block sets its own weight after it.
    tx.schrift().setFontBold(false);
    s.abAdresse(heute);
}

Briefbau::Variante Briefbau::Variante::serienbrief(Serie art, const Textdokument* gemeinsam)
{
    // What is not set here keeps the single letter's default. Druck alone has one break after the
    // sender line; Vorlage alone has the "Betreff: " label and does without the bold address and
    // the closing font.
    Variante v;
    v.absenderUmbrueche = art == Serie::Druck ? 1 : 2;
    v.zeichenNebenDatum = true;
    v.betreffEtikett = art == Serie::Vorlage;
    v.anredeSonstAllgemein = true;
    v.anredeZeileNurBekannte = true;
    v.adresseFett = art != Serie::Vorlage;
    v.schlussSchrift = art != Serie::Vorlage;
    v.vorlageNahtlos = true;
    // Only the pointer is kept, so the document must exist until the letters are typed; null means
    // no common text.
    v.gemeinsam = gemeinsam;
    return v;
}

void Briefbau::bausteinEintragen(Briefdaten& b, int nr, const Textbaustein* baustein)
{
    b.bausteinNr = nr;
    // The number is entered even without a block, so baustein() still runs: size 0 then keeps the
    // size in force and colour 0 sets black. Text, font and flags stay as the record has them,
    // empty in a new one.
    if (!baustein) {
        b.bausteinGroesse = 0;
        b.bausteinFarbe = 0;
        return;
    }
    b.bausteinSchrift = baustein->schrift;
    b.bausteinGroesse = baustein->groesse;
    b.bausteinText = baustein->text;
    b.bausteinFarbe = baustein->farbe;
    b.bausteinFett = baustein->fett;
    b.bausteinKursiv = baustein->kursiv;
    b.bausteinUnterstrichen = baustein->unterstrichen;
    b.bausteinDurchgestrichen = baustein->durchgestrichen;
}

QString Briefbau::datumText(const QDate& tag)
{
    return QStringLiteral("%1. %2 %3")
        .arg(tag.day(), 2, 10, QLatin1Char('0'))
        .arg(Monate::name(tag.month()))
        .arg(tag.year(), 4, 10, QLatin1Char('0'));
}

QString Briefbau::vorlagePfad(const QString& datenPfad, const QString& progPfad)
{
    // The first hit wins, so a copy in the letter folder hides the program folder's. An empty
    // folder is skipped, because the bare file name would be looked for in the current directory.
    for (const QString& ordner : {datenPfad, progPfad}) {
        if (ordner.isEmpty())
            continue;
        const QFileInfo info(ordner + VorlageName);
        if (info.isFile())
            return info.filePath();
    }
    return QString();
}

QString Briefbau::vorlageFehltText(const QString& datenPfad)
{
    return QStringLiteral("Vorlage  Briefkopf.txm   nicht gefunden! Legen Sie zuerst im Verzeichnis dieses "
                          "Programmes ") +
           datenPfad + QStringLiteral(" eine Vorlage Namens Briefkopf.txm an");
}

} // namespace scribolo
