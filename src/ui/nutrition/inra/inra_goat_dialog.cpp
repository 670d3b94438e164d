/*
 * Builds the goat's entry form and turns its boxes and lists into the model's inputs when OK is
 * pressed. Number boxes are stored in fields_ by the value of their Field, while breed, grazing,
 * kids and pregnancies are lists whose index carries the meaning. The grazing list alone decides
 * whether the three distance boxes are open, and the same test decides whether accepting reads
 * them. Inputs are stored only after the blank check and the model's check both pass.
 */
#include "ui/nutrition/inra/inra_goat_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

InraDairyGoatDialog::InraDairyGoatDialog(QWidget* owner, Prompter& prompter)
    : ModelDialog(owner, prompter, "Süt Veren/Gebe Keçi", kHelpInraDairyGoat, "NVTTOD") {
    // Number boxes only. The kids and pregnancies lists also have Field values, but no slot here;
    // widget() deals with them.
    fields_.resize(13);
    // Returns the grid, not the box; the box is reached afterwards through the grid's
    // parentWidget(), both as parent for the lists and when the columns are put together.
    const auto group = [this](const char* title, const char* colour) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        box->setStyleSheet(QString("QGroupBox { background-color: %1; }").arg(colour));
        return new QGridLayout(box);
    };
    const auto row = [](QGridLayout* grid, const char* label, QWidget* w) {
        addLabelledRow(grid, grid->rowCount(), 0, QString::fromUtf8(label), w);
    };
    // The decimals given here are also a limit on what is accepted: 0.125 is a valid daily gain,
    // whose box holds three decimals, but in a two-decimal box the same text reads as NaN and is
    // refused.
    const auto add = [this, row](QGridLayout* grid, Field f, const char* label, const char* tip,
                                 unsigned decimals = 2, const char* start = "") {
        // The animal's own fields sit in the dialog itself: made there at once, they keep their place
        // first in the Tab order.
        QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
        auto* edit = inraNumberEdit(parent, decimals, QString::fromUtf8(tip));
        edit->setFieldText(start);
        row(grid, label, edit);
        fields_[static_cast<std::size_t>(f)] = edit;
    };
    const auto list = [](QWidget* parent, QStringList items, const char* tip) {
        auto* box = new QComboBox(parent);
        box->addItems(items);
        box->setToolTip(QString::fromUtf8(tip));
        return box;
    };

    // This grid has no parent until it joins the left column below, so add falls back to the
    // dialog as parent for these boxes.
    auto* animal = new QGridLayout;
    add(animal, Field::Age, "Yaş (ay):", "Hayvan veya grubun ortalama yaşı");
    add(animal, Field::LiveWeight, "Canlı ağırlık (kg):", "Canlı ağırlık");
    add(animal, Field::DailyGain, "CA artışı (kg/gün)", "Canlı ağırlık artışı", 3, "0.00");
    // The index is the meaning: accepting takes 1 as Saanen and anything else as Alpine, so a new
    // or moved entry needs a change there too.
    breed_ = list(this, {"Alpine", "Saanen"}, "Referans keçi ırkı");
    row(animal, "Ref. keçi ırkı:", breed_);

    auto* lactation = group("Laktasyon:", "#e0e8f4");
    add(lactation, Field::MilkYield, "Süt verimi (kg/gün)", "Süt verimi");
    add(lactation, Field::MilkFat, "Süt yağ testi ( g/kg):", "Süt yağ testi", 2, "38.00");
    add(lactation, Field::MilkProtein, "Süt protein testi (g/kg):", "Süt protein testi", 2, "34.00");
    add(lactation, Field::LactationWeek, "Laktasyonda (hafta):", "Laktasyon safhası (hafta)");

    auto* pregnancy = group("Gebelik/Doğum:", "#f4ece0");
    add(pregnancy, Field::GestationDays, "Gebelik süresi (gün):", "Gebelik süresi");
    // Here and in the pregnancies list the index is used as the count itself, so the entries must
    // run from 0 without gaps.
    kids_ = list(pregnancy->parentWidget(), {"0", "1", "2", "3"}, "Batında oğlak sayısı");
    row(pregnancy, "Doğ. oğlak sayısı (adet):", kids_);
    // The count of her pregnancies so far, not whether she is pregnant now.
    pregnancies_ = list(pregnancy->parentWidget(), {"0", "1", "2", "3"},
                        "Şimdiye kadarki gebelik (doğum) sayısı, şu anki gebelik değil (>= 3 aynı)");
    row(pregnancy, "Gebelik sayısı:", pregnancies_);

    auto* activity = group("Fiziki aktivite:", "#e8f0e0");
    // The not-grazing entry must stay first, because grazes() tests for index 1.
    grazing_ =
        list(activity->parentWidget(),
             {QString::fromUtf8(inraGoatGrazingName(false)), QString::fromUtf8(inraGoatGrazingName(true))},
             "Orlama durumu");
    row(activity, "Otlama durumu:", grazing_);
    add(activity, Field::UpDistance, "Dikey mesafe, yukarı (km):", "Yukarı dikey mesafe");
    add(activity, Field::DownDistance, "Dikey mesafe, aşağı (km):", "Aşağı dikey mesafe");
    add(activity, Field::HorizontalDistance, "Yatay mesafe (km):", "Yatay mesafe");
    // Run once by hand because the list already stands on its first entry before the signal is
    // joined; the form therefore opens with the distances disabled. The three boxes must exist by
    // this point.
    const auto grazingEnables = [this] {
        for (Field f : {Field::UpDistance, Field::DownDistance, Field::HorizontalDistance})
            field(f)->setEnabled(grazes());
    };
    grazingEnables();
    connect(grazing_, &QComboBox::currentIndexChanged, this, grazingEnables);

    auto* ration = group("Rasyon:", "#f0e0ec");
    add(ration, Field::Concentrate, "Konsantre mikt. (kg KM/gün)", "Rasyonda konsantre miktarı", 3, "0.00");
    add(ration, Field::RationProtein, "HP (g/kg KM)", "Rasyon proteini ", 2, "0.00");

    auto* left = new QVBoxLayout;
    left->addLayout(animal);
    left->addWidget(lactation->parentWidget());
    left->addWidget(pregnancy->parentWidget());
    auto* right = new QVBoxLayout;
    right->addWidget(activity->parentWidget());
    right->addWidget(ration->parentWidget());
    right->addStretch();
    right->addWidget(buttonColumn(), 0, Qt::AlignRight);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left);
    whole->addLayout(right);
}

// Gathers the inputs into a local copy, so a refused OK leaves the last confirmed ones untouched.
// The grazing flag is set before the blank check, since that check asks which fields the goat as
// typed reads.
bool InraDairyGoatDialog::accepting() {
    InraDairyGoatInputs in;
    const auto v = [this](Field f) { return inraFieldValue(field(f)); };
    in.nAgeMonths = v(Field::Age);
    in.nLiveWeight = v(Field::LiveWeight);
    in.nDailyGain = v(Field::DailyGain);
    in.nMilkYield = v(Field::MilkYield);
    in.nMilkFat = v(Field::MilkFat);
    in.nMilkProtein = v(Field::MilkProtein);
    in.nLactWeek = v(Field::LactationWeek);
    in.lGrazing = grazes();
    // The distances count only for a grazing goat; texts left in the disabled fields are ignored.
    if (in.lGrazing) {
        in.nUpDist = v(Field::UpDistance);
        in.nDownDist = v(Field::DownDistance);
        in.nHorizDist = v(Field::HorizontalDistance);
    }
    in.nGestDays = v(Field::GestationDays);
    in.cBreed = breed_->currentIndex() == 1 ? InraGoatBreed::Saanen : InraGoatBreed::Alpine;
    in.nConcentrate = v(Field::Concentrate);
    in.nRationCP = v(Field::RationProtein);
    // With nothing selected the index is -1, which is counted as 0.
    in.nGestNo = std::max(0, pregnancies_->currentIndex());
    in.nLitterSize = std::max(0, kids_->currentIndex());
    // Must come before the model's check: a blank box has already been read as 0 and would
    // otherwise pass for a typed 0.
    if (const auto blank = blankFieldOf(fields_, inraDairyGoatFields(in))) {
        warn(field(blank->field), blank->text);
        return false;
    }
    // The refusal may name a list as well as a number box. inraRefusalText adds its wording about
    // unreadable text or too many decimals only for a number box; for a list the model's own text
    // is shown unchanged.
    if (const auto refusal = inraDairyGoatInputsMessage(in)) {
        QWidget* named = widget(refusal->field);
        warn(named, inraRefusalText(named, *refusal));
        return false;
    }
    inputs_ = in;
    return true;
}

// field() indexes fields_ without a bounds check, so the two list values must be caught before it
// is reached.
QWidget* InraDairyGoatDialog::widget(Field f) const {
    if (f == Field::LitterSize) return kids_;
    if (f == Field::Pregnancies) return pregnancies_;
    return field(f);
}

// The form lives only as long as the question; callers get the inputs that accepting stored, or
// nothing after a cancel.
std::optional<InraDairyGoatInputs> askInraDairyGoat(QWidget* owner, Prompter& prompter) {
    return confirmed<&InraDairyGoatDialog::inputs>(owner, prompter);
}

}  // namespace navo
