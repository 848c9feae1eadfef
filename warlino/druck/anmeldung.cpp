#include "druck/anmeldung.h"

#include "datengrid.h"
#include "druck/druckseitenrahmen.h"
#include "druck/listenexport.h"
#include "druck/registerdruck.h"
#include "fenster/frmwarlino.h"
#include "formbau.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

namespace A = Artikeldatenbank;

namespace {
Registerdruck::Auftrag auftrag(const frmWarlino& f)
{
    Registerdruck::Auftrag a;
    a.registerNr = f.tab();
    a.registerName = f.tabText(f.tab());
    a.alleAnzeigen = f.alleAnzeigen();
    a.alphabetisch = f.alphabetisch();
    return a;
}
} // namespace

void DruckAnmelden(frmWarlino& f)
{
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
    // The page fills its frame and scales with the window like the frame's own controls.
    Formbau::einrichten(seite, QStringLiteral("fraDruck"), {});
    seite->setGeometry(f.fraTab3->rect());
    QObject::connect(seite, &Druckseitenrahmen::schliessen, &f, &QWidget::close);

    QObject::connect(f.Command11, &QPushButton::clicked, &f, [&f, seite] {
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
