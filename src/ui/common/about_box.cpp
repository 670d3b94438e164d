/*
 * Builds a fixed-size dialog from a column of labels above one button, all of them children of the
 * dialog and so deleted with it. A local helper makes the centred labels and scales their fonts
 * from the font a new label starts with. The usage terms come from usageTermsText as one plain
 * string, which the constructor cuts into lines and rebuilds as rich text paragraphs for terms_.
 */
#include "ui/common/about_box.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/version.h"

namespace navo {

// The line feed in front of each term is what the constructor splits on, so a term added here
// needs its own or it runs into the term before it.
QString usageTermsText() {
    return QString::fromUtf8(
        "\n   Bu program çok sayıda değişkenle çalışır."
        "\n   Girdilerin seçimi ve sonuçların yorumu temel bilgi, kullanımı özen ve sağduyu gerektirir."
        "\n   Geliştirici, programın hatasız olduğunu ileri sürmez."
        "\n   Programın kullanımından doğan bütün risk kullanıcıya aittir.");
}

NQVZHAKKINDA::NQVZHAKKINDA(QWidget* owner) : NavoDialog(owner) {
    setWindowTitle(QString::fromUtf8("Hakkında..."));
    setHelpTopic(kHelpAbout);
    setAccessibleDescription(QString::fromUtf8("Navo_Qvz ") + kProgramVersion +
                             QString::fromUtf8(" Programı hakkında..."));

    // Sizes are factors on the label's starting font, so the proportions hold for other base
    // sizes: from 9 points, 16/9 gives 16, 11/9 gives 11 and 10/9 gives 10.
    auto label = [this](const QString& text, qreal pointScale, bool bold, bool italic = false) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * pointScale);
        f.setBold(bold);
        f.setItalic(italic);
        l->setFont(f);
        return l;
    };

    QLabel* band = label(QStringLiteral(" ") + kProgramTitle, 16.0 / 9.0, true);
    band->setAutoFillBackground(true);
    band->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 128, 64); color: white; padding: 10px 24px;"
                       "border-radius: 4px;"));
    QLabel* sub1 = label(QString::fromUtf8("OPTİMAL ve MANUEL SIĞIR RASYONU"), 10.0 / 9.0, true);
    QLabel* sub2 = label(QStringLiteral("HAZIRLAMA PROGRAMI"), 10.0 / 9.0, true);
    QLabel* credit1 = label(QString::fromUtf8("NAVO_Qvz Geliştirme Ekibi"), 11.0 / 9.0, false, true);
    // Taken from the label itself, already scaled and italic, so that adding the underline loses
    // neither.
    QFont uf = credit1->font();
    uf.setUnderline(true);
    credit1->setFont(uf);
    QLabel* credit2 =
        label(QString::fromUtf8("Hayvan Besleme ve Rasyon Hazırlama Çalışma Grubu"), 1.0, false);
    QLabel* credit3 = label(QStringLiteral("2026"), 1.0, false);
    QLabel* rights = label(QString::fromUtf8("Programın bütün hakları geliştiricisine aittir."), 1.0, false);
    auto* termsTitle = new QLabel(QString::fromUtf8("Kullanım Şartları:"), this);
    // Each term its own paragraph with the indent on every line, so a wrapped line keeps the indent
    // that the three leading blanks give the first.
    QString termsHtml;
    // The string begins with a line feed, which yields an empty first part; skipping empty parts
    // keeps it from becoming a blank paragraph. Escaping keeps an ampersand or angle bracket in a
    // term from being read as markup.
    for (const QString& line : usageTermsText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        termsHtml += QStringLiteral("<p style=\"margin: 4px 0 0 0; margin-left: 1.2em;\">") +
                     line.trimmed().toHtmlEscaped() + QStringLiteral("</p>");
    terms_ = new QLabel(termsHtml, this);
    terms_->setTextFormat(Qt::RichText);
    terms_->setWordWrap(true);
    terms_->setAutoFillBackground(true);
    terms_->setStyleSheet(
        QStringLiteral("background-color: #fbf6e4; border: 1px solid #d9cfa8; padding: 2px 6px 8px 6px;"));
    // A word-wrapped label has no natural width of its own; this gives the terms, and with them
    // the fixed-size dialog, at least 420 pixels.
    terms_->setMinimumWidth(420);

    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    ok->setToolTip(QStringLiteral("Tamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &NQVZHAKKINDA::PBTAMAM);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(sub1);
    layout->addWidget(sub2);
    layout->addSpacing(10);
    layout->addWidget(credit1);
    layout->addWidget(credit2);
    layout->addWidget(credit3);
    layout->addWidget(rights);
    layout->addSpacing(6);
    layout->addWidget(termsTitle);
    layout->addWidget(terms_);
    layout->addSpacing(6);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace navo
