/*
 * Holds the editing state of one category's twelve month amounts and writes it to the record set.
 * zeileLaden picks the row and fills the texts and ticks from it; setText and setHaken change them
 * in memory, and monatSchreiben or kopieren check the text and store it through schreiben. Sum and
 * average are computed from the texts, so they follow the boxes even before a write. When an
 * amount cannot be read or stored, the texts go back to a former state and the result tells the
 * caller why.
 */
#include "yearview/jahresbetraege.h"

#include "buch/jahresbuch.h"
#include "categories/betragsrechnung.h"
#include "datenbank/recordset.h"

namespace kassolo {

namespace {
const QString kNr = QStringLiteral("nr");
const QString kName = QStringLiteral("Kname");
const QString kSumme = QStringLiteral("SummeJahr");
const QString kDurchschnitt = QStringLiteral("Durchschnitt");

// Ten-thousandths divided by a whole number into cents, halves away from zero.
int64_t centsGerundet(int64_t roh, int64_t teiler)
{
    // For a twelfth in cents the divisor is 12 * 100 = 1200. A sum of 100,00 is 1000000, which
    // gives 833 with rest 400, so 8,33.
    const int64_t nenner = teiler * (Geld::Skala / 100);
    int64_t q = roh / nenner;
    const int64_t r = roh % nenner;
    // Division truncates toward zero and the rest has the sign of roh, hence the absolute value
    // here and the separate direction below. A sum of 0,06 is 600 with rest 600; 2 * 600 reaches
    // 1200 and rounds up to one cent.
    if (2 * (r < 0 ? -r : r) >= nenner)
        q += roh < 0 ? -1 : 1;
    return q;
}
} // namespace

// The record set may be null; the methods that read or write it check for that. Until a row is
// loaded the texts count as zero.
JahresBetraege::JahresBetraege(RecordSet* rs) : m_rs(rs) { m_texte.fill(QStringLiteral("0")); }

// An empty result means the text is no amount, which callers must keep apart from a valid zero.
std::optional<Geld> JahresBetraege::betragLesen(const QString& text)
{
    Geld g;
    if (!Geld::lesen(text, Geld::DialogLeerIstNull, &g))
        return std::nullopt;
    return g;
}

QString JahresBetraege::meldungKeinBetrag(const QString& text)
{
    return QStringLiteral("\"%1\" ist kein gültiger Betrag.\r\n"
                          "Bitte geben Sie den Betrag mit Komma ein, zum Beispiel 1234,56 oder 1.234,56.\r\n"
                          "Der gespeicherte Betrag bleibt unverändert.")
        .arg(text.trimmed());
}

QList<JahresBetraege::Eintrag> JahresBetraege::eintraege() const
{
    QList<Eintrag> liste;
    if (!m_rs)
        return liste;
    for (int z = 0; z < m_rs->recordCount(); ++z) {
        const QString name = m_rs->value(z, kName).toString();
        // Categories without a name are left out, so a position in this list need not be the row
        // in the record set. The number in the entry leads back to the row through zeileVonNr.
        if (!name.isEmpty())
            liste.append({name, m_rs->value(z, kNr).toLongLong()});
    }
    return liste;
}

int JahresBetraege::zeileVonNr(qint64 nr) const
{
    if (!m_rs)
        return -1;
    for (int z = 0; z < m_rs->recordCount(); ++z) {
        bool ok = false;
        const qint64 n = m_rs->value(z, kNr).toLongLong(&ok);
        // Without ok, a value that is no number would convert to 0 and match a search for 0.
        if (ok && n == nr)
            return z;
    }
    return -1;
}

// A key that is no number, is unknown or belongs to a nameless category falls back to the first
// named row; -1 means there is none.
int JahresBetraege::startZeile(const QString& aktKonto) const
{
    if (!m_rs)
        return -1;
    bool ok = false;
    const qint64 nr = aktKonto.trimmed().toLongLong(&ok);
    const int zeile = ok ? zeileVonNr(nr) : -1;
    if (zeile >= 0 && !m_rs->value(zeile, kName).toString().isEmpty())
        return zeile;
    for (int z = 0; z < m_rs->recordCount(); ++z)
        if (!m_rs->value(z, kName).toString().isEmpty())
            return z;
    return -1;
}

QString JahresBetraege::gespeicherterText(int monat) const
{
    if (!m_rs || m_zeile < 0)
        return format(Geld());
    // A month without a stored value shows and counts as 0,00.
    return format(m_rs->geld(m_zeile, Jahresbuch::euroFeld(monat)));
}

// A refused row returns false and leaves the loaded category as it was.
bool JahresBetraege::zeileLaden(int zeile)
{
    if (!m_rs || zeile < 0 || zeile >= m_rs->recordCount())
        return false;
    // Must be set before the loop, because gespeicherterText reads the row from m_zeile.
    m_zeile = zeile;
    m_rs->setAbsolutePosition(zeile);
    for (int m = 1; m <= 12; ++m) {
        m_texte[size_t(m - 1)] = gespeicherterText(m);
        // The ticks belong to the category shown: a copy never reaches months that
        // were ticked for another one.
        m_haken[size_t(m - 1)] = m >= 2 && m_rs->value(zeile, Jahresbuch::euroFeld(m)).toDouble() > 0;
    }
    return true;
}

QString JahresBetraege::name() const
{
    return m_zeile >= 0 && m_rs ? m_rs->value(m_zeile, kName).toString() : QString();
}
qint64 JahresBetraege::nr() const { return m_zeile >= 0 && m_rs ? m_rs->value(m_zeile, kNr).toLongLong() : 0; }

QString JahresBetraege::text(int monat) const { return gueltigerMonat(monat) ? m_texte[size_t(monat - 1)] : QString(); }

void JahresBetraege::setText(int monat, const QString& text)
{
    if (gueltigerMonat(monat))
        m_texte[size_t(monat - 1)] = text;
}

bool JahresBetraege::haken(int monat) const { return gueltigerMonat(monat) && m_haken[size_t(monat - 1)]; }

void JahresBetraege::setHaken(int monat, bool an)
{
    // No copy reaches January, so it is never a target.
    if (monat >= 2 && monat <= 12)
        m_haken[size_t(monat - 1)] = an;
}

void JahresBetraege::hakenUmkehren()
{
    // January is skipped and so stays unticked.
    for (int m = 2; m <= 12; ++m)
        m_haken[size_t(m - 1)] = !m_haken[size_t(m - 1)];
}

// Adds the texts as shown, not the stored amounts; a text that is no amount is passed over.
Geld JahresBetraege::summe() const
{
    Geld s;
    for (const QString& t : m_texte)
        if (const auto wert = betragLesen(t))
            s += *wert;
    return s;
}

Geld JahresBetraege::durchschnitt() const { return Geld::ausCent(centsGerundet(summe().roh(), 12)); }

// The two lists run in parallel, one amount for each month. Callers must put the new amounts into
// the texts first, since the average is computed from them.
bool JahresBetraege::schreiben(const QList<int>& monate, const QList<Geld>& werte)
{
    m_fehler.clear();
    if (!m_rs || m_zeile < 0 || m_zeile >= m_rs->recordCount()) {
        m_fehler = QStringLiteral("Es ist kein Konto gewählt.");
        return false;
    }
    QList<QPair<QString, QVariant>> felder;
    Geld jahr;
    for (int m = 1; m <= 12; ++m) {
        // Listed months count with their new amount, the others with the stored one: 50 for March
        // beside eleven stored months of 10 gives a year sum of 160.
        const int i = monate.indexOf(m);
        if (i >= 0) {
            felder.append({Jahresbuch::euroFeld(m), QVariant::fromValue(werte.at(i))});
            jahr += werte.at(i);
        } else {
            jahr += Geld::ausVariant(m_rs->value(m_zeile, Jahresbuch::euroFeld(m)));
        }
    }
    // Amounts, year sum and average in one statement: the row never holds one without the others.
    felder.append({kSumme, jahr.alsDouble()});
    felder.append({kDurchschnitt, durchschnitt().alsDouble()});
    if (!m_rs->schreibeFelder(m_zeile, felder)) {
        m_fehler = m_rs->letzterFehler();
        return false;
    }
    return true;
}

JahresBetraege::Ergebnis JahresBetraege::monatSchreiben(int monat)
{
    if (!gueltigerMonat(monat))
        return Ergebnis::Fehler;
    const auto wert = betragLesen(text(monat));
    if (!wert) {
        setText(monat, gespeicherterText(monat));
        return Ergebnis::KeinBetrag;
    }
    // Set before the write, so that the average stored with the amount already includes it.
    setText(monat, format(*wert));
    if (!schreiben({monat}, {*wert})) {
        setText(monat, gespeicherterText(monat));
        return Ergebnis::Fehler;
    }
    // Set only after a successful write, so a failed attempt does not count as a change.
    m_geaendert = true;
    return Ergebnis::Geschrieben;
}

JahresBetraege::Ergebnis JahresBetraege::kopieren(int vonMonat, int* geschrieben)
{
    if (geschrieben)
        *geschrieben = 0;
    // December has no later month to copy into.
    if (vonMonat < 1 || vonMonat > 11)
        return Ergebnis::Fehler;
    const auto quelle = betragLesen(text(vonMonat));
    if (!quelle) {
        setText(vonMonat, gespeicherterText(vonMonat));
        return Ergebnis::KeinBetrag;
    }
    // The amount as shown, to the cent, is what the later months receive.
    const QString gezeigt = format(*quelle);
    const Geld wert = betragLesen(gezeigt).value_or(Geld());
    setText(vonMonat, gezeigt);
    QList<int> monate;
    QList<Geld> werte;
    for (int m = vonMonat + 1; m <= 12; ++m)
        if (haken(m)) {
            monate << m;
            werte << wert;
        }
    // Taken after the source text was formatted, so a failed write restores the target months and
    // keeps the source in its formatted form.
    const std::array<QString, 12> vorher = m_texte;
    for (int m : monate)
        setText(m, gezeigt);
    // With no later month ticked the lists are empty: sum and average are still written, the count
    // stays 0 and m_geaendert is left alone. The source month's own amount is not among the fields
    // written.
    if (!schreiben(monate, werte)) {
        m_texte = vorher;
        return Ergebnis::Fehler;
    }
    if (!monate.isEmpty())
        m_geaendert = true;
    if (geschrieben)
        *geschrieben = int(monate.size());
    return Ergebnis::Geschrieben;
}

} // namespace kassolo
