// The working end of the NASEM evaluation window: the model run behind "&Rapor Al...", the report
// written to the report file and shown where the user chose, printing the report pane, the transfer
// of the run's requirement rows into the open ration problem and the feed-matrix view.
#include <QCheckBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/nasem/nasem_report_text.h"
#include "core/nutrition/nasem/nasem_rows.h"
#include "core/reports/text_report.h"
#include "ui/common/progress_box.h"
#include "ui/common/qt_text.h"
#include "ui/nutrition/nasem/nasem_matrix_view.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/reports/fitted_print.h"

namespace navo {

namespace {

constexpr std::string_view kNoAmounts = "Yem maddesi miktarları henüz girilmedi...";
constexpr std::string_view kNoSections = "Rapor tercihleri yapılmadı!";
constexpr const char* kSelectAll = "Hepsini Seç";
constexpr const char* kUnselectAll = "Hepsini Kaldır";

// The report file of the window, in the program's report folder.
std::filesystem::path reportFile(const Session& session) {
    return session.folders.reportFolder() / "NQVZ_SBIH.TXT";
}

}  // namespace

std::vector<int> NAS_SAMPLE_DWINDOW::RAPSECENEK() const {
    std::vector<int> chosen;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i]->isChecked()) chosen.push_back(static_cast<int>(i) + 1);
    return chosen;
}

void NAS_SAMPLE_DWINDOW::selectAllSections() {
    const QString caption = pbSelectAll_->text();
    bool tick = false;
    if (caption == QString::fromUtf8(kSelectAll))
        tick = true;
    else if (caption != QString::fromUtf8(kUnselectAll))
        return;
    pbSelectAll_->setText(QString::fromUtf8(tick ? kUnselectAll : kSelectAll));
    for (QCheckBox* box : sections_) box->setChecked(tick);
}

bool NAS_SAMPLE_DWINDOW::transferReady() const {
    return host_.rationOpen() && !requirementRows_.rows.empty();
}

void NAS_SAMPLE_DWINDOW::NASEM_HESAPYURUT() {
    writeBackPendingEdits();
    Prompter& prompter = host_.prompter();
    const auto stop = [&](std::string_view text) {
        prompter.show(MessageKind::Information, kNasemCaption, text);
    };
    if (!ration_.lSampleAnimalDefined() || !ration_.aNasemAnimalData()) return stop(kNasemNoAnimalYet);
    // A calf the model cannot judge (no growth rate) goes back to the animal dialog before anything else
    // is asked.
    if (const auto calf = nasemCalfProblem(*ration_.aNasemAnimalData())) return stop(calf->message);
    if (ration_.rowCount() == 0) return stop(kNasemNoFeedsYet);
    const auto& feeds = ration_.aSampleFeeds();
    if (std::all_of(feeds.begin(), feeds.end(), [](const NasemSampleFeed& f) { return isBlank(f.amount); }))
        return stop(kNoAmounts);
    const std::vector<int> sections = RAPSECENEK();
    if (sections.empty()) return stop(kNoSections);
    // A report pad showing the report file gives way before the run writes it anew; kept open (İptal),
    // it stops the run before anything is evaluated.
    if (!host_.giveWayToReport(reportFile(host_.session()))) return;
    if (!ration_.USEDMIESTIMATION(prompter)) return;
    const auto arrays = ration_.DM_AF_PRI_ARR_CALC(prompter);
    if (!arrays) return;

    NasemInput input;
    input.animal = *ration_.aNasemAnimalData();
    input.intake = ration_.TDMFED();
    // Each feed's share is its dry matter fed: the amounts are what the ration holds, while the
    // percent column is only as fresh as the last "%100'e Ayarla".
    input.shares = arrays->aFeedDMKg;
    input.prices = arrays->aFeedPrices;
    for (const NasemLibraryRecord& record : arrays->aModelFeedList) {
        auto feed = makeNasemFeed(record);
        if (const auto* missing = std::get_if<MissingFeedCode>(&feed))
            return prompter.show(MessageKind::Error, kNasemCaption, missing->message());
        input.feeds.push_back(std::get<NasemFeed>(std::move(feed)));
    }
    NasemRun run;
    {
        ALERT box(this);
        box.showCentred();
        run = runNasem(input);
    }
    if (const auto* failure = std::get_if<NasemFailure>(&run))
        return prompter.show(MessageKind::Error, kNasemCaption, failure->message);
    const NasemResult& result = std::get<NasemResult>(run);

    // The run worked on dry matter: the grid follows, so that its amounts, footer and basis agree.
    if (!ration_.DMBASE()) ration_.setBasis(true, prompter);

    const std::string animalType(ration_.aNasemAnimalData()->item(1));
    lastReport_ = buildNasemReport(result);
    reportText_ =
        nasemReportText(*lastReport_, sections, animalType, reportClock ? reportClock() : localNow());
    const bool written =
        RFILEANDTEXT(prompter, host_.session().lastReport, reportFile(host_.session()), reportText_);
    // The pad and the editor show the report file: when it could not be written they would show an
    // older report as the new one, so the pane shows the new text instead.
    if (viewer_ == NasemReportViewer::RB_MPEN || !written)
        showReportInPane();
    else if (viewer_ == NasemReportViewer::RB_OREDITOR)
        host_.REPORTPAD(PadChildren::Keep);
    else
        host_.WNOTEPAD();

    // Rows for the open least-cost problem, always from this run; an animal type without rows leaves
    // none, so no rows of an earlier animal are offered.
    requirementRows_ = nasemRequirementSet(result, ration_.TDMFED(), animalType, ration_.aAnimalDescLines());
    refresh();
}

void NAS_SAMPLE_DWINDOW::showReportInPane() {
    QString text = qtText(reportText_);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    report_->setPlainText(text);
}

void NAS_SAMPLE_DWINDOW::forgetResults() {
    report_->clear();
    reportText_.clear();
    lastReport_.reset();
    requirementRows_ = {};
}

void NAS_SAMPLE_DWINDOW::BMIHTIYACAKTAR() {
    if (!transferReady()) return;
    transferNasemRequirements(host_.session().problem, requirementRows_, host_.prompter());
}

void NAS_SAMPLE_DWINDOW::FILEPRINT() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    const bool chosen = askPrinter ? askPrinter(*printer_) : [&] {
        QPrintDialog dialog(printer_.get(), this);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (chosen) printFitted(*report_->document(), *printer_);
}

void NAS_SAMPLE_DWINDOW::FILEPRINTERSETUP() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void NAS_SAMPLE_DWINDOW::SYEMLERIGOR() {
    writeBackPendingEdits();
    std::vector<NasemLibraryRecord> records;
    for (const NasemSampleFeed& f : ration_.aSampleFeeds()) records.push_back(f.record);
    showNasemFeedMatrix(this, records, host_.libraryServers());
}

}  // namespace navo
