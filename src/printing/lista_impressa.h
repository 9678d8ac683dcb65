#pragma once
// A window's list printed on the standard report page, where the destination dialog says (its
// text-mode option off and unavailable): previewed, printed, or printed after the set-up.

#include "forms/relatorio.h"

#include <functional>
#include <vector>

namespace zx::printing {

// titulo_relatorio and the filter band's texts are the caller's; `ajusta` changes the page.
// Answers whether anything was shown or printed (false: the dialog was left). A non-empty
// `aguarde` is shown in the shared wait window from the dialog's answer to the report's end.
bool imprime_lista(QWidget* pai, db::ClientDataSet& linhas, const std::vector<forms::ColunaRelatorio>& colunas,
                   const std::function<void(report::Report&)>& ajusta = {}, const QString& aguarde = {});

}  // namespace zx::printing
