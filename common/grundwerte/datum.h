#pragma once
// Dates as a person types them and as the files keep them.
//
// Every place that reads a typed date reads through Datum::lesen(text, regeln) with one of
// the named rule sets below; every place that reads a stored date (ISO text "yyyy-MM-dd",
// perhaps with a time after it, or a date value of an older database) reads through
// Datum::gespeichert. The rule sets differ where the windows that use them always differed
// (two-digit years, a year left out, the ISO form); they are shown side by side in
// tests/common/test_datum.cpp.
#include <QDate>
#include <QStringView>
#include <optional>

class QVariant;

class Datum
{
public:
    struct Regeln {
        // "1.5." and "1.5" are dates of today's year.
        bool jahrWahlweise = false;
        // Two-digit years: 0 takes none; otherwise a year below `wende` is 20yy, the others
        // 19yy (100: always 20yy).
        int wende = 0;
        // Also "yyyy-MM-dd", as a bank's file or a stored date writes it.
        bool iso = false;
    };
    // What they share: blanks around the text, day and month of one or two digits, each
    // followed by ".", a four-digit year, a day the month has.

    // The dates of consumption records (the start of a billing year, a reading): "d.m.yyyy" only.
    static const Regeln Ablesung;
    // The date of an itemized entry: the year may be left out (today's), two-digit years
    // are 1930 to 2029.
    static const Regeln Eintrag;
    // A bank booking's date: "d.m.yy" is 20yy.
    static const Regeln Buchung;
    // A booking's date in a bank's file: as Buchung, and "yyyy-MM-dd".
    static const Regeln Bankdatei;

    struct Teile {
        int tag = 0;
        int monat = 0;
        int jahr = 0;
    };
    // Day (1 to 31), month (1 to 12) and year as written, whether or not the month has the
    // day ("31.4." is a day beyond April's end, not a text that is no date); nullopt for
    // anything else.
    static std::optional<Teile> teile(const QString& text, const Regeln& regeln,
                                      const QDate& heute = QDate::currentDate());
    // The date a text holds by the rules; nullopt for anything else, an empty text too.
    static std::optional<QDate> lesen(const QString& text, const Regeln& regeln,
                                      const QDate& heute = QDate::currentDate());

    // A stored date: a date value as it is, a text by its first ten characters in ISO form
    // (a time after them does not count); an invalid date for anything else.
    static QDate gespeichert(const QVariant& wert);
    static QDate gespeichert(QStringView text);
    static QDate gespeichert(const QString& text) { return gespeichert(QStringView(text)); }
    // As gespeichert, blanks around the text ignored, and "d.M.yyyy" as older imports wrote
    // dates.
    static QDate gespeichertOderDeutsch(QStringView text);
};
