#include "pos/umov_cupom_fiscal_forma_pagamento_seleciona_cartao.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "common/paineis_menu.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_cartao.h"
#include "sales/botao_janela.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zx {
namespace seleciona_cartao {

struct TipoCartao {
    int condicao;
    const char* titulo;
    const char* texto;
    const char* forma_pagamento;  // the company's payment-form code of the kind
    const char* descricao_ecf;    // and its description on the printer
    const char* descricao;
};

const TipoCartao kTiposCartao[] = {
    {4, "Pagamento com Cartão de Crédito", "Valor Pago com Cartão de Crédito",
     "FORMA_PAGAMENTO_CARTAO_CREDITO", "DESCRICAO_PAGTO_CARTAO_CREDITO", "Cartao Credito"},
    {5, "Pagamento com Cartão de Débito", "Valor Pago com Cartão de Débito",
     "FORMA_PAGAMENTO_CARTAO_DEBITO", "DESCRICAO_PAGTO_CARTAO_DEBITO", "Cartao Debito"},
    {6, "Pagamento com Vale de Alimentação", "Valor Pago com Vale de Alimentação",
     "FORMA_PAGTO_VALE_ALIMENTACAO", "DESCRICAO_PAGTO_ALIMENTACAO", "Vale Alimentacao"},
    {7, "Pagamento com Cartão SCCARD", "Valor Pago com Cartão SCCARD",
     "FORMA_PAGAMENTO_CARTAO_SCCARD", "DESCRICAO_PAGTO_CARTAO_SCCARD", "Cartao SCCARD"},
};

// The printer's description of a payment form: the company row's own column when it has one,
// else the description of the till's payment form with that code.
QString descricao_forma_pagamento(const char* coluna, int forma) {
    const QString da_empresa = texto_empresa_frente_caixa(coluna);
    if (!da_empresa.isEmpty() || !dm_frente_caixa) {
        return da_empresa;
    }
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT DESCRICAO FROM CAD_FORMA_PAGAMENTO "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = forma;
    st.execute();
    return st.next() ? st.field(0).asString().trimmed() : QString();
}

}  // namespace seleciona_cartao

Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao::
    Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao(TrocaPagamento troca, QWidget* pai)
    : JanelaPagamentoFrenteCaixa(
          QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_seleciona_cartao"), std::move(troca),
          pai) {
    setWindowTitle(QStringLiteral("Selecione a Forma de Pagamento no Cartão..."));
    ao_mostrar([this] { FormShow(); }, true);
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao_frente_caixa();
    const auto tipo = [this](const char* nome, const QString& texto, int condicao) {
        return botao_janela(this, nome, texto, [this, condicao] { seleciona(condicao); });
    };
    btncartao_credito = tipo("btncartao_credito", QStringLiteral("4 - Cartão Crédito"), 4);
    btncartao_debito = tipo("btncartao_debito", QStringLiteral("5 - Cartão Débito"), 5);
    btnvale_alimentacao = tipo("btnvale_alimentacao", QStringLiteral("6 - Vale Alimentação"), 6);
    btncartao_sccard = tipo("btncartao_sccard", QStringLiteral("7- Cartão SCCARD"), 7);
    btnvoltar =
        botao_janela(this, "btnvoltar", QStringLiteral("Esc - Voltar"), [this] { reject(); });
    auto* l = new QVBoxLayout;
    for (QPushButton* b :
         {btncartao_credito, btncartao_debito, btnvale_alimentacao, btncartao_sccard}) {
        l->addWidget(b);
    }
    monta_janela_frente_caixa(this, l, {btnvoltar});
    // Credit and debit go by the number their caption shows (4 and 5, or 9 and 10 with
    // Convcard), whether or not the company has the condition; the others only when offered.
    const auto pela_legenda = [this](QPushButton* b, const QString& inicio, int condicao) {
        return [this, b, inicio, condicao] {
            if (b->text().startsWith(inicio)) {
                seleciona(condicao);
            }
        };
    };
    defineTecla(Qt::Key_4, pela_legenda(btncartao_credito, QStringLiteral("4"), 4));
    defineTecla(Qt::Key_5, pela_legenda(btncartao_debito, QStringLiteral("5"), 5));
    defineTecla(Qt::Key_9, pela_legenda(btncartao_credito, QStringLiteral("9"), 4));
    defineTecla(Qt::Key_0, pela_legenda(btncartao_debito, QStringLiteral("10"), 5));
    defineTecla(Qt::Key_6, [this] {
        if (btnvale_alimentacao->isEnabled()) {
            seleciona(6);
        }
    });
    defineTecla(Qt::Key_7, [this] {
        if (btncartao_sccard->isEnabled()) {
            seleciona(7);
        }
    });
}

void Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao::FormShow() {
    QPushButton* const botoes[] = {btncartao_credito, btncartao_debito, btnvale_alimentacao,
                                   btncartao_sccard};
    for (QPushButton* b : botoes) {
        b->setEnabled(false);
    }
    db::Statement st(obtem_conexao_frente_caixa(),
                     "SELECT CADASTRO, DESCRICAO FROM CAD_CONDICAO_PAGAMENTO "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO <= 19 AND INATIVO = '1'");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    while (st.next()) {
        const auto condicao = st.field(0).asInt64();
        if (condicao >= 4 && condicao <= 7) {
            botoes[condicao - 4]->setEnabled(true);
        }
    }
    btncartao_credito->setText(QStringLiteral("4 - Cartão Crédito"));
    btncartao_debito->setText(QStringLiteral("5 - Cartão Débito"));
    if (liga_frente_caixa("UTILIZA_TEF")) {
        if (liga_frente_caixa("UTILIZA_TEF_CONVCARD")) {
            btncartao_credito->setText(QStringLiteral("9 - Cartão Crédito"));
            btncartao_debito->setText(QStringLiteral("10 - Cartão Débito"));
            carrega_fundo_tela_frente_caixa(objectName() + QStringLiteral("_convcard"), Image1);
        } else if (liga_frente_caixa("UTILIZA_TEF_CAPPTA")) {
            carrega_fundo_tela_frente_caixa(objectName() + QStringLiteral("_cappta"), Image1);
        }
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao::seleciona(int condicao) {
    const seleciona_cartao::TipoCartao& tipo = seleciona_cartao::kTiposCartao[condicao - 4];
    titulo_tela_atual = QString::fromUtf8(tipo.titulo);
    texto_retorno = QString::fromUtf8(tipo.texto);
    const TrocaPagamento resposta =
        mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_forma_pagamento_cartao>(troca_, this);
    titulo_tela_atual = windowTitle();
    if (!resposta.confirmado) {
        return;
    }
    troca_ = resposta;
    const int forma = texto_empresa_frente_caixa(tipo.forma_pagamento).toInt();
    troca_.cartao_selecionado = forma;
    troca_.forma_pagamento_ecf =
        seleciona_cartao::descricao_forma_pagamento(tipo.descricao_ecf, forma);
    troca_.tipo_cartao_pagamento = condicao;
    if (condicao == 4 && !btncartao_credito->text().startsWith(QLatin1Char('4'))) {
        troca_.tipo_cartao_pagamento = 9;
    } else if (condicao == 5 && !btncartao_debito->text().startsWith(QLatin1Char('5'))) {
        troca_.tipo_cartao_pagamento = 10;
    }
    troca_.descricao_cartao_selecionado = QString::fromLatin1(tipo.descricao);
    confirma();
}

}  // namespace zx
