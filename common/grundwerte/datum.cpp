/*
 * Reads dates along two paths. Typed text is split at its points and checked against a rule set in
 * teile, then lesen asks QDate whether the month has that day. Stored values go through
 * gespeichert, which tries a quick reader for fixed ISO positions before Qt's parser;
 * gespeichertOderDeutsch adds the German form as a last attempt.
 */
#include "grundwerte/datum.h"

#include <QList>
#include <QVariant>

namespace {
// Takes ASCII digits only, where QChar::isDigit would accept those of other scripts. Empty text
// fails, so the missing day in ".5.2024" is refused.
bool nurZiffern(QStringView t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

// One or two digits: a day or a month as written; -1 for anything else.
int tagOderMonat(QStringView t) { return t.size() <= 2 && nurZiffern(t) ? t.toInt() : -1; }

int ziffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1; }

// "yyyy-MM-dd" at the start of a text, read without the general parser: the tables of a
// year hold tens of thousands of stored dates. An invalid date where the text has another form.
QDate isoSchnell(QStringView t)
{
    // The length is tested first, since at() needs an index inside the text.
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return QDate();
    int z[8];
    // Where the eight digits stand, leaving out the hyphens at 4 and 7.
    const int stellen[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i)
        if ((z[i] = ziffer(t.at(stellen[i]))) < 0)
            return QDate();
    const int jahr = z[0] * 1000 + z[1] * 100 + z[2] * 10 + z[3];
    return QDate(jahr, z[4] * 10 + z[5], z[6] * 10 + z[7]);
}
} // namespace

// The values below fill jahrWahlweise, wende and iso by position, so reordering the fields of
// Regeln would change the rules.
const Datum::Regeln Datum::Ablesung{};
const Datum::Regeln Datum::Eintrag{true, 30, false};
const Datum::Regeln Datum::Buchung{false, 100, false};
const Datum::Regeln Datum::Bankdatei{false, 100, true};

std::optional<Datum::Teile> Datum::teile(const QString& text, const Regeln& regeln, const QDate& heute)
{
    const QString t = text.trimmed();
    // "01.05.2024" has ten characters too, so a failed ISO read goes on to the split instead of
    // giving up.
    if (regeln.iso && t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            return Teile{d.day(), d.month(), d.year()};
    }
    const QList<QStringView> stuecke = QStringView(t).split(QLatin1Char('.'));
    if (stuecke.size() < 2 || stuecke.size() > 3)
        return std::nullopt;
    Teile teile;
    teile.tag = tagOderMonat(stuecke.at(0));
    teile.monat = tagOderMonat(stuecke.at(1));
    const QStringView jahr = stuecke.size() == 3 ? stuecke.at(2) : QStringView();
    // "1.5." splits into three pieces with an empty last one, "1.5" into two; both arrive here
    // without a year.
    if (jahr.isEmpty()) {
        // "1.5" and "1.5."
        if (!regeln.jahrWahlweise)
            return std::nullopt;
        teile.jahr = heute.year();
    } else if (jahr.size() == 4 && nurZiffern(jahr)) {
        teile.jahr = jahr.toInt();
    } else if (jahr.size() == 2 && nurZiffern(jahr) && regeln.wende > 0) {
        const int zwei = jahr.toInt();
        teile.jahr = (zwei < regeln.wende ? 2000 : 1900) + zwei;
    } else {
        return std::nullopt;
    }
    // Also catches the -1 from tagOderMonat and the year "0000". "31.4.2024" passes here and fails
    // only in lesen.
    if (teile.tag < 1 || teile.tag > 31 || teile.monat < 1 || teile.monat > 12 || teile.jahr < 1)
        return std::nullopt;
    return teile;
}

std::optional<QDate> Datum::lesen(const QString& text, const Regeln& regeln, const QDate& heute)
{
    const std::optional<Teile> t = teile(text, regeln, heute);
    if (!t)
        return std::nullopt;
    const QDate d(t->jahr, t->monat, t->tag);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QDate Datum::gespeichert(const QVariant& wert)
{
    if (wert.userType() == QMetaType::QDate)
        return wert.toDate();
    if (wert.userType() == QMetaType::QDateTime)
        return wert.toDateTime().date();
    return gespeichert(wert.toString());
}

QDate Datum::gespeichert(QStringView text)
{
    const QDate d = isoSchnell(text);
    return d.isValid() ? d : QDate::fromString(text.left(10), Qt::ISODate);
}

QDate Datum::gespeichertOderDeutsch(QStringView text)
{
    const QStringView t = text.trimmed();
    const QDate d = gespeichert(t);
    // The German form must fit the whole trimmed text; unlike the ISO form it allows no time after
    // the date.
    return d.isValid() ? d : QDate::fromString(t.toString(), QStringLiteral("d.M.yyyy"));
}
