/*
 * Carries formatted text both ways between a QTextDocument and an RtfDocument, paragraph by
 * paragraph and run by run. Reading walks the blocks and their fragments, settles each fragment's
 * effective font and joins neighbours that look alike; writing clears the target and rebuilds it
 * through one cursor. Lengths are scaled by kTwipsPerPixel in both directions, and a line break
 * inside a paragraph is '\n' on the RTF side but a line separator on Qt's.
 */
#include "ui/reports/rich_text_bridge.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace navo {

namespace {

RtfAlign alignOf(Qt::Alignment a) {
    if (a & Qt::AlignRight) return RtfAlign::Right;
    if (a & Qt::AlignHCenter) return RtfAlign::Centre;
    if (a & Qt::AlignJustify) return RtfAlign::Justify;
    return RtfAlign::Left;
}

Qt::Alignment qtAlign(RtfAlign a) {
    switch (a) {
        case RtfAlign::Right:
            // AlignAbsolute keeps left and right physical; without it Qt swaps the two in a
            // right-to-left paragraph.
            return Qt::AlignRight | Qt::AlignAbsolute;
        case RtfAlign::Centre:
            return Qt::AlignHCenter;
        case RtfAlign::Justify:
            return Qt::AlignJustify;
        case RtfAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

std::string runText(QString text) {
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

}  // namespace

RtfDocument rtfFromTextDocument(const QTextDocument& doc) {
    RtfDocument out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        RtfParagraph p;
        p.align = alignOf(bf.alignment());
        // 48 pixels become 48 * 15 = 720 twips, half an inch; fractions go to the nearest twip.
        p.leftIndent = static_cast<int>(std::lround(bf.leftMargin() * kTwipsPerPixel));
        p.rightIndent = static_cast<int>(std::lround(bf.rightMargin() * kTwipsPerPixel));
        p.firstIndent = static_cast<int>(std::lround(bf.textIndent() * kTwipsPerPixel));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat cf = fragment.charFormat();
            // A fragment's format may set only some font properties; the document's default font
            // supplies the others.
            const QFont font = cf.font().resolve(doc.defaultFont());
            RtfCharFormat f;
            f.face = font.family().toStdString();
            // A font sized in pixels reports a point size of -1, so its pixels are converted at
            // 72/96: 16 pixels give 12 points, stored as 24 half-points.
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
            f.halfPoints = std::max(1, static_cast<int>(std::lround(points * 2)));
            f.bold = font.weight() >= QFont::DemiBold;
            f.italic = font.italic();
            f.underline = font.underline();
            // Without a foreground brush the colour stays unset, so writing back sets none either.
            // The mask drops the alpha byte.
            if (cf.foreground().style() != Qt::NoBrush) f.colour = cf.foreground().color().rgb() & 0xFFFFFFu;
            RtfRun run{runText(fragment.text()), f};
            // Qt can split text whose formats differ only in something RtfCharFormat does not
            // hold; such pieces become one run again.
            if (!p.runs.empty() && p.runs.back().format == run.format)
                p.runs.back().text += run.text;
            else
                p.runs.push_back(std::move(run));
        }
        // An empty block is kept as a paragraph without runs, so blank lines survive.
        out.paragraphs.push_back(std::move(p));
    }
    return out;
}

void textDocumentFromRtf(const RtfDocument& rtf, QTextDocument& doc) {
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    bool first = true;
    for (const RtfParagraph& p : rtf.paragraphs) {
        QTextBlockFormat bf;
        bf.setAlignment(qtAlign(p.align));
        bf.setLeftMargin(p.leftIndent / static_cast<double>(kTwipsPerPixel));
        bf.setRightMargin(p.rightIndent / static_cast<double>(kTwipsPerPixel));
        bf.setTextIndent(p.firstIndent / static_cast<double>(kTwipsPerPixel));
        // A cleared document still has one empty block. The first paragraph takes it over;
        // inserting a block there would leave a blank line on top.
        if (first)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf);
        first = false;
        for (const RtfRun& r : p.runs) {
            QTextCharFormat cf;
            if (!r.format.face.empty()) cf.setFontFamilies({QString::fromStdString(r.format.face)});
            cf.setFontPointSize(r.format.halfPoints / 2.0);
            cf.setFontWeight(r.format.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(r.format.italic);
            cf.setFontUnderline(r.format.underline);
            if (r.format.colour) cf.setForeground(QColor::fromRgb(*r.format.colour | 0xFF000000u));
            QString text = QString::fromStdString(r.text);
            // insertText starts a new block at '\n', which would break the paragraph in two; a
            // line separator stays inside it.
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, cf);
        }
    }
    cursor.endEditBlock();
}

}  // namespace navo
