#include "pos/umov_cupom_fiscal_forma_pagamento_dinheiro.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/umov_cupom_fiscal_desconto.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace zx {

Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro::Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro(
    TrocaPagamento troca, QWidget* pai)
    : JanelaPagamentoValorFrenteCaixa(
          QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_dinheiro"),
          QStringLiteral("Pagamento em Dinheiro"),
          {QStringLiteral("Desconto  %"), QStringLiteral("Desconto  R$"), QStringLiteral("Valor")},
          false, std::move(troca), pai),
      cupom_(le_cupom()) {
    titulo_tela_atual = windowTitle();
}

Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro::CupomPago
Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro::le_cupom() {
    CupomPago c;
    if (!dm_frente_caixa) {
        return c;
    }
    const auto preenche = [&c](const QString& resgate, double desconto, int cliente) {
        c.cliente = cliente;
        c.resgate_com_desconto = resgate.trimmed() == QLatin1String("2") && desconto > 0;
    };
    db::ClientDataSet& cupom = dm_frente_caixa->cdscupom_fiscal;
    if (cupom.active() && !cupom.isEmpty()) {
        preenche(cupom.fieldByName("RESGATE_CARTAO_FIDELIDADE").asString(),
                 cupom.fieldByName("VALOR_DESCONTO").asFloat(),
                 static_cast<int>(cupom.fieldByName("CLIENTE").asInt64()));
        return c;
    }
    // The payment screen not holding it: the coupon being recorded, by its key.
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT RESGATE_CARTAO_FIDELIDADE, VALOR_DESCONTO, CLIENTE "
                     "FROM MOV_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA "
                     "AND ANO = :ANO AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = numero_caixa;
    st.param("ANO") = ano_atual;
    st.param("NUMERO") = numero_cupom_frente_caixa;
    st.execute();
    if (st.next()) {
        preenche(st.field(0).asString(), st.field(1).isNull() ? 0.0 : st.field(1).asDouble(),
                 st.field(2).isNull() ? 0 : static_cast<int>(st.field(2).asInt64()));
    }
    return c;
}

void Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro::FormShow() {
    const bool mostra_desconto_ = !cupom_.resgate_com_desconto;
    for (QWidget* w :
         {static_cast<QWidget*>(lblpercentual_desconto),
          static_cast<QWidget*>(edtpercentual_desconto), static_cast<QWidget*>(lblvalor_desconto),
          static_cast<QWidget*>(edtvalor_desconto)}) {
        w->setVisible(mostra_desconto_);
    }
    mostra_desconto(troca_.percentual_desconto_item, troca_.total_desconto);
    edtvalor->setText(mostra_valor(base() - troca_.total_desconto));
    if (!vendedor->mostra(troca_.vendedor_selecionado)) {
        QLineEdit* primeiro = mostra_desconto_ ? edtpercentual_desconto : edtvalor;
        primeiro->setFocus();
        primeiro->selectAll();
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro::btnokClick() {
    sai_do_campo_focado();
    const double percentual = percentual_digitado();
    const double desconto = desconto_digitado();
    // With nothing left to pay, no discount is no whole discount.
    if (percentual >= 100 || (desconto > 0 && desconto >= base())) {
        edtpercentual_desconto->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual de Desconto deve ser Menor que 100 %. Verifique..."), true);
    }
    if (!cupom_.resgate_com_desconto &&
        !desconto_permitido_frente_caixa(percentual, cupom_.cliente)) {
        edtpercentual_desconto->setFocus();
        return;
    }
    const int codigo_vendedor = vendedor->confere(troca_.vendedor_selecionado);
    const std::optional<double> valor = valor_digitado();
    if (!valor) {
        edtvalor->setFocus();
        mostra_mensagem(QStringLiteral("Valor Pago em Dinheiro Inválido. Verifique..."), true);
    }
    if (troca_.valor_pago_outras_formas > 0 &&
        arredonda_valor(*valor, 2) > arredonda_valor(troca_.valor_saldo, 2)) {
        edtvalor->setFocus();
        mostra_mensagem(
            troca_.valor_saldo <= 0
                ? QStringLiteral("Não há Saldo Disponível no Pagamento com Dinheiro. Verifique...")
                : QStringLiteral("O Valor Pago em Dinheiro não Pode ser Maior que R$  ") +
                      mostra_valor(troca_.valor_saldo) + QStringLiteral(". Verifique..."),
            true);
    }
    troca_.vendedor_selecionado = codigo_vendedor;
    devolve(*valor);
}

}  // namespace zx
