/*
 * Qt Test cases that build small windows through Formbau and check the geometry, object names,
 * label links, menus, tool bars and show handling that result, together with the accessible names
 * Barrierefrei reports. Several tests are driven by tables: a slot ending in _data supplies rows,
 * and the slot of the same name without that ending runs once per row, usually choosing the
 * control by a string called art. Each test creates its own top-level widget on the stack and
 * hangs the controls below it, so no widget passes from one test to the next. Where a name must
 * follow a changed caption, or an activation must run only once, the test acts a second time and
 * compares again.
 */
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/formbau.h"
#include "testrahmen.h"

#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// A window (one that does not place itself, unlike a dialog) that notes the order of
// its own show handling and the activation.
class ProtokollFenster : public QWidget
{
public:
    using QWidget::QWidget;
    // Public because the activation lambdas in the tests append to it from outside; both sources
    // share one list, so its order shows which ran first.
    QStringList protokoll;

protected:
    // The entry is written inside the show event itself, so an activation that ran ahead of the
    // window's own handling would stand before "zeigen" in the list.
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        protokoll << QStringLiteral("zeigen");
    }
};

// Makes one control of the kind named by art, always with the object name "k" and a fixed caption
// that the rows of einrichten_data repeat as the expected name. The control becomes a child of
// eltern, which deletes it.
QWidget* steuerelement(const QString& art, QWidget* eltern, const Formbau::Platz& p)
{
    if (art == QLatin1String("knopf"))
        return Formbau::neu<QPushButton>(eltern, QStringLiteral("k"), p, QStringLiteral("&Buchen"));
    if (art == QLatin1String("haken"))
        return Formbau::neu<QCheckBox>(eltern, QStringLiteral("k"), p, QStringLiteral("Steuer&abzugfähig"));
    if (art == QLatin1String("rahmen"))
        return Formbau::neu<QGroupBox>(eltern, QStringLiteral("k"), p, QStringLiteral("Fälligkeiten"));
    if (art == QLatin1String("bildknopf"))
        return Formbau::neu<BildKnopf>(eltern, QStringLiteral("k"), p, QStringLiteral("hilfe"), QStringLiteral("Hilfe"),
                                       QString());
    if (art == QLatin1String("etikett"))
        return Formbau::neu<QLabel>(eltern, QStringLiteral("k"), p, QStringLiteral("Betrag"));
    // The row "feld" has no branch of its own and ends here, as would any art not listed above; a
    // new kind of control needs its own branch, or its row tests a line edit.
    return Formbau::neu<QLineEdit>(eltern, QStringLiteral("k"), p);
}
} // namespace

// Qt Test finds the tests as private slots through the meta-object. Since the class is declared in
// a source file, the moc output has to be included at the end of that same file.
class FormbauTest : public QObject
{
    Q_OBJECT
private slots:
    // Each expected name is the caption from steuerelement without its "&". The tool tip serves
    // for the picture button, and a bare line edit has nothing to be read from, hence the empty
    // name.
    void einrichten_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("name");
        QTest::newRow("knopf: beschriftung ohne &") << "knopf"
                                                    << "Buchen";
        QTest::newRow("haken") << "haken"
                               << "Steuerabzugfähig";
        QTest::newRow("rahmen: titel") << "rahmen"
                                       << "Fälligkeiten";
        QTest::newRow("bildknopf: tooltip") << "bildknopf"
                                            << "Hilfe";
        QTest::newRow("etikett: sein text") << "etikett"
                                            << "Betrag";
        QTest::newRow("feld: keiner") << "feld"
                                      << "";
    }
    void einrichten()
    {
        QFETCH(QString, art);
        QFETCH(QString, name);
        // Declared before the controls are made and destroyed with the scope, taking its child
        // controls along; the other windows in this test work the same way.
        QWidget fenster;
        // 15 twips a pixel, cut off: 1515 twips are 101 pixels, 314 twips 20.
        QWidget* w = steuerelement(art, &fenster, {120, 600, 1515, 314});
        QCOMPARE(w->parentWidget(), &fenster);
        QCOMPARE(w->objectName(), QStringLiteral("k"));
        // The place is left, top, width, height in twips: 120 / 15 = 8, 600 / 15 = 40 and 1515 /
        // 15 = 101 divide evenly. Only the height, 314 / 15 = 20.93, tells cutting off from
        // rounding, so the second window below differs in that one number.
        QCOMPARE(w->geometry(), QRect(8, 40, 101, 20));
        QCOMPARE(Barrierefrei::name(w), name);
        // Rounded to the nearest pixel where a form asks for it: 314 twips are 21 pixels.
        QWidget gerundet;
        QCOMPARE(steuerelement(art, &gerundet, Formbau::gerundet(120, 600, 1515, 314))->geometry(),
                 QRect(8, 40, 101, 21));
        // The same name the window-wide naming gives a control made without the helper.
        QWidget anders;
        QWidget* ohne = steuerelement(art, &anders, {});
        // This control also came through Formbau, so any accessible name it was given is wiped
        // first. What namenSetzen then yields can only stem from the control's own text, title or
        // tool tip.
        ohne->setAccessibleName(QString());
        Barrierefrei::namenSetzen(&anders);
        QCOMPARE(Barrierefrei::name(ohne), name);
    }

    void etikett()
    {
        QWidget fenster;
        auto* feld = new QLineEdit(&fenster);
        QLabel* l = Formbau::etikett(&fenster, QStringLiteral("Label1"), QStringLiteral("&Betrag:"),
                                     {3900, 300, 1515, 285}, feld);
        QCOMPARE(l->objectName(), QStringLiteral("Label1"));
        QCOMPARE(l->text(), QStringLiteral("&Betrag:"));
        // All four values divide evenly by 15: 3900 gives 260, 300 gives 20, 1515 gives 101 and
        // 285 gives 19.
        QCOMPARE(l->geometry(), QRect(260, 20, 101, 19));
        QCOMPARE(l->buddy(), feld);
        // The label keeps the "&" in its text for the keyboard shortcut, while the name read out
        // drops it; the colon stays.
        QCOMPARE(Barrierefrei::name(feld), QStringLiteral("Betrag:"));
        // A field that has a name of its own keeps it; without a place a layout places the label.
        auto* benannt = new QLineEdit(&fenster);
        // Set before the label is made, so that the label meets a field already named and has the
        // chance to overwrite it.
        benannt->setAccessibleName(QStringLiteral("Jahressumme"));
        QLabel* imLayout = Formbau::etikett(&fenster, QStringLiteral("Label2"), QStringLiteral("Summe"), {}, benannt);
        QCOMPARE(Barrierefrei::name(benannt), QStringLiteral("Jahressumme"));
        // A label nobody placed serves as the yardstick, which avoids writing Qt's default
        // geometry in numbers. It gets a parent because Qt's default size differs between child
        // widgets and windows. Being declared after fenster it is destroyed first and leaves the
        // parent's list of children before the parent deletes them.
        const QLabel ohnePlatz(&fenster);
        QCOMPARE(imLayout->geometry(), ohnePlatz.geometry());
    }

    // What a screen reader hears follows the captions: a control named by its own text is
    // not frozen at the name it had when the form was built.
    void namenFolgenDemText_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("knopf") << "knopf"
                               << "Einnahmen ein"
                               << "Einnahmen aus";
        QTest::newRow("haken") << "haken"
                               << "Spalte Budget einblenden"
                               << "Spalte Budget ausblenden";
        QTest::newRow("rahmen") << "rahmen"
                                << "Januar"
                                << "April";
        QTest::newRow("fenster: titel") << "fenster"
                                        << "Haushaltskasse oder Girokonto führen"
                                        << "/daten/Bankkonten/Konto Giro.zkk";
        QTest::newRow("feld: etikett") << "feld"
                                       << "Januar"
                                       << "April";
        // The two names are equal in this row and in the picture button rows, because nothing is
        // changed for them; the second comparison then expects the same name again.
        QTest::newRow("feld in einem rahmen: etikett davor") << "feld im rahmen"
                                                             << "Betrag"
                                                             << "Betrag";
        QTest::newRow("wert: sein text") << "wert"
                                         << "1.234,56"
                                         << "-7,00";
        QTest::newRow("bildknopf: tooltip") << "bildknopf"
                                            << "Fenster schließen"
                                            << "Fenster schließen";
        // Qt would read the frame's title for it.
        QTest::newRow("bildknopf in einem rahmen: tooltip") << "bildknopf im rahmen"
                                                            << "Adresse übernehmen"
                                                            << "Adresse übernehmen";
    }
    // Each branch builds one situation, points w at the widget whose name is asked for, and stores
    // in aendern the way to change the text that name comes from. The checks at the end are common
    // to all rows.
    void namenFolgenDemText()
    {
        QFETCH(QString, art);
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        QWidget fenster;
        // The row "fenster" keeps this value, since there the window itself is what gets read; the
        // other branches replace it.
        QWidget* w = &fenster;
        // Stays empty in branches whose caption does not change, and calling an empty
        // std::function would throw, so it is tested before the call. The lambdas hold plain
        // pointers to children of fenster, which outlive the calls made here.
        std::function<void(const QString&)> aendern;
        if (art == QLatin1String("knopf")) {
            auto* k = Formbau::neu<QPushButton>(&fenster, QStringLiteral("k"), {}, vorher);
            w = k;
            aendern = [k](const QString& t) { k->setText(t); };
        } else if (art == QLatin1String("haken")) {
            auto* k = Formbau::neu<QCheckBox>(&fenster, QStringLiteral("k"), {}, vorher);
            w = k;
            aendern = [k](const QString& t) { k->setText(t); };
        } else if (art == QLatin1String("rahmen")) {
            auto* g = Formbau::neu<QGroupBox>(&fenster, QStringLiteral("k"), {}, vorher);
            w = g;
            aendern = [g](const QString& t) { g->setTitle(t); };
        } else if (art == QLatin1String("fenster")) {
            fenster.setWindowTitle(vorher);
            aendern = [&fenster](const QString& t) { fenster.setWindowTitle(t); };
        } else if (art == QLatin1String("feld")) {
            w = Formbau::neu<QLineEdit>(&fenster, QStringLiteral("k"), {});
            QLabel* l = Formbau::etikett(&fenster, QStringLiteral("l"), vorher, {}, w);
            // The change goes to the label, not to the field in w: the field's name has to be
            // taken from its label as it reads now.
            aendern = [l](const QString& t) { l->setText(t); };
        } else if (art == QLatin1String("feld im rahmen")) {
            // The label stands outside the frame that holds the field.
            auto* rahmen = new QGroupBox(QStringLiteral("Zahlung"), &fenster);
            w = Formbau::neu<QLineEdit>(rahmen, QStringLiteral("k"), {});
            // The label text becomes "&Betrag" while the expected name is "Betrag", so this row
            // also covers dropping the "&".
            Formbau::etikett(&fenster, QStringLiteral("l"), QStringLiteral("&") + vorher, {}, w);
        } else if (art == QLatin1String("wert")) {
            auto* wert = Formbau::neu<QLabel>(&fenster, QStringLiteral("k"), {}, vorher);
            // A value label has a label of its own in front of it. Its name must remain the value,
            // for example "1.234,56", and not turn into "Kontostand"; that caption is asked for
            // separately at the end.
            QLabel* titel = Formbau::etikett(&fenster, QStringLiteral("l"), QStringLiteral("Kontostand"), {}, wert);
            Q_UNUSED(titel);
            w = wert;
            aendern = [wert](const QString& t) { wert->setText(t); };
        } else if (art == QLatin1String("bildknopf im rahmen")) {
            auto* rahmen = new QGroupBox(QStringLiteral("Auswahl Adressen"), &fenster);
            auto* k = new QToolButton(rahmen);
            k->setIcon(Symbole::symbol(QStringLiteral("haken")));
            k->setToolTip(vorher);
            // Here the button exists already and has its tool tip; einrichten is applied to a
            // finished control instead of creating one as neu does.
            Formbau::einrichten(k, QStringLiteral("k"), {});
            w = k;
        } else {
            // Reached by the row "bildknopf" and by any art without a branch above.
            w = Formbau::neu<BildKnopf>(&fenster, QStringLiteral("k"), {}, QStringLiteral("schliessen"), vorher,
                                        QString());
        }
        // Called once, before the first comparison, and not again after the text changes. A name
        // merely copied at this moment would still read "Januar" when "April" is expected.
        QCOMPARE(Barrierefrei::namenSetzen(&fenster), 0);
        QCOMPARE(Barrierefrei::name(w), vorher);
        if (aendern)
            aendern(nachher);
        QCOMPARE(Barrierefrei::name(w), nachher);
        // The caption in front of the value remains available through beschriftung although it is
        // not the name, and it is checked after the value has changed to "-7,00".
        if (art == QLatin1String("wert"))
            QCOMPARE(Barrierefrei::beschriftung(w), QStringLiteral("Kontostand"));
    }

    // A window made of a plain widget is announced as a window, by its title.
    void alsFenster()
    {
        QWidget fenster;
        Barrierefrei::alsFenster(&fenster);
        // The title is set after alsFenster, so the name compared below must be read from the
        // window at the time of asking.
        fenster.setWindowTitle(QStringLiteral("Etiketten"));
        QWidget kind(&fenster);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&fenster);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::Window);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Etiketten"));
        // A plain child widget keeps the role Client, which shows that the window role applies to
        // the widget passed in and does not spread to its children.
        QCOMPARE(QAccessible::queryAccessibleInterface(&kind)->role(), QAccessible::Client);
    }

    // The line edit of an editable combo box takes the focus; it is named like its box.
    void kombifeld_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("name") << "name";
        QTest::newRow("etikett") << "etikett";
        QTest::newRow("tooltip") << "tooltip";
    }
    void kombifeld()
    {
        QFETCH(QString, art);
        QWidget fenster;
        auto* c = new QComboBox(&fenster);
        c->setEditable(true);
        c->addItems({QStringLiteral("Januar"), QStringLiteral("Februar")});
        // Replaces only the text in the line edit; the current index stays 0, where adding the
        // items had put it. The index change further down is therefore a real one.
        c->setEditText(QStringLiteral("Filter Monat"));
        if (art == QLatin1String("name"))
            c->setAccessibleName(QStringLiteral("Filter Monat"));
        else if (art == QLatin1String("etikett"))
            Formbau::etikett(&fenster, QStringLiteral("l"), QStringLiteral("Filter &Monat"), {}, c);
        else
            c->setToolTip(QStringLiteral("Filter Monat"));
        // In all three rows the box itself already counts as named, whether by its own name, its
        // label or its tool tip; only the line edit inside it is listed.
        QCOMPARE(Barrierefrei::ohneNamen(&fenster), QList<QWidget*>{c->lineEdit()});
        // The result is 0 although the line edit was listed as nameless just before, so it cannot
        // be read as the number of controls that lacked a name before the call.
        QCOMPARE(Barrierefrei::namenSetzen(&fenster), 0);
        QCOMPARE(Barrierefrei::name(c->lineEdit()), QStringLiteral("Filter Monat"));
        // Selecting the second item puts "Februar" into the line edit. The name must stay "Filter
        // Monat" and not follow the content.
        c->setCurrentIndex(1);
        QCOMPARE(Barrierefrei::name(c->lineEdit()), QStringLiteral("Filter Monat"));
    }

    void menueAusTabelle()
    {
        QMenuBar leiste;
        // The commands capture this counter and the string below by reference, so they may be
        // triggered only while this function runs.
        int gewaehlt = 0;
        QString unterGewaehlt;
        using E = Formbau::Eintrag;
        // The table holds seven entries. Both trenner() and an empty entry {} give a separator,
        // and a nested list in place of a command gives a submenu.
        QMenu* m = Formbau::menue(
            &leiste, "mnuDatei", QStringLiteral("&Datei"),
            {{"mnuNeu", QStringLiteral("&Neu"), [&] { ++gewaehlt; }, E::Normal, QKeySequence(Qt::CTRL | Qt::Key_N)},
             Formbau::trenner(),
             {"mnuGrau", QStringLiteral("Grau"), {}, E::Ausgegraut},
             {"mnuWeg", QStringLiteral("Weg"), {}, E::Verborgen},
             {"mnuHaken", QStringLiteral("Haken"), {}, E::Abhakbar},
             {},
             {"mnuUnter", QStringLiteral("&Unter"), {{"mnuEins", QStringLiteral("Eins"), [&] {
                                                          unterGewaehlt = QStringLiteral("eins");
                                                      }}}}});
        QCOMPARE(m->objectName(), QStringLiteral("mnuDatei"));
        QCOMPARE(m->title(), QStringLiteral("&Datei"));
        // value(0) yields a null pointer on an empty bar, so a menu that was not added shows up as
        // a failed comparison instead of an index out of range.
        QCOMPARE(leiste.actions().value(0), m->menuAction());

        const QList<QAction*> a = m->actions();
        QCOMPARE(a.size(), 7);
        QStringList namen;
        for (QAction* x : a)
            namen << (x->isSeparator() ? QStringLiteral("-") : x->objectName());
        // Separators are written as "-", so one comparison covers both the order of the entries
        // and the two places where a separator belongs.
        QCOMPARE(namen, (QStringList{"mnuNeu", "-", "mnuGrau", "mnuWeg", "mnuHaken", "-", "mnuUnter"}));

        QCOMPARE(a[0]->text(), QStringLiteral("&Neu"));
        QCOMPARE(a[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        a[0]->trigger();
        QCOMPARE(gewaehlt, 1);
        QVERIFY(!a[2]->isEnabled() && a[2]->isVisible());
        // A hidden entry must be disabled as well, whereas the greyed one above is disabled but
        // still visible.
        QVERIFY(!a[3]->isEnabled() && !a[3]->isVisible());
        QVERIFY(a[4]->isCheckable() && !a[4]->isChecked() && a[4]->isEnabled());
        // The entry has an empty command; triggering it still toggles the check mark, which starts
        // unset.
        a[4]->trigger();
        QVERIFY(a[4]->isChecked());
        QVERIFY(!a[0]->isCheckable() && !a[2]->isCheckable());

        // A submenu: its menu and its menu action carry the name; entries below are found from the bar.
        QMenu* unter = a[6]->menu();
        QVERIFY(unter);
        QCOMPARE(unter->objectName(), QStringLiteral("mnuUnter"));
        QCOMPARE(unter->title(), QStringLiteral("&Unter"));
        QAction* eins = Formbau::aktion(&leiste, "mnuEins");
        QVERIFY(eins);
        QCOMPARE(unter->actions(), QList<QAction*>{eins});
        eins->trigger();
        QCOMPARE(unterGewaehlt, QStringLiteral("eins"));
        QCOMPARE(Formbau::aktion(&leiste, "mnuHaken"), a[4]);
        // An unknown name gives a null pointer, so callers have to check the result before using
        // it.
        QVERIFY(!Formbau::aktion(&leiste, "mnuGibtEsNicht"));
    }

    void erstesZeigen_data()
    {
        QTest::addColumn<int>("zeitpunkt");
        QTest::newRow("beim zeigen") << int(Formbau::Zeitpunkt::BeimZeigen);
        QTest::newRow("nach dem zeichnen") << int(Formbau::Zeitpunkt::NachDemZeichnen);
    }
    void erstesZeigen()
    {
        QFETCH(int, zeitpunkt);
        // The enum travels through the test table as an int and is turned back here.
        const auto z = Formbau::Zeitpunkt(zeitpunkt);
        QWidget eltern;
        eltern.setGeometry(100, 80, 600, 400);
        // Qt::Window makes it a window of its own despite the parent, so its position is in screen
        // coordinates, like the geometry of the parent window it is compared with.
        ProtokollFenster fenster(&eltern, Qt::Window);
        fenster.resize(200, 100);
        Formbau::erstesZeigen(
            &fenster, [&] { fenster.protokoll << QStringLiteral("aktivierung"); }, Formbau::Mitte::Eltern, z);
        fenster.show();
        // Centred over the parent's window right at the showing, whenever the activation runs.
        QCOMPARE(fenster.pos(), eltern.geometry().center() - fenster.rect().center());
        if (z == Formbau::Zeitpunkt::NachDemZeichnen) {
            // Directly after show() the activation has not run yet; it needs a pass through the
            // event loop. With BeimZeigen it must already be in the list without one.
            QCOMPARE(fenster.protokoll, QStringList{"zeigen"});
            QCoreApplication::processEvents();
        }
        // The window's own show handling first, then the activation.
        QCOMPARE(fenster.protokoll, (QStringList{"zeigen", "aktivierung"}));
        // Shown again (and moved by the user in between): no second activation, no centring.
        fenster.hide();
        // Far from the centred position (300, 230), so a second centring would be noticed in the
        // last comparison.
        fenster.move(5, 5);
        fenster.show();
        // Gives a delayed activation the chance to run before the list is compared; without this,
        // an unwanted second one could go unseen in the NachDemZeichnen row.
        QCoreApplication::processEvents();
        QCOMPARE(fenster.protokoll, (QStringList{"zeigen", "aktivierung", "zeigen"}));
        QCOMPARE(fenster.pos(), QPoint(5, 5));
    }

    // A showing while the condition holds (a print hiding and showing the window) is no
    // first showing; the first one after it is, and only that one.
    void erstesZeigenNichtSolange()
    {
        ProtokollFenster fenster;
        // Captured by reference in the condition, so setting it to false later changes what the
        // next showing finds without registering anything again.
        bool imDruck = true;
        Formbau::erstesZeigen(
            &fenster, [&] { fenster.protokoll << QStringLiteral("aktivierung"); }, Formbau::Mitte::Bleibt,
            Formbau::Zeitpunkt::BeimZeigen, [&] { return imDruck; });
        fenster.show();
        // The window's own handling runs as usual, only the activation is held back. This showing
        // does not use up the first one, as the third entry after the next show() proves.
        QCOMPARE(fenster.protokoll, QStringList{"zeigen"});
        fenster.hide();
        imDruck = false;
        fenster.show();
        QCOMPARE(fenster.protokoll, (QStringList{"zeigen", "zeigen", "aktivierung"}));
        fenster.hide();
        fenster.show();
        QCOMPARE(fenster.protokoll, (QStringList{"zeigen", "zeigen", "aktivierung", "zeigen"}));
    }

    // A layout row: the label under the field's parent names the field and stands before it.
    void zeile()
    {
        QWidget fenster;
        auto* reihe = new QHBoxLayout(&fenster);
        // The field gets its parent but is not put into the layout here; zeile adds both label and
        // field, and the label takes over the field's parent.
        auto* feld = Formbau::neu<QLineEdit>(&fenster, QStringLiteral("txtSaldo"), {});
        QLabel* l = Formbau::zeile(reihe, QStringLiteral("&Saldo:"), feld);
        QCOMPARE(l->parentWidget(), &fenster);
        QCOMPARE(l->buddy(), feld);
        // indexOf gives -1 for a widget the layout does not hold, so these two comparisons check
        // membership as well as order.
        QCOMPARE(reihe->indexOf(l), 0);
        QCOMPARE(reihe->indexOf(feld), 1);
        QCOMPARE(Barrierefrei::name(feld), QStringLiteral("Saldo:"));
    }

    // A grid row goes below the rows already there, the label left of its field.
    void gitterZeile()
    {
        QWidget fenster;
        auto* gitter = new QGridLayout(&fenster);
        auto* oben = Formbau::neu<QLineEdit>(&fenster, QStringLiteral("txtOben"), {});
        // Fills row 0 across both columns, so the next free row is 1 and the new label and field
        // must land in columns 0 and 1 of it.
        gitter->addWidget(oben, 0, 0, 1, 2);
        auto* feld = Formbau::neu<QLineEdit>(&fenster, QStringLiteral("txtSaldo"), {});
        QLabel* l = Formbau::zeile(gitter, QStringLiteral("&Saldo:"), feld);
        QCOMPARE(l->parentWidget(), &fenster);
        QCOMPARE(l->buddy(), feld);
        // The start values match no valid cell, because getItemPosition leaves its arguments
        // untouched when the index is not found.
        int reihe = -1, spalte = -1, hoehe = 0, breite = 0;
        gitter->getItemPosition(gitter->indexOf(l), &reihe, &spalte, &hoehe, &breite);
        // Column is x and row is y, so (0, 1) means the first column of the second row.
        QCOMPARE(QPoint(spalte, reihe), QPoint(0, 1));
        gitter->getItemPosition(gitter->indexOf(feld), &reihe, &spalte, &hoehe, &breite);
        QCOMPARE(QPoint(spalte, reihe), QPoint(1, 1));
        QCOMPARE(Barrierefrei::name(feld), QStringLiteral("Saldo:"));
    }

    // A tool bar from a table: named buttons in order, the tip as text without "&", the command run.
    void werkzeugleiste()
    {
        QToolBar leiste;
        int neu = 0;
        Formbau::leisteFuellen(&leiste, {{"Neu", QIcon(), QStringLiteral("&Neu anlegen"), [&neu] { ++neu; }},
                                         {"Ende", QIcon(), QStringLiteral("Beenden"), {}}});
        const QList<QAction*> a = leiste.actions();
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0]->objectName(), QStringLiteral("Neu"));
        // One string from the table serves twice: the action's text loses the "&", while the tool
        // tip keeps the string as it was given.
        QCOMPARE(a[0]->text(), QStringLiteral("Neu anlegen"));
        QCOMPARE(a[0]->toolTip(), QStringLiteral("&Neu anlegen"));
        QCOMPARE(Formbau::aktion(&leiste, "Ende"), a[1]);
        a[0]->trigger();
        // This entry has an empty command, so triggering it must do nothing; the counter stays at
        // the 1 from the first button.
        a[1]->trigger();
        QCOMPARE(neu, 1);
    }
};

TESTKLASSE(FormbauTest)
#include "test_formbau.moc"
