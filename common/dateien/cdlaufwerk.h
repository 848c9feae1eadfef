#pragma once
// The optical drives of the machine and the doors of their trays. The drives are the
// kernel's "sr" block devices; the doors move through the drive's own eject and
// close-tray requests. Tests replace the drive list.
#include <QString>
#include <QStringList>
#include <functional>

namespace CdLaufwerk {
// The drives' device names ("sr0", "sr1", ...) in the kernel's order, from sysfs or the
// test's list.
QStringList liste();
void setzeListenQuelle(std::function<QStringList()> quelle); // tests; nullptr restores

// Open or close the tray of a drive of liste(). A name that is no optical drive, or a
// drive that refuses, is false with a German reason in *meldung.
bool tuerOeffnen(const QString& geraet, QString* meldung = nullptr);
bool tuerSchliessen(const QString& geraet, QString* meldung = nullptr);

namespace intern {
// The optical drives among block device names, in numeric order (sr2 before sr10).
QStringList optischeGeraete(const QStringList& blockgeraete);
} // namespace intern
} // namespace CdLaufwerk
