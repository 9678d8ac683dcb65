#include "service_orders/itens_ordem_servico.h"

#include "service_orders/baixa_ordem_servico.h"

namespace zx::ordem_servico {

struct ItensOrdemServico::Impl {
    BaixaOrdemServico& janela;
};

ItensOrdemServico::ItensOrdemServico(BaixaOrdemServico& janela) : d_(new Impl{janela}) {}
ItensOrdemServico::~ItensOrdemServico() = default;

forms::DeclaracaoGradeMovimento ItensOrdemServico::grade() const {
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbordem_servico");
    return g;
}

void ItensOrdemServico::liga(db::ClientDataSet&) {}
void ItensOrdemServico::ligaGrade(QTableView*, ui::GradeItens&) {}
void ItensOrdemServico::calcula_total_item_ordem_servico(db::ClientDataSet&) {}

}  // namespace zx::ordem_servico
