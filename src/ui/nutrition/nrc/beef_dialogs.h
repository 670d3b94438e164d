// The NRC 2000 beef model's dialogs: the animal type (`BC_HAYTIP_SEC`), the tabbed input dialog
// (`BC_GROWFINISH_TAB`) with its pages for the animal and breed, the pregnancy and milk, the management
// and pasture and the environment, the live-weight estimate (`CA_TAHMIN_DWIN`), and the Qt answer to the
// model's dialog interface that shows them.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/nutrition/nrc/beef_run.h"
#include "ui/nutrition/model_dialog.h"

namespace navo {

// `BC_HAYTIP_SEC` "Hayvan Tipi Seçimi": one of the five animal types, starting at the last recorded one.
class BeefTypeDialog : public FormDialog {
    Q_OBJECT
  public:
    BeefTypeDialog(QWidget* owner, int preselected);
    // NHAYTIP: the type at OK, 1 to 5; 0 when cancelled.
    int NHAYTIP() const { return type_; }
    QRadioButton* typeButton(int type) const { return qobject_cast<QRadioButton*>(types_->button(type)); }

  protected:
    bool accepting() override;

  private:
    QButtonGroup* types_ = nullptr;
    int type_ = 0;
};

// `CA_TAHMIN_DWIN` "Canlı Ağırlık Tahmini": body length and heart girth; OK only with both, and with a
// number in each inside its range (a text that is no number, or a measure past its range, is refused by
// name).
class LiveWeightEstimateDialog : public FormDialog {
    Q_OBJECT
  public:
    LiveWeightEstimateDialog(QWidget* owner, Prompter& prompter);
    ModelNumberEdit* lengthField() const { return length_; }
    ModelNumberEdit* girthField() const { return girth_; }
    // The estimated live weight, kg (after OK).
    double weight() const;

  protected:
    bool accepting() override;

  private:
    Prompter& prompter_;
    ModelNumberEdit* length_ = nullptr;
    ModelNumberEdit* girth_ = nullptr;
};

// `BC_GROWFINISH_TAB`: the tabs "Hayvan tanımı", "Tanım devamı..." (cow types only), "Manejman" and
// "Çevre şartları", refilled from `remembered`; OK refuses an empty required input by showing its tab
// and control, and an input out of its range with a message naming it.
class BeefInputDialog : public ModelDialog {
    Q_OBJECT
  public:
    BeefInputDialog(QWidget* owner, Prompter& prompter, BeefAnimal type,
                    const std::array<std::vector<std::string>, 4>& remembered);
    ~BeefInputDialog() override;
    QTabWidget* tabs() const { return tabs_; }
    // The page (1 to 4) of the dialog as a tab; nothing for page 4 of a type without it.
    QWidget* page(int page) const;
    // The controls by page (1 to 4) and item of the page's remembered list.
    ModelNumberEdit* field(int page, std::size_t item) const;
    QComboBox* list(int page, std::size_t item) const;
    QRadioButton* radio(int page, std::size_t item) const;
    QComboBox* dietEndfList() const { return dietEndf_; }
    QPushButton* weightEstimateButton() const { return estimate_; }
    // The page values at OK.
    const BeefPageValues& values() const { return values_; }
    // The help section of the page shown.
    const char* helpTopic() const override;

  signals:
    // A breed was picked in one of the breed lists.
    void breedPicked();

  protected:
    bool accepting() override;

  private:
    struct Key {
        int page;
        std::size_t item;
        auto operator<=>(const Key&) const = default;
    };
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildPage4();
    ModelNumberEdit* addNumber(QGridLayout* grid, int row, int col, int page, std::size_t item,
                               const char* label);
    QComboBox* addList(QGridLayout* grid, int row, int col, int page, std::size_t item, const char* label,
                       const std::vector<std::string>& entries, bool editable = false);
    // The exclusive radio buttons of the page's `items` in `layout`, the first one on; a click on any
    // runs `changed`.
    void addRadios(QBoxLayout* layout, int page,
                   std::initializer_list<std::pair<std::size_t, const char*>> items,
                   void (BeefInputDialog::*changed)());
    void refill(int page, const std::vector<std::string>& items);
    void breedingSystemChanged();
    void grazingChanged();
    void proposeFromBreeds();
    void checkGain();
    void estimateWeight();
    // Shows the page of a required `control` left empty and the `message` that names it; false.
    bool showEmpty(int page, QWidget* control, const std::string& message);
    std::vector<std::string> pageItems(int page) const;
    // The values the pages show, in the layout OK gives them.
    BeefPageValues shownValues() const;
    // The lists into which a value may be typed, with the page that shows each.
    struct TypedList {
        int page;
        QComboBox* combo;
        BeefList kind;
        const std::vector<std::string>* entries;
    };
    std::vector<TypedList> typedLists() const;
    // Rewrites a typed list value when the focus leaves the list.
    void watchTypedLists();
    // Refuses a typed list value that is no number or outside its range, naming the field.
    bool typedListsAccepted();

    BeefAnimal type_;
    QTabWidget* tabs_ = nullptr;
    QWidget* pages_[4] = {};
    std::map<Key, ModelNumberEdit*> fields_;
    std::map<Key, QComboBox*> lists_;
    std::map<Key, QRadioButton*> radios_;
    QComboBox* dietEndf_ = nullptr;
    QPushButton* estimate_ = nullptr;
    bool checkingGain_ = false;
    BeefPageValues values_;
};

// The model's dialogs shown over `owner`, their messages in boxes over it.
class QtBeefDialogs final : public BeefDialogs {
  public:
    QtBeefDialogs(QWidget* owner, Prompter& prompter) : owner_(owner), prompter_(prompter) {}
    int chooseType(int preselected) override;
    std::optional<BeefPageValues> describeAnimal(
        BeefAnimal type, const std::array<std::vector<std::string>, 4>& remembered) override;

  private:
    QWidget* owner_;
    Prompter& prompter_;
};

}  // namespace navo
