/*
 * Reads and writes the bar's settings files in the data folder and prepares its picture folder.
 * Values travel between a Leistenzustand or a Knoepfe set and records: the helpers iconSaetze and
 * knopfSaetze lay out buttons 2 to 16 for both the single-file writers and the joint write in
 * KnopfSchreiben. File names are appended directly to gDatenPfad and gProgPfad, so both must end
 * with a separator. BildordnerEinrichten sets gIconPfad, which has to happen before that path is
 * used.
 */
#include "leiste/leistendateien.h"

#include "datenbank/dateikopie.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QDir>
#include <QFileInfo>

namespace leistor {

namespace {
const QString minMaxDatei = QStringLiteral("minmax.lbr");
const QString iconDatei = QStringLiteral("icn.lbr");
const QString rahmenDatei = QStringLiteral("Rahmen.lbr");
const QString knopfDatei = QStringLiteral("buttons.lbr");
const QString platzhalter = QStringLiteral("non.ico");

// The result is false in every case, so that a writer can put this behind || and return the
// failure in one expression.
bool melden(const QString& pfad, const QString& fehler, QString* meldung)
{
    if (meldung)
        *meldung = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\n%1\n%2").arg(pfad, fehler);
    return false;
}

bool schreiben(const QString& pfad, const QList<QVariantList>& saetze, QString* meldung)
{
    QString fehler;
    return SatzDatei::schreiben(pfad, saetze, &fehler) || melden(pfad, fehler, meldung);
}

// All names share one record, where field 0 belongs to button 2 and field 14 to button 16.
// IconsLesen depends on this order.
QList<QVariantList> iconSaetze(const Leistenzustand& z)
{
    QVariantList namen;
    for (int i = 2; i <= 16; ++i)
        namen << z.gIcons[i];
    return {namen};
}

QList<QVariantList> knopfSaetze(const Knoepfe& knoepfe)
{
    QList<QVariantList> saetze;
    // Tag and tooltip are fields 1 and 2; ButtonsLesen skips the leading 0, but dropping it would
    // shift both.
    for (int i = 2; i <= 16; ++i)
        saetze.append({0, knoepfe[i].tag, knoepfe[i].tipp});
    return saetze;
}

QByteArray alsDatei(const QList<QVariantList>& saetze)
{
    QByteArray inhalt;
    for (const QVariantList& s : saetze)
        inhalt += SatzDatei::satzZeile(s);
    return inhalt;
}

// A picture name as a bare file name: older files may name a folder in front of it, in
// either kind of separator. Empty when no file name is left.
QString dateiname(const QString& eintrag)
{
    // Without a separator both searches give -1, and mid(0) keeps the whole name.
    // "C:\Icons\exp.ico" becomes "exp.ico", while "Icons/" leaves nothing and so leads to the
    // default.
    const QString name =
        eintrag.mid(qMax(eintrag.lastIndexOf(QLatin1Char('/')), eintrag.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}
} // namespace

QStringList Leistendateien::standardIcons()
{
    QStringList namen{QStringLiteral("exp.ico"), QStringLiteral("iex.ico"), QStringLiteral("ksl.ico"),
                      QStringLiteral("kqb.ico"), QStringLiteral("vnd.ico")};
    while (namen.size() < 15)
        namen << platzhalter;
    return namen;
}

void Leistendateien::MinMaxLesen(Leistenzustand& z)
{
    // A missing or unreadable value reads as false.
    const Satz s = SatzDatei::ersterSatz(z.gDatenPfad + minMaxDatei);
    z.gKlein = s.flag(0);
    bool ok = false;
    const qint64 anordnung = s.ganzzahl(1, &ok);
    // Any other number, such as 2, leaves gAnordnung as it was, whereas gKlein is set on every
    // call.
    if (ok && (anordnung == 0 || anordnung == 1 || anordnung == 3))
        z.gAnordnung = int(anordnung);
}

bool Leistendateien::MinMaxSchreiben(const Leistenzustand& z, QString* meldung)
{
    return schreiben(z.gDatenPfad + minMaxDatei, {{z.gKlein, z.gAnordnung}}, meldung);
}

bool Leistendateien::IconsLesen(Leistenzustand& z, QString* meldung)
{
    const QStringList vorgabe = standardIcons();
    const QString pfad = z.gDatenPfad + iconDatei;
    bool geschrieben = true;
    if (!QFileInfo::exists(pfad)) {
        for (int i = 0; i < 15; ++i)
            z.gIcons[i + 2] = vorgabe[i];
        // A failed write is only remembered. Reading goes on below, where each name that is not
        // found is replaced by its default, so the state is filled either way.
        geschrieben = IconsSchreiben(z, meldung);
    }
    const Satz s = SatzDatei::ersterSatz(pfad);
    for (int i = 0; i < 15; ++i) {
        const QString name = dateiname(s.text(i));
        z.gIcons[i + 2] = name.isEmpty() ? vorgabe[i] : name;
    }
    return geschrieben;
}

bool Leistendateien::IconsSchreiben(const Leistenzustand& z, QString* meldung)
{
    return schreiben(z.gDatenPfad + iconDatei, iconSaetze(z), meldung);
}

void Leistendateien::RahmenLesen(Leistenzustand& z)
{
    z.gRahmen = SatzDatei::ersterSatz(z.gDatenPfad + rahmenDatei).flag(0);
}

bool Leistendateien::RahmenSchreiben(const Leistenzustand& z, QString* meldung)
{
    return schreiben(z.gDatenPfad + rahmenDatei, {{z.gRahmen}}, meldung);
}

bool Leistendateien::ButtonsLesen(const QString& datenPfad, Knoepfe& knoepfe)
{
    QList<Satz> saetze;
    // Both tests come before the first assignment, so on false the caller's buttons are untouched.
    if (!QFileInfo(datenPfad + knopfDatei).isFile() || !SatzDatei::lesen(datenPfad + knopfDatei, &saetze))
        return false;
    for (int i = 2; i <= 16; ++i) {
        // value() gives an empty record when the file has fewer than 15, instead of reading past
        // the end of the list.
        const Satz s = saetze.value(i - 2);
        knoepfe[i] = {s.text(1), s.text(2)};
    }
    return true;
}

bool Leistendateien::ButtonsSchreiben(const QString& datenPfad, const Knoepfe& knoepfe, QString* meldung)
{
    return schreiben(datenPfad + knopfDatei, knopfSaetze(knoepfe), meldung);
}

bool Leistendateien::KnopfSchreiben(const Leistenzustand& z, const Knoepfe& knoepfe, QString* meldung)
{
    Dateikopie::Satz satz(z.gDatenPfad);
    QString grund;
    // Both files are first written into the set, and only einsetzen puts them in place. The &&
    // chain stops at the first failure, so a set with one file missing is never put in place, and
    // grund belongs to the step that failed.
    if (satz.schreiben(alsDatei(iconSaetze(z)), iconDatei, &grund) == 0 &&
        satz.schreiben(alsDatei(knopfSaetze(knoepfe)), knopfDatei, &grund) == 0 && satz.einsetzen(&grund) == 0)
        return true;
    return melden(z.gDatenPfad, grund, meldung);
}

void Leistendateien::verwaisteEntfernen(const Leistenzustand& z)
{
    Dateikopie::verwaisteEntfernen(z.gDatenPfad, {QStringLiteral("*.lbr")});
}

QStringList Leistendateien::OrdnerKopieren(const QString& quelle, const QString& ziel)
{
    QStringList fehlgeschlagen;
    if (Plattform::gleicheDatei(quelle, ziel))
        return fehlgeschlagen;
    // Subfolders are not listed and therefore not copied; hidden files are.
    const QStringList namen = QDir(quelle).entryList(QDir::Files | QDir::Hidden);
    for (const Dateikopie::Fehlschlag& f : Dateikopie::dateienKopieren(quelle, namen, ziel, Dateikopie::Art::Einzeln))
        fehlgeschlagen << f.datei;
    return fehlgeschlagen;
}

bool Leistendateien::BildordnerEinrichten(Leistenzustand& z, QString* meldung)
{
    z.gIconPfad = z.gDatenPfad + QStringLiteral("Icons/");
    // The result of mkpath is not needed, because the folder test at the end decides. A portable
    // bar skips this step.
    if (!z.gPortabel)
        QDir().mkpath(z.gIconPfad);
    // Only "non.ico" is looked for. While it is there, other deleted pictures are not brought
    // back; once it is missing, the whole shipped folder is copied again and replaces pictures of
    // the same name.
    if (!QFileInfo(z.gIconPfad + platzhalter).isFile()) {
        // A picture that could not be copied shows the placeholder or the built-in picture.
        [[maybe_unused]] const QStringList fehlend =
            OrdnerKopieren(z.gProgPfad + QStringLiteral("Icons/"), z.gIconPfad);
    }
    if (Plattform::OrdnerVorhanden(z.gIconPfad))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Verzeichnis Icons nicht gefunden. Installieren Sie die Toolbar neu");
    return false;
}

} // namespace leistor
