#pragma once
// A billing year of Riduruzid on a database made from the template, opened the way the
// program opens it. The database lies in a folder of the test's own unless one is named;
// a file of that name already there is opened as it is (a second look after a kill).
#include "jahr/medien.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "testrahmen.h"
#include "verbrauchumgebung.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <memory>

namespace verbrauch {

struct OffenesJahr {
    QString ordner; // with "/"
    QString name;
    std::shared_ptr<Datenbank> db;
    std::unique_ptr<Verbrauchsjahr> jahr; // after laden

    explicit OffenesJahr(const QString& dateiname = Verbrauchsdatenbank::StandardName, const QString& pfad = QString())
        : ordner(pfad.isEmpty() ? Testrahmen::neuerOrdner() + QLatin1Char('/') : pfad), name(dateiname)
    {
        const QString datei = ordner + name;
        if (!QFileInfo::exists(datei))
            ausVorlage(datei);
        // Opened for writing at once: a killed writer's journal is rolled back here.
        QString meldung;
        db = Verbrauchsdatenbank::oeffnen(datei, &meldung);
        if (!db)
            qFatal("%s", qPrintable(meldung));
    }

    // A writable copy of the template.
    static void ausVorlage(const QString& datei)
    {
        GELINGT(QFile::copy(VerbrauchUmgebung::vorlage(Verbrauchsdatenbank::Vorlage), datei));
        GELINGT(QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner));
    }

    // Opens (or opens again) the record sets, as the main window does at its load, with
    // every medium's billing year starting in startMonat.
    Verbrauchsjahr& laden(int startMonat = 1)
    {
        jahr = std::make_unique<Verbrauchsjahr>(db, ordner, name);
        GELINGT(jahr->oeffnen());
        for (Medium m : alleMedien)
            jahr->startMonatVon(m) = startMonat;
        return *jahr;
    }
    Verbrauchsjahr& j() { return *jahr; }

    void sql(const QString& s, const QVariantList& werte = {}) { GELINGT(db->ausfuehren(s, werte)); }
    // The first value of a query.
    QVariant abfrage(const QString& s) const
    {
        QSqlQuery q(db->verbindung());
        GELINGT(q.exec(s));
        return q.next() ? q.value(0) : QVariant();
    }
};

} // namespace verbrauch
