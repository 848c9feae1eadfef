// Envelopes: the page and margins of the three formats, the sender's and recipient's
// lines, and the envelope window on a small address database (the list keeps each entry's
// address, searches as plain text, the sender written back).
#include "testrahmen.h"

#include "adressfixture.h"
#include "oberflaeche/dialoge.h"
#include "labels/frmbriefkuvert.h"
#include "labels/kuvert.h"
#include "letters/adressdatenbank.h"
#include "datenbank/recordset.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QTextTable>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace scribolo;

using namespace Kuvert;

namespace {
// Builds envelopes directly through bauen and through the window frmBriefkuvert, then reads page
// sizes and table cells back out of the document. The data-driven slots pin down the lines that
// empfaengerZeilen and absenderZeilen return; the window slots check that the chosen entry, the
// format and the sender reach the tables or the database. Each window slot gets its path from
// Adressfixture::anlegen, starts the dialog script before the window exists and ends it last. Rows
// and columns given to TableCellText count from 1.
QString zeile(TextSteuerung& tx, int tabelle, int z, int s) { return tx.tabellen().TableCellText(tabelle, z, s); }

// Gives the first row whose whole text matches, or -1 if none does. The list is sorted, so the
// tests find a row by its text and do not rely on the order of the records.
int zeileVon(const QListWidget* l, const QString& text)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == text)
            return i;
    return -1;
}
} // namespace

class TestKuvert : public QObject
{
    Q_OBJECT
private slots:
    void formate_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QList<int>>("seite"); // width, height, top, bottom, left, right
        // C6 and E5 have 567 above and below but 284 at the sides, so swapping vertical and
        // horizontal margins fails there; the four equal margins of DL could not show it.
        QTest::newRow("C6") << 0 << QList<int>{9185, 6464, 567, 567, 284, 284};
        QTest::newRow("DL") << 1 << QList<int>{12474, 6237, 567, 567, 567, 567};
        QTest::newRow("E5") << 2 << QList<int>{12474, 8788, 567, 567, 284, 284};
    }
    void formate()
    {
        QFETCH(int, format);
        QFETCH(QList<int>, seite);
        TextSteuerung tx;
        bauen(tx, format, false, {QStringLiteral("Ich"), {}, {}, {}}, {});
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments, as the preprocessor does not group by braces.
        QCOMPARE((QList<int>{tx.PageWidth(), tx.PageHeight(), tx.PageMarginT(), tx.PageMarginB(), tx.PageMarginL(),
                             tx.PageMarginR()}),
                 seite);
        QCOMPARE(tx.tabellen().TableRows(AbsenderTabelle), 3);
        QCOMPARE(tx.tabellen().TableColumns(EmpfaengerTabelle), 2);
        QCOMPARE(zeile(tx, AbsenderTabelle, 1, 1), QStringLiteral("Ich"));
        QVERIFY(!tx.schrift().FontBold());
        // The fullest envelope still fits on its one page.
        TextSteuerung voll;
        // The zHd. name uses up the otherwise empty last line and the line break in the street
        // adds another, so this is the tallest address these tests build.
        bauen(voll, format, true, {QStringLiteral("Ich"), QStringLiteral("Weg 2"), QStringLiteral("1 Ort"), {}},
              {QStringLiteral("Frau"), QStringLiteral("Erika"), QStringLiteral("Muster"), QStringLiteral("Herrn"),
               QStringLiteral("Klein"), QStringLiteral("Weg 1\r\nHinterhaus"), QStringLiteral("12345"),
               QStringLiteral("Bonn")});
        QCOMPARE(voll.CurrentPages(), 1);
    }

    void empfaenger_data()
    {
        QTest::addColumn<QString>("nameZHd");
        QTest::addColumn<QStringList>("zeilen");
        // Both rows give six lines. Without a zHd. name the place has index 4 and the last line is
        // empty; with one, everything from the street on moves down and the place has index 5. The
        // empty line above the place stays.
        QTest::newRow("ohne zHd") << QString() << QStringList{"Frau", "Erika Muster", "Weg 1", "", "12345 Bonn", ""};
        QTest::newRow("mit zHd") << "Klein"
                                 << QStringList{"Frau", "Erika Muster", "zHd. Herrn Klein", "Weg 1", "", "12345 Bonn"};
    }
    void empfaenger()
    {
        QFETCH(QString, nameZHd);
        QFETCH(QStringList, zeilen);
        // "Herrn" is set in both rows, so the first also proves that it does not appear alone when
        // nameZHd is empty.
        const Empfaenger e{QStringLiteral("Frau"),
                           QStringLiteral("Erika"),
                           QStringLiteral("Muster"),
                           QStringLiteral("Herrn"),
                           nameZHd,
                           QStringLiteral("Weg 1"),
                           QStringLiteral("12345"),
                           QStringLiteral("Bonn")};
        const auto z = empfaengerZeilen(e);
        QCOMPARE(QStringList(z.begin(), z.end()), zeilen);
    }

    void absender_data()
    {
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("postfach");
        QTest::addColumn<QString>("zweite");
        // Street and post box share one line. A space joins them only when both are filled, so a
        // lone value gets no stray space.
        QTest::newRow("nur Straße") << "Weg 2"
                                    << ""
                                    << "Weg 2";
        QTest::newRow("nur Postfach") << ""
                                      << "Postfach 9"
                                      << "Postfach 9";
        QTest::newRow("beides") << "Weg 2"
                                << "Postfach 9"
                                << "Weg 2 Postfach 9";
        QTest::newRow("keins") << ""
                               << ""
                               << "";
    }
    void absender()
    {
        QFETCH(QString, strasse);
        QFETCH(QString, postfach);
        QFETCH(QString, zweite);
        const auto z = absenderZeilen({QStringLiteral("Ich"), strasse, QStringLiteral("1 Ort"), postfach});
        QCOMPARE(z[1], zweite);
        QCOMPARE(z[2], QStringLiteral("1 Ort"));
    }

    // The window: DL chosen, the sorted list finds each entry's own address, bold, and the
    // envelope in the document.
    void fenster()
    {
        const QString db = Adressfixture::anlegen();
        Dialoge::skriptStarten();
        TextSteuerung tx;
        frmBriefkuvert f(db, &tx);
        f.show();
        f.Form_Activate();
        QCOMPARE(f.List2->currentRow(), DL);
        QVERIFY(!f.cmdAlle->isEnabled());
        QCOMPARE(f.List1->count(), 5);
        QCOMPARE(f.txtName1->text(), QStringLiteral("Erika Absender"));
        // Entries read surname first, and a click must reach the entry's own record wherever
        // sorting has put it. The apostrophe here and the percent sign below have a meaning in SQL
        // text and LIKE patterns.
        f.list1Klick(zeileVon(f.List1, QStringLiteral("O'Brien Bäckerei")));
        QCOMPARE(f.Text1_2->text(), QStringLiteral("O'Brien"));
        f.list1Klick(zeileVon(f.List1, QStringLiteral("Zins 5% Anna")));
        QCOMPARE(f.Text1_6->text(), QStringLiteral("Essen"));
        // isHidden asks about the field itself; isVisible would also be false because of a hidden
        // parent.
        QVERIFY(f.Text1_3->isHidden());
        f.chkFett->setChecked(true);
        // Leaves the preselected DL, so the width 9185 below proves that the choice arrived: DL
        // would give 12474.
        f.List2->setCurrentRow(0);
        f.Command1_Click();
        QCOMPARE(tx.PageWidth(), 9185);
        // QTextTable counts from 0, so cellAt(1, 1) is the cell that TableCellText calls 2, 2. At
        // the end of the cell the cursor reports the format of the last letter.
        QTextCursor zelle = TextInhalt::tabelle(tx.document(), EmpfaengerTabelle)->cellAt(1, 1).lastCursorPosition();
        QCOMPARE(zelle.charFormat().fontPointSize(), 12.0);
        QVERIFY(zelle.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(tx.tabellen().TableCellText(EmpfaengerTabelle, 2, 2), QStringLiteral("Anna Zins 5%"));
        // No zHd. name is set, so the place has index 4 in the recipient's lines and lands in
        // table row 5, below the empty row 4.
        QCOMPARE(tx.tabellen().TableCellText(EmpfaengerTabelle, 5, 2), QStringLiteral("12345 Essen"));
        QCOMPARE(tx.tabellen().TableCellText(EmpfaengerTabelle, 2, 1), QString());
        QCOMPARE(tx.tabellen().TableCellText(AbsenderTabelle, 2, 1), QStringLiteral("Weg 2"));
        QVERIFY(!f.isVisible());
        Dialoge::skriptBeenden();
    }

    void suchenUndAlle()
    {
        const QString db = Adressfixture::anlegen();
        Dialoge::skriptStarten();
        TextSteuerung tx;
        frmBriefkuvert f(db, &tx);
        f.show();
        f.Form_Activate();
        // The star is no wildcard: it brings one message and leaves the five entries in the list.
        f.txtFind->setText(QStringLiteral("*"));
        f.suchen();
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(f.List1->count(), 5);
        // Taken literally, the apostrophe matches one entry, whose address is shown without a
        // click.
        f.txtFind->setText(QStringLiteral("'"));
        f.suchen();
        QCOMPARE(f.List1->count(), 1);
        QCOMPARE(f.Text1_2->text(), QStringLiteral("O'Brien"));
        QVERIFY(f.cmdAlle->isEnabled());
        // Moves off DL first, otherwise the check below could not tell a reset from an untouched
        // selection.
        f.List2->setCurrentRow(2);
        f.alleAnzeigen();
        QCOMPARE(f.List1->count(), 5);
        QCOMPARE(f.List2->currentRow(), DL);
        QVERIFY(!f.cmdAlle->isEnabled());
        Dialoge::skriptBeenden();
    }

    // Closed without an envelope: nothing is built, the edited sender is kept.
    void absenderBleibtGespeichert()
    {
        const QString db = Adressfixture::anlegen();
        Dialoge::skriptStarten();
        TextSteuerung tx;
        {
            // The inner block destroys the window before the database is read again.
            frmBriefkuvert f(db, &tx);
            f.show();
            f.txtPostfach->setText(QStringLiteral("Postfach 7"));
            f.reject();
        }
        QCOMPARE(tx.tabellen().TableRows(AbsenderTabelle), 0);
        auto d = Adressdatenbank::oeffnen(db);
        QVERIFY(d);
        // A newly opened database shows what was stored, not what the window still held.
        RecordSet kopf(d);
        GELINGT(kopf.setRecordSource(Adressdatenbank::briefkopf()));
        kopf.moveFirst();
        QCOMPARE(kopf.text(QStringLiteral("Postfach")), QStringLiteral("Postfach 7"));
        Dialoge::skriptBeenden();
    }
};

TESTKLASSE(TestKuvert)
#include "test_kuvert.moc"
