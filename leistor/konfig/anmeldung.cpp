/*
 * Registers the four configuration windows as callbacks under their form names. They share one
 * QPointer to the frmEdit window: the first callback creates or raises it, and the modal ones take
 * it as parent, which is null while it is not open.
 */
#include "konfig/anmeldung.h"

#include "mainwindow/leistenansicht.h"
#include "konfig/frmedit.h"
#include "konfig/frmhilfe.h"
#include "konfig/frmicon.h"
#include "konfig/frmpruefen.h"

#include "oberflaeche/fensterliste.h"

#include <QPointer>
#include <memory>

namespace leistor {

void KonfigurationAnmelden(Fensterliste& liste, Leistenansicht& ansicht)
{
    // One configuration window at a time; a second call brings it to the front.
    auto edit = std::make_shared<QPointer<frmEdit>>();
    liste.anmelden(QStringLiteral("frmEdit"), [edit, &ansicht] {
        // frmEdit deletes itself on closing; the QPointer then turns null and the next call makes
        // a new window.
        if (!*edit)
            *edit = new frmEdit(ansicht);
        (*edit)->show();
        (*edit)->raise();
        (*edit)->activateWindow();
    });
    liste.anmelden(QStringLiteral("frmPruefen"), [edit, &ansicht] {
        const Leistenzustand& z = ansicht.zustand();
        // Without a chosen button from 2 up, button 4 is tested.
        const int n = z.gSchalterNr >= 2 ? z.gSchalterNr : 4;
        frmPruefen d(n, QString(), z.gIconPfad + z.gIcons[n], edit->data());
        d.exec();
    });
    liste.anmelden(QStringLiteral("frmIcon"), [edit, &ansicht] {
        frmIcon d(ansicht.zustand(), edit->data());
        d.exec();
    });
    liste.anmelden(QStringLiteral("frmHilfe"), [edit] {
        frmHilfe d(edit->data());
        d.exec();
    });
}

} // namespace leistor
