#include "ui/app/navigation_bar_dialog.h"

#include <QMetaObject>

#include "ui/app/navigation_bar.h"
#include "ui/common/icons.h"

namespace navo {

namespace {

struct ItemSpec {
    const char* name;
    const char* caption;
    int image;
    bool enabled;
};

struct HeaderSpec {
    const char* name;
    const char* caption;
    std::vector<ItemSpec> items;
};

const std::vector<HeaderSpec>& barContents() {
    static const std::vector<HeaderSpec> headers = {
        {"AKTIF_PROBLEM_GIRISLERI",
         "Aktif Problem Girişleri",
         {{"YM_GIRIS", "Yem Maddesi Verileri", 1, false},
          {"BM_GIRIS", "Besin Maddesi Verileri", 2, false},
          {"AMAT_GIRIS", "Aktif Matris Yazımı", 3, false},
          {"BMO_GIRIS", "Besin Maddesi Oranları", 4, false},
          {"YMG_GIRIS", "Yem Maddesi Grupları", 5, false}}},
        {"IKILI_PENCERELER",
         "İkili Giriş Pencereleri",
         {{"YM_BM_GIRIS", "Yem Maddesi + Besin Maddesi", 6, false},
          {"BM_BMO_GIRIS", "Besin Maddesi + BM Oranları", 7, false},
          {"YM_YMG_GIRIS", "Yem Maddesi + YM Grupları", 8, false}}},
        {"COKLU_PENCERELER",
         "Çoklu Giriş Penceresi",
         {{"KMPKTPENCERE", "Dörtlü Veri Giriş Penceresi", 19, false}}},
        {"COZUM",
         "Çözüm İşlemleri",
         {{"OPTIMAL_COZUM", "Optimal", 9, false},
          {"MANUEL_COZUM", "Manuel", 10, false},
          {"NRCSAMPLEFEED", "NRC-2001 Süt", 11, true},
          {"NRC_NUT_REQ_REP", "NRC-BM İht.Tahmini", 12, true},
          {"INRA_NUT_REQ_REP", "INRA-BM İht.Tahmini", 14, true}}},
        {"VERI_RAPOR",
         "Veri Raporları",
         {{"AMATREPORT", "Aktif Matris", 16, false}, {"HMFIATLIST", "Yem Maddesi Fiyatları", 17, true}}},
    };
    return headers;
}

}  // namespace

std::shared_ptr<NavImageList> OKOLBARDLG::makeImageList() {
    // Positions are the items' picture numbers; 13, 15 and 18 are not shown but keep their places.
    static const char* const names[] = {
        "ICON_DEPENSE", "ICON_COMPTES", "HALICO",   "ICON_AA",  "ICON_RECETTE", "YmBm",     "BmBmo",
        "YmYmg",        "RUNMODE",      "RUNMODE2", "RUNMODE3", "RUNMODE4",     "RUNMODE5", "RUNMODE6",
        "RUNMODE7",     "REPORT1",      "REPORT2",  "REPORT3",  "DORTLUP"};
    auto list = std::make_shared<NavImageList>(QSize(32, 32));
    for (const char* name : names) list->add(navoIcon(name));
    return list;
}

OKOLBARDLG::OKOLBARDLG(QObject* owner, QWidget* parent)
    : QWidget(parent), owner_(owner), bar_(new OUTLOOKBAR(this)) {
    setObjectName(QStringLiteral("OKOLBARDLG"));
    bar_->setObjectName(QStringLiteral("OOBAR"));
    connect(bar_, &OUTLOOKBAR::OLBITEMCLICKED, this, &OKOLBARDLG::OLBITEMCLICKED);
    resize(166, 309);
    CREATEOUTLOOKBAR();
    UPDATEBAR();
}

void OKOLBARDLG::CREATEOUTLOOKBAR() {
    bar_->setIMAGELIST(makeImageList());
    for (const HeaderSpec& hs : barContents()) {
        auto header =
            std::make_unique<OUTLOOKBARHEADER>(QString::fromUtf8(hs.name), QString::fromUtf8(hs.caption));
        for (const ItemSpec& is : hs.items) {
            auto item = std::make_unique<OUTLOOKBARITEM>(QString::fromUtf8(is.name),
                                                         QString::fromUtf8(is.caption), is.image);
            item->setEnabled(is.enabled);
            header->ADDITEM(std::move(item));
        }
        bar_->ADDHEADER(std::move(header));
    }
    bar_->setACTIVEHEADER(QStringLiteral("AKTIF_PROBLEM_GIRISLERI"));
    bar_->setSTYLE(NavStyle::QZVSTYLE);
    bar_->setITEMSPACING(8);
    bar_->setBACKGROUNDCOLOR(QColor(127, 127, 127));
    bar_->setHILITEBACKGROUNDCOLOR(QColor(127, 127, 127));
}

void OKOLBARDLG::UPDATEBAR() {
    bar_->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
    bar_->RECALC();
    bar_->update();
}

bool OKOLBARDLG::setItemEnabled(const QString& headerName, const QString& itemName, bool enabled) {
    OUTLOOKBARHEADER* h = bar_->GETHEADERFROMSYMBOL(headerName);
    OUTLOOKBARITEM* item = h ? h->GETITEMFROMSYMBOL(itemName) : nullptr;
    if (!item) return false;
    item->setEnabled(enabled);
    return true;
}

void OKOLBARDLG::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    UPDATEBAR();
}

void OKOLBARDLG::OLBITEMCLICKED(OUTLOOKBARITEM* item) {
    if (!item) return;
    const QString command = item->NAMESYM();
    emit itemCommand(command);
    if (!owner_) return;
    const QByteArray signature = QMetaObject::normalizedSignature((command.toLatin1() + "()").constData());
    if (owner_->metaObject()->indexOfMethod(signature.constData()) < 0) return;
    QMetaObject::invokeMethod(owner_, command.toLatin1().constData(), Qt::DirectConnection);
}

}  // namespace navo
