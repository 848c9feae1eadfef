#include "konfiguration/anmeldung.h"

#include "datengrid.h"
#include "mainwindow/frmwarlino.h"
#include "formgroesse.h"
#include "import/importuebergabe.h"
#include "konfiguration/frmedit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// Keeps the window's controls and fonts in proportion to its size, and runs the search
// when a key is let go in the search box.
class Fensterbegleiter : public QObject
{
public:
    explicit Fensterbegleiter(frmWarlino& f) : QObject(&f), m_f(f), m_suche(f.txtFind), m_flaeche(&f)
    {
        m_resize.oForm(&m_flaeche);
        m_resize.Initialize();
        f.installEventFilter(this);
        f.txtFind->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &m_f && e->type() == QEvent::Resize && !m_f.isMinimized() && m_f.width() > 0)
            m_resize.DoResize();
        // The search box by the pointer kept here: while the window is taken down its
        // children still send events, and the window's own members are gone by then.
        if (o == m_suche && e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_suche, &QLineEdit::selectAll); // typing replaces the last word
        if (o == m_suche && e->type() == QEvent::KeyRelease)
            suchen();
        return false;
    }

private:
    void suchen()
    {
        const int n = m_f.tab();
        if (!Artikeldatenbank::istRegister(n))
            return;
        m_f.TDBGrid1->commitEdit();
        Einkaufsliste::Ansicht a;
        a.registerNr = n;
        a.filter = Einkaufsliste::Filter::Suche;
        a.suchwort = m_f.txtFind->text();
        QString meldung;
        if (!m_f.liste().ansichtSetzen(a, &meldung))
            return;
        if (m_f.liste().artikel()->recordCount() > 0)
            m_f.TDBGrid1->setAktuelleZelle(0, qMax(0, m_f.TDBGrid1->aktuelleSpalte()));
        // The label sums what was found; the register's stored sum stays the whole one's.
        m_f.RegisterSummeBerechnen(n);
        m_f.Command6->setEnabled(true);
        m_f.Command6->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
    }

    frmWarlino& m_f;
    QLineEdit* const m_suche;
    WidgetFlaeche m_flaeche;
    clsResize m_resize;
};
} // namespace

void KonfigurationAnmelden(frmWarlino& f)
{
    new Fensterbegleiter(f);
    f.fenster().anmelden(QStringLiteral("frmEdit"), [&f] {
        frmEdit d(f.liste(), f.tab(), f.tabText(f.tab()), f.orte().progPfad, f.orte().datenPfad, &f);
        d.exec();
        if (d.uebernommen())
            f.Tag = QStringLiteral("OK");
    });
    QObject::connect(f.cmdImportieren, &QPushButton::clicked, &f, [&f] {
        f.TDBGrid1->commitEdit();
        if (Importuebergabe::uebergeben(&f, f.liste(), f.orte().progPfad))
            f.close();
        else
            f.TabStrip_Click(f.tab()); // the list is open again: show the register as before
    });
}
