// vorlagenwerkzeug vorlage <schema.sql> <ziel>   builds an empty template database
// vorlagenwerkzeug ton <kasse|trash|click> <ziel> writes a short sound (16-bit mono WAV)
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {
// Returns 1 so that a caller can report and leave in one statement; main passes the value on as
// the exit code.
int fehler(const QString& text)
{
    std::fprintf(stderr, "vorlagenwerkzeug: %s\n", qPrintable(text));
    return 1;
}

// Statements end with ";" at the end of a line; "--" starts a comment line.
QStringList anweisungen(const QString& text)
{
    QStringList liste;
    QString aktuell;
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        const QString z = zeile.trimmed();
        if (z.isEmpty() || z.startsWith(QLatin1String("--")))
            continue;
        // The line break stays in, so a "--" note behind code on a line ends there and does not
        // swallow the lines that follow.
        aktuell += zeile + QLatin1Char('\n');
        if (z.endsWith(QLatin1Char(';'))) {
            liste << aktuell.trimmed();
            aktuell.clear();
        }
    }
    // A last statement without its ";" is still taken.
    if (!aktuell.trimmed().isEmpty())
        liste << aktuell.trimmed();
    return liste;
}

// Builds the database in "<ziel>.neu" and touches the target only once the statements have run and
// the connection is closed, so a failing statement leaves an existing target as it was.
int vorlage(const QString& schemaPfad, const QString& ziel)
{
    QFile schema(schemaPfad);
    if (!schema.open(QIODevice::ReadOnly))
        return fehler(QStringLiteral("Schema %1 nicht lesbar").arg(schemaPfad));
    const QStringList liste = anweisungen(QString::fromUtf8(schema.readAll()));
    const QString temp = ziel + QStringLiteral(".neu");
    // A leftover from an aborted run would be opened as an existing database, and the schema would
    // run against its tables.
    QFile::remove(temp);
    int rc = 0;
    {
        // The inner block ends the life of db and q before removeDatabase, which needs a
        // connection that nothing uses any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vorlage"));
        db.setDatabaseName(temp);
        if (!db.open())
            return fehler(db.lastError().text());
        QSqlQuery q(db);
        // Stands before the transaction, since SQLite cannot switch to or from WAL inside one.
        q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        db.transaction();
        for (const QString& a : liste) {
            if (!q.exec(a)) {
                rc = fehler(QStringLiteral("%1\n%2").arg(q.lastError().text(), a));
                break;
            }
        }
        if (rc == 0)
            db.commit();
        else
            db.rollback();
        // SQLite refuses VACUUM inside a transaction, so it has to follow the commit.
        if (rc == 0)
            q.exec(QStringLiteral("VACUUM"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vorlage"));
    if (rc != 0) {
        QFile::remove(temp);
        return rc;
    }
    // QFile::rename does not overwrite, so the old target has to go first.
    QFile::remove(ziel);
    if (!QFile::rename(temp, ziel))
        return fehler(QStringLiteral("%1 nicht schreibbar").arg(ziel));
    return 0;
}

// Sounds of our own making: a short bell for a booking, a falling rustle for the bin
// and a soft tick for a click.
int ton(const QString& art, const QString& ziel)
{
    const int rate = 22050;
    QVector<qint16> proben;
    // Falls from 1 at the start to e^-5, about 0.007, at t = dauer, so the sound fades out instead
    // of breaking off.
    auto huelle = [](double t, double dauer) { return std::exp(-5.0 * t / dauer); };
    if (art == QLatin1String("kasse")) {
        const double dauer = 0.6;
        for (int i = 0; i < int(rate * dauer); ++i) {
            const double t = double(i) / rate;
            const double f = t < 0.08 ? 1318.5 : 1760.0;
            const double v = 0.45 * huelle(t, dauer) * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t));
            // The two sines add up to at most 1.3; dividing by that keeps the peak below 0.45 *
            // 32767, well within qint16.
            proben << qint16(std::lround(v * 32767 / 1.3));
        }
    } else if (art == QLatin1String("trash")) {
        const double dauer = 0.45;
        quint32 zufall = 12345;
        for (int i = 0; i < int(rate * dauer); ++i) {
            const double t = double(i) / rate;
            // Unsigned arithmetic wraps at 32 bits by definition, and the fixed start value gives
            // the same noise on every run.
            zufall = zufall * 1103515245u + 12345u;
            // The 15 bits give 0 to 32767, mapped to -1 up to just under 1.
            const double rauschen = double((zufall >> 16) & 0x7FFF) / 16384.0 - 1.0;
            const double f = 600.0 - 500.0 * t / dauer;
            const double v = 0.35 * huelle(t, dauer) * (0.6 * rauschen + 0.4 * std::sin(2 * M_PI * f * t));
            proben << qint16(std::lround(v * 32767));
        }
    } else if (art == QLatin1String("click")) {
        const double dauer = 0.04;
        for (int i = 0; i < int(rate * dauer); ++i) {
            const double t = double(i) / rate;
            const double v = 0.5 * std::exp(-120.0 * t) * std::sin(2 * M_PI * 2200.0 * t);
            proben << qint16(std::lround(v * 32767));
        }
    } else {
        return fehler(QStringLiteral("unbekannter Ton %1").arg(art));
    }
    // Writes to a temporary file; the target is replaced only by commit().
    QSaveFile f(ziel);
    if (!f.open(QIODevice::WriteOnly))
        return fehler(QStringLiteral("%1 nicht schreibbar").arg(ziel));
    QDataStream s(&f);
    // WAV numbers are little-endian, while QDataStream defaults to big-endian.
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 daten = quint32(proben.size() * 2);
    s.writeRawData("RIFF", 4);
    // Counts the bytes after this field: 36 of header plus the samples. A click has 882 samples,
    // so daten is 1764 and this is 1800.
    s << quint32(36 + daten);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << daten;
    for (qint16 p : proben)
        s << p;
    return f.commit() ? 0 : fehler(QStringLiteral("%1 nicht schreibbar").arg(ziel));
}
} // namespace

int main(int argc, char** argv)
{
    // Qt's SQL drivers are plugins and need an application object before the first connection.
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a.at(1) == QLatin1String("vorlage"))
        return vorlage(a.at(2), a.at(3));
    if (a.size() == 4 && a.at(1) == QLatin1String("ton"))
        return ton(a.at(2), a.at(3));
    return fehler(QStringLiteral("Aufruf: vorlagenwerkzeug vorlage <schema> <ziel> | ton <art> <ziel>"));
}
