// `NRDCATLE_NASEM2021`: the modal dialog in which the user describes one dairy animal for the NASEM 2021
// model, the animal and its management on the first page ("Hayvan Tanımı/Yönetim") and its production on
// the second ("Üretim"). The widgets show a NasemAnimalForm and pass every event to it.
#pragma once

#include <QString>
#include <QTabWidget>
#include <array>

#include "core/nutrition/nasem/nasem_animal_form.h"
#include "ui/nutrition/model_dialog.h"

class QAbstractButton;
class QComboBox;
class QColor;
class QGridLayout;
class QGroupBox;

namespace navo {

class RationProblem;

// The dialog's caption.
inline constexpr const char* kNasemAnimalCaption = "Hayvan Tanımı/Yönetim ve Üretim Veri Girişleri";

class NasemAnimalDialog : public ModelDialog {
    Q_OBJECT
  public:
    // `problem`: the open ration's problem, whose model inputs a confirmed description changes; null when
    // no ration is open.
    NasemAnimalDialog(QWidget* owner, Prompter& prompter, RationProblem* problem);

    // `RESULT`: 1 after a successful OK, 0 after cancel or any other way of closing.
    int RESULT() const { return result(); }
    // `SHAYTIP`: the animal type as the type list showed it when OK was pressed, trimmed.
    const QString& SHAYTIP() const { return shayTip_; }
    // The state the controls show.
    const NasemAnimalForm& form() const { return form_; }
    // The 31-item animal description of the controls.
    AnimalDescription animalDescription() const { return form_.toAnimalDescription(); }

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* tamamButton() const { return okButton(); }
    QPushButton* iptalButton() const { return cancelButton(); }
    // The widget of a control.
    QWidget* control(NasemControl c) const { return controls_[static_cast<std::size_t>(c)]; }
    ModelNumberEdit* box(NasemControl c) const;
    // The help section of the page shown.
    const char* helpTopic() const override;

  protected:
    bool accepting() override;

  private:
    QWidget* buildAnimalPage();
    QWidget* buildProductionPage();
    ModelNumberEdit* numberBox(QWidget* page, NasemControl c);
    QComboBox* list(QWidget* page, NasemControl c, const QStringList& items);
    QAbstractButton* button(QAbstractButton* b, NasemControl c);
    // Fills `group` with `colour` and gives it a grid whose first column holds the crude and the real
    // protein radio buttons, one over the other.
    QGridLayout* proteinChoice(QGroupBox* group, const QColor& colour, const QString& crude,
                               NasemControl crudeControl, const QString& real, NasemControl realControl);
    // Shows the form's state on every widget.
    void showForm();

    NasemAnimalForm form_;
    RationProblem* problem_ = nullptr;
    QString shayTip_;
    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, kNasemControls> controls_{};
    bool showing_ = false;  // true while showForm writes the widgets
};

}  // namespace navo
