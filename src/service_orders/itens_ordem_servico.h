#pragma once
// The item grid of a service order's closing window: its columns by the company's settings, its
// keys, and the rules of every entry, new row, post and deletion of the item dataset. The
// technical-assistance window takes the same grid with its own differences.

#include "forms/janela_movimento.h"

#include <memory>

class QTableView;

namespace zx {
namespace db {
class ClientDataSet;
}
namespace ui {
class GradeItens;
}

namespace ordem_servico {

class BaixaOrdemServico;

class ItensOrdemServico {
public:
    explicit ItensOrdemServico(BaixaOrdemServico& janela);
    ~ItensOrdemServico();
    ItensOrdemServico(const ItensOrdemServico&) = delete;
    ItensOrdemServico& operator=(const ItensOrdemServico&) = delete;

    // The family's grid declaration for the window's kind and the logged company's settings.
    forms::DeclaracaoGradeMovimento grade() const;
    // The item dataset's hooks (entries, new row, post, deletion); before it opens.
    void liga(db::ClientDataSet& cdsit_ordem_servico);
    // The grid's own keys once the window has built it.
    void ligaGrade(QTableView* tabela, ui::GradeItens& teclas);

    // TOTAL of the current item: 0 when cancelled, else VALOR from VALOR_ORIGINAL less the
    // discount and VALOR x QUANTIDADE, rounded or cut by the company's rule.
    static void calcula_total_item_ordem_servico(db::ClientDataSet& item);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace ordem_servico
}  // namespace zx
