#include "pos/umov_cupom_fiscal_forma_pagamento_convenio.h"

#include "common/arredondamento.h"
#include "common/rotinas_texto.h"
#include "sales/rotinas_venda.h"

#include <QFormLayout>
#include <QLineEdit>

namespace zx {
namespace convenio_cupom {

const char kSqlCliente[] =
    "SELECT CL.CADASTRO, CL.NOME, CL.ENDERECO, CL.BAIRRO, CI.NOME NOME_CIDADE, CI.ESTADO "
    "ESTADO, CL.TIPO_CLIENTE,\n"
    "       CL.CLI_CONVENIO, CO.NOME NOME_CONVENIO, CO.CON_DIA_FECHAMENTO_CONVENIO, "
    "CL.CLI_LIMITE_DEBITO_CONVENIO\n"
    "FROM CAD_PESSOA CL\n"
    "LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = CL.CIDADE)\n"
    "LEFT OUTER JOIN CAD_PESSOA CO ON(CO.CADASTRO = CL.CLI_CONVENIO)\n"
    "WHERE CL.CADASTRO = :CADASTRO";

}  // namespace convenio_cupom

Tfrmmov_cupom_fiscal_forma_pagamento_convenio::Tfrmmov_cupom_fiscal_forma_pagamento_convenio(
    TrocaPagamento troca, QWidget* parent)
    : JanelaCreditoCliente(
          QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_convenio"),
          QStringLiteral("Informações do Convênio"), std::move(troca), convenio_cupom::kSqlCliente,
          QStringLiteral("Cliente no Convênio não Informado. Verifique..."), parent) {
    edtconvenio = linha_leitura("edtconvenio", QStringLiteral("Convênio"), 0);
    edtnome_convenio =
        linha_leitura("edtnome_convenio", QStringLiteral("Razão Social / Nome do Convênio"), 1);
}

double Tfrmmov_cupom_fiscal_forma_pagamento_convenio::limite_cliente() const {
    return numero_cliente("CLI_LIMITE_DEBITO_CONVENIO");
}

double Tfrmmov_cupom_fiscal_forma_pagamento_convenio::divida_cliente() {
    return calcula_saldo_convenio_cliente(
        static_cast<int>(numero_cliente("CON_DIA_FECHAMENTO_CONVENIO")));
}

void Tfrmmov_cupom_fiscal_forma_pagamento_convenio::preenche_cliente() {
    edtconvenio->setText(texto_cliente("CLI_CONVENIO"));
    edtnome_convenio->setText(texto_cliente("NOME_CONVENIO"));
}

void Tfrmmov_cupom_fiscal_forma_pagamento_convenio::btnokClick() {
    const double valor =
        valor_digitado(QStringLiteral("Valor do Convênio do Cliente Inválido. Verifique..."));
    const double falta = troca_.valor_saldo;
    // The agreement cannot pay more than the coupon still lacks.
    if (valor > 0 && arredonda_valor(valor) > arredonda_valor(falta)) {
        recusa(falta <= 0 ? QStringLiteral("Não há Saldo Disponível no Convênio. Verifique...")
                          : QStringLiteral("O Valor no Convênio não Pode ser Maior que R$  ") +
                                mostra_valor(falta) + QStringLiteral(". Verifique..."),
               edtvalor);
    }
    if (limite_cliente() > 0 && frente_caixa_on_line()) {
        const double saldo = saldo_disponivel();
        if (saldo <= 0) {
            recusa(QStringLiteral("O Cliente Atingiu o Limite de Débito no Convênio. Selecione "
                                  "outra Forma de Pagamento"),
                   edtvalor);
        }
        if (valor > saldo) {
            recusa(QStringLiteral("O Cliente Atingiu o Limite de Débito no Convênio. O Cliente "
                                  "possuí R$ ") +
                       mostra_valor(saldo) +
                       QStringLiteral(" Disponível p/ o Convênio. Verifique..."),
                   edtvalor);
        }
    }
    troca_.cliente_selecionado = static_cast<int>(numero_cliente("CADASTRO"));
    troca_.convenio_selecionado = static_cast<int>(numero_cliente("CLI_CONVENIO"));
    troca_.vencimento_convenio =
        calcula_proxima_data_dia(static_cast<int>(numero_cliente("CON_DIA_FECHAMENTO_CONVENIO")));
    troca_.valor_total_documento = valor;
    confirma();
}

}  // namespace zx
