#include "ui/models/grid_column.h"

#include <utility>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"

namespace navo {

HeaderText fixedHeader(QString caption) {
    return [caption = std::move(caption)](const RationProblem&) { return caption; };
}

CellParser unsignedNumberParser(unsigned decimals) {
    return [decimals](const QString& typed) -> std::optional<std::string> {
        const QByteArray utf8 = typed.trimmed().toUtf8();
        if (utf8.isEmpty()) return kBlankCell;
        std::string cell =
            SDAYA2(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), decimals);
        // A text that holds no number is refused, so the cell keeps its value.
        if (isBlank(cell)) return std::nullopt;
        return cell;
    };
}

}  // namespace navo
