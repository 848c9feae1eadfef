#include "druck/anmeldung.h"

#include "datengrid.h"
#include "druck/druckseitenrahmen.h"
#include "druck/listenexport.h"
#include "druck/registerdruck.h"
#include "mainwindow/frmwarlino.h"
#include "formbau.h"
#include "formgroesse.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QPushButton>

namespace A = Artikeldatenbank;

namespace {
// The print page is made after the window's size keeper recorded the window, so it keeps
// its controls in proportion itself: recorded at the size the pages are designed at, then
// fitted to its frame, which the window's size keeper sizes, at every change.
class Seitengroesse : public QObject
{
public:
    Seitengroesse(QWidget* rahmen, QWidget* seite, const QSize& entwurf)
        : QObject(seite), m_rahmen(rahmen), m_seite(seite), m_flaeche(seite)
    {
        seite->setGeometry(QRect(QPoint(), entwurf));
        m_resize.oForm(&m_flaeche);
        m_resize.Initialize();
        rahmen->installEventFilter(this);
        anpassen();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_rahmen && e->type() == QEvent::Resize)
            anpassen();
        return false;
    }

private:
    void anpassen()
    {
        m_seite->setGeometry(m_rahmen->rect());
        m_resize.DoResize();
    }

    QWidget* const m_rahmen;
    QWidget* const m_seite;
    WidgetFlaeche m_flaeche;
    clsResize m_resize;
};

Registerdruck::Auftrag auftrag(const frmWarlino& f)
{
    Registerdruck::Auftrag a;
    a.registerNr = f.tab();
    a.registerName = f.tabText(f.tab());
    a.alleAnzeigen = f.alleAnzeigen();
    a.alphabetisch = f.alphabetisch();
    return a;
}

// The print page, made at its first showing: building its grid costs the start more
// than anything else the first picture does not show.
Druckseitenrahmen* druckseite(frmWarlino& f)
{
    if (auto* vorhanden = f.fraTab3->findChild<Druckseitenrahmen*>())
        return vorhanden;
    auto* seite = new Druckseitenrahmen(
        f.liste(),
        [&f] {
            Druckseite::Angaben a;
            for (int n = A::ErstesRegister; n <= A::LetztesRegister; ++n)
                a.registerNamen << f.tabText(n);
            a.alphabetisch = f.alphabetisch();
            a.heute = QDate::currentDate();
            a.monatName = f.monatsname();
            return a;
        },
        [&f] { return f.orte().datenPfad; }, f.fraTab3);
    Formbau::einrichten(seite, QStringLiteral("fraDruck"), {});
    new Seitengroesse(f.fraTab3, seite, frmWarlino::seitenEntwurf());
    seite->show();
    QObject::connect(seite, &Druckseitenrahmen::schliessen, &f, &QWidget::close);
    return seite;
}
} // namespace

void DruckAnmelden(frmWarlino& f)
{
    QObject::connect(f.Command11, &QPushButton::clicked, &f, [&f] {
        Druckseitenrahmen* seite = druckseite(f);
        f.fraTab3->raise();
        f.fraTab3->show();
        f.TDBGrid1->commitEdit();
        seite->zeigen();
    });
    QObject::connect(f.cmdDruck, &QPushButton::clicked, &f, [&f] {
        Registerdruck::drucken(&f, f.liste(), *f.TDBGrid1, f.edition(), auftrag(f), f.orte().datenPfad);
    });
    if (f.Command14)
        QObject::connect(f.Command14, &QPushButton::clicked, &f, [&f] {
            Registerdruck::Auftrag a = auftrag(f);
            a.marktDruck = true;
            a.markt = f.cboMarkt->currentText();
            // Only an entry of the list is a market; the prompt and typed text are none.
            a.marktGewaehlt = f.cboMarkt->findText(a.markt, Qt::MatchExactly) >= 0;
            Registerdruck::drucken(&f, f.liste(), *f.TDBGrid1, f.edition(), a, f.orte().datenPfad);
        });
    QObject::connect(f.Command1, &QPushButton::clicked, &f, [&f] {
        f.TDBGrid1->commitEdit();
        Listenexport::registerExportieren(&f, *f.TDBGrid1, f.tab(), f.orte().datenPfad);
    });
}
