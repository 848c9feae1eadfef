#include "auftrag/kopierlauf.h"

#include "baumkopie.h"
#include "plattform.h"

#include <QDir>
#include <QFileInfo>

using Plattform::mitSchraegstrich;

namespace {

// A folder without its trailing "/"; the root stays "/".
QString ohneSchraegstrich(QString pfad)
{
    if (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

QString letzterTeil(const QString& ordner) { return ordner.mid(ordner.lastIndexOf(QLatin1Char('/')) + 1); }

QString elternOrdner(const QString& ordner)
{
    const int schnitt = ordner.lastIndexOf(QLatin1Char('/'));
    return schnitt <= 0 ? QStringLiteral("/") : ordner.left(schnitt);
}

QString unter(const QString& ordner, const QString& name)
{
    return name.isEmpty() ? ordner : mitSchraegstrich(ordner) + name;
}

// Where the tree of a whole-folder job comes from and goes to.
struct Baum {
    QString von;
    QString nach;
};

Baum baumVon(Richtung richtung, const Auftrag& a)
{
    if (richtung == Richtung::Sichern) {
        const QString quelle = ohneSchraegstrich(a.quelle);
        return {quelle, unter(ohneSchraegstrich(a.zielOrdner), letzterTeil(quelle))};
    }
    // Back into the parent of the source folder, under the backup's own name, which is
    // the source folder's name.
    const QString sicherung = ohneSchraegstrich(a.ziel);
    return {sicherung, unter(elternOrdner(ohneSchraegstrich(a.quelle)), letzterTeil(sicherung))};
}

void verweigern(Kopierergebnis& e, const QString& titel, const QString& text)
{
    e.verweigert = true;
    e.titel = titel;
    e.text = text;
}

// The receiving folder of a backup is made when missing (one level: the chosen target
// folder must still be there).
bool empfangBereit(Richtung richtung, const QString& lesen, Kopierergebnis& e)
{
    const bool sichern = richtung == Richtung::Sichern;
    if (!sichern) {
        if (Plattform::OrdnerVorhanden(lesen))
            return true;
        verweigern(e, QStringLiteral("Wiederherstellung Fehler"),
                   QStringLiteral("Das Verzeichnis %1  wurde nicht gefunden!\nWiederherstellung wird abgebrochen!")
                       .arg(lesen));
        return false;
    }
    const QString empfang = e.empfangsOrdner;
    if (Plattform::OrdnerVorhanden(empfang))
        return true;
    if (!Plattform::OrdnerVorhanden(elternOrdner(ohneSchraegstrich(empfang)))) {
        verweigern(
            e, QStringLiteral("Sicherung Fehler"),
            QStringLiteral("Das Verzeichnis %1  wurde nicht gefunden!\nSicherung wird abgebrochen!").arg(empfang));
        return false;
    }
    if (QDir().mkdir(empfang))
        return true;
    verweigern(e, QStringLiteral("Sicherung anlegen"),
               QStringLiteral("Der Pfad %1  wurde nicht gefunden!").arg(empfang));
    return false;
}

bool ineinander(const QString& a, const QString& b)
{
    return Baumkopie::liegtInnerhalb(a, b) || Baumkopie::liegtInnerhalb(b, a);
}

} // namespace

Kopierergebnis auftragAusfuehren(Richtung richtung, const Auftrag& auftrag, const QStringList& namen,
                                 const Kopierrueckmeldung& r)
{
    const bool sichern = richtung == Richtung::Sichern;
    const QString lesen = mitSchraegstrich(sichern ? auftrag.quelle : auftrag.ziel);
    Kopierergebnis e;
    e.empfangsOrdner = mitSchraegstrich(sichern ? auftrag.ziel : auftrag.quelle);
    const Baum baum = baumVon(richtung, auftrag);

    if (!sichern && !empfangBereit(richtung, lesen, e))
        return e;
    if (Baumkopie::liegtInnerhalb(e.empfangsOrdner, lesen) || (auftrag.komplett && ineinander(baum.nach, baum.von))) {
        verweigern(e, sichern ? QStringLiteral("Sicherung anlegen") : QStringLiteral("Wiederherstellung Fehler"),
                   sichern ? QStringLiteral("Das Ziel  %1  liegt im Quellverzeichnis  %2  oder ist es selbst.\n"
                                            "Die Sicherung wird nicht ausgeführt.")
                                 .arg(e.empfangsOrdner, lesen)
                           : QStringLiteral("Das Verzeichnis  %1  liegt in der Sicherung  %2  oder ist sie selbst.\n"
                                            "Die Wiederherstellung wird nicht ausgeführt.")
                                 .arg(e.empfangsOrdner, lesen));
        return e;
    }
    if (sichern && !empfangBereit(richtung, lesen, e))
        return e;

    bool fehlerMarke = false;
    const qint64 anzahl = namen.size();
    for (qint64 i = 0; i < anzahl; ++i) {
        if (r.abbrechen && r.abbrechen()) {
            e.abgebrochen = true;
            return e;
        }
        const QString& name = namen.at(i);
        if (!istEinfacherDateiname(name)) {
            e.nichtKopiert.append({name, QStringLiteral("kein einfacher Dateiname")});
            fehlerMarke = true;
        } else if (!Plattform::FileExists(lesen + name)) {
            e.nichtKopiert.append({lesen + name, QStringLiteral("nicht gefunden")});
            if (r.dateiFehlt && r.dateiFehlt(lesen + name))
                fehlerMarke = true;
        } else {
            const QString nach = e.empfangsOrdner + name;
            const Baumkopie::Ergebnis k = Baumkopie::dateiKopieren(lesen + name, nach, {nullptr, r.abbrechen});
            e.dateien += k.dateien;
            if (k.abgebrochen) {
                e.abgebrochen = true;
                return e;
            }
            if (!k.fehlschlaege.isEmpty()) {
                const QString grund = k.fehlschlaege.first().grund;
                e.nichtKopiert.append({nach, grund});
                fehlerMarke = true;
                if (r.nichtKopierbar)
                    r.nichtKopierbar(nach, grund);
            }
        }
        if (r.fortschritt)
            r.fortschritt(i + 1, anzahl);
    }

    if (auftrag.komplett && fehlerMarke) {
        e.nichtKopiert.append({baum.von, QStringLiteral("das Verzeichnis wurde nicht kopiert, weil Dateien der Liste "
                                                        "fehlen oder nicht kopiert werden konnten")});
    } else if (auftrag.komplett) {
        const Baumkopie::Ergebnis b = Baumkopie::kopieren(baum.von, baum.nach, {r.fortschritt, r.abbrechen});
        e.abgebrochen = b.abgebrochen;
        e.dateien += b.dateien;
        for (const Baumkopie::Fehlschlag& f : b.fehlschlaege)
            e.nichtKopiert.append({f.pfad, f.grund});
    }
    // A copy counts as made once it is on the disk: the closing message must stay true
    // when the stick is pulled right after it.
    QString grund;
    if (!e.abgebrochen && e.dateien > 0 && !Baumkopie::festschreiben(e.empfangsOrdner, &grund))
        e.nichtKopiert.append({e.empfangsOrdner, grund});
    return e;
}
