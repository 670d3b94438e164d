#include "ui/app/shell_menu.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStyle>
#include <QToolBar>

#include "ui/common/icons.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

ShellMenuItem sub(int number, std::string_view text, std::string_view hint = {}, int level = 0) {
    ShellMenuItem m;
    m.number = number;
    m.text = text;
    m.hint = hint;
    m.level = level;
    m.submenu = true;
    return m;
}

ShellMenuItem item(int number, std::string_view command, std::string_view text, std::string_view hint,
                   std::string_view key = {}, bool disabled = false, int level = 1) {
    return ShellMenuItem{number, command, text, hint, key, disabled, level, false};
}

ShellMenuItem sep(int level = 1) {
    ShellMenuItem m;
    m.level = level;
    return m;
}

}  // namespace

const std::vector<ShellMenuItem>& emptyShellMenuItems() {
    static const std::vector<ShellMenuItem> items = {
        sub(14541, "&Dosya", "Dosya işlemleri"),
        item(14542, "YENIDOSYAGIR", "&Yeni...", "Yeni bir veri dosyası aç", "Ctrl+Y"),
        sep(),
        item(14544, "FILEOPEN", "&Aç...", "Mevcut bir veri dosysını aç", "Ctrl+A"),
        item(14545, "FILECLOSE", "Ka&pat...", "Açık veri dosyasını kapat", "Ctrl+P", true),
        sep(),
        item(14547, "KAYDET", "&Kaydet...", "Değişiklikler kaydet", "Ctrl+K", true),
        item(14548, "FKAYDET", "&Farklı Kaydet", "Açık veri dosyasını istenilen dizine-sürücüye kaydet",
             "Ctrl+F", true),
        sep(),
        item(14550, "YENIISLETMEAC", "Yeni &İşletme Aç", "Yeni işletme aç"),
        item(14551, "TEMELISLBILDEG", "&Temel İşletme Bilgileri", "Temel işletme bilgilerini gör/değiştir"),
        sep(),
        item(14553, "FILEEXIT", "&Çıkış...", "Programı sonlandır", "Ctrl+X"),

        sub(14554, "Aktif Problem &Girişleri", "Aktif problem verileri girilir"),
        // Ctrl+Y belongs to "Yeni..." (the first entry of the key table wins), so this item has no key.
        item(14555, "YM_GIRIS", "&Yem Maddesi Verileri", "Yem maddesi adı, fiyat  ve sınırları girişi", {},
             true),
        item(14556, "BM_GIRIS", "&Besin Maddesi Verileri", "Besin maddesi adı, birim ve sınırları girişi",
             "Ctrl+B", true),
        sep(),
        item(14558, "AMAT_GIRIS", "Aktif &Matris Yazımı", "Aktif problem matrisi yazımı", "Ctrl+M", true),
        sep(),
        item(14560, "BMO_GIRIS", "Besin Maddesi &Oranları", "Besin maddeleri arasında oranlar belirle",
             "Ctrl+O", true),
        item(14561, "YMG_GIRIS", "Yem Maddesi &Grupları", "Yem maddesi grupları belirle", "Ctrl+G", true),
        sep(),
        item(14563, "YM_BM_GIRIS", "Y&em Maddesi + Besin Maddesi", "Yem maddesi + besin maddesi birlikte", {},
             true),
        item(14564, "BM_BMO_GIRIS", "Be&sin Maddesi + BM Oranları",
             "Besin maddesi ve besin maddesi oranı birlikte giriş", {}, true),
        item(14565, "YM_YMG_GIRIS", "Yem Maddesi + YM G&rupları", {}, {}, true),
        sep(),
        item(14567, "KMPKTPENCERE", "&Dörtlü Veri Giriş Penceresi",
             "Yem maddesi + besin maddesi + yem maddesi grubu + besin maddesi oranı grişleri aynı pencerede",
             {}, true),

        sub(14568, "&Çözüm", "Çözüm raporları hazırlanır"),
        item(14569, "OPTIMAL_COZUM", "&Optimal",
             "Optimal çözüm iterasyonlarını başlat ve sonuç raporu hazırla", {}, true),
        sep(),
        item(14571, "MANUEL_COZUM", "&Manuel", "Manuel çözüm penceresini çağır", {}, true),
        sep(),
        item(14573, "NRCSAMPLEFEED", "NRC-2001 Süt", "NRC-2001 rasyon değerlendirme sistemi"),
        item(14574, "NASEMSAMFEED", "NASEM-2021 Süt", "NASEM-2021 Süt rasyonu değerlendirme sistemi"),

        sub(14575, "&Rapor", "Çözüm raporlarına ek rapor hazırlama komutlarını yürüt"),
        item(14576, "HMFIATLIST", "Yem Maddesi &Fiyatları", "Yem maddeleri fiyat raporu hazırla"),
        sep(),
        item(14578, "AMATREPORT", "Aktif &Matris", "Açık veri dosyası matris raporu hazırla", {}, true),
        sep(),
        item(14580, "NRCSIMULAT", "&NRC-BM İhtiyaçları Raporu", "NRC BM ihtiyaçları tahmin raporu hazırla"),
        sep(),
        item(14582, "INRA_NUT_REQ_REP", "&INRA-BM İhtiyaçları Raporu",
             "INRA 2018 BM ihtiyaçları tahmin raporu hazırla"),

        sub(14583, "&Sonuç", "Sonuç gözlemi"),
        item(14584, "CURRENTVIEWER", "&Editör/Gözlem Aracı", "Sonuçları gözle ve yazdır", "Ctrl+E"),

        sub(14585, "Referans &Matrisler", "Referans matris işlemleri"),
        sub(14586, "&Matris Seçimi", {}, 1),
        item(14587, "RMSEC_PRG", "&Program Matrisi", "Temel program matrisini işlemler için seç", {}, false,
             2),
        sep(2),
        item(14589, "RMSEC_INRA", "INRA-2018 Matrisi", "INRA 2018 matrisini işlemler için seç", {}, false, 2),
        sep(2),
        item(14591, "RMSEC_NRC", "&NRC-2001 Matrisi", "NRC 2001 matrisini işlemler için seç", {}, false, 2),
        item(14592, "RMSEC_NASEM", "NASEM-2021 Matrisi", {}, {}, false, 2),
        sep(),
        sub(14594, "Matris &İşlemleri", {}, 1),
        item(14595, "RM_BMEDITWIN", "Besin Maddesi &Ekle-Sil", "Referans matrise BM ekle-sil", {}, true, 2),
        item(14596, "RM_YAZIM", "&Matris Yazımı", "Referans matris yazım penceresini çağır", {}, true, 2),
        sep(2),
        item(14598, "RM_YEDEKLE", "&Yedekle", "Referans matris ve BM tanımı dosyalarını yedekle", {}, true,
             2),
        item(14599, "RM_YEDEKTEN_AL", "Yedekten &Al",
             "Referans matris ve ilgili BM tanımı dosyalarını yedekten al", {}, true, 2),

        sub(14600, "&Ayarlar"),
        item(14601, "OAYARYAP", "&Ayar Yap", "Muhtelif ayarları çağrılan diyalogda yap"),
        sub(14602, "&Rasyonlar"),
        item(14603, "EXDOKODEKLE", "&Rasyon Bilgisi Ekle",
             "Dışardan alınan veya önceden hazırlanan rasyon dosyalarını açık işletmeye ekle"),
        sep(),
        item(14605, "EXDORASBILGOR", "&Kayıtlı Rasyonlar", "Kayıtlı rasyonları gör"),

        sub(14606, "&Yardım"),
        item(14607, "HELPINDEX", "&İndeks", "Yardım indeksi", "F1"),
        item(14608, "HELPCONTENTS", "İçin&dekiler", "İçindekiler listesi", "F2"),
        sep(),
        item(14610, "ADDNEWUSER", "Yeni Kullanıcı &Ekle", "Yeni bir NAVO_Qvz kullanıcısı ekle"),
        item(14611, "CHANGEUANDP", "Ad ve &Parola Değiştir", "Aktif kullanıcı ad ve parolasını değiştir"),
        sep(),
        item(14617, "NVTFTP", "Programı &Güncelle", "İnternetten program güncelleme arayüzünü  çağır",
             "Alt+G"),
        sep(),
        item(14620, "OHAKKINDA", "&Hakkında...", "NAVO_Qvz 2.7 hakkında", "F4"),
    };
    return items;
}

const std::vector<ShellToolButton>& emptyShellToolbar() {
    static const std::vector<ShellToolButton> buttons = {
        {"YENIDOSYAGIR", "document-new", "Yeni veri dosyası"},
        {{}, {}, {}},
        {"FILEOPEN", "document-open", "Mevcut bir veri dosyasını aç"},
        {"FILECLOSE", "document-close", "Açık veri dosyasını kapat"},
        {"KAYDET", "document-save", "Değişiklikleri kaydet"},
        {{}, {}, {}},
        {"OPTIMAL_COZUM", "RUNMODE", "Optimal çözüm"},
        {"MANUEL_COZUM", "RUNMODE2", "Manuel çözüm"},
        {"NRCSAMPLEFEED", "COWCOW", "NRC-2001 süt rasyonu değerlendirme sistemi"},
        {"NASEMSAMFEED", "HAVUCH", "NASEM-2021 Süt rasyonu değerlendirme sistemi"},
        {{}, {}, {}},
        {"CURRENTVIEWER", "SPREDIT", "Rapor editörü"},
        {{}, {}, {}},
        {"HELPINDEX", "help-contents", "Yardım indeksi"},
    };
    return buttons;
}

namespace {

QIcon toolIcon(std::string_view name) {
    const QString n = qtText(name);
    if (!n.contains('-')) return navoIcon(name);
    QIcon themed = QIcon::fromTheme(n);
    if (!themed.isNull()) return themed;
    QStyle* style = QApplication::style();
    if (n == "document-new") return style->standardIcon(QStyle::SP_FileIcon);
    if (n == "document-open") return style->standardIcon(QStyle::SP_DialogOpenButton);
    if (n == "document-close") return style->standardIcon(QStyle::SP_DialogCloseButton);
    if (n == "document-save") return style->standardIcon(QStyle::SP_DialogSaveButton);
    if (n == "help-contents") return style->standardIcon(QStyle::SP_DialogHelpButton);
    return {};
}

}  // namespace

ShellActions buildShellMenu(QMainWindow* window, QToolBar* toolbar) {
    ShellActions actions;
    QSet<QString> usedKeys;
    QMenu* top = nullptr;
    QMenu* nested = nullptr;
    for (const auto& m : emptyShellMenuItems()) {
        if (m.submenu) {
            if (m.level == 0) {
                top = window->menuBar()->addMenu(qtText(m.text));
                top->menuAction()->setStatusTip(qtText(m.hint));
                nested = nullptr;
            } else {
                nested = top->addMenu(qtText(m.text));
                nested->menuAction()->setStatusTip(qtText(m.hint));
            }
            continue;
        }
        QMenu* into = m.level == 2 && nested ? nested : top;
        if (m.level == 1) nested = nullptr;
        if (m.number == 0) {
            into->addSeparator();
            continue;
        }
        QAction* a = into->addAction(qtText(m.text));
        a->setObjectName(qtText(m.command));
        a->setStatusTip(qtText(m.hint));
        a->setData(m.number);
        if (!m.key.empty() && !usedKeys.contains(qtText(m.key))) {
            usedKeys.insert(qtText(m.key));
            a->setShortcut(QKeySequence(qtText(m.key)));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        a->setEnabled(!m.disabledAtStart);
        actions.emplace(std::string(m.command), a);
    }
    for (const auto& b : emptyShellToolbar()) {
        if (b.command.empty()) {
            toolbar->addSeparator();
            continue;
        }
        auto it = actions.find(b.command);
        if (it == actions.end()) continue;
        QAction* a = it->second;
        a->setIcon(toolIcon(b.icon));
        a->setToolTip(qtText(b.tip));
        toolbar->addAction(a);
    }
    return actions;
}

}  // namespace navo
