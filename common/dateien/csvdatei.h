#pragma once
// Delimited text files as banks hand out their account movements: fields separated by
// ";" (or another character), lines ended by CR, LF or CR LF. A field in double quotes may
// hold the separator, line breaks and doubled quotes ("" is one quote). Files come in
// UTF-8 (with or without a byte-order mark) or in the Windows code page; both are read.
#include <QList>
#include <QString>
#include <QStringList>

namespace CsvDatei {

// The lines of a text, each as its fields (quotes removed). An empty line is an empty
// list; a line end after the last line adds no line.
QList<QStringList> zerlegen(const QString& text, QChar trenner = QLatin1Char(';'));

// Reads and splits a whole file; false with a German *fehler when it cannot be read.
bool lesen(const QString& pfad, QList<QStringList>* zeilen, QString* fehler = nullptr,
           QChar trenner = QLatin1Char(';'));

} // namespace CsvDatei
