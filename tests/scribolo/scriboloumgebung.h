#pragma once
// A scratch world for Scribolo: the suite's test environment with the shipped address
// database beside the program, Scribolo's state reset, and a frame opened on demand whose
// prints go into a PDF file.
#include "oberflaeche/barrierefrei.h"
#include "dokument/global.h"
#include "oberflaeche/formbau.h"
#include "dokument/startlogik.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"
#include "drucken/seitenmaler.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "textsteuerung/textsteuerung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QPointer>
#include <QTimer>
#include <functional>

// What a shown window cuts in today's fonts: its title (beside the title bar's icon and
// buttons), and the texts of its labels, buttons and fields that do not fit their controls.
inline QStringList abgeschnitteneTexte(const QWidget* fenster)
{
    QStringList l;
    if (Formbau::titelBreite(fenster) > fenster->width())
        l << fenster->windowTitle();
    for (const QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        const int rahmen = 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        QString text;
        int noetig = 0;
        int platz = w->width();
        if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
            text = l->buddy() ? Barrierefrei::ohneKuerzel(l->text()) : l->text();
            noetig = fm.horizontalAdvance(text);
            platz = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
        } else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->icon().isNull()) {
            text = Barrierefrei::ohneKuerzel(b->text());
            noetig = fm.horizontalAdvance(text) + rahmen;
        } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
            text = e->text();
            // The field's own margin on either side, and its frame when it has one.
            noetig = fm.horizontalAdvance(text) + 4 + (e->hasFrame() ? rahmen : 0);
        }
        if (!text.isEmpty() && noetig > platz)
            l << text;
    }
    return l;
}

// The pages of a printed PDF file.
inline int pdfSeiten(const QString& pfad)
{
    const QByteArray d = dateiInhalt(pfad);
    int n = 0;
    for (qsizetype i = d.indexOf("/Type /Page"); i >= 0; i = d.indexOf("/Type /Page", i + 1))
        if (d.mid(i + 11, 1) != "s")
            ++n;
    return n;
}

struct ScriboloUmgebung : SuitenUmgebung {
    QPointer<scribolo::frmMDIParent> rahmen;
    QString druckPdf;
    // What happens to the letter form that the first activation opens (without
    // "noBrief"): by default it is closed, so the letter command gives an empty document.
    std::function<void(QWidget*)> briefFormular = [](QWidget* w) { w->close(); };

    explicit ScriboloUmgebung(bool portabel = false)
        : SuitenUmgebung(QString(), {QStringLiteral("address50.adr")}, portabel)
    {
        scribolo::Global::zuruecksetzen();
        Programm::anmelden({QStringLiteral("Scribolo"), QStringLiteral(SCRIBOLO_VERSION), {}, {}});
        druckPdf = home + QStringLiteral("druck.pdf");
        Seitenmaler::setDruckZiel(druckPdf);
        scribolo::frmMDIParent::druckDialogHook = [](QPrinter&) { return true; };
    }
    ~ScriboloUmgebung()
    {
        if (rahmen) {
            for (scribolo::frmMDIChild* f : rahmen->dokumente())
                f->schliessenOhneFrage();
            delete rahmen;
        }
        scribolo::frmMDIParent::druckDialogHook = nullptr;
        Seitenmaler::setDruckZiel(QString());
        scribolo::Global::zuruecksetzen();
    }

    QString briefOrdner() const { return home + QStringLiteral("ZK-Posmaro/"); }

    // The start as the program runs it, then the frame with its first activation.
    scribolo::frmMDIParent* starten(const QStringList& argumente = {})
    {
        const scribolo::Startlogik::Ergebnis e = scribolo::Startlogik::starten(prog, home);
        if (!e.datenbankGefunden)
            return nullptr;
        // The letter form is modal: it is worked from inside its own event loop, while
        // the start is under way.
        QTimer formular;
        QObject::connect(&formular, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == QLatin1String("frmBrief") && w->isVisible() && briefFormular)
                briefFormular(w);
        });
        formular.start(10);
        rahmen = new scribolo::frmMDIParent(e.ablage, argumente);
        rahmen->resize(900, 700);
        rahmen->show();
        if (!QTest::qWaitForWindowExposed(rahmen))
            return nullptr;
        rahmen->Form_Activate();
        QCoreApplication::processEvents();
        return rahmen;
    }

    QStringList titel() const
    {
        QStringList t;
        for (scribolo::frmMDIChild* f : rahmen->dokumente())
            t << f->windowTitle();
        return t;
    }
};
