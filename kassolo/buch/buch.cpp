/*
 * Opens a book file, keeps its database together with the record sets that read it, and runs the
 * clearings of a whole year. A new book is loaded and checked beside the open one; only after that
 * does setDatenbank switch over, and the loaded categories are taken over instead of being queried
 * again. The record sets are created once as children of the Buch, so pointers to them stay valid
 * when the book changes. Writes are announced through aenderungMelden, which leaves a flag behind
 * and emits geaendert.
 */
#include "buch/buch.h"

#include "buch/betragspruefung.h"
#include "buch/startlogik.h"
#include "sums/summen.h"

#include <QFileInfo>
#include <array>
#include <memory>

namespace kassolo {

Buch::Buch(QObject* parent)
    : QObject(parent),
      m_einnahmen(new RecordSet(this)),
      m_fixekosten(new RecordSet(this)),
      m_sonstkosten(new RecordSet(this)),
      m_summen(new RecordSet(this)),
      m_optionen(new RecordSet(this))
{
}

void Buch::setDatenbank(std::shared_ptr<Datenbank> db)
{
    m_db = std::move(db);
    // Every record set gets the same pointer, also when it is null, so none stays bound to the
    // former book.
    for (RecordSet* rs : {m_einnahmen, m_fixekosten, m_sonstkosten, m_summen, m_optionen})
        rs->setDatenbank(m_db);
}

void Buch::schliessen() { setDatenbank(nullptr); }

bool Buch::oeffnen(const QString& pfad, QString* meldung, QStringList* fehler)
{
    auto db = Jahresbuch::oeffnenOhneBetragspruefung(pfad, meldung);
    if (!db)
        return false;
    // The categories are read into record sets of their own first: the amount check looks
    // at the values read there instead of reading a large book twice, and a refused book
    // leaves the one open until then as it was. Of each row only the amounts are read at
    // once; the rest of a row is read when it is shown or asked for.
    std::array<std::unique_ptr<RecordSet>, 3> gelesen;
    // An entry stays null when its kind could not be loaded, and the check then reads that table
    // from the file. The check takes the entries as Ein, Fix, Sonst, so Summen::alleArten has to
    // keep this order.
    std::array<const RecordSet*, 3> pruefbar{};
    QStringList ladeFehler;
    for (size_t i = 0; i < gelesen.size(); ++i) {
        gelesen[i] = std::make_unique<RecordSet>(db);
        if (gelesen[i]->setRecordSourceTeilweise(Summen::volleQuelle(Summen::alleArten[i]), Summen::sofortFelder()))
            pruefbar[i] = gelesen[i].get();
        else
            ladeFehler << gelesen[i]->letzterFehler();
    }
    if (const QString text = Betragspruefung::pruefen(*db, pruefbar); !text.isEmpty()) {
        if (meldung)
            *meldung = text;
        // No member has been touched yet; the new database and its record sets go away with the
        // locals. The load faults are dropped too, as *fehler gets them only for a book that is
        // opened.
        return false;
    }
    // From here on the opening no longer fails. Binding comes first because it leaves the record
    // sets unfilled; the rows are taken over afterwards.
    setDatenbank(db);
    m_datei = QFileInfo(pfad).fileName();
    m_jahr = Startlogik::jahrAusDateiname(m_datei);
    for (size_t i = 0; i < gelesen.size(); ++i)
        kategorien(Summen::alleArten[i])->uebernehmen(*gelesen[i]);
    if (fehler)
        *fehler << ladeFehler;
    const auto binden = [fehler](RecordSet* rs, const QString& quelle) {
        if (!rs->setRecordSource(quelle) && fehler)
            *fehler << rs->letzterFehler();
    };
    binden(m_summen, QStringLiteral("select * from Summen Order by Monat"));
    binden(m_optionen, QStringLiteral("select * from Optionen"));
    return true;
}

std::optional<Buch::Optionen> Buch::optionenLesen() const { return optionenLesen(*m_optionen); }

std::optional<Buch::Optionen> Buch::optionenLesen(const RecordSet& optionen)
{
    if (optionen.recordCount() <= 0)
        return std::nullopt;
    Optionen o;
    o.schriftName = optionen.text(QStringLiteral("fName"));
    o.schriftFett = optionen.flag(QStringLiteral("fBold"));
    o.schriftGroesse = int(optionen.ganzzahl(QStringLiteral("fSize")));
    o.farbe1 = int(optionen.ganzzahl(QStringLiteral("farbe1")));
    o.farbe2 = int(optionen.ganzzahl(QStringLiteral("farbe2")));
    // Only the exact text "ja" switches this on; "Ja" or an empty field counts as off.
    o.sicherungBeenden = optionen.text(QStringLiteral("Freixtxt")) == QLatin1String("ja");
    o.musik = optionen.flag(QStringLiteral("Musik"));
    return o;
}

// The header colours, design and country code in d stay as they are, since the options row does
// not hold them. sicherungBeenden has no counterpart in Darstellung and is not carried over.
void optionenUebernehmen(Darstellung& d, const Buch::Optionen& o)
{
    d.schriftName = o.schriftName;
    d.schriftFett = o.schriftFett;
    d.schriftGroesse = o.schriftGroesse;
    d.farbe1 = o.farbe1;
    d.farbe2 = o.farbe2;
    d.musik = o.musik;
}

bool Buch::optionsFlag(const QString& feld) const
{
    // The order of the tests matters: row and field are known to exist before flag reads row 0.
    return m_optionen->recordCount() > 0 && m_optionen->feldIndex(feld) >= 0 && m_optionen->flag(0, feld);
}

bool Buch::optionSchreiben(const QString& feld, const QVariant& wert, QString* meldung)
{
    // The options live in row 0. With an empty table the write is not attempted, and the caller
    // gets the same message as for a failed write.
    if (m_optionen->recordCount() > 0 && m_optionen->schreibeFeld(0, feld, wert))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Die Einstellung %1 konnte nicht gespeichert werden.").arg(feld);
    return false;
}

void Buch::aenderungMelden()
{
    // The flag is set before the signal, so a receiver that calls aenderungNehmen straight away
    // finds it.
    m_aenderung = true;
    emit geaendert();
}

namespace {
// One statement of a clearing and the table it changes, which a failure names.
struct Befehl {
    QString tabelle;
    QString sql;
};

void einzelTabellenLeeren(Jahresbuch::Art art, QList<Befehl>* befehle)
{
    for (int m = 1; m <= 12; ++m) {
        const QString tabelle = Jahresbuch::einzelTabelle(art, m);
        befehle->append({tabelle, QStringLiteral("DELETE FROM ") + tabelle});
    }
}

// The twelve fields of one kind set to 0 in every row.
Befehl felderAufNull(const QString& tabelle, QString (*feld)(int))
{
    // feld turns a month into its column name, so the same code serves amounts and done marks. The
    // twelve assignments go into one UPDATE without a WHERE, which reaches every row in a single
    // statement.
    QStringList zuweisungen;
    for (int m = 1; m <= 12; ++m)
        zuweisungen << feld(m) + QStringLiteral(" = 0");
    return {tabelle,
            QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + zuweisungen.join(QStringLiteral(", "))};
}
} // namespace

bool Buch::jahrLeeren(Art art, Leeren was, QString* meldung)
{
    // Returns false so that a failure can be reported and left in one return statement; meldung
    // may be null.
    const auto melde = [meldung](const QString& text) {
        if (meldung)
            *meldung = text;
        return false;
    };
    if (!m_db)
        return melde(QStringLiteral("Es ist kein Haushaltsbuch geöffnet."));
    const QString tabelle = Jahresbuch::kategorieTabelle(art);
    // The switch only collects statements. Nothing is changed until they run together inside the
    // transaction below.
    QList<Befehl> befehle;
    switch (was) {
    case Leeren::Konten:
        befehle.append({tabelle, QStringLiteral("DELETE FROM ") + tabelle});
        einzelTabellenLeeren(art, &befehle);
        break;
    case Leeren::Betraege:
        // With every amount 0 the yearly figures of each row are 0 too.
        befehle.append(felderAufNull(tabelle, &Jahresbuch::euroFeld));
        befehle.append(
            {tabelle, QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET SummeJahr = 0, Durchschnitt = 0")});
        break;
    case Leeren::Erledigt: befehle.append(felderAufNull(tabelle, &Jahresbuch::erledigtFeld)); break;
    case Leeren::Einzelnachweise:
        // The loop runs over all kinds and ignores art, adding twelve deletions for each kind.
        for (Art a : Summen::alleArten)
            einzelTabellenLeeren(a, &befehle);
        break;
    }
    Datenbank& db = *m_db;
    {
        // A return inside this block leaves it without a commit, which is what keeps the book as
        // it was. The block also ends the transaction before aenderungMelden, so receivers of
        // geaendert work on stored data.
        Datenbank::Transaktion t(db);
        for (const Befehl& b : befehle)
            if (!db.ausfuehren(b.sql))
                return melde(QStringLiteral("Die Tabelle %1 konnte nicht geändert werden.\n%2")
                                 .arg(b.tabelle, db.letzterFehler()));
        // The totals of every month follow what is left, whatever a window shows.
        QString fehler;
        if (!Summen::summenNeuBerechnen(db, nullptr, &fehler))
            return melde(fehler);
        if (!t.commit())
            return melde(QStringLiteral("Das Buch %1 konnte nicht geschrieben werden.\n%2")
                             .arg(db.dateiName(), db.letzterFehler()));
    }
    aenderungMelden();
    return true;
}

RecordSet* Buch::kategorien(Art art) const
{
    return art == Art::Ein ? m_einnahmen : art == Art::Fix ? m_fixekosten : m_sonstkosten;
}

bool Buch::kategorienNeuLesen(Art art, QString* fehler)
{
    emit vorNeuLesen(art);
    RecordSet* rs = kategorien(art);
    // The position is taken after the signal, whose receivers may still write an edit, and before
    // requery reads the rows anew. It is set again even when the query failed; a negative one
    // means there was no current row to return to.
    const int pos = rs->absolutePosition();
    const bool ok = rs->requery();
    if (!ok && fehler)
        *fehler = rs->letzterFehler();
    if (pos >= 0)
        rs->setAbsolutePosition(pos);
    return ok;
}

} // namespace kassolo
