#pragma once
// The holder of the bar's only menu, "&Schnellstartleiste": docking, size, the
// configuration, the CD doors, minimizing and the end. The window itself is never shown.
// What the entries ask of the bar goes out as signals; the run connects them.
#include "leiste/cdmenue.h"
#include "leiste/leistenart.h"

#include <QWidget>
#include <array>

class QAction;
class QMenu;

namespace leistor {

class frmMenue : public QWidget
{
    Q_OBJECT
public:
    explicit frmMenue(const QString& progPfad, QWidget* parent = nullptr);
    QMenu* mnuLeistor = nullptr;

    // The optical drives at the making of the menu (a drive added later waits for the next start).
    static QStringList GetDrivesCD();
    void x_CDOpen(const QString& laufwerk);
    void x_CDClose(const QString& laufwerk);

    // Shows the entry that switches to the other size.
    void groesseGezeigt(Groesse gezeigt);
    // Hides the docking entry of the side the bar now stands at.
    void seiteGezeigt(Seite seite);
    QAction* eintrag(const char* name) const;

signals:
    void andocken(Seite seite);
    void groesseWaehlen(Groesse groesse);
    void konfigurieren();
    void ausblenden();
    void beenden();

private:
    void cdAusfuehren(const CdEintrag& e);
    void klick() const;
    QString m_progPfad;
    std::array<CdEintrag, 4> m_cd;
};

} // namespace leistor
