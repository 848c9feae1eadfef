/*
 * Keeps a single process-wide identity that anmelden replaces as a whole and the other functions
 * read anew at each call, so an empty title, settings name or export folder gets its fallback
 * then, even before anmelden has run.
 */
#include "grundwerte/programmidentitaet.h"

#include "grundwerte/plattform.h"

#include <QCoreApplication>

namespace {
Programm::Identitaet g_identitaet;
} // namespace

void Programm::anmelden(Identitaet id) { g_identitaet = std::move(id); }

QString Programm::titel()
{
    return g_identitaet.titel.isEmpty() ? QCoreApplication::applicationName() : g_identitaet.titel;
}

QString Programm::version() { return g_identitaet.version; }

std::unique_ptr<QSettings> Programm::einstellungen()
{
    return Plattform::einstellungen(g_identitaet.einstellungsBereich.isEmpty() ? titel()
                                                                               : g_identitaet.einstellungsBereich);
}

QString Programm::exportOrdner()
{
    const QString ordner = g_identitaet.exportOrdner ? g_identitaet.exportOrdner() : QString();
    return ordner.isEmpty() ? Plattform::homeOrdner() : ordner;
}
