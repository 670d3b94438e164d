/*
 * Builds the suckler cow's form and turns what was typed into one set of model inputs. The
 * constructor makes the number fields in the order of the checks, lays them out in another order
 * and then chains the focus to match the layout. OK gathers everything into a local set and tests
 * blanks, then the date, then the ranges, stopping at the first refusal. Only a set that passes is
 * kept, and the asking function hands out a copy of it after the dialog closed with OK.
 */
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

InraBeefCowDialog::InraBeefCowDialog(QWidget* owner, Prompter& prompter, CalendarDay today)
    : FormDialog(owner, "Etçi İnek", kHelpInraBeefCow, "NVTTOD"), prompter_(prompter), today_(today) {
    setEnterMovesFocus(true);
    breed_ = new QComboBox(this);
    // These captions are also data: the chosen text itself goes into the inputs, so rewording an
    // item changes what the model receives. The same holds for parity and activity.
    breed_->addItems({"Limousin", "Sütçü ırk melezi", "Diğer ırk"});
    breed_->setToolTip("Irk seçimi");
    parity_ = new QComboBox(this);
    parity_->addItems({"İlkine doğum", "Birden fazla"});
    parity_->setCurrentIndex(1);
    parity_->setToolTip("İlkine doğum/daha fazla doğum");
    activity_ = new QComboBox(this);
    activity_->addItems({"İçeride", "Otlak da"});

    struct Spec {
        unsigned decimals;
        const char* tip;
        const char* start;
    };
    // In the order of Field.
    const Spec specs[] = {{2, "Canlı ağırlık", ""}, {3, "Canlı ağırlık artışı", ""},
                          {2, "Süt verimi", ""},    {2, "", ""},
                          {2, "", "47.00"},         {2, "", "2.50"}};
    // field() indexes this vector by the enum's value without a bounds check, so the table must
    // keep the enum's order and this loop must run before the first field() call. The entry
    // starting at "47.00", for example, becomes index 4.
    for (const auto& s : specs) {
        auto* edit = inraNumberEdit(this, s.decimals, QString::fromUtf8(s.tip));
        edit->setFieldText(QString::fromUtf8(s.start));
        fields_.push_back(edit);
    }
    date_ = new QLineEdit(this);
    // The mask keeps the slashes in the text even when no digit was typed: Qt drops the blanks and
    // an untouched field reads "//". That is why the check asks shortDateIsEmpty instead of
    // testing for an empty string.
    date_->setInputMask("99/99/99; ");
    date_->setToolTip("Buzağı doğum tarihi");
    date_->setFixedWidth(80);
    // Made before the tab chain below, which needs both buttons to exist.
    QHBoxLayout* buttons = okCancelRow(kTippedFormButtons);

    auto* left = new QGridLayout;
    addLabelledRow(left, 0, 0, "Irkı:", breed_);
    addLabelledRow(left, 1, 0, "Canlı ağırlık (kg):", field(Field::Weight));
    addLabelledRow(left, 2, 0, "Ağırlık artışı (kg/gün):", field(Field::Gain));
    addLabelledRow(left, 3, 0, QString::fromStdString(inraCaption(kInraBeefCowConditionRange) + ":"),
                   field(Field::Condition));
    addLabelledRow(left, 4, 0, "Süt verimi (kg/gün):", field(Field::Milk));
    auto* right = new QGridLayout;
    addLabelledRow(right, 0, 0, "Parite:", parity_);
    addLabelledRow(right, 1, 0, "Aktivite:", activity_);
    auto* birth = new QGroupBox("Gebelik/Doğum:", this);
    birth->setStyleSheet("QGroupBox { background-color: #f0e8d8; }");
    auto* birthGrid = new QGridLayout(birth);
    addLabelledRow(birthGrid, 0, 0, "Gebelik (gün):", field(Field::Gestation));
    addLabelledRow(birthGrid, 1, 0, "Buzağı doğum ağırlığı (kg):", field(Field::CalfWeight));
    addLabelledRow(birthGrid, 2, 0, "Buzağı doğum tarihi (gg/aa/yy):", date_);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right);
    rightColumn->addWidget(birth);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(rightColumn);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(buttons);
    // The lists were made first and the fields in the order of the checks; Tab and Enter go down the
    // left half, then down the right half, then to the buttons.
    chainTabs({breed_, field(Field::Weight), field(Field::Gain), field(Field::Condition), field(Field::Milk),
               parity_, activity_, field(Field::Gestation), field(Field::CalfWeight), date_, okButton(),
               cancelButton()});
}

bool InraBeefCowDialog::accepting() {
    InraBeefCowInputs in;
    in.cBreed = breed_->currentText().toStdString();
    in.cParity = parity_->currentText().toStdString();
    in.cActivity = activity_->currentText().toStdString();
    in.nLiveWeight = inraFieldValue(field(Field::Weight));
    in.nDailyGain = inraFieldValue(field(Field::Gain));
    in.nMilkYield = inraFieldValue(field(Field::Milk));
    in.nGestationDays = inraFieldValue(field(Field::Gestation));
    in.nCalfBirthWeight = inraFieldValue(field(Field::CalfWeight));
    in.nBodyCondition = inraFieldValue(field(Field::Condition));
    // The day was fixed when the form was made, so a form left open past midnight still counts to
    // the day it was opened.
    in.today = today_;
    // Blanks come first, so an empty field is reported as empty before any range is tested.
    if (const auto blank = blankFieldOf(fields_, inraBeefCowFields(in))) {
        refuseInput(prompter_, field(blank->field), blank->text);
        return false;
    }
    const std::string date = date_->text().toStdString();
    // A date left empty is accepted and leaves the birth date unset; one that was begun must be
    // readable.
    if (!shortDateIsEmpty(date)) {
        in.dCalfBirth = readShortDate(date);
        if (!in.dCalfBirth) {
            refuseInput(prompter_, date_, "Yanlış doğum tarihi girişi");
            return false;
        }
    }
    // Runs last because it also judges the birth date against today, both of which must be in the
    // set by now.
    if (const auto refusal = inraBeefCowInputsMessage(in)) {
        // The date has no entry among the number fields, so field() must not be asked for it.
        QWidget* at =
            refusal->field == Field::CalfBirthDate ? static_cast<QWidget*>(date_) : field(refusal->field);
        refuseInput(prompter_, at, inraRefusalText(at, *refusal));
        return false;
    }
    // Reached only when every check passed; a refused attempt leaves the earlier inputs as they
    // were.
    inputs_ = in;
    return true;
}

std::optional<InraBeefCowInputs> askInraBeefCow(QWidget* owner, Prompter& prompter) {
    const QDate now = QDate::currentDate();
    return confirmed<&InraBeefCowDialog::inputs>(owner, prompter,
                                                 CalendarDay{now.year(), now.month(), now.day()});
}

}  // namespace navo
