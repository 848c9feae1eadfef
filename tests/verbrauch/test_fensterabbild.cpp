#include "fensterrundgang.h"
#include "kassolo/fensterabbild.h"
#include "mainwindow/frmverbrauch.h"
#include "readings/frmeingabeverbrauch.h"
#include "readings/hilfebilder.h"
#include "startwindow/frmneuverbrauch.h"
#include "startwindow/frmruecksichern.h"
#include "startwindow/frmsichern.h"
#include "startwindow/frmverbrstart.h"
#include "testrahmen.h"
#include "jahrimdatenordner.h"
#include "verbrauchumgebung.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

using namespace verbrauch;

namespace {
// What the common listing leaves out: each control's font, the text a field shows, whether
// a field is read-only or a box is ticked. Listed by the names from the window down, sorted.
QString einzelheiten(QWidget* fenster)
{
    QStringList zeilen;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->window() != fenster)
            continue;
        QString pfad = w->objectName();
        for (QWidget* e = w->parentWidget(); e && e != fenster; e = e->parentWidget())
            pfad = e->objectName() + QLatin1Char('/') + pfad;
        QString z = QStringLiteral("  %1 %2 font=%3").arg(pfad, Fensterabbild::klasse(w), w->font().toString());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            z += QStringLiteral(" text=\"%1\"%2").arg(e->text(), e->isReadOnly() ? QStringLiteral(" (nur lesen)") : "");
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            z += b->isChecked() ? QStringLiteral(" (an)") : QStringLiteral(" (aus)");
        if (!w->styleSheet().isEmpty())
            z += QStringLiteral(" stil=\"%1\"").arg(w->styleSheet());
        zeilen << z;
    }
    zeilen.sort();
    return zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString abbild(QWidget* w) { return Fensterabbild::von(w) + einzelheiten(w); }
} // namespace

// Writes the controls of every Riduruzid window (see fensterabbild.h, with fonts and field
// texts besides) into the file named by VERBRAUCH_FENSTERABBILD, and the help pictures as
// PNG files beside it, so that two builds can be compared with diff and cmp. Without the
// variable there is nothing to do.
class FensterabbildVerbrauchTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { fensterAufraeumen(); }

    void alleFenster()
    {
        const QString ziel = qEnvironmentVariable("VERBRAUCH_FENSTERABBILD");
        if (ziel.isEmpty())
            QSKIP("VERBRAUCH_FENSTERABBILD nennt keine Datei");
        JahrImDatenordner j(QStringLiteral("Riduruzid.zkv"));
        VerbrauchUmgebung& u = j.u;
        auto* haupt = new frmVerbrauch(j.db);
        haupt->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));
        QTest::qWait(300);

        QString text;
        for (int reiter = 0; reiter < 6; ++reiter) {
            haupt->TabStrip->setCurrentIndex(reiter);
            QTest::qWait(150);
            text += QStringLiteral("\n### Reiter %1\n").arg(reiter + 1) + abbild(haupt);
        }
        haupt->TabStrip->setCurrentIndex(0);

        const auto ansehen = [&text](QWidget* w) { text += abbild(w); };
        const auto kommt = [&](const QString& was, const std::function<void()>& oeffnen) {
            text += QStringLiteral("\n### ") + was + QLatin1Char('\n');
            Fensterrundgang::beobachten(oeffnen, 3000, ansehen);
        };
        // The registered windows; the commands among the names open none.
        for (const QString& n : haupt->fensterliste().namen())
            if (n.startsWith(QLatin1String("frm")))
                kommt(n, [&] { haupt->fensterliste().zeigen(n); });
        haupt->hide();

        const auto fuer = [&](const QString& was, QWidget* w) {
            // A window that deletes itself on closing is gone already.
            QPointer<QWidget> bleibt(w);
            kommt(was, [w] { w->show(); });
            delete bleibt.data();
        };
        fuer(QStringLiteral("frmVerbrStart"), new frmVerbrStart);
        fuer(QStringLiteral("frmNeuVerbrauch"), new frmNeuVerbrauch(u.datenPfad(), u.prog));
        fuer(QStringLiteral("frmSichern"), new frmSichern(u.datenPfad()));
        fuer(QStringLiteral("frmRuecksichern"), new frmRuecksichern(u.datenPfad()));

        QFile aus(ziel);
        QVERIFY(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aus.write(text.toUtf8());
        QVERIFY(frmHilfe::bild().save(ziel + QStringLiteral(".hilfe.png")));
        QVERIFY(frmHilfeZaehlerWechs::bild().save(ziel + QStringLiteral(".zaehlerwechsel.png")));
        QVERIFY(frmEingabeVerbrauch::beispielBild().save(ziel + QStringLiteral(".beispiel.png")));
    }
};
TESTKLASSE(FensterabbildVerbrauchTest)
#include "test_fensterabbild.moc"
