#pragma once
// The twelve month amounts of one category as the year editor shows them, without a
// window: the list of categories (each entry carries its row's nr), the twelve amount
// texts and month ticks of the chosen row, reading a typed amount, writing a month (or
// the ">>>" copy into the ticked later months) together with the row's year sum and
// average, and the sum and average shown under the rows.
//
// It works on a record set that holds every category of the kind (the main window's,
// switched to all rows while the editor is open). Amounts are added as Geld.
#include "grundwerte/geld.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class RecordSet;

namespace kassolo {

class JahresBetraege
{
public:
    // Month numbers run 1 to 12 throughout.
    explicit JahresBetraege(RecordSet* rs);

    // Reading an amount box: an empty box is 0; otherwise only a German amount
    // ("12,50", "1.234,56", "-3", "1234,5") counts. "12.5" and any other text give none.
    static std::optional<Geld> betragLesen(const QString& text);
    // "#,##0.00" German style ("1.234,50"), never "-0,00".
    static QString format(Geld wert) { return wert.text(); }
    // The message shown when a box holds no amount.
    static QString meldungKeinBetrag(const QString& text);

    // The categories with a name, in the order of the record set.
    struct Eintrag {
        QString name;
        qint64 nr = 0;
    };
    QList<Eintrag> eintraege() const;
    // The row of the record set whose nr is given; -1 when there is none.
    int zeileVonNr(qint64 nr) const;
    // The row to show first for the key text: its row, or the first row
    // with a name when the key is unknown; -1 when the kind has no named row.
    int startZeile(const QString& aktKonto) const;

    // Makes the row current and loads its twelve amounts as formatted texts; the ticks
    // become exactly the months whose amount is above 0 (January never ticked).
    bool zeileLaden(int zeile);
    QString name() const;
    qint64 nr() const;

    QString text(int monat) const;
    void setText(int monat, const QString& text);
    bool haken(int monat) const;
    void setHaken(int monat, bool an);
    // Months 2..12: ticked ones become unticked, the others ticked.
    void hakenUmkehren();

    enum class Ergebnis { Geschrieben, KeinBetrag, Fehler };
    // Commits the text of the month's box: the amount (as typed), the row's year sum
    // and its average to the cent are written in one statement, the box formatted and
    // geaendert() set. A text that is no amount writes nothing and the box shows the
    // stored amount again (KeinBetrag); a failed write puts the box back too (Fehler).
    Ergebnis monatSchreiben(int monat);
    // The ">>>" of month k (1..11): the shown text of month k into every ticked month
    // after it, written with the year sum and the average in one statement. With no
    // ticked month only the average is written and geaendert() stays as it was.
    // *geschrieben: the number of months written.
    Ergebnis kopieren(int vonMonat, int* geschrieben = nullptr);

    // The sum of the twelve boxes and the monthly average (sum / 12 to the cent).
    Geld summe() const;
    Geld durchschnitt() const;
    QString summeText() const { return summe().text(); }
    QString durchschnittText() const { return durchschnitt().text(); }

    QString letzterFehler() const { return m_fehler; }
    // An amount was written since the editor was made.
    bool geaendert() const { return m_geaendert; }

private:
    bool gueltigerMonat(int monat) const { return monat >= 1 && monat <= 12; }
    QString gespeicherterText(int monat) const;
    [[nodiscard]] bool schreiben(const QList<int>& monate, const QList<Geld>& werte);

    RecordSet* m_rs;
    int m_zeile = -1;
    std::array<QString, 12> m_texte;
    std::array<bool, 12> m_haken{};
    QString m_fehler;
    bool m_geaendert = false;
};

} // namespace kassolo
