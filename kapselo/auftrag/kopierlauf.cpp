#include "auftrag/kopierlauf.h"

#include "dateien/baumkopie.h"
#include "grundwerte/plattform.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace kapselo {

using Plattform::letzterTeil;
using Plattform::mitSchraegstrich;
using Plattform::ohneSchraegstrich;

namespace {

// The folder an absolute folder lies in; the root's is the root.
QString elternOrdner(const QString& ordner) { return QFileInfo(ohneSchraegstrich(ordner)).path(); }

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
        return {ohneSchraegstrich(a.quelle), unter(ohneSchraegstrich(a.zielOrdner), letzterTeil(a.quelle))};
    }
    // Back into the parent of the source folder, under the backup's own name, which is
    // the source folder's name.
    return {ohneSchraegstrich(a.ziel), unter(elternOrdner(a.quelle), letzterTeil(a.ziel))};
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
    if (!Plattform::OrdnerVorhanden(elternOrdner(empfang))) {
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

// The part of pfad below ordner ("" for ordner itself), or a null text when pfad does not
// lie below it. Both without a trailing "/".
QString darunter(const QString& pfad, const QString& ordner)
{
    if (pfad == ordner)
        return QStringLiteral("");
    const QString anfang = mitSchraegstrich(ordner);
    return pfad.startsWith(anfang) ? pfad.mid(anfang.size()) : QString();
}

// Where the run's stage lies: in the folder that receives the tree, or beside it when it
// is still to come, so that a new tree arrives in one piece; for listed files alone, in
// their folder. *baumOrt: the tree's place below it.
QString stufenOrdner(const QString& empfang, const Baum& baum, bool komplett, QString* baumOrt)
{
    baumOrt->clear();
    if (!komplett)
        return empfang;
    if (Plattform::OrdnerVorhanden(baum.nach))
        return baum.nach;
    *baumOrt = letzterTeil(baum.nach);
    return elternOrdner(baum.nach);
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

    const QString empfang = ohneSchraegstrich(e.empfangsOrdner);
    QString baumOrt;
    const QString stufenPfad = stufenOrdner(empfang, baum, auftrag.komplett, &baumOrt);
    Baumkopie::Stufe stufe(stufenPfad);
    // The listed files join the tree's stage when they land in its folder, which is the
    // rule; a job whose files go elsewhere puts them in place on their own first.
    const QString dateiOrt = darunter(empfang, stufenPfad);
    std::optional<Baumkopie::Stufe> eigene;
    if (dateiOrt.isNull() && !namen.isEmpty())
        eigene.emplace(empfang);
    Baumkopie::Stufe& dateiStufe = eigene ? *eigene : stufe;
    const bool empfangDa = Plattform::OrdnerVorhanden(empfang);

    bool fehlerMarke = false;
    bool kopierFehler = false; // a file could not be read or written: the run is kept out
    const qint64 anzahl = namen.size();
    for (qint64 i = 0; i < anzahl && !e.abgebrochen; ++i) {
        if (r.abbrechen && r.abbrechen()) {
            e.abgebrochen = true;
            break;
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
            // A restore never makes the folder it writes the listed files into.
            const Baumkopie::Ergebnis k =
                empfangDa ? dateiStufe.dateiKopieren(lesen + name,
                                                     dateiOrt.isEmpty() ? name : dateiOrt + QLatin1Char('/') + name,
                                                     {nullptr, r.abbrechen})
                          : Baumkopie::Ergebnis{false, 0, 0, {{nach, QStringLiteral("Zielordner nicht gefunden")}}};
            e.abgebrochen = k.abgebrochen;
            if (!k.fehlschlaege.isEmpty()) {
                const Baumkopie::Fehlschlag& f = k.fehlschlaege.first();
                e.nichtKopiert.append({nach, f.grund});
                // A file the target's file system cannot hold (its name) is left out alone;
                // the closing message names it with its reason.
                if (!f.uebergangen) {
                    fehlerMarke = true;
                    kopierFehler = true;
                    if (r.nichtKopierbar)
                        r.nichtKopierbar(nach, f.grund);
                }
            }
        }
        if (r.fortschritt && !e.abgebrochen)
            r.fortschritt(i + 1, anzahl);
    }

    if (e.abgebrochen) {
        // What was copied before the stop stays: it arrives.
    } else if (auftrag.komplett && fehlerMarke) {
        e.nichtKopiert.append({baum.von, QStringLiteral("das Verzeichnis wurde nicht kopiert, weil Dateien der Liste "
                                                        "fehlen oder nicht kopiert werden konnten")});
    } else if (auftrag.komplett) {
        const Baumkopie::Ergebnis b = stufe.kopieren(baum.von, baumOrt, {r.fortschritt, r.abbrechen});
        e.abgebrochen = b.abgebrochen;
        for (const Baumkopie::Fehlschlag& f : b.fehlschlaege) {
            e.nichtKopiert.append({f.pfad, f.grund});
            kopierFehler = kopierFehler || !f.uebergangen;
        }
    }
    if (kopierFehler && !e.abgebrochen) {
        // Nothing of the run goes in place; its stages go with their objects.
        e.verworfen = true;
    } else {
        // Everything that arrives is on the disk before the run counts as done: the closing
        // message must stay true when the stick is pulled right after it. A copy that cannot
        // take its place takes the run back.
        const Baumkopie::Ergebnis b = Baumkopie::Stufe::einsetzen({eigene ? &*eigene : nullptr, &stufe});
        e.dateien = b.dateien;
        for (const Baumkopie::Fehlschlag& f : b.fehlschlaege)
            e.nichtKopiert.append({f.pfad, f.grund});
        e.verworfen = b.verworfen;
        e.offen = b.offen;
    }
    if (r.eingesetzt)
        r.eingesetzt();
    return e;
}

QList<Laufordner> laufOrdner(const Auftrag& auftrag)
{
    QList<Laufordner> ordner;
    const auto dazu = [&ordner](const QString& pfad, bool tief) {
        const QString p = ohneSchraegstrich(pfad);
        for (Laufordner& o : ordner)
            if (o.pfad == p) {
                o.tief = o.tief || tief;
                return;
            }
        ordner.append({p, tief});
    };
    for (Richtung r : {Richtung::Sichern, Richtung::Wiederherstellen}) {
        const Baum baum = baumVon(r, auftrag);
        dazu(r == Richtung::Sichern ? auftrag.ziel : auftrag.quelle, auftrag.komplett);
        if (auftrag.komplett) {
            dazu(baum.nach, true);
            dazu(elternOrdner(baum.nach), false);
        }
    }
    return ordner;
}

} // namespace kapselo
