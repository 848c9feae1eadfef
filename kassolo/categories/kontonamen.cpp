/*
 * Decides, without a window, which names are suggested for a new category, whether a typed name or
 * amount is acceptable, and how an amount spreads over twelve months. Suggestions come from the
 * kind's list file, filtered by namensFehler, or from the built-in list when nothing usable is
 * left; ohneBenutzte then takes used names off such a list. Amounts go through betragLesen, which
 * betragFormat and planRechnen build on. The functions keep no state between calls that a caller
 * could change.
 */
#include "categories/kontonamen.h"

#include "categories/betragsrechnung.h"
#include "dateien/satzdatei.h"

#include <QRegularExpression>
#include <algorithm>

namespace kassolo {

namespace KontoNamen {

QStringList vorgabeVorschlaege(Art art)
{
    switch (art) {
    case Art::Ein:
        return {QStringLiteral("Einkommen"), QStringLiteral("Gehalt"), QStringLiteral("Miete"), QStringLiteral("Rente"),
                QStringLiteral("Zinsen")};
    case Art::Fix:
        return {QStringLiteral("Haftpflichversicherung"),
                QStringLiteral("Hausratversicherung"),
                QStringLiteral("Lebensversicherung"),
                QStringLiteral("Miete"),
                QStringLiteral("Rundfunkgebühren"),
                QStringLiteral("Strom"),
                QStringLiteral("Telefon")};
    case Art::Sonst: return {QStringLiteral("Geschenk"), QStringLiteral("Kino")};
    }
    return {};
}

QString vorschlagDatei(Art art)
{
    // Indexed by the numeric value of the kind, so the order here has to match Art: Ein 0, Fix 1,
    // Sonst 2.
    static const char* const namen[3] = {"KtoNamenEin.txt", "KtoNamenFix.txt", "KtoNamenSonst.txt"};
    return QLatin1String(namen[int(art)]);
}

QStringList vorschlaege(Art art, const QString& datenPfad)
{
    QList<Satz> saetze;
    QStringList liste;
    // The path and the file name are joined without a separator, so datenPfad has to end with one.
    if (!datenPfad.isEmpty() && SatzDatei::lesen(datenPfad + vorschlagDatei(art), &saetze)) {
        for (const Satz& s : saetze) {
            if (s.anzahl() < 1)
                continue;
            const QString name = s.text(0);
            // The empty list of used names limits the check to the form of the name; names in use
            // are left to ohneBenutzte.
            if (namensFehler(name, {}).isEmpty() && !liste.contains(name))
                liste << name;
        }
    }
    if (liste.isEmpty())
        return vorgabeVorschlaege(art);
    std::sort(liste.begin(), liste.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return liste;
}

QStringList ohneBenutzte(QStringList vorschlaege, const QStringList& benutzt)
{
    for (const QString& name : benutzt) {
        const qsizetype i = vorschlaege.indexOf(name);
        if (i >= 0)
            vorschlaege.removeAt(i);
    }
    return vorschlaege;
}

QString namensFehler(const QString& name, const QStringList& benutzt)
{
    if (name.trimmed().isEmpty())
        return MeldungNameLeer;
    // These characters break the file names and lists that carry a category's name
    // (the description lists "<name>EingabeEin.dat", exports, the record-text files).
    static const QString verboten = QStringLiteral("\\/<>*.?:;,|");
    for (const QChar c : name)
        if (verboten.contains(c) || c.category() == QChar::Other_Control)
            return MeldungNameZeichen;
    if (name.size() > NameHoechstLaenge)
        return MeldungNameLang;
    if (benutzt.contains(name))
        return MeldungNameBenutzt;
    return QString();
}

bool betragLesen(const QString& text, Geld* ziel) { return Geld::lesen(text, Geld::Dialog, ziel); }

QString betragFormat(const QString& text)
{
    Geld g;
    return betragLesen(text, &g) ? g.text() : text;
}

bool tasteErlaubt(const QString& restText, QChar taste)
{
    // isDigit() also accepts decimal digits of other scripts; the limit of 128 keeps only 0 to 9.
    if (taste.isDigit() && taste.unicode() < 128)
        return true;
    if (taste == QLatin1Char(',') || taste == QLatin1Char('.'))
        return !restText.contains(taste);
    return false;
}

Plan planRechnen(Geld betrag, const std::array<bool, 12>& monate)
{
    Plan p;
    // Each month carries the amount as the box shows it, to the cent.
    Geld angezeigt;
    betragLesen(betrag.text(), &angezeigt);
    Geld summe;
    for (size_t i = 0; i < 12; ++i) {
        p.monate[i] = monate[i] ? angezeigt : Geld();
        summe += p.monate[i];
    }
    const int64_t roh = summe.roh();
    // Divides by 12 months and by 100 raw units per cent in one step, with half of 1200 added for
    // rounding. 12,50 in a single month gives 125000, (125000 + 600) / 1200 = 104, so 1,04.
    // Negative sums are rounded on their positive value, because integer division cuts towards
    // zero.
    const int64_t cent = roh >= 0 ? (roh + 600) / 1200 : -((-roh + 600) / 1200);
    p.durchschnitt = Geld::ausCent(cent);
    return p;
}

} // namespace KontoNamen

} // namespace kassolo
