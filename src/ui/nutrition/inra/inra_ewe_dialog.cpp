/*
 * Builds the ewe's entry form, keeps its boxes greyed or open to suit what is typed, and hands
 * over the inputs once the model accepts them. A change in a number box, the check box or the
 * grazing list leads to greyUnread, which reads the whole form through typedInputs and asks the
 * model which boxes count. OK reads the form the same way, looks for a blank required box, then
 * for a value the model refuses, and only then stores the inputs. The number boxes sit in fields_
 * at the numeric value of their Field, so the constructor must fill each slot before anything
 * reads the form.
 */
#include "ui/nutrition/inra/inra_ewe_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "core/app/help.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

InraEweDialog::InraEweDialog(QWidget* owner, Prompter& prompter)
    : ModelDialog(owner, prompter, "Süt Veren/Emziren Koyun", kHelpInraEwe, "NVTTOD") {
    // One slot for each number box made below. The add helper writes by index and does not append,
    // so a new Field needs a larger size here as well as its own add call; a slot left unfilled
    // would be a null pointer when greyUnread first runs.
    fields_.resize(14);
    const auto group = [this](const char* title, const char* colour) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        box->setStyleSheet(QString("QGroupBox { background-color: %1; }").arg(colour));
        return box;
    };
    // Makes one box, gives it its starting text, places it on the next free row and records it
    // under its Field. An empty start leaves the box blank, so the user must fill it if the model
    // requires it.
    const auto add = [this](QGroupBox* box, QGridLayout* grid, Field f, const char* label, const char* tip,
                            const char* start = "") {
        auto* edit = inraNumberEdit(box, 2, QString::fromUtf8(tip));
        edit->setFieldText(start);
        addLabelledRow(grid, grid->rowCount(), 0, QString::fromUtf8(label), edit);
        fields_[static_cast<std::size_t>(f)] = edit;
    };

    auto* weight = group("Ağırlık/Rezerv:", "#e8f0e0");
    auto* weightGrid = new QGridLayout(weight);
    add(weight, weightGrid, Field::LiveWeight, "Canlı ağırlık (kg):", "Canlı ağırlık");
    add(weight, weightGrid, Field::DailyGain,
        "Ort. ağırlık artışı (g/gün):", "İlkine gebelikte ortalama ağırlık artışı (100 günlük süre)", "0.00");
    add(weight, weightGrid, Field::MatureWeight,
        "Ergin ağırlık (kg):", " Ca, P ve Mg ihtiyaçları hesabnda kullanılır. ");
    // The caption comes from the model's own range constant, so the label cannot drift from that
    // constant. The string is held in a named variable because add takes a bare character pointer,
    // which has to stay valid during the call.
    const std::string condition = inraCaption(kInraEweConditionRange) + ":";
    add(weight, weightGrid, Field::Condition, condition.c_str(), "Vücut rezerv durumu", "2.50");

    auto* lactation = group("Laktasyon:", "#e0e8f4");
    auto* lactationGrid = new QGridLayout(lactation);
    add(lactation, lactationGrid, Field::MilkYield, "Süt verimi (lit/gün):", "Süt verimi");
    add(lactation, lactationGrid, Field::MilkFat, "Süt yağı (g/lit):", "Süt yağ testi", "79.00");
    add(lactation, lactationGrid, Field::MilkProtein, "Süt proteini (g/lit):", "Süt proteini", "62.00");
    add(lactation, lactationGrid, Field::DaysInMilk, "Lak. gün sayısı (gün)",
        "Laktasyonda gün sayısı (kaç gündür sağılıyor)");
    weaned_ = new QCheckBox("Kuzular sütten kesildi:", lactation);
    weaned_->setToolTip("Sütten kesildi");
    lactationGrid->addWidget(weaned_, lactationGrid->rowCount(), 0, 1, 2);

    auto* pregnancy = group("Gebelik/Doğum", "#f4ece0");
    auto* pregnancyGrid = new QGridLayout(pregnancy);
    add(pregnancy, pregnancyGrid, Field::WeeksToLambing, "Doğuma kalan süre (hafta):", "Doğuma kalan süre");
    add(pregnancy, pregnancyGrid, Field::LitterWeight, "Doğumda batın ağırlığı (kg):",
        "Batın ağırlığı, ırka ait ortalama kuzu doğum ağırlığından hesaplanır.", "8.00");
    add(pregnancy, pregnancyGrid, Field::LitterGain, "Ort. batın ağırlık artışı (kg/gün): ",
        "Kuzulama sonrası 10-30 gün arası ortalama batın ağırlık artışı.");
    add(pregnancy, pregnancyGrid, Field::LitterSize,
        "Batında kuzu sayısı (adet):", "Bir batındaki kuzu sayısı (ikizlik/çoguzluk)", "2.00");

    auto* grazing = group("Otlama mesafesi:", "#f0e0ec");
    auto* grazingGrid = new QGridLayout(grazing);
    grazing_ = new QComboBox(grazing);
    // The order matters: typedInputs casts the list's index straight back to InraGrazing, so
    // entries must stand in the order of the enum's values.
    for (InraGrazing g : {InraGrazing::Housed, InraGrazing::Near, InraGrazing::Middle, InraGrazing::Far})
        grazing_->addItem(QString::fromUtf8(inraGrazingName(g)));
    grazing_->setToolTip("Otlama mesafesi seçimi");
    addLabelledRow(grazingGrid, 0, 0, "Kısa (km/gün):", grazing_);
    add(grazing, grazingGrid, Field::Vertical, "Dikey mesafe (km):", "Dikey mesafe");
    add(grazing, grazingGrid, Field::Horizontal, "Yatay mesafe (km):", "Yatay mesafe");
    // The boxes no figure of the ewe as typed reads are greyed, and open again as soon as one does.
    for (ModelNumberEdit* edit : fields_)
        connect(edit, &QLineEdit::textChanged, this, &InraEweDialog::greyUnread);
    // The signals are joined only after the starting texts are set, so filling the boxes does not
    // call greyUnread while some slots are still empty. The direct call that follows sets the
    // first enabled state.
    connect(weaned_, &QCheckBox::toggled, this, &InraEweDialog::greyUnread);
    connect(grazing_, &QComboBox::currentIndexChanged, this, &InraEweDialog::greyUnread);
    greyUnread();

    // Weight and lactation go in the left column, pregnancy and grazing in the right. The controls
    // were made in that same order, so Tab runs down the left column before the right.
    auto* columns = new QGridLayout;
    columns->addWidget(weight, 0, 0);
    columns->addWidget(lactation, 1, 0);
    columns->addWidget(pregnancy, 0, 1);
    columns->addWidget(grazing, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttonColumn());
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(buttons);
}

InraEweDialog::~InraEweDialog() {
    // A shown form destroyed with the focus in a box: the box is rewritten as it loses the focus while
    // the base class takes the children down, and the change must not reach this form, gone by then.
    for (ModelNumberEdit* edit : fields_) disconnect(edit, nullptr, this, nullptr);
}

// The inputs are read once, before any box is switched, so the six answers rest on the same
// figures. The enabled state also feeds the next reading: "1.2.3" in the milk fat box reads as NaN
// while the box is open, and as 0 once it is greyed.
void InraEweDialog::greyUnread() {
    const InraEweInputs in = typedInputs();
    for (Field f : {Field::MatureWeight, Field::MilkFat, Field::MilkProtein, Field::DaysInMilk,
                    Field::Vertical, Field::Horizontal})
        field(f)->setEnabled(inraEweReads(f, in));
}

InraEweInputs InraEweDialog::typedInputs() const {
    const bool far = grazing_->currentIndex() == static_cast<int>(InraGrazing::Far);
    InraEweInputs in;
    // A greyed box is no figure of hers: a text in it that is no number, which she could not mend there,
    // is taken as 0 like a blank.
    const auto v = [this](Field f) {
        // Only an unreadable text is replaced. A proper number left in a greyed box still goes
        // into the inputs, except for the two distances, which are zeroed below unless the last
        // grazing choice is selected.
        const double value = inraFieldValue(field(f));
        return !field(f)->isEnabled() && std::isnan(value) ? 0 : value;
    };
    in.nLiveWeight = v(Field::LiveWeight);
    in.nDailyGain = v(Field::DailyGain);
    in.nMatureWeight = v(Field::MatureWeight);
    in.nBodyCondition = v(Field::Condition);
    in.nMilkYield = v(Field::MilkYield);
    in.nMilkFat = v(Field::MilkFat);
    in.nMilkProtein = v(Field::MilkProtein);
    in.nDaysInMilk = v(Field::DaysInMilk);
    in.nWeeksToLambing = v(Field::WeeksToLambing);
    in.nLitterBirthWeight = v(Field::LitterWeight);
    in.nLitterGain = v(Field::LitterGain);
    in.nLitterSize = v(Field::LitterSize);
    // The distances count only for "Fazla"; texts left in the disabled fields are ignored.
    in.nVerticalKm = far ? v(Field::Vertical) : 0;
    in.nHorizontalKm = far ? v(Field::Horizontal) : 0;
    // A list with nothing selected reports -1, which becomes 0, the first entry, and not an
    // invalid enum value.
    in.cGrazingDistance = static_cast<InraGrazing>(std::max(0, grazing_->currentIndex()));
    in.lLambsWeaned = weaned_->isChecked();
    return in;
}

// Blanks are looked for first because a blank box reads as 0, which the model's check could not
// tell from a typed 0. A text such as "1.2.3" is not blank, so it passes the first check and is
// refused by the second as NaN. On either refusal inputs_ keeps its former contents and the form
// stays open.
bool InraEweDialog::accepting() {
    const InraEweInputs in = typedInputs();
    if (const auto blank = blankFieldOf(fields_, inraEweFields(in))) {
        warn(field(blank->field), blank->text);
        return false;
    }
    if (const auto refusal = inraEweInputsMessage(in)) {
        warn(field(refusal->field), inraRefusalText(field(refusal->field), *refusal));
        return false;
    }
    inputs_ = in;
    return true;
}

// The getter passed as template argument names both the form to show and where its confirmed
// inputs are read.
std::optional<InraEweInputs> askInraEwe(QWidget* owner, Prompter& prompter) {
    return confirmed<&InraEweDialog::inputs>(owner, prompter);
}

}  // namespace navo
