// The letter command in the program: Kassolo's letter mode opens the letter form on the
// database handed over, and the letter appears in a new document window, on the built-in
// layout or on the letterhead template; and the window walk of the letter form.
#include "scriboloumgebung.h"

#include "adressfixture.h"
#include "oberflaeche/barrierefrei.h"
#include "letters/briefbau.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace scribolo;

namespace {
void uebergabe(const QString& pfad, const QString& text) { dateiSchreiben(pfad, ("\"" + text + "\"\r\n").toUtf8()); }

// Kassolo's letter mode: "Brief" and the path of the database beside it.
QString briefmodus(ScriboloUmgebung& u)
{
    QDir().mkpath(u.briefOrdner());
    const QString db = Adressfixture::anlegen();
    uebergabe(u.briefOrdner() + QStringLiteral("Posmaro.txt"), QStringLiteral("Brief"));
    uebergabe(u.briefOrdner() + QStringLiteral("PosmaroDB.txt"), db);
    return db;
}

// Works the letter form as a user: the subject, maybe the own template, then "Brief &erstellen".
std::function<void(QWidget*)> briefMit(bool eigeneVorlage, int* adressen = nullptr)
{
    return [eigeneVorlage, adressen](QWidget* w) {
        if (adressen)
            *adressen = w->findChild<QListWidget*>(QStringLiteral("List1"))->count();
        w->findChild<QLineEdit*>(QStringLiteral("Text4"))->setText(QStringLiteral("Anfrage"));
        w->findChild<QCheckBox*>(QStringLiteral("chkEigeneVorl"))->setChecked(eigeneVorlage);
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    };
}

QStringList meldungen()
{
    QStringList aus;
    for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
        if (f.art == QLatin1String("meldung"))
            aus << f.text;
    return aus;
}
} // namespace

class Briefbefehl : public QObject
{
    Q_OBJECT
private slots:
    void briefAusDemBriefmodus()
    {
        ScriboloUmgebung u;
        const QString db = briefmodus(u);
        int adressen = 0;
        u.briefFormular = briefMit(false, &adressen);
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        QCOMPARE(r->ablage().adressDatenbank, db);
        QCOMPARE(adressen, 5);
        QCOMPARE(u.titel(), QStringList{"Unbenannt"});
        frmMDIChild* brief = r->ActiveForm();
        const QString text = brief->TXTextControl1->Text();
        QVERIFY2(text.startsWith(QStringLiteral("Erika Absender\nWeg 2\n54321 Hier\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\nHerrn\nJörg Becker\nWeg 1\n12345 Ulm\n")));
        QVERIFY(text.contains(QLatin1Char('\n') + Briefbau::datumText(QDate::currentDate()) + QLatin1Char('\n')));
        QVERIFY(text.contains(QStringLiteral("\nBetreff: Anfrage\n")));
        QVERIFY(brief->DirtyFlag);
        QVERIFY(!r->aktualisierungAusgesetzt());

        // From the toolbar a second letter, into a window of its own.
        imNaechstenDialog(briefMit(false));
        r->Toolbar1_ButtonClick(QStringLiteral("Posmaro"));
        QCOMPARE(u.titel(), (QStringList{"Unbenannt", "Unbenannt"}));
        QVERIFY(r->ActiveForm()->TXTextControl1->Text().contains(QStringLiteral("\nBetreff: Anfrage\n")));
    }

    void briefAufEigenerVorlage_data()
    {
        QTest::addColumn<QString>("vorlage"); // "gebaut", "kaputt", "" none
        QTest::addColumn<bool>("brief");
        QTest::newRow("mitgeliefert") << "gebaut" << true;
        QTest::newRow("fehlt") << "" << false;
        QTest::newRow("unlesbar") << "kaputt" << false;
    }
    void briefAufEigenerVorlage()
    {
        QFETCH(QString, vorlage);
        QFETCH(bool, brief);
        ScriboloUmgebung u;
        briefmodus(u);
        const QString pfad = u.briefOrdner() + Briefbau::VorlageName;
        if (vorlage == QLatin1String("gebaut"))
            GELINGT(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + Briefbau::VorlageName, pfad));
        else if (vorlage == QLatin1String("kaputt"))
            dateiSchreiben(pfad, QByteArray("kein Dokument"));
        u.briefFormular = briefMit(true);
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        if (!brief) {
            QVERIFY(r->dokumente().isEmpty());
            QCOMPARE(meldungen().size(), 1);
            if (vorlage.isEmpty())
                QCOMPARE(meldungen().first(), Briefbau::vorlageFehltText(u.briefOrdner()));
        } else {
            QCOMPARE(u.titel(), QStringList{"Unbenannt"});
            const QString text = r->ActiveForm()->TXTextControl1->Text();
            QVERIFY2(text.startsWith(QStringLiteral("Vorname Nachname\n")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("\nHerrn\nJörg Becker\n")));
            QVERIFY(!text.contains(QStringLiteral("Erika Absender")));
            QVERIFY(meldungen().isEmpty());
        }

        // The template stays the choice of that one letter: the next goes on the built-in layout.
        imNaechstenDialog(briefMit(false));
        r->Toolbar1_ButtonClick(QStringLiteral("Posmaro"));
        QVERIFY(r->ActiveForm()->TXTextControl1->Text().startsWith(QStringLiteral("Erika Absender\n")));
    }

    // Every control of the letter form has a name a person recognises (the window walk
    // of the document windows opens it by its name and by "&Posmaro").
    void steuerelementeBenannt()
    {
        ScriboloUmgebung u;
        uebergabe(u.briefOrdner() + QStringLiteral("Posmaro.txt"), QStringLiteral("noBrief"));
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        QStringList ohne;
        imNaechstenDialog([&ohne](QWidget* w) {
            for (QWidget* k : Barrierefrei::ohneNamen(w))
                ohne << k->objectName();
            w->close();
        });
        r->Toolbar1_ButtonClick(QStringLiteral("Posmaro"));
        QCOMPARE(ohne, QStringList());
    }
};

TESTKLASSE(Briefbefehl)
#include "test_briefbefehl.moc"
