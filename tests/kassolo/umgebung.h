#pragma once
// A scratch world for Kassolo's start-up: the suite's test environment with the
// generated template and the sounds beside the program, and Kassolo's state as at a
// fresh start.
#include "buch/global.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"

#include <QComboBox>

struct KassoloUmgebung : SuitenUmgebung {
    explicit KassoloUmgebung(bool portabel = false, const QString& basis = QString())
        : SuitenUmgebung(QString(), {"ksl80.zkx", "click.wav", "Kasse.wav", "trash.wav"}, portabel, basis)
    {
        Global::zuruecksetzen();
        Global::programmAnmelden();
    }
    QString datenPfad() const { return home + QStringLiteral("ZK-Kassolo/"); }
};
