#pragma once
// A scratch world for Riduruzid: the suite's test environment with the program in its own
// folder below the suite's, its generated template and sound beside it, and Riduruzid's
// state as at a fresh start.
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"
#include "jahr/module1.h"

#include <QPointer>

namespace verbrauch {

struct VerbrauchUmgebung : SuitenUmgebung {
    explicit VerbrauchUmgebung(bool portabel = false, bool mitVorlage = true)
        : SuitenUmgebung(QStringLiteral("Vorazidurazurezezud/"),
                         mitVorlage ? QStringList{"Vorlverbr8.zkx", "click.wav"} : QStringList{"click.wav"}, portabel)
    {
        Module1::zuruecksetzen();
        Programm::anmelden(Module1::identitaet());
    }
    // A file of the build's program folder.
    static QString vorlage(const QString& name) { return ausDemBuild(QStringLiteral("Vorazidurazurezezud/"), name); }
    QString datenPfad() const { return home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/"); }
};

// Closes every window a test left open.
inline void fensterAufraeumen()
{
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget() &&
            (w->objectName() == QLatin1String("frmVerbrStart") || w->objectName() == QLatin1String("frmVerbrauch")))
            fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        delete w.data();
}

} // namespace verbrauch
