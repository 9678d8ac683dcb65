// The invoice window's actions whose routines are written apart: the save's follow-up by kind
// and status, due dates, cancellation, the printouts, the coupon, the XML view, importing and
// duplicating. Until a routine is wired in here, its action tells the user it is not there
// and does nothing else.

#include "sales/umov_nota_fiscal_venda.h"

#include "common/mensagens.h"

namespace zx {
namespace {

void indisponivel(const QString& acao) {
    mostra_mensagem(acao + QStringLiteral(" ainda não está disponível nesta versão do sistema."));
}

}  // namespace

void Tfrmmov_nota_fiscal_venda::gravacao_concluida() {
    // The due dates, the XML generation or invoicing and the printout follow here; until they
    // are wired in, the saved invoice stays in its pending status.
}

void Tfrmmov_nota_fiscal_venda::btnvencimentoClick() {
    indisponivel(QStringLiteral("O Vencimento da Nota Fiscal"));
}

void Tfrmmov_nota_fiscal_venda::btncancelarClick() {
    indisponivel(QStringLiteral("O Cancelamento da Nota Fiscal"));
}

void Tfrmmov_nota_fiscal_venda::btncupomClick() {
    indisponivel(QStringLiteral("O Cupom Fiscal da Nota Fiscal"));
}

void Tfrmmov_nota_fiscal_venda::btnvisualizar_xmlClick() {
    indisponivel(QStringLiteral("A Visualização do XML"));
}

void Tfrmmov_nota_fiscal_venda::lblimportarClick() {
    indisponivel(QStringLiteral("A Importação de Produtos"));
}

void Tfrmmov_nota_fiscal_venda::lblduplicarClick() {
    indisponivel(QStringLiteral("A Duplicação da Nota Fiscal"));
}

void Tfrmmov_nota_fiscal_venda::imprime_nota_faturada() {
    indisponivel(QStringLiteral("A Impressão da Nota Fiscal"));
}

bool Tfrmmov_nota_fiscal_venda::imprime_danfe() {
    indisponivel(QStringLiteral("A Impressão do DANFE"));
    return false;
}

void Tfrmmov_nota_fiscal_venda::visualiza_danfe() {
    indisponivel(QStringLiteral("A Visualização do DANFE"));
}

}  // namespace zx
