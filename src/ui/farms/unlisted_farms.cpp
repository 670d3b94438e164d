/*
 * Walks through the farm folders that have no record in the farm table and offers each one back to
 * the user. offerUnlistedFarms builds the question for a folder, and on Yes gets a producer's
 * name, from the caller's askName or from the modal dialog, then hands both to listFarmFolder. The
 * dialog only collects a trimmed, non-empty name; it writes nothing to the table. Its key guard is
 * created at the end of the constructor, and the three key methods just pass their calls to it.
 */
#include "ui/farms/unlisted_farms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_table.h"
#include "ui/common/blind_key_guard.h"

namespace navo {

UnlistedFarmDialog::UnlistedFarmDialog(QWidget* owner, Prompter& prompter, const std::string& folderName)
    : NavoDialog(owner), prompter_(prompter), name_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("UnlistedFarmDialog"));
    setWindowTitle(QStringLiteral("İşletmeyi Listeye Ekle"));
    setHelpTopic(kHelpUnlistedFarm);
    auto* label = new QLabel(
        QStringLiteral("\"%1\" işletmesinin işletmecisi:").arg(QString::fromStdString(folderName)), this);
    name_->setObjectName(QStringLiteral("SLE_ADSOYAD"));
    // The limit is read from the second field of the table structure, so the box follows that
    // field's width if it changes.
    name_->setMaxLength(static_cast<int>(ISLTMLRDBFSTRUCT()[1].width));
    name_->setMinimumWidth(260);
    auto* ok = makeButton(QStringLiteral("&Tamam"));
    auto* cancel = makeButton(QStringLiteral("&İptal"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addLayout(buttons);
    // Tamam runs PBTAMAM and not accept() itself, so that a blank name can be refused while the
    // dialog stays open.
    connect(ok, &QPushButton::clicked, this, &UnlistedFarmDialog::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // It comes after another question of the start: keys typed on from before it showed go nowhere, and
    // then the box has the focus.
    guard_ = new BlindKeyGuard(*this, {name_, ok, cancel}, [this] { name_->setFocus(); });
}

void UnlistedFarmDialog::setKeyDelay(std::chrono::milliseconds delay) {
    guard_->setDelay(delay);
}

void UnlistedFarmDialog::takeKeys() {
    guard_->release();
}

bool UnlistedFarmDialog::takesKeys() const {
    return guard_->released();
}

void UnlistedFarmDialog::PBTAMAM() {
    const QString typed = name_->text().trimmed();
    if (typed.isEmpty()) {
        prompter_.beep();
        name_->setFocus();
        return;
    }
    // The name must be stored before accept(), because askUnlistedFarmName reads producer() as
    // soon as exec() returns.
    producer_ = typed.toStdString();
    accept();
}

std::optional<std::string> askUnlistedFarmName(QWidget* owner, Prompter& prompter,
                                               const std::string& folderName) {
    UnlistedFarmDialog dialog(owner, prompter, folderName);
    // A step back gives nullopt, not an empty string; an accepted name has at least one character
    // that is no blank.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.producer();
}

std::string unlistedFarmQuestion(const Folders& folders, const std::string& folderName) {
    std::string question = "\"" + folderName +
                           "\" klasörü var, işletme listesinde yok: listeye eklensin mi?\n\n" +
                           (farmsFolderOf(folders.cDataRoot) / folderName).string();
    const std::vector<std::string> missing = missingFarmLibraryTables(folders, folderName);
    if (!missing.empty()) {
        question +=
            "\n\nKlasörde şu kütüphane tabloları eksik; işletme listeye eklenirken veri klasöründen "
            "kopyalanır:";
        for (const std::string& table : missing) question += "\n" + table;
    }
    return question;
}

bool offerUnlistedFarms(QWidget* owner, FarmsContext context, const FarmNameAsker& askName) {
    bool added = false;
    // The list is fetched once, before the first question. Any answer but Yes skips just this
    // folder.
    for (const std::string& folderName : unlistedFarmFolders(context.folders)) {
        if (context.prompter.askAmidBlindKeys(MessageKind::Question, "Uyarı...",
                                              unlistedFarmQuestion(context.folders, folderName),
                                              Buttons::YesNo) != Answer::Yes)
            continue;
        const auto producer =
            askName ? askName(owner, folderName) : askUnlistedFarmName(owner, context.prompter, folderName);
        // The name is tested first, as *producer needs a value. A failed listing leaves `added` as
        // it was, and the loop goes on.
        if (producer &&
            listFarmFolder(context.folders, context.farm, context.prompter, folderName, *producer))
            added = true;
    }
    return added;
}

}  // namespace navo
