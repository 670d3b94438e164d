// The offer of farms whose record was lost: a farm folder that holds its ration register while the farm
// table has no record of it is named, and on Evet and a producer's name put back into the list. It comes
// once the main window shows after the log-in, never over the log-in, where a password typed blind
// would answer its question and name the farm. Its question and its name dialog still take no key for a
// moment after they show and open with nothing focused (BlindKeyGuard), as the start's other dialogs.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "ui/common/dialog_base.h"
#include "ui/farms/farm_widgets.h"

class QLineEdit;

namespace navo {

class BlindKeyGuard;

// "İşletmeyi Listeye Ekle": asks the producer's name of the farm of the folder `folderName`. "Tamam"
// with a blank name beeps and keeps the dialog open; "İptal" or Escape ends it with 0.
class UnlistedFarmDialog final : public NavoDialog {
    Q_OBJECT
  public:
    UnlistedFarmDialog(QWidget* owner, Prompter& prompter, const std::string& folderName);
    // The name typed, trimmed; empty until "Tamam" takes one.
    const std::string& producer() const { return producer_; }
    QLineEdit* nameBox() const { return name_; }
    // How long after it shows the dialog takes no key (the default: half a second).
    void setKeyDelay(std::chrono::milliseconds delay);
    // Lets the dialog take keys now; it does so itself when the delay is over.
    void takeKeys();
    bool takesKeys() const;

  public slots:
    void PBTAMAM();

  private:
    Prompter& prompter_;
    QLineEdit* name_;
    BlindKeyGuard* guard_;
    std::string producer_;
};

// Asks the producer's name of a farm found in its folder `folderName`; nothing when the user steps back.
using FarmNameAsker =
    std::function<std::optional<std::string>(QWidget* owner, const std::string& folderName)>;
// The name asked in UnlistedFarmDialog.
std::optional<std::string> askUnlistedFarmName(QWidget* owner, Prompter& prompter,
                                               const std::string& folderName);

// The question that offers the farm of `folderName` back: its folder, and the library tables it lacks
// (copied when it is put back).
std::string unlistedFarmQuestion(const Folders& folders, const std::string& folderName);

// Offers every farm folder without a record, one by one: the question (prompter's askAmidBlindKeys,
// Evet the default), then the producer's name; Evet and a name put the farm back into the farm table
// (listFarmFolder). Whether any farm was put back.
bool offerUnlistedFarms(QWidget* owner, FarmsContext context, const FarmNameAsker& askName = {});

}  // namespace navo
