#include "ui/windows/ratio_window.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/entry/ratio_rows.h"
#include "ui/common/icons.h"
#include "ui/models/ratio_table_model.h"

namespace navo {

namespace {

constexpr std::string_view kWarning = "Uyarı...";

}  // namespace

BBMO_GIR_WIN::BBMO_GIR_WIN(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(prompter),
      dialogs_(qtNutrientSideDialogs(this, session)) {
    setObjectName("BBMO_GIR_WIN");
    setWindowTitle("Besin Maddesi Oran Verileri Girişi");
    setWindowIcon(navoIcon("ICON_AA"));
    model_ = new RatioTableModel(session_.problem, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionsMovable(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

BBMO_GIR_WIN::~BBMO_GIR_WIN() = default;

void BBMO_GIR_WIN::PBEKLE() {
    switch (addRatio(session_.problem, *dialogs_.chooser)) {
        case RatioAdd::Exists:
            prompter_.show(MessageKind::Information, kWarning, kRatioExists);
            break;
        case RatioAdd::Added:
            grid_->setCurrentIndex(
                model_->index(model_->rowCount() - 1, RatioTableModel::columnOf(RatioColumn::Fixed)));
            break;
        case RatioAdd::Cancelled:
            break;
    }
    grid_->setFocus();
}

void BBMO_GIR_WIN::PBSIL() {
    const QModelIndex current = grid_->currentIndex();
    if (model_->rowCount() == 0 || !current.isValid()) return;
    if (prompter_.ask(MessageKind::Question, kWarning, kDeleteRatioQuestion, Buttons::YesNo) != Answer::Yes)
        return;
    const int row = current.row();
    session_.problem.deleteRatio(static_cast<std::size_t>(row));
    const int rows = model_->rowCount();
    if (rows > 0) grid_->setCurrentIndex(model_->index(std::min(row, rows - 1), current.column()));
    grid_->setFocus();
}

}  // namespace navo
