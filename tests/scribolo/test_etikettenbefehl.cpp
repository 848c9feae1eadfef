// Labels and envelopes in the program: from the Extras menu and the toolbar into a new
// document that prints like any other.
#include "scriboloumgebung.h"

#include "adressfixture.h"
#include "labels/etiketten.h"
#include "labels/frmadressenauswaehlen.h"
#include "labels/kuvert.h"

#include <QListWidget>
#include <QPushButton>

using namespace scribolo;

namespace {
AdressenAuswaehlen* etikettenfenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<AdressenAuswaehlen*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The templates beside the program, as installed; the start copies them.
frmMDIParent* mitAdressen(ScriboloUmgebung& u)
{
    for (const Etiketten::Vorlage& v : Etiketten::Vorlagen)
        QFile::copy(SuitenUmgebung::ausDemBuild(QString(), v.datei), u.prog + v.datei);
    frmMDIParent* r = u.starten();
    if (r)
        r->ablage().adressDatenbank = Adressfixture::anlegen();
    return r;
}
} // namespace

class Etikettenbefehl : public QObject
{
    Q_OBJECT
private slots:
    // The start put the templates into the letter folder; the sheet comes up as "Etiketten"
    // and prints.
    void bogenAusDemMenue()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = mitAdressen(u);
        QVERIFY(r);
        for (const Etiketten::Vorlage& v : Etiketten::Vorlagen)
            QVERIFY(QFile::exists(Global::gDatenPfad + v.datei));
        Formbau::aktion(r->ActiveForm(), "mnuEtiketten")->trigger();
        AdressenAuswaehlen* w = etikettenfenster();
        QVERIFY(w);
        QVERIFY(!r->aktualisierungAusgesetzt());
        w->uebernehmen(0);
        QPointer<AdressenAuswaehlen> weg(w);
        w->Command1_Click();
        QTRY_VERIFY(!weg);
        QVERIFY(!r->aktualisierungAusgesetzt());
        QCOMPARE(u.titel(), (QStringList{"Unbenannt", "Etiketten"}));
        TextSteuerung* tx = r->ActiveForm()->TXTextControl1;
        tx->felder().setFieldCurrent(tx->felder().FieldByName(QStringLiteral("Nachname5")));
        QCOMPARE(tx->felder().FieldText(), QStringLiteral("Zins 5%"));
        r->Toolbar1_ButtonClick(QStringLiteral("Print"));
        QVERIFY(dateiInhalt(u.druckPdf).startsWith("%PDF"));
    }

    // The toolbar key brings the one label window to the front with its choice.
    void toolbarOeffnetDasselbeFenster()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = mitAdressen(u);
        QVERIFY(r);
        r->Toolbar1_ButtonClick(QStringLiteral("Etiketten"));
        AdressenAuswaehlen* w = etikettenfenster();
        QVERIFY(w);
        w->einfuegen();
        r->Toolbar1_ButtonClick(QStringLiteral("Etiketten"));
        QCOMPARE(etikettenfenster(), w);
        QCOMPARE(w->List1->count(), 1);
        w->close();
    }

    // A new document, the envelope built into it, printed.
    void kuvertAusDemMenue()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = mitAdressen(u);
        QVERIFY(r);
        imNaechstenDialog([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
        Formbau::aktion(r->ActiveForm(), "mnuUmschlagStandard")->trigger();
        QVERIFY(!r->aktualisierungAusgesetzt());
        QCOMPARE(u.titel(), (QStringList{"Unbenannt", "Unbenannt"}));
        TextSteuerung* tx = r->ActiveForm()->TXTextControl1;
        QCOMPARE(tx->PageWidth(), 12474);
        QCOMPARE(tx->tabellen().TableCellText(Kuvert::EmpfaengerTabelle, 2, 2), QStringLiteral("Jörg Becker"));
        QCOMPARE(tx->tabellen().TableCellText(Kuvert::AbsenderTabelle, 1, 1), QStringLiteral("Erika Absender"));
        r->Toolbar1_ButtonClick(QStringLiteral("Print"));
        QVERIFY(dateiInhalt(u.druckPdf).startsWith("%PDF"));
    }

    // Closed with its close box: the new document stays empty.
    void kuvertOhneBau()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = mitAdressen(u);
        QVERIFY(r);
        imNaechstenDialog([](QWidget* w) { w->close(); });
        Formbau::aktion(r->ActiveForm(), "mnuUmschlagStandard")->trigger();
        QCOMPARE(u.titel(), (QStringList{"Unbenannt", "Unbenannt"}));
        QCOMPARE(r->ActiveForm()->TXTextControl1->tabellen().TableRows(Kuvert::AbsenderTabelle), 0);
        QVERIFY(!r->aktualisierungAusgesetzt());
    }
};

TESTKLASSE(Etikettenbefehl)
#include "test_etikettenbefehl.moc"
