#include "letters/briefbau.h"

#include "letters/textbaustein.h"
#include "monate.h"
#include "textdokument.h"
#include "textformate.h"
#include "textsteuerung.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
using E = Briefdaten;

const QString Absatz = QStringLiteral("\r\n");
const QString T4 = QStringLiteral("\t\t\t\t");
constexpr double TwipsJeMm = 56.7;

// A record entry read as a number, as the form wrote it; no value when it is none.
bool zahl(const QString& text, double* wert)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (ok)
        *wert = d;
    return ok;
}

// A font or size the control cannot take leaves the previous format in force; the text
// that follows is still written.
void schrift(TextSteuerung& tx, const QString& name)
{
    if (!name.trimmed().isEmpty())
        tx.setFontName(name);
}

void groesse(TextSteuerung& tx, const QString& punkte)
{
    double d = 0;
    if (zahl(punkte, &d) && d > 0)
        tx.setFontSize(d);
}

void farbe(TextSteuerung& tx, const QString& rgb)
{
    double d = 0;
    if (zahl(rgb, &d) && d >= 0 && d <= 0xFFFFFF)
        tx.setForeColor(int(d));
}

class Schreiber
{
public:
    Schreiber(TextSteuerung& tx, const Briefdaten& b, const Briefbau::Variante& v) : tx(tx), b(b), v(v) {}

    void rein(const QString& text) { tx.setSelText(text); }

    // The lines above the name: the form of address on its own line where it has one.
    void anredeZeilen(const QString& einzug)
    {
        const QString& anrede = b[E::Anrede];
        QString zeile;
        if (anrede == QLatin1String("Herr Dr."))
            zeile = QStringLiteral("Herrn Dr.");
        else if (anrede == QLatin1String("Liebe") || anrede == QLatin1String("Liebe Schwester"))
            zeile = QStringLiteral("Frau");
        else if (anrede == QLatin1String("Lieber") || anrede == QLatin1String("Lieber Bruder"))
            zeile = QStringLiteral("Herrn");
        else if (v.anredeZeileNurBekannte) {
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
        rein(einzug + b[E::Vorname] + QLatin1Char(' ') + b[E::Nachname] + Absatz);
    }

    void zuHaenden(const QString& einzug)
    {
        if (!b[E::NameZHd].isEmpty())
            rein(einzug + QStringLiteral("z.Hd. ") + b[E::AnredeZHd] + QLatin1Char(' ') + b[E::NameZHd] + Absatz);
    }

    // One rule for both layouts: no line for the home country, by code or by name.
    void land(const QString& einzug)
    {
        const QString& name = b[E::Land];
        if (b[E::LaenderKz] != QLatin1String("D") && !name.isEmpty() && name.toLower() != QLatin1String("deutschland"))
            rein(einzug + name.toUpper() + Absatz);
    }

    // The street line ends in a small line break, so the town follows closely.
    void ort()
    {
        tx.setFontSize(6);
        rein(Absatz);
        groesse(tx, b[E::GroesseRechts]);
    }

    void absender(const QString& einzug)
    {
        if (b.an(E::AbsenderZeigen)) {
            tx.setFontSize(7);
            rein(einzug + b[E::AbsenderZeile] + Absatz.repeated(v.absenderUmbrueche));
        }
    }

    void adresseLinks()
    {
        absender(QString());
        groesse(tx, b[E::GroesseLinks]);
        tx.setFontBold(v.adresseFett);
        anredeZeilen(QString());
        zuHaenden(QString());
        rein(b[E::Strasse]);
        ort();
        rein(b[E::Plz] + QLatin1Char(' ') + b[E::Ort] + Absatz);
        land(QString());
    }

    void adresseRechts()
    {
        tx.setTabCurrent(4);
        tx.setTabType(1);
        double mm = 0;
        if (zahl(b[E::AbstandLinks], &mm))
            tx.setTabPos(qRound(mm * TwipsJeMm));
        absender(T4);
        groesse(tx, b[E::GroesseRechts]);
        tx.setFontBold(v.adresseFett);
        anredeZeilen(T4);
        zuHaenden(T4);
        // Every line of the street, each at the address tab stop; blank further lines
        // are left out as an empty second line always was.
        const QStringList zeilen = b[E::Strasse].split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        rein(T4 + zeilen.value(0));
        for (int i = 1; i < zeilen.size(); ++i)
            if (!zeilen.at(i).trimmed().isEmpty())
                rein(Absatz + T4 + zeilen.at(i));
        ort();
        rein(T4 + b[E::Plz] + QLatin1Char(' ') + b[E::Ort] + Absatz);
        land(T4);
    }

    void datum(const QDate& heute)
    {
        schrift(tx, b[E::TextSchrift]);
        groesse(tx, b[E::TextGroesse]);
        tx.setFontBold(false);
        rein(Absatz + Absatz + Absatz);
        const QString tag = b[E::DatumText].isEmpty() ? Briefbau::datumText(heute) : b[E::DatumText];
        if (v.zeichenNebenDatum) {
            // Labels and date in one right-aligned line, the values in the line below.
            const QString& unser = b[E::UnserZeichen];
            const bool zeichen = !unser.isEmpty() || !b[E::IhrZeichen].isEmpty();
            if (zeichen) {
                rein(QStringLiteral("Unser Zeichen:\t\t"));
                rein(QStringLiteral("Ihr Zeichen:\t\t"));
            }
            tx.setAlignment(1);
            rein(tag);
            if (zeichen) {
                rein(Absatz);
                rein(unser + QStringLiteral("\t\t\t"));
                rein(b[E::IhrZeichen]);
            }
            return;
        }
        tx.setAlignment(1);
        rein(tag);
        rein(Absatz + Absatz + Absatz);
        tx.setAlignment(0);
    }

    void zeichenBetreffBezug()
    {
        const QString& unser = b[E::UnserZeichen];
        if (!v.zeichenNebenDatum && (!unser.isEmpty() || !b[E::IhrZeichen].isEmpty())) {
            rein(QStringLiteral("Unser Zeichen: ") + unser);
            rein(QString(qMax(0, 30 - int(unser.size())), QLatin1Char(' ')));
            rein(QStringLiteral("Ihr Zeichen: ") + b[E::IhrZeichen]);
        }
        rein(Absatz + Absatz);
        tx.setAlignment(0);
        if (!b[E::Betreff].isEmpty())
            rein((v.betreffEtikett ? QStringLiteral("Betreff: ") : QString()) + b[E::Betreff] + Absatz + Absatz);
        if (!b[E::Bezug].isEmpty())
            rein(QStringLiteral("Bezug: ") + b[E::Bezug] + Absatz);
        rein(Absatz);
        if (!b[E::MitgliedsNr].isEmpty() || b.an(E::MitgliedsNrZeile))
            rein(QStringLiteral("Mitglieds-Nr.: ") + b[E::MitgliedsNr] + Absatz);
        rein(Absatz + Absatz);
    }

    QString anredeSatz() const
    {
        const QString& zhd = b[E::NameZHd];
        if (!zhd.isEmpty()) {
            const QString& a = b[E::AnredeZHd];
            if (a == QLatin1String("Herrn"))
                return QStringLiteral("Sehr geehrter Herr ") + zhd + QLatin1Char(',');
            if (a == QLatin1String("Frau"))
                return QStringLiteral("Sehr geehrte Frau ") + zhd + QLatin1Char(',');
            if (a == QLatin1String("Frl."))
                return QStringLiteral("Sehr geehrtes Fräulein ") + zhd + QLatin1Char(',');
            return QString();
        }
        const QString& a = b[E::Anrede];
        const QString& vor = b[E::Vorname];
        const QString& nach = b[E::Nachname];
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
        if (a == QLatin1String("Hallo") || a == QLatin1String("Liebe") || a == QLatin1String("Lieber"))
            return a + QLatin1Char(' ') + vor + QLatin1Char(',');
        if (a == QLatin1String("Liebe Schwester") || a == QLatin1String("Lieber Bruder"))
            return a + QStringLiteral(" ,");
        if (a == QLatin1String("Familie"))
            return QStringLiteral("Sehr geehrte Familie ") + nach + QLatin1Char(',');
        return v.anredeSonstAllgemein ? QStringLiteral("Sehr geehrte Damen und Herren, ") : QString();
    }

    void anrede()
    {
        if (b.an(E::AnredeSchreiben)) {
            const QString satz = anredeSatz();
            if (!satz.isEmpty())
                rein(satz + Absatz);
        }
        rein(Absatz);
    }

    void baustein()
    {
        double nr = 0;
        if (!zahl(b[E::BausteinNr], &nr) || nr <= 0)
            return;
        schrift(tx, b[E::BausteinSchrift]);
        groesse(tx, b[E::BausteinGroesse]);
        tx.setFontBold(b.an(E::BausteinFett));
        tx.setFontItalic(b.an(E::BausteinKursiv));
        tx.setFontUnderline(b.an(E::BausteinUnterstrichen));
        tx.setFontStrikethru(b.an(E::BausteinDurchgestrichen));
        farbe(tx, b[E::BausteinFarbe]);
        rein(b[E::BausteinText]);
        // What follows the text block goes on in the letterhead font at the address size.
        schrift(tx, b[E::KopfSchrift]);
        groesse(tx, b[E::GroesseRechts]);
        tx.setFontBold(b.an(E::KopfFett));
        tx.setFontItalic(false);
        tx.setFontUnderline(false);
        tx.setFontStrikethru(false);
        farbe(tx, b[E::KopfFarbe]);
    }

    // The common text of the serial letters with its own formatting, right after the
    // salutation; the block, when there is one, follows it directly.
    void gemeinsam()
    {
        if (!v.gemeinsam)
            return;
        QTextCursor c = tx.textCursor();
        Textformate::einfuegen(tx.dokument(), c, *v.gemeinsam);
        tx.setTextCursor(c);
    }

    void schluss()
    {
        rein(Absatz + Absatz);
        if (v.schlussSchrift) {
            schrift(tx, b[E::KopfSchrift]);
            groesse(tx, b[E::KopfGroesse]);
            tx.setFontBold(false);
            tx.setFontItalic(false);
            tx.setFontUnderline(false);
            tx.setFontStrikethru(false);
            tx.setForeColor(0);
        }
        if (b.an(E::GrussSchreiben))
            rein(b[E::Grussformel]);
        rein(Absatz + Absatz + Absatz + Absatz);
        if (b.an(E::AnlagenSchreiben))
            rein(QStringLiteral("Anlage(n): ") + b[E::Anlagen]);
        // Nothing stays selected in the finished letter.
        tx.setSelStart(0);
        tx.setSelLength(tx.Text().size());
        tx.setSelLength(0);
    }

    // Everything from the address block on, the same in both builders.
    void abAdresse(const QDate& heute)
    {
        if (b.an(E::AdresseLinks))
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
    if (!b.an(E::BriefkopfErzeugen)) {
        s.rein(Absatz.repeated(9));
        return;
    }
    s.tx.setAlignment(b.an(E::AdresseLinks) ? 1 : 0);
    QString kopf = b[E::AbsName] + Absatz + b[E::AbsStrasse] + Absatz;
    if (!b[E::Postfach].isEmpty())
        kopf += QStringLiteral("Postfach: ") + b[E::Postfach] + Absatz;
    kopf += b[E::AbsOrt] + Absatz + Absatz;
    const std::pair<const char*, E::Eintrag> zeilen[] = {
        {"Tel.: ", E::Telefon}, {"Fax.: ", E::Fax}, {"eMail.: ", E::EMail}, {"Internet: ", E::Internet}};
    for (const auto& [vor, eintrag] : zeilen)
        if (!b[eintrag].isEmpty())
            kopf += QLatin1String(vor) + b[eintrag] + Absatz;
    s.rein(kopf);
}
} // namespace

void Briefbau::erstellen(TextSteuerung& tx, const Briefdaten& b, const QDate& heute, const Variante& v)
{
    Schreiber s(tx, b, v);
    double mm = 0;
    if (zahl(b[E::AbstandOben], &mm))
        tx.setPageMarginT(qRound(mm * TwipsJeMm));
    tx.setText(QString());
    schrift(tx, b[E::KopfSchrift]);
    groesse(tx, b[E::KopfGroesse]);
    tx.setFontBold(b.an(E::KopfFett));
    farbe(tx, b[E::KopfFarbe]);
    kopfZeilen(s, b);
    tx.setAlignment(0);
    s.rein(Absatz);
    s.abAdresse(heute);
}

void Briefbau::mitVorlage(TextSteuerung& tx, const Briefdaten& b, const QDate& heute, const Variante& v)
{
    Schreiber s(tx, b, v);
    tx.moveCursor(QTextCursor::End);
    groesse(tx, b[E::KopfGroesse]);
    if (v.vorlageNahtlos)
        schrift(tx, b[E::KopfSchrift]);
    tx.setAlignment(0);
    if (!v.vorlageNahtlos)
        s.rein(Absatz);
    tx.setFontBold(false);
    s.abAdresse(heute);
}

Briefbau::Variante Briefbau::Variante::serienbrief(Serie art, const Textdokument* gemeinsam)
{
    Variante v;
    v.absenderUmbrueche = art == Serie::Druck ? 1 : 2;
    v.zeichenNebenDatum = true;
    v.betreffEtikett = art == Serie::Vorlage;
    v.anredeSonstAllgemein = true;
    v.anredeZeileNurBekannte = true;
    v.adresseFett = art != Serie::Vorlage;
    v.schlussSchrift = art != Serie::Vorlage;
    v.vorlageNahtlos = true;
    v.gemeinsam = gemeinsam;
    return v;
}

void Briefbau::bausteinEintragen(Briefdaten& b, int nr, const Textbaustein* baustein)
{
    b[E::BausteinNr] = QString::number(nr);
    if (!baustein) {
        b[E::BausteinGroesse] = b[E::BausteinFarbe] = QStringLiteral("0");
        return;
    }
    b[E::BausteinSchrift] = baustein->schrift;
    b[E::BausteinGroesse] = Briefdaten::zahlText(baustein->groesse);
    b[E::BausteinText] = baustein->text;
    b[E::BausteinFarbe] = QString::number(baustein->farbe);
    b.setze(E::BausteinFett, baustein->fett);
    b.setze(E::BausteinKursiv, baustein->kursiv);
    b.setze(E::BausteinUnterstrichen, baustein->unterstrichen);
    b.setze(E::BausteinDurchgestrichen, baustein->durchgestrichen);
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
