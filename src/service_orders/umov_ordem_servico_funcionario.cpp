#include "service_orders/umov_ordem_servico_funcionario.h"

namespace zx::ordem_servico {

QString calcula_total_horas(const QString&, const QString&) { return QStringLiteral("00:00"); }
QString soma_horas(const QString&, const QString&) { return QStringLiteral("00:00"); }
void liga_funcionarios_ordem_servico(BaixaOrdemServico&, db::ClientDataSet&) {}
void funcionario_item_digitado(BaixaOrdemServico&, const QString&) {}
void consulta_funcionario_item(BaixaOrdemServico&) {}
void horas_item(BaixaOrdemServico&) {}

}  // namespace zx::ordem_servico
