/*
 * Keeps the backup jobs as small text files in one folder, with SatzDatei handling the record
 * format. Job files and file lists pass through a reader that checks lengths before the text is
 * taken apart; their fields are then checked before a job or a name is accepted. Captions are read
 * more leniently, with defaults in place of what is absent. Nothing is cached, so every call works
 * on the files as they are at that moment. Since the job file alone decides whether a job exists,
 * it is written last.
 */
#include "auftrag/auftragsdateien.h"

#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kapselo {

namespace {

QString unvollstaendig(int nr)
{
    return QStringLiteral("Die Einstellungen der Sicherung %1 sind unvollständig.").arg(nr);
}

// No field of a job's files is longer than a path can be; a file that holds a longer one
// is damaged, and showing it would keep the windows busy for long.
constexpr qsizetype kPfadHoechstens = PATH_MAX - 1; // bytes
// A job file: three such paths (each quote inside written twice), a flag and separators.
constexpr qint64 kSicherungHoechstens = 3 * (2 * kPfadHoechstens + 3) + 64;

QString zuLang(int nr, bool liste)
{
    return (liste ? QStringLiteral("Die Dateiliste der Sicherung %1 ist beschädigt: ")
                  : QStringLiteral("Die Einstellungen der Sicherung %1 sind beschädigt: "))
               .arg(nr) +
           QStringLiteral("ein Eintrag ist länger, als ein Pfad sein kann.");
}

// A path's limit counts bytes, while QString counts UTF-16 units. With a limit of 4095, a text of
// 2100 "ü" passes the first test but is 4200 bytes in UTF-8 and fails the second. The first test
// also spares encoding a text that is too long anyway.
bool feldZuLang(const Satz& s)
{
    for (int i = 0; i < s.anzahl(); ++i)
        if (s.feld(i).text.size() > kPfadHoechstens || QFile::encodeName(s.feld(i).text).size() > kPfadHoechstens)
            return true;
    return false;
}

// Reads a job's file; false when it cannot be opened. *zuLang: the file (dateiHoechstens)
// or a line (zeileHoechstens) is longer than its records of paths can be, and the file was
// not taken apart; the reading stops at the first line too long. 0: no limit.
bool lesen(const QString& pfad, qint64 dateiHoechstens, qsizetype zeileHoechstens, QList<Satz>* saetze, bool* zuLang)
{
    *zuLang = false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Tested before reading, so an oversized file is never loaded. Where PATH_MAX is 4096, the
    // limit of a job file is 3 * (2 * 4095 + 3) + 64 = 24643 bytes. The result is still true,
    // since the file could be opened; the caller must look at *zuLang.
    if (dateiHoechstens > 0 && f.size() > dateiHoechstens) {
        *zuLang = true;
        return true;
    }
    QByteArray bytes;
    // Kept outside the block loop because a line may run across blocks. With a limit of 8194, a
    // line with 5000 bytes at the end of one block and 4000 in the next is refused at 9000.
    qsizetype zeile = 0; // the length of the line read so far
    char block[1 << 16];
    for (qint64 n; (n = f.read(block, sizeof block)) > 0;) {
        for (qint64 i = 0; zeileHoechstens > 0 && i < n;) {
            const char* ende = static_cast<const char*>(std::memchr(block + i, '\n', size_t(n - i)));
            const qint64 bis = ende ? ende - block : n;
            zeile += bis - i;
            if (zeile > zeileHoechstens) {
                *zuLang = true;
                return true;
            }
            // Only a line break ends the count; without one, the rest of the block belongs to a
            // line that continues in the next block.
            if (ende)
                zeile = 0;
            // Steps over the line break, or past the end of the block when there was none, which
            // ends the loop.
            i = bis + 1;
        }
        bytes.append(block, n);
    }
    *saetze = SatzDatei::zerlegen(SatzDatei::dekodieren(bytes));
    return true;
}

// A folder of the job file: written quoted, not empty, absolute; relative folders would
// depend on where the program happened to be started.
bool ordnerFeld(const Satz& s, int i, QString* wert)
{
    // The count is checked first, so a record that is too short is refused without reaching for a
    // field it does not have.
    if (i >= s.anzahl() || !s.feld(i).inAnfuehrung)
        return false;
    *wert = s.feld(i).text;
    return wert->startsWith(QLatin1Char('/'));
}

using Plattform::mitSchraegstrich;

} // namespace

// Page 2 starts at job 11; every other value is treated as page 1.
int ersterAuftrag(int seite) { return seite == 2 ? kAuftraegeProSeite + 1 : 1; }

QString eigeneBeschriftung(int nr) { return QStringLiteral("Sicherung %1").arg(nr); }

// A NUL character is refused as well, because a path handed to the system ends there and would
// name a different file.
bool istEinfacherDateiname(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

Auftragsdateien::Auftragsdateien(const QString& ordner) : m_ordner(mitSchraegstrich(ordner)) {}

QString Auftragsdateien::sicherungsDatei(int nr) const { return m_ordner + QStringLiteral("Sicherung%1.txt").arg(nr); }

QString Auftragsdateien::dateiListe(int nr) const { return m_ordner + QStringLiteral("Dateien%1.txt").arg(nr); }

QString Auftragsdateien::beschriftungsDatei(int seite) const
{
    return m_ordner + (seite == 2 ? QStringLiteral("Button2.txt") : QStringLiteral("Button.txt"));
}

bool Auftragsdateien::hatAuftrag(int nr) const { return Plattform::FileExists(sicherungsDatei(nr)); }

bool Auftragsdateien::hatDateiListe(int nr) const { return Plattform::FileExists(dateiListe(nr)); }

bool Auftragsdateien::sicherungLesen(int nr, Auftrag* auftrag, QString* meldung) const
{
    *auftrag = Auftrag();
    if (!hatAuftrag(nr)) {
        *meldung = QStringLiteral("Die Datei Sicherung%1.txt  wurde nicht gefunden!").arg(nr);
        return false;
    }
    QList<Satz> saetze;
    bool lang = false;
    // A job file is limited as a whole, so no separate line limit is given (0).
    if (!lesen(sicherungsDatei(nr), kSicherungHoechstens, 0, &saetze, &lang)) {
        *meldung = QStringLiteral("Die Einstellungen der Sicherung %1 können nicht gelesen werden.").arg(nr);
        return false;
    }
    // Only a single record is tested for length here; no record or several fall through to the
    // message about incomplete settings.
    if (lang || (saetze.size() == 1 && feldZuLang(saetze.first()))) {
        *meldung = zuLang(nr, false);
        return false;
    }
    // Filled as a local value because ordnerFeld stores a field before it has judged it. *auftrag
    // receives the job only when all four fields are valid.
    Auftrag a;
    bool flagGut = false;
    // The chain must keep its order: the record count protects first(), and the field count
    // protects the access to field 3. The flag must stand without quotes, unlike the three
    // folders.
    const bool gut = saetze.size() == 1 && saetze.first().anzahl() == 4 && ordnerFeld(saetze.first(), 0, &a.quelle) &&
                     ordnerFeld(saetze.first(), 1, &a.ziel) && ordnerFeld(saetze.first(), 2, &a.zielOrdner) &&
                     !saetze.first().feld(3).inAnfuehrung;
    if (gut)
        a.komplett = saetze.first().flag(3, &flagGut);
    if (!gut || !flagGut) {
        *meldung = unvollstaendig(nr);
        return false;
    }
    // Only the source is given its trailing "/" here; ziel and zielOrdner are returned as they are
    // stored.
    a.quelle = mitSchraegstrich(a.quelle);
    *auftrag = a;
    return true;
}

bool Auftragsdateien::sicherungSchreiben(int nr, const Auftrag& auftrag, QString* meldung) const
{
    QString fehler;
    // The order of the four values must match the positions sicherungLesen reads.
    if (SatzDatei::schreiben(sicherungsDatei(nr),
                             {{auftrag.quelle, auftrag.ziel, auftrag.zielOrdner, auftrag.komplett}}, &fehler))
        return true;
    *meldung =
        QStringLiteral("Die Einstellungen der Sicherung %1 konnten nicht gespeichert werden: %2").arg(nr).arg(fehler);
    return false;
}

bool Auftragsdateien::dateienLesen(int nr, QStringList* namen, QStringList* abgelehnt, QString* meldung) const
{
    namen->clear();
    abgelehnt->clear();
    if (!hatDateiListe(nr)) {
        *meldung = QStringLiteral("Datei nicht gefunden!");
        return false;
    }
    QList<Satz> saetze;
    bool lang = false;
    // The file as a whole has no limit, since a list may hold any number of names. A line may have
    // 2 * 4095 + 4 = 8194 bytes where PATH_MAX is 4096, which leaves room for a longest path with
    // every character doubled.
    if (!lesen(dateiListe(nr), 0, 2 * kPfadHoechstens + 4, &saetze, &lang)) {
        *meldung = QStringLiteral("Die Dateiliste der Sicherung %1 kann nicht gelesen werden.").arg(nr);
        return false;
    }
    // One overlong field refuses the whole list as damaged, whereas a name that is merely not
    // plain is sorted out below and the others stay usable.
    if (!lang)
        for (const Satz& s : std::as_const(saetze))
            lang = lang || feldZuLang(s);
    if (lang) {
        *meldung = zuLang(nr, true);
        return false;
    }
    for (const Satz& s : saetze) {
        const QString name = s.text(0);
        // A record with more than one field is rejected even if its first field is a plain name;
        // only that first field is reported.
        if (s.anzahl() == 1 && istEinfacherDateiname(name))
            namen->append(name);
        else
            abgelehnt->append(name);
    }
    return true;
}

bool Auftragsdateien::dateienSchreiben(int nr, const QStringList& namen, bool komplett, QString* meldung) const
{
    QList<QVariantList> saetze;
    // For a whole folder the file is still written, without records, so that names from an earlier
    // list do not remain.
    if (!komplett) {
        for (const QString& n : namen)
            saetze.append({n});
    }
    QString fehler;
    if (SatzDatei::schreiben(dateiListe(nr), saetze, &fehler))
        return true;
    *meldung =
        QStringLiteral("Die Dateiliste der Sicherung %1 konnte nicht gespeichert werden: %2").arg(nr).arg(fehler);
    return false;
}

bool Auftragsdateien::auftragSchreiben(int nr, const Auftrag& auftrag, const QStringList& namen, QString* meldung) const
{
    return dateienSchreiben(nr, namen, auftrag.komplett, meldung) && sicherungSchreiben(nr, auftrag, meldung);
}

bool Auftragsdateien::loeschen(int nr, QString* meldung) const
{
    // Both files are first moved aside; only when both moves succeed are they removed,
    // so a job is either gone or untouched.
    QList<QPair<QByteArray, QByteArray>> beiseite;
    for (const QString& datei : {sicherungsDatei(nr), dateiListe(nr)}) {
        const QFileInfo info(datei);
        // exists() follows links and is false for a link whose target is gone; isSymLink catches
        // that case, so the link is removed too. A file that is absent is skipped, so a job
        // without a list can be deleted, and deleting nothing succeeds.
        if (!info.exists() && !info.isSymLink())
            continue;
        const QByteArray von = QFile::encodeName(datei);
        // The new name lies in the same folder, so the rename stays within one file system:
        // "Sicherung3.txt" becomes ".Sicherung3.txt.weg". A leftover file of that name is replaced
        // by the rename.
        const QByteArray nach =
            QFile::encodeName(m_ordner + QLatin1Char('.') + info.fileName() + QStringLiteral(".weg"));
        if (std::rename(von.constData(), nach.constData()) != 0) {
            // If the list cannot be moved, the job file moved in the first round gets its old name
            // back.
            for (const auto& b : beiseite)
                std::rename(b.second.constData(), b.first.constData());
            *meldung = QStringLiteral("Die Einstellungen der Sicherung %1 konnten nicht gelöscht werden.").arg(nr);
            return false;
        }
        beiseite.append({von, nach});
    }
    // From here on the job no longer exists for hatAuftrag, whatever becomes of the files moved
    // aside.
    for (const auto& b : beiseite)
        QFile::remove(QFile::decodeName(b.second));
    return true;
}

QStringList Auftragsdateien::beschriftungenLesen(int seite) const
{
    const int erster = ersterAuftrag(seite);
    QStringList ergebnis;
    // The defaults are filled in first, so the result has ten entries even when the file cannot be
    // read.
    for (int i = 0; i < kAuftraegeProSeite; ++i)
        ergebnis.append(eigeneBeschriftung(erster + i));
    QList<Satz> saetze;
    if (!SatzDatei::lesen(beschriftungsDatei(seite), &saetze))
        return ergebnis;
    // Lines belong to buttons by position: the third line of page 2 is the caption of job 13.
    // Lines after the tenth are ignored.
    for (int i = 0; i < kAuftraegeProSeite && i < saetze.size(); ++i) {
        const QString text = saetze.at(i).text(0);
        if (!text.isEmpty())
            ergebnis[i] = text;
    }
    return ergebnis;
}

bool Auftragsdateien::beschriftungenSchreiben(int seite, const QStringList& beschriftungen, QString* meldung) const
{
    QList<QVariantList> saetze;
    // Missing captions are written as empty ones, so that each later line keeps its button;
    // beschriftungenLesen turns an empty one back into the default.
    for (int i = 0; i < kAuftraegeProSeite; ++i)
        saetze.append({i < beschriftungen.size() ? beschriftungen.at(i) : QString()});
    QString fehler;
    if (SatzDatei::schreiben(beschriftungsDatei(seite), saetze, &fehler))
        return true;
    *meldung = QStringLiteral("Die Beschriftungen der Schaltflächen konnten nicht gespeichert werden: %1").arg(fehler);
    return false;
}

// With zielOrdner "/mnt/a", ziel "/mnt/a/Fotos" and the new folder "/media/b", the part "Fotos" is
// kept and the new target is "/media/b/Fotos". The cut goes by the length of the old base, so ziel
// has to begin with zielOrdner. *neu is written only on success.
bool zielAnpassen(const Auftrag& alt, const QString& neuerOrdner, Auftrag* neu, QString* meldung)
{
    if (!neuerOrdner.startsWith(QLatin1Char('/')) || !Plattform::OrdnerVorhanden(neuerOrdner)) {
        *meldung = QStringLiteral("Der eingegebene Pfad ist ungültig !");
        return false;
    }
    // The part of the target below the chosen folder moves to the new one.
    const QString unten = Plattform::ohneSchraegstrich(alt.ziel).mid(
        mitSchraegstrich(Plattform::ohneSchraegstrich(alt.zielOrdner)).size());
    // mid gives an empty string when it starts at or beyond the end, as it does when ziel and
    // zielOrdner are the same folder.
    if (unten.isEmpty()) {
        *meldung = QStringLiteral("Der Zielpfad dieser Sicherung kann nicht angepasst werden.");
        return false;
    }
    *neu = alt;
    neu->zielOrdner = neuerOrdner;
    neu->ziel = mitSchraegstrich(neuerOrdner) + unten;
    return true;
}

} // namespace kapselo
