// "Gerar": the store-credit instalments of what the cash and cheques leave of the total.

#include "finance/receivables/condicao_pagamento_janela.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"

#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QLineEdit>
#include <QTableView>

#include <vector>

namespace zx::condicao_pagamento {

namespace {

struct Condicao {
    QString tipo_juros;
    double percentual_juros = 0;
    struct Linha {
        int prazo = 0;
        double percentual = 0;
    };
    std::vector<Linha> linhas;
};

// The condition of the code, when one is registered.
std::optional<Condicao> condicaoDoCodigo(int codigo) {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO, TIPO_TAXA_JUROS, PERCENTUAL_JUROS
FROM CAD_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next() || st.field(0).asInteger() < 1) {
        return std::nullopt;
    }
    Condicao c;
    c.tipo_juros = st.field(1).asString();
    c.percentual_juros = st.field(2).asDouble();
    db::Statement it(dm->Firebird, R"sql(SELECT PRAZO, PERCENTUAL FROM CAD_IT_CONDICAO_PAGAMENTO
WHERE EMPRESA = :EMPRESA AND CONDICAO_PAGAMENTO = :CONDICAO
ORDER BY SEQ)sql");
    it.param("EMPRESA") = empresa_atual;
    it.param("CONDICAO") = codigo;
    it.execute();
    while (it.next()) {
        c.linhas.push_back({it.field(0).asInteger(), it.field(1).asDouble()});
    }
    return c;
}

}  // namespace

bool Janela::contaDinheiroExiste() {
    db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO FROM CAD_CONTA
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = (QStringLiteral("0") + edtconta_dinheiro_->text().trimmed()).toInt();
    st.execute();
    return st.next();
}

double Janela::valorDinheiro() {
    return ui::leNumero(edtvalor_dinheiro_->text().trimmed()).value_or(0.0);
}

void Janela::btngerarClick() {
    const std::optional<Condicao> condicao =
        condicaoDoCodigo((QStringLiteral("0") + edtcondicao_pagamento_->text().trimmed()).toInt());
    std::optional<QDate> primeiro;
    int parcelas = 0;
    if (!condicao) {
        primeiro = ui::leData(edtvencimento_a_prazo_->text().trimmed());
        if (!primeiro) {
            mostra_mensagem(QStringLiteral(
                "Data do Vencimento da 1º Parcela não Informado ou Inválido. Verifique..."));
            edtvencimento_a_prazo_->setFocus();
            throw Abort();
        }
        parcelas = edtparcelas_a_prazo_->text().trimmed().toInt();
        if (verifica_valor_nao_informado(QStringLiteral("Quantidade de Parcelas"), parcelas)) {
            edtparcelas_a_prazo_->setFocus();
            throw Abort();
        }
        if (*primeiro < emissao_) {
            mostra_mensagem(
                QStringLiteral(
                    "Data do Vencimento não pode ser menor que a Data de Emissão. Verifique..."),
                true);
        }
    }
    if (!tbtemp_crediario.isEmpty() &&
        !mostra_confirmacao(
            QStringLiteral("Já existem Parcelas Lançadas. Desejas Gerar novas Parcelas ?"))) {
        dbvencimento_a_prazo_->setFocus();
        throw Abort();
    }
    double entrada = 0;
    const double dinheiro = valorDinheiro();
    if (contaDinheiroExiste() && dinheiro > 0) {
        entrada = dinheiro;
    }
    tbtemp_cheque_recebido.cancel();
    if (!tbtemp_cheque_recebido.isEmpty()) {
        const db::Value t = tbtemp_cheque_recebido.aggregateByName("TOTAL").value();
        entrada += t.isNull() ? 0 : t.asDouble();
    }
    double valor = total_documento_ - entrada;
    ui::FonteDados::esvazia(tbtemp_crediario);

    // Rows go in through the grid's own checks; a refused one stops the generation.
    const auto acrescenta = [this](const QDate& vencimento, double v) {
        tbtemp_crediario.append();
        tbtemp_crediario.fieldByName("VENCIMENTO") = vencimento;
        tbtemp_crediario.fieldByName("DIAS") = static_cast<int>(emissao_.daysTo(vencimento));
        tbtemp_crediario.fieldByName("VALOR") = v;
        tbtemp_crediario.post();
    };
    if (!condicao) {
        const double parte = arredonda_valor(valor / parcelas);
        for (const QDate& d : vencimentos_parcelas_livres(*primeiro, parcelas)) {
            acrescenta(d, parte);
        }
    } else {
        valor = valor_financiado_condicao(valor, condicao->tipo_juros, condicao->percentual_juros,
                                          static_cast<int>(condicao->linhas.size()));
        const bool inteiro = dm->qryempresa.fieldByName("NAO_GERAR_TITULO_QUEBRADO").asString() ==
                             QLatin1String("2");
        for (const Condicao::Linha& l : condicao->linhas) {
            const double parte = l.percentual / 100 * valor;
            acrescenta(emissao_.addDays(l.prazo),
                       inteiro ? arredonda_inteiro_par(parte) : arredonda_valor(parte));
        }
    }
    // What the rounding left over goes to the last instalment.
    double soma = 0;
    for (tbtemp_crediario.first(); !tbtemp_crediario.eof(); tbtemp_crediario.next()) {
        soma += tbtemp_crediario.fieldByName("VALOR").asFloat();
    }
    if (!tbtemp_crediario.isEmpty() && arredonda_valor(soma) != arredonda_valor(valor)) {
        tbtemp_crediario.last();
        tbtemp_crediario.edit();
        tbtemp_crediario.fieldByName("VALOR") =
            arredonda_valor(tbtemp_crediario.fieldByName("VALOR").asFloat() + (valor - soma));
        tbtemp_crediario.post();
    }
    ui::FonteDados::avisaMudanca(tbtemp_crediario);
    atualizaTotais();
    dbvencimento_a_prazo_->setFocus();
}

}  // namespace zx::condicao_pagamento
