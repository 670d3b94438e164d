/*
 * Builds the manual ration's report, detailed or summary, as fixed-width text, and fills a
 * ReportSummary with the same tables as separate cells. MAN_RAPORAL drives it: it reads the feeds,
 * requirements and limits from the ration, computes, asks for the report parameters, then hands
 * one ManualReportInput to one of the two text builders and writes the text to a file. Both
 * builders take the run's values from workingValues and their feed rows from feedTable, and call
 * SETOZET on the summary before they add to it. The builders read the totals out of the computed
 * result, so the computation has to come first.
 */
#include "core/reports/manual_report.h"

#include <algorithm>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/farms/report_header.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"

namespace navo {

namespace {

double val(std::string_view text) {
    return numberTextValue(text);
}

// The values one report run starts from.
struct Working {
    // Multiplies each feed's daily amount into its herd amount, and is shown in the herd column's
    // heading.
    double animals = 0.0;  // N
    MixerHeading mixer;
    // The whole that the mixing column is shared out of; it also decides that column's decimals
    // and its heading.
    double capacity = 100;  // the mixing multiplier
    // Texts of the computed row, kept as they are: the cost is printed trimmed, the two totals are
    // parsed in feedTable.
    std::string cost, tdm, taf;
};

// Reads in.result.computed without looking at the refusal, so the caller must pass the result of a
// computation that was carried out.
Working workingValues(const ManualReportInput& in) {
    Working w;
    w.animals = val(in.parameters.CHAYSAX);
    w.capacity = in.parameters.NKKAPAX;
    w.mixer = mixerHeading(w.capacity);
    w.cost = in.result.computed.cost;
    w.tdm = in.result.computed.dryMatter;
    w.taf = in.result.computed.asFed;
    return w;
}

// One feed of the report's table: the feeds with an amount that are in stock.
struct FeedLine {
    // The name and price are the grid's texts; the dry matter is the computation's text for this
    // feed, padded to the number width.
    std::string name, price, dryMatter;  // as the feed grid holds them
    std::string percent, mixing, herd;   // 11 characters each
    double herdKey = 0.0;                // the rounded herd amount, the sort key
    bool roughage = false;
};

// The key the roughage list holds for a feed: its trimmed name, in the INRA system the code before "-".
std::string roughageKey(std::string_view name, NutrientSystem nutrientSystem) {
    const std::string trimmed = trimText(name);
    if (nutrientSystem == NutrientSystem::Base) return trimmed;
    // Without a "-" find gives npos and substr returns the whole name, so such a feed is looked up
    // by its full name. "F12-Arpa" is looked up as "F12".
    return trimmed.substr(0, trimmed.find('-'));
}

// The feed lines with the totals printed under them, each the sum of its printed rows.
struct FeedTable {
    // In feed order; the split into roughages and concentrates is left to the two report builders.
    std::vector<FeedLine> lines;
    std::string dryMatterTotal, percentTotal, mixingTotal, herdTotal;
};

// The report's feed rows by the rule of every ration report: the dry matter and herd amounts each
// rounded on their own, the percentages and mixing results rounded together so that they add up to
// 100.00 (or to the mixer's load).
FeedTable feedTable(const ManualReportInput& in, const Working& w) {
    FeedTable table;
    // The shares are taken of the computed totals, parsed from their rounded texts, and not of a
    // sum made here.
    const double tdm = val(w.tdm), taf = val(w.taf);
    // These run in step with table.lines, one entry per kept feed. The second loop reads all of
    // them with the same index, so a feed skipped in one must be skipped in all.
    std::vector<double> dryMatter, amounts, herd;
    for (std::size_t i = 0; i < in.feeds.size(); ++i) {
        const ManualFeed& f = in.feeds[i];
        // The same feeds count here as in the computation's totals: an out-of-stock feed would add
        // a share to a whole that leaves it out.
        if (isBlank(f.amount) || !f.inStock) continue;
        FeedLine l;
        l.name = f.name;
        l.price = f.price;
        // feedDryMatter has one entry per feed of the grid, skipped feeds included, so it is read
        // with the grid index i and not with the line's position. A feed beyond its end gets a
        // blank cell.
        l.dryMatter = padLeft(i < in.result.feedDryMatter.size() ? in.result.feedDryMatter[i] : kBlankCell,
                              kNumberWidth);
        const std::string key = roughageKey(f.name, in.nutrientSystem);
        l.roughage = std::find(in.roughageList.begin(), in.roughageList.end(), key) != in.roughageList.end();
        // Parsed back from the text that is printed, so the percentages and the total rest on the
        // figures the reader sees.
        dryMatter.push_back(val(l.dryMatter));
        amounts.push_back(val(f.amount));
        // 2.500 kg a day for 40 animals gives a herd amount of 100.000.
        herd.push_back(val(f.amount) * w.animals);
        table.lines.push_back(std::move(l));
    }
    // Used both to round the shares and to print them; two different values would let the printed
    // rows miss their total.
    const unsigned mixDecimals = mixingDecimals(w.capacity);
    // Dry matters of 3 and 1 kg in a total of 4 give 75.00 and 25.00.
    const std::vector<double> percent = sharesOfWhole(dryMatter, tdm, 100.0, 2);
    // The as-fed amounts are scaled to the mixer's load: 3 and 1 kg of 4 with a capacity of 500
    // give 375 and 125.
    const std::vector<double> mixing = sharesOfWhole(amounts, taf, w.capacity, mixDecimals);
    const RoundedColumn herdColumn = roundedEach(herd, 3);
    const RoundedColumn dmColumn = roundedEach(dryMatter, 3);
    // Summed from shares that are already rounded, so each total is what a reader gets by adding
    // up the column.
    double percentSum = 0.0, mixingSum = 0.0;
    for (std::size_t k = 0; k < table.lines.size(); ++k) {
        FeedLine& l = table.lines[k];
        l.percent = reportNumber(percent[k], 11, 2);
        l.mixing = reportNumber(mixing[k], 11, mixDecimals);
        l.herdKey = herdColumn.rows[k];
        l.herd = reportNumber(l.herdKey, 11, 3);
        percentSum += percent[k];
        mixingSum += mixing[k];
    }
    table.dryMatterTotal = reportNumber(dmColumn.total, 11, 3);
    table.percentTotal = reportNumber(percentSum, 11, 2);
    table.mixingTotal = reportNumber(mixingSum, 11, mixDecimals);
    table.herdTotal = reportNumber(herdColumn.total, 11, 3);
    return table;
}

// A cost cell of "    125.500" with the currency "TL" gives "Günlük Maliyet = 125.500 HB TL/Gün".
std::string costLine(const Working& w, const std::string& currency) {
    return "Günlük Maliyet = " + trimText(w.cost) + " HB " + currency + "/Gün";
}

// The price unit of the table: currency "/" weight unit, centred in 10 with every blank a "-".
std::string unitText(const ReportParameters& p) {
    // Padding comes before the replacement, so the blanks it adds turn into dashes too and the
    // unit sits inside the table's rule: "TL/Kg" is filled up with five dashes.
    std::string u = padCentre(p.CPBIRIX + "/" + p.CABIRIX, 10);
    std::replace(u.begin(), u.end(), ' ', '-');
    return u;
}

// Puts one blank between cells and does no aligning, so the cells must come in padded to their
// column widths.
std::string joined(const ReportSummary::Row& cells) {
    std::string s = kReportIndent7;
    for (std::size_t c = 0; c < cells.size(); ++c) s += (c ? " " : "") + cells[c];
    return s;
}

// The caption of a result column as one line: "KMT,Kg/Gün", "NEL,Mcal".
std::string oneLine(std::string caption) {
    std::erase_if(caption, [](char c) { return c == '\r' || c == '\n'; });
    return caption;
}

// A list "…: A, B, C" broken into lines of at most `width` characters between its items, so that each
// item ("VITD 18400.000 > 10000.000") stays whole on one line; an item longer than a line is broken at
// its blanks.
std::vector<std::string> wrappedBetweenItems(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        // Only a comma followed by a blank parts two items. The comma stays with the item before
        // it; the blank is dropped and put back when the items are joined.
        const std::size_t comma = text.find(", ", start);
        const std::string item =
            comma == std::string::npos ? text.substr(start) : text.substr(start, comma + 1 - start);
        start = comma == std::string::npos ? text.size() : comma + 2;
        const std::string joinedItem = current.empty() ? item : current + " " + item;
        // Counts characters and not bytes, since Turkish letters such as "ı" and "ş" take two
        // bytes in UTF-8 and would break lines too early.
        if (utf8CharCount(joinedItem) <= width) {
            current = joinedItem;
            continue;
        }
        if (!current.empty()) lines.push_back(std::move(current));
        // A moved-from string has no guaranteed content, so it is cleared before the loop below
        // tests it for being empty.
        current.clear();
        // Each piece of an overlong item is pushed out when the next one arrives. The last piece
        // stays in current, so the following item can continue on its line.
        for (std::string& l : wrappedLines(item, width)) {
            if (!current.empty()) lines.push_back(std::move(current));
            current = std::move(l);
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

// Writes the table twice in step, as text lines and as cells in slot 2 of the summary's heads and
// rows; a change to a column has to be made in both.
void nutrientSection(ReportText& t, const ManualReportInput& in, ReportSummary& s) {
    t.line(kReportIndent5 + "§ BESİN MADDELERİ:");
    // The upper limit stands in a column of its own after the difference to the requirement.
    t.line(kReportIndent7 + padCentre("Besin Maddesi", 25) + " Hesaplanan  " + padCentre("İstenen", 11) +
           " " + kReportBlank11 + " " + padCentre("Üst", 11));
    t.line(kReportIndent7 + padCentre("Adı", 25) + " " + padCentre("Değer", 11) + " " +
           padCentre("Değer", 11) + " " + padCentre("Fark", 11) + " " + padCentre("Sınır", 11));
    t.line(kReportIndent7 + repeated('-', 25) + " " + repeated('-', 11) + " " + repeated('-', 11) + " " +
           repeated('-', 11) + " " + repeated('-', 11));
    s.aReportSummaryHeads[2].push_back({padCentre("Besin Maddesi", 25), "Hesaplanan ",
                                        padCentre("İstenen", 11), kReportBlank11, padCentre("Üst", 11)});
    s.aReportSummaryHeads[2].push_back({padCentre("Adı", 25), padCentre("Değer", 11), padCentre("Değer", 11),
                                        padCentre("Fark", 11), padCentre("Sınır", 11)});

    const ManualRow& c = in.result.computed;
    const ManualRow& r = in.requirement;
    const ManualRow& d = in.result.differences;
    const ManualRow& u = in.upper;
    // Trims each cell before padding it to 11, so texts of another width still line up and a blank
    // cell stays an empty column. The cells are joined for the text before they are moved into the
    // summary.
    const auto row = [&](const std::string& name, const std::string& computed, const std::string& required,
                         const std::string& difference, const std::string& upper) {
        ReportSummary::Row cells{padRight(name, 25), padLeft(trimBlanks(computed), 11),
                                 padLeft(trimBlanks(required), 11), padLeft(trimBlanks(difference), 11),
                                 padLeft(trimBlanks(upper), 11)};
        t.line(joined(cells));
        s.aReportSummaryRows[2].push_back(std::move(cells));
    };
    // The intake is no nutrient column: its figures come from the rows' dryMatter fields, so it
    // gets a row of its own ahead of the loop.
    row(oneLine(std::string(kManualIntakeCaption)), c.dryMatter, r.dryMatter, d.dryMatter, u.dryMatter);
    for (std::size_t k = 0; k < in.columns.size(); ++k) {
        // A row with fewer nutrient cells than there are columns shows blanks for the rest instead
        // of being read past its end.
        const auto at = [&](const ManualRow& m) {
            return k < m.nutrients.size() ? m.nutrients[k] : kBlankCell;
        };
        row(oneLine(in.columns[k].caption()), at(c), at(r), at(d), at(u));
    }
    // 73 is the table's width: 25 for the name, four columns of 11 and the four blanks between.
    t.line(kReportIndent7 + repeated('-', 73));
    // A total above its upper limit is named under the table, as a shortfall shows in its difference.
    // So are the ratios, feeds and groups outside their limits, each kind on a line of its own.
    std::vector<std::string> notes = manualLimitBreakLines(in.result);
    const std::string excess = manualExcessLine(in.columns, in.result.excesses);
    // Put in front, so the totals above their limits are named before the ratios, feeds and
    // groups.
    if (!excess.empty()) notes.insert(notes.begin(), excess);
    for (std::string& note : notes) {
        // The indent is taken off the width because it is put before each wrapped line.
        for (const std::string& l : wrappedBetweenItems(note, kReportLineWidth - kReportIndent7.size()))
            t.line(kReportIndent7 + l);
        // The summary receives the note unwrapped. The move must follow the loop above, which
        // still reads the text.
        s.aNutrientNotes.push_back(std::move(note));
    }
}

// The feeds' missing values under their heading, before the cost, in the text and for the page; nothing
// when the feeds lack none.
void valuesMissingSection(ReportText& t, const ManualReportInput& in, ReportSummary& s) {
    const ValuesMissing& missing = in.valuesMissing;
    if (missing.empty()) return;
    // Assigned and not appended, so the heading is the first line and replaces what the list held;
    // the sentences follow it, and the finished list is then printed.
    s.aSolveStatusLines = {"EKSİK DEĞERLER:"};
    if (!missing.inEveryFeed.empty()) s.aSolveStatusLines.push_back(inEveryFeedSentence(missing.inEveryFeed));
    for (std::string& l : feedValuesMissingSentences(missing)) s.aSolveStatusLines.push_back(std::move(l));
    headedNotes(t, s.aSolveStatusLines);
    t.blank();
}

void closingLines(ReportText& t) {
    t.line(kReportIndent7 + padRight("GVM: Günde Verilen Miktar", kReportLineWidth));
    t.blank();
    t.centred("<>");
}

}  // namespace

std::string manualDetailedReportText(const ManualReportInput& in, ReportSummary& s) {
    SETOZET(s, false);
    const Working w = workingValues(in);
    const ReportParameters& p = in.parameters;

    ReportText t;
    reportTitle(t, "OPTİMAL & MANUEL RASYONU HAZIRLAMA PROGRAMI", in.stamp, "MANUEL ÇÖZÜM RAPORU-DETAY");
    t.blank();
    producerOrFileBlock(t, in.header, in.rationFile);
    animalBlock(t, in.animalDesc);
    valuesMissingSection(t, in, s);
    // Stored first and then printed from the summary, so the text and the page carry the same cost
    // line.
    s.cReportCostLine = costLine(w, p.CPBIRIX);
    t.line(kReportIndent5 + "§ MALİYET DURUMU: " + s.cReportCostLine);
    t.blank();

    const std::string unit = unitText(p);
    t.line(kReportIndent5 + "§ YEM MADDELERİ");
    t.line(kReportIndent7 + padCentre("Yem Maddesi", 30) + " " + padCentre("Birim", 10) + " " +
           padCentre("Aktüel", 11) + " " + padCentre("Toplam", 11) + " " + padCentre(w.mixer.line1, 11) +
           " " + herdHeading(w.animals, 12));
    t.line(kReportIndent7 + padCentre("Adı", 30) + " " + padCentre("Fiyatı", 10) + " " +
           padCentre("KM Girişi", 11) + " " + padCentre("KM'de,", 11) + " " + padCentre(w.mixer.line2, 11) +
           " " + padCentre("GVM,", 12));
    t.line(kReportIndent7 + repeated('-', 30) + " " + padCentre(unit, 10) + " ---Kg/Kg--- -----%----- " +
           padCentre(w.mixer.line3, 11) + " ---Kg/Kg----");
    auto& heads = s.aReportSummaryHeads[0];
    heads.push_back({padCentre("Yem Maddesi", 30), padCentre("Birim", 10), padCentre("Aktüel", 11),
                     padCentre("Toplam", 11), padCentre(w.mixer.line1, 11), herdHeading(w.animals, 12)});
    heads.push_back({padCentre("Adı", 30), padCentre("Fiyat,", 10), padCentre("KM Girişi,", 11),
                     padCentre("KM'de,", 11), padCentre(w.mixer.line2, 11), padCentre("GVM,", 12)});
    // The page gets the units through withoutMinus, as the dashes around them serve only as the
    // text table's rule.
    heads.push_back({repeated(' ', 30), padCentre(withoutMinus(unit), 10), padCentre("Kg/Kg", 11),
                     padCentre("%", 11), padCentre(withoutMinus(w.mixer.line3), 11), padCentre("Kg/Kg", 11)});

    const FeedTable table = feedTable(in, w);
    std::vector<KeyedRow> roughages, concentrates;
    for (const FeedLine& l : table.lines) {
        // The price column is 10 wide, one less than a width-11 number text, so the price is
        // trimmed before it is padded.
        const std::string price = padLeft(trimBlanks(l.price), 10);
        KeyedRow r;
        r.key = l.herdKey;
        r.line = kReportIndent7 + padRight(l.name, 30) + " " + price + " " + l.dryMatter + " " + l.percent +
                 " " + l.mixing + " " + l.herd;
        r.cells = {padRight(trimBlanks(l.name), 30), price, l.dryMatter, l.percent, l.mixing, l.herd};
        (l.roughage ? roughages : concentrates).push_back(std::move(r));
    }
    auto& rows = s.aReportSummaryRows[0];
    roughageAndConcentrateRows(t, rows, std::move(roughages), std::move(concentrates), 5);
    // The four totals stand in the order of the last four columns: dry matter, percentage, mixing
    // result and herd amount.
    pricedTableTotal(t, rows, p.CABIRIX,
                     {table.dryMatterTotal, table.percentTotal, table.mixingTotal, table.herdTotal});
    t.blank();

    nutrientSection(t, in, s);
    closingLines(t);
    return t.text();
}

std::string manualSummaryReportText(const ManualReportInput& in, ReportSummary& s) {
    SETOZET(s, true);
    const Working w = workingValues(in);
    const ReportParameters& p = in.parameters;
    // Goes into the summary only; this form's text prints no cost line, and it has neither a price
    // column nor the nutrient table.
    s.cReportCostLine = costLine(w, p.CPBIRIX);

    ReportText t;
    reportTitle(t, "", in.stamp, "MANUEL ÇÖZÜM RAPORU-ÖZET");
    t.blank();
    t.line(kReportIndent5 + "§ RASYON: ");
    t.line(kReportIndent7 + rationCodeLine(in.header));
    t.blank();
    animalBlock(t, in.animalDesc);
    valuesMissingSection(t, in, s);

    t.line(kReportIndent5 + "§ YEM MADDELERİ");
    // The summary's table gives the herd's heading 11 characters, its text 12.
    const std::string herd = herdHeading(w.animals, 11);
    t.line(kReportIndent7 + padCentre("Yem Maddesi", 30) + " " + padCentre("Aktüel", 11) + " " +
           padCentre("Toplam", 11) + " " + padCentre(w.mixer.line1, 11) + " " + herdHeading(w.animals, 12));
    t.line(kReportIndent7 + padCentre("Adı", 30) + " " + padCentre("KM Girişi", 11) + " " +
           padCentre("KM'de", 11) + " " + padCentre(w.mixer.line2, 11) + " " + padCentre("GVM,", 12));
    t.line(kReportIndent7 + repeated('-', 30) + " ---Kg/Kg--- -----%----- " + padCentre(w.mixer.line3, 11) +
           " ---Kg/Kg----");
    auto& heads = s.aReportSummaryHeads[0];
    heads.push_back({padCentre("Yem Maddesi", 30), padCentre("Aktüel", 11), padCentre("Toplam", 10),
                     padCentre(w.mixer.line1, 11), herd});
    heads.push_back({padCentre("Adı", 30), padCentre("KM Girişi,", 11), padCentre("KM'de,", 11),
                     padCentre(w.mixer.line2, 11), padCentre("GVM,", 12)});
    heads.push_back({repeated(' ', 30), padCentre("Kg/Kg", 11), padCentre("%", 11),
                     padCentre(withoutMinus(w.mixer.line3), 11), padCentre("Kg/Kg", 11)});

    const FeedTable table = feedTable(in, w);
    std::vector<KeyedRow> roughages, concentrates;
    for (const FeedLine& l : table.lines) {
        KeyedRow r;
        r.key = l.herdKey;
        r.cells = {padRight(l.name, 30), l.dryMatter, l.percent, l.mixing, l.herd};
        // Here the text line is made from the very cells the page gets, unlike in the detailed
        // report; it has to be built before r is moved into its list.
        r.line = joined(r.cells);
        (l.roughage ? roughages : concentrates).push_back(std::move(r));
    }
    auto& rows = s.aReportSummaryRows[0];
    roughageAndConcentrateRows(t, rows, std::move(roughages), std::move(concentrates), 4, "KESIF YEMLER:");
    t.line(kReportIndent7 + repeated('-', 30) + " " + repeated('-', 11) + " " + repeated('-', 11) + " " +
           repeated('-', 11) + " " + repeated('-', 12));
    // Built by hand with five cells to match this table, which has no price column.
    ReportSummary::Row total{padRight("TOPLAM (" + trimText(p.CABIRIX) + ")", 30), table.dryMatterTotal,
                             table.percentTotal, table.mixingTotal, table.herdTotal};
    t.line(joined(total));
    rows.push_back(std::move(total));
    t.blank();
    closingLines(t);
    return t.text();
}

// Returns early in two cases with no report written: when the computation is refused, and when the
// parameter question gives no answer. The second still returns the computed result.
ManualReportRun MAN_RAPORAL(ManualReportContext& c, const std::vector<std::string>& earlierDryMatter) {
    ManualReportInput in;
    RationProblem& p = c.problem;
    // Comes first because the contents, the requirement and limit rows and the ratio limits are
    // all laid out by these columns.
    in.columns = manualColumns(p);
    in.feeds = manualFeeds(p, in.columns, earlierDryMatter);
    in.requirement = manualRequirementRow(p, in.columns);
    in.upper = manualUpperLimitRow(p, in.columns);
    ManualReportRun run;
    // The report always computes first, so that its feed rows and its totals come from the same amounts.
    run.result = computeManualRation({in.feeds, in.requirement, in.upper, true, manualLimits(p, in.columns)});
    if (run.result.refusal != ManualRefusal::None) {
        tellManualRefusal(c.prompter, run.result.refusal);
        return run;
    }
    // Copied and not moved, since the run hands the same result back to the caller.
    in.result = run.result;
    in.valuesMissing = manualValuesMissing(p, in.columns);
    tellValuesMissing(c.prompter, in.valuesMissing);
    in.header = URETICIDETAYI(c.folders, c.farm, c.prompter, c.rationFile, c.cReportFarmTitle);
    const std::optional<ReportParameters> parameters = c.question.ask();
    if (!parameters) return run;
    in.parameters = *parameters;
    // Loads the list only when the ration has none and a source is given, and must come before the
    // copy below. p refers to the caller's ration, so the loaded list stays there. With an empty
    // list every feed is placed among the concentrates.
    if (p.roughageList().empty() && c.roughage) p.FGETKABAYEMLIST(*c.roughage);
    in.roughageList = p.roughageList();
    in.animalDesc = p.animalDesc();
    in.nutrientSystem = p.nutrientSystem();
    in.rationFile = c.rationFile;
    in.stamp = reportStamp(c.clock);

    c.lRoughageSplit = true;  // the manual reports always split
    const std::string text = in.parameters.summary() ? manualSummaryReportText(in, c.summary)
                                                     : manualDetailedReportText(in, c.summary);
    const bool wordPad = c.settings.aReportViewerFlags[2];
    const std::filesystem::path file =
        rationReportFile(c.rationFile, c.settings.aReportViewerFlags, c.folders.reportFolder());
    run.written = writeRationReport(c.prompter, c.last, file, wordPad, text);
    return run;
}

}  // namespace navo
