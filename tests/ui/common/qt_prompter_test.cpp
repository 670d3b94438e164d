#include "ui/common/qt_prompter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>

#include "dialog_driver.h"
#include "ui/common/turkish_mnemonics.h"

using navo::Answer;
using navo::Buttons;
using navo::MessageKind;
using navo::test::whenModal;

TEST(QtPrompter, ShowsKindIconCaptionAndText) {
    struct Case {
        MessageKind kind;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {{MessageKind::Error, QMessageBox::Critical},
                          {MessageKind::Warning, QMessageBox::Warning},
                          {MessageKind::Information, QMessageBox::Information}};
    for (const auto& c : cases) {
        QMessageBox::Icon seenIcon{};
        QString seenCaption, seenText;
        QStringList buttonTexts;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            seenIcon = box->icon();
            seenCaption = box->windowTitle();
            seenText = box->text();
            for (auto* b : box->buttons()) buttonTexts << b->text();
            box->button(QMessageBox::Ok)->click();
        });
        navo::QtPrompter p;
        p.show(c.kind, "Uyarı...", "Seçim yapıldı..!");
        EXPECT_EQ(seenIcon, c.icon);
        EXPECT_EQ(seenCaption, QString::fromUtf8("Uyarı..."));
        EXPECT_EQ(seenText, QString::fromUtf8("Seçim yapıldı..!"));
        EXPECT_EQ(buttonTexts, QStringList{"&Tamam"});
    }
}

TEST(QtPrompter, AnswersTheClickedButton) {
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButton click;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
        {Buttons::YesNo, QMessageBox::No, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
        {Buttons::RetryCancel, QMessageBox::Retry, Answer::Retry},
        {Buttons::OkCancel, QMessageBox::Cancel, Answer::Cancel},
        {Buttons::YesNoDefaultNo, QMessageBox::Yes, Answer::Yes},
        {Buttons::YesNoDefaultNo, QMessageBox::No, Answer::No},
    };
    for (const auto& c : cases) {
        whenModal<QMessageBox>([&](QMessageBox* box) { box->button(c.click)->click(); });
        navo::QtPrompter p;
        EXPECT_EQ(p.ask(MessageKind::Question, "Uyarı...", "?", c.buttons), c.expected);
    }
}

TEST(QtPrompter, ClosingByTitleBarIsCancelOrNo) {
    struct Case {
        Buttons buttons;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::YesNo, Answer::No},           {Buttons::YesNoDefaultNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel}, {Buttons::YesNoCancelDefaultNo, Answer::Cancel},
        {Buttons::RetryCancel, Answer::Cancel}, {Buttons::OkCancel, Answer::Cancel}};
    for (const auto& c : cases) {
        whenModal<QMessageBox>([](QMessageBox* box) { box->close(); });
        navo::QtPrompter p;
        EXPECT_EQ(p.ask(MessageKind::Question, "Uyarı...", "?", c.buttons), c.expected);
        whenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        EXPECT_EQ(p.ask(MessageKind::Question, "Uyarı...", "?", c.buttons), c.expected);
    }
}

// A question whose Evet loses something has Hayır as its default: Enter answers Hayır.
TEST(QtPrompter, EnterAnswersNoWhereNoIsTheDefault) {
    struct Case {
        Buttons buttons;
        Answer expected;
    };
    for (const auto& c : {Case{Buttons::YesNo, Answer::Yes}, Case{Buttons::YesNoDefaultNo, Answer::No},
                          Case{Buttons::YesNoCancelDefaultNo, Answer::No}}) {
        whenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        navo::QtPrompter p;
        EXPECT_EQ(p.ask(MessageKind::Question, "Uyarı...", "?", c.buttons), c.expected);
    }
}

TEST(QtPrompter, YesNoTextsAreTurkish) {
    QStringList texts;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        box->button(QMessageBox::Yes)->click();
    });
    navo::QtPrompter p;
    p.ask(MessageKind::Question, "Uyarı...", "Kaydetmek istiyor musunuz?", Buttons::YesNo);
    EXPECT_EQ(texts, (QStringList{"&Evet", QString::fromUtf8("&Hayır")}));
}

// Every button of a box opens with Alt and its own letter, the first of its text (İptal by the key i, as
// a Turkish keyboard types it), and no two buttons of one box share a letter. A letter typed without Alt
// answers nothing: a key meant for the window behind never answers the box.
TEST(QtPrompter, EachButtonOfABoxHasItsOwnAltLetter) {
    navo::TurkishMnemonics::install();
    struct Case {
        Buttons buttons;
        Qt::Key key;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::Ok, Qt::Key_T, Answer::Ok},
        {Buttons::OkCancel, Qt::Key_T, Answer::Ok},
        {Buttons::OkCancel, Qt::Key_I, Answer::Cancel},
        {Buttons::YesNo, Qt::Key_E, Answer::Yes},
        {Buttons::YesNo, Qt::Key_H, Answer::No},
        {Buttons::YesNoDefaultNo, Qt::Key_E, Answer::Yes},
        {Buttons::YesNoDefaultNo, Qt::Key_H, Answer::No},
        {Buttons::YesNoCancel, Qt::Key_E, Answer::Yes},
        {Buttons::YesNoCancel, Qt::Key_H, Answer::No},
        {Buttons::YesNoCancel, Qt::Key_I, Answer::Cancel},
        {Buttons::YesNoCancelDefaultNo, Qt::Key_E, Answer::Yes},
        {Buttons::YesNoCancelDefaultNo, Qt::Key_H, Answer::No},
        {Buttons::RetryCancel, Qt::Key_Y, Answer::Retry},
        {Buttons::RetryCancel, Qt::Key_I, Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QStringList letters;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            for (auto* b : box->buttons()) {
                const QChar letter = navo::mnemonicOf(b->text());
                EXPECT_FALSE(letter.isNull()) << b->text().toStdString();
                EXPECT_FALSE(letters.contains(letter)) << b->text().toStdString();
                letters << letter;
            }
            QTest::keyClick(box, c.key);
            QTest::qWait(200);  // longer than a button's animated click
            EXPECT_TRUE(box->isVisible());
            QTest::keyClick(box, c.key, Qt::AltModifier);
        });
        navo::QtPrompter p;
        EXPECT_EQ(p.ask(MessageKind::Question, "Uyarı...", "?", c.buttons), c.expected);
    }
}

// The question whether to save before closing shows Evet, Hayır and İptal; Escape and the title bar's
// close button answer İptal, so that stepping back never throws the changes away.
TEST(QtPrompter, EscapeOnASaveQuestionCancelsTheClose) {
    struct Case {
        std::function<void(QMessageBox*)> answer;
        navo::SaveBeforeClose expected;
    };
    const Case cases[] = {
        {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, navo::SaveBeforeClose::Cancel},
        {[](QMessageBox* box) { box->close(); }, navo::SaveBeforeClose::Cancel},
        {[](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, navo::SaveBeforeClose::Cancel},
        {[](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, navo::SaveBeforeClose::Discard},
        {[](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, navo::SaveBeforeClose::Save},
        // Enter takes the default button, Evet.
        {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, navo::SaveBeforeClose::Save},
    };
    for (const auto& c : cases) {
        QStringList texts;
        QString text;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            for (auto* b : box->buttons()) texts << b->text();
            text = box->text();
            c.answer(box);
        });
        navo::QtPrompter p;
        EXPECT_EQ(navo::askSaveChanges(p, "Uyarı...",
                                       "Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?"),
                  c.expected);
        texts.sort();
        EXPECT_EQ(texts, (QStringList{"&Evet", QString::fromUtf8("&Hayır"), QString::fromUtf8("&İptal")}));
        EXPECT_EQ(text, QString::fromUtf8("Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?"));
    }
}

// A file named in a question keeps its marks: the dots of "ÖRNEK SÜT" on the text's first line lie
// inside the label, where they are drawn, not above it.
TEST(QtPrompter, MarksAboveTheFirstLineStayInsideTheLabel) {
    int top = -1;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            const QFontMetrics metrics(label->font());
            top = label->contentsRect().top() + metrics.ascent() +
                  metrics.boundingRect(QString::fromUtf8("ÖRNEK SÜT")).top();
        }
        box->button(QMessageBox::No)->click();
    });
    navo::QtPrompter p;
    p.ask(MessageKind::Question, "Uyarı...",
          "ÖRNEK SÜT RASYONU.RVD dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?",
          Buttons::YesNoCancel);
    EXPECT_GE(top, 0);
}

// A message built from a field's name keeps the marks of its first capital: "Önceki ayın sıcaklık
// ortalaması ..." shows the dots of its Ö, not "Onceki". Where the font's marks reach above its ascent,
// the label holds their ink above its first line's top, where a label drawing its text clipped to the
// text's own box left none.
TEST(QtPrompter, TheMarksOfAFirstLineCapitalAreDrawn) {
    bool marksAboveAscent = false;
    int inkAbove = -1;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            const QFontMetrics metrics(label->font());
            marksAboveAscent = -metrics.boundingRect(QString::fromUtf8("Ö")).top() > metrics.ascent();
            const QImage shown = label->grab().toImage();
            const QRgb background = shown.pixel(0, 0);
            const int left = label->contentsRect().left();
            inkAbove = 0;
            for (int y = 0; y < label->contentsRect().top() && y < shown.height(); ++y)
                for (int x = left; x < left + metrics.horizontalAdvance(QString::fromUtf8("Ö")); ++x)
                    if (shown.pixel(x, y) != background) ++inkAbove;
        }
        box->button(QMessageBox::Ok)->click();
    });
    navo::QtPrompter().show(MessageKind::Warning, "Uyarı...",
                            "Önceki ayın sıcaklık ortalaması -40 ile 40 arasında olmalıdır!");
    ASSERT_GE(inkAbove, 0);
    if (marksAboveAscent) {
        EXPECT_GT(inkAbove, 0);
    }
}

// A box never stands taller than its screen (the offscreen platform's is 600 pixels tall): a text of
// more lines than the screen holds keeps its first lines, a line that counts the lines left out, and
// its last paragraph, the question; a text of one paragraph keeps its last line; one very long line is
// cut short. The buttons stay on the screen, and Enter answers the question's default.
TEST(QtPrompter, ABoxTallerThanTheScreenKeepsItsQuestionAndButtonsOnTheScreen) {
    const auto lines = [](int count) {
        QString out;
        for (int i = 1; i <= count; ++i)
            out += QStringLiteral("\nR%1: R%1.RVD").arg(i, 3, 10, QLatin1Char('0'));
        return out;
    };
    const QString head = QString::fromUtf8("Bu rasyon kayıtlarının veri dosyası yok veya bilgisi eksik:");
    const QString question = QString::fromUtf8("Bu kayıtlar silinsin mi?");
    struct Case {
        QString text;
        int listed;     // the lines between the first and the kept end; 0 for a text that is only cut
        QString start;  // what the shown text begins and ends with
        QString end;
    };
    const Case cases[] = {
        {head + lines(300) + "\n\n" + question, 300, head + "\nR001: R001.RVD\n", "\n\n" + question},
        {head + lines(300) + "\n" + question, 300, head + "\nR001: R001.RVD\n", "\n" + question},
        {QString(20000, QLatin1Char('x')).replace(QStringLiteral("xxxxx"), QStringLiteral("xxxx ")), 0,
         QStringLiteral("xxxx xxxx"), QString::fromUtf8("…")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(80).toStdString());
        QRect screen, frame;
        QString shown;
        bool buttonsShown = true;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            screen = box->screen()->availableGeometry();
            frame = box->frameGeometry();
            shown = box->text();
            for (auto* b : box->buttons())
                buttonsShown = buttonsShown && b->isVisible() &&
                               screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            QTest::keyClick(box, Qt::Key_Return);
        });
        navo::QtPrompter p;
        EXPECT_EQ(p.ask(MessageKind::Question, "Uyarı...", c.text.toStdString(), Buttons::YesNoDefaultNo),
                  Answer::No);
        EXPECT_TRUE(screen.contains(frame)) << frame.height() << " on " << screen.height();
        EXPECT_TRUE(buttonsShown);
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.left(200).toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.right(200).toStdString();
        if (c.listed == 0) continue;
        // The first lines and the count of the others make up the whole list.
        const QStringList kept = shown.split('\n');
        const QRegularExpression count(QString::fromUtf8("^… ve (\\d+) satır daha$"));
        const auto more = std::find_if(kept.begin(), kept.end(),
                                       [&](const QString& line) { return count.match(line).hasMatch(); });
        ASSERT_NE(more, kept.end());
        const int shownRecords = static_cast<int>(more - kept.begin()) - 1;
        EXPECT_GT(shownRecords, 5);
        EXPECT_EQ(shownRecords + count.match(*more).captured(1).toInt(), c.listed);
    }
}
