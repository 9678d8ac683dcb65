#include "finance/payables/baixa_titulos_pagar.h"

#include "common/mensagens.h"

#include <QString>

namespace zx::pagar {

// Until the bulk settlements land, the desk says so instead of paying anything.
namespace {
bool indisponivel() {
    mostra_mensagem(QStringLiteral("Baixa de vários títulos ainda não disponível nesta versão."));
    return false;
}
}  // namespace

bool baixa_titulos_pagar_dinheiro(QWidget*, db::ClientDataSet&) { return indisponivel(); }
bool baixa_titulos_pagar_cheque_cliente(QWidget*, db::ClientDataSet&) { return indisponivel(); }
bool baixa_titulos_pagar_cheque_empresa(QWidget*, db::ClientDataSet&) { return indisponivel(); }

}  // namespace zx::pagar
