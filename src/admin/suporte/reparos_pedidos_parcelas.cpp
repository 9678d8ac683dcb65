// The marketplace's sales orders laid out as receivable titles from their instalment counts

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/condicao_pagamento_comum.h"
#include "platform/db/value.h"

#include <QDate>

#include <optional>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_pedidos_parcelas {

// The titles of a sales order, as the receivables know its document.
financeiro::DocumentoTitulos documento_pedido(const std::vector<db::Value>& pedido) {
    financeiro::DocumentoTitulos d;
    d.caixa = d.documento = QStringLiteral("PV");
    d.numero = pedido[0].asInteger();
    d.cliente = pedido[2].isNull() ? 0 : pedido[2].asInteger();
    d.serie = QStringLiteral("1");
    d.emissao = pedido[3].asDate();
    d.vendedor = pedido[7].isNull() ? 0 : pedido[7].asInteger();
    d.instrucao_cobranca = pedido[8].isNull() ? 0 : pedido[8].asInteger();
    d.referencia = QStringLiteral("PEDIDO DE VENDA Nº ") + QString::number(d.numero);
    d.observacao = pedido[9].asString().trimmed();
    return d;
}

// The order's instalments: its payment condition when that has as many instalments as the
// marketplace reported, else the count in equal monthly parts from a month after the issue.
std::vector<financeiro::ParcelaCrediario> parcelas_pedido(const QDate& emissao, double total,
                                                          int quantidade, int condicao) {
    const std::optional<financeiro::CondicaoPagamento> c =
        condicao > 0 ? financeiro::le_condicao_pagamento(condicao) : std::nullopt;
    if (c && static_cast<int>(c->prazos.size()) == quantidade) {
        return financeiro::parcelas_condicao(*c, emissao, total);
    }
    return financeiro::parcelas_livres(emissao.addMonths(1), quantidade, total);
}

void gera_parcelas_magazine_luiza(Tfrmsuporte& janela) {
    if (!confirma_reparo(
            QStringLiteral("Desejas gerar os titulos a receber do Marketplace Magazine Luiza?"))) {
        return;
    }
    const std::optional<Periodo> periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    const int parceiro = codigo_instalacao(CodigoInstalacao::ParceiroMagazineLuiza);
    {
        const LinhasReparo pedidos = le_linhas_reparo(
            nullptr,
            R"sql(SELECT PV.NUMERO, PV.STATUS, PV.CLIENTE, PV.EMISSAO, PV.TOTAL_PEDIDO, PV.QUANTIDADE_PARCELAS,
           PV.CONDICAO_PAGAMENTO, PV.VENDEDOR, PV.INSTRUCAO_COBRANCA, PV.NUMERO_ORDEM_COMPRA,
           IIF(PV.STATUS IN ('Faturado', 'Em Transporte', 'Entregue') OR EXISTS (
               SELECT 1 FROM MOV_IT_NOTA_VENDA_PRODUTO I
               WHERE I.EMPRESA = PV.EMPRESA AND I.NUMERO_PEDIDO_IMPORTADO = PV.NUMERO), 1, 0)
    FROM MOV_PEDIDO_VENDA PV
    WHERE PV.EMPRESA = :EMPRESA AND PV.PARCEIRO = :PARCEIRO AND PV.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
    ORDER BY PV.NUMERO)sql",
            {{"EMPRESA", db::Value(empresa_atual)},
             {"PARCEIRO", db::Value(parceiro)},
             {"DATA_INICIAL", db::Value(periodo->inicial)},
             {"DATA_FINAL", db::Value(periodo->final_)}});
        BarraReparo passos(static_cast<int>(pedidos.size()));
        // The titles the payment-condition window would write, one order per transaction.
        financeiro::GravacaoTitulos gravacao("MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO",
                                             "MOV_IT_CONTAS_RECEBER", [] { return 0; });
        db::ClientDataSet& titulos = gravacao.titulos;
        for (const std::vector<db::Value>& pedido : pedidos) {
            passos.passo();
            const int quantidade = pedido[5].isNull() ? 0 : pedido[5].asInteger();
            const double total = pedido[4].isNull() ? 0.0 : pedido[4].asDouble();
            // A cancelled order owes nothing; an invoiced one (even in part) owes through its
            // invoice's titles; one without the marketplace's count or a total has nothing to
            // lay out.
            if (pedido[1].asString() == QLatin1String("Cancelado") || pedido[10].asInteger() == 1 ||
                quantidade < 1 || !(total > 0) || pedido[3].isNull()) {
                continue;
            }
            const financeiro::DocumentoTitulos documento = documento_pedido(pedido);
            if (financeiro::documento_tem_titulos(documento)) {
                continue;
            }
            int parcela = 1;
            for (const financeiro::ParcelaCrediario& p :
                 parcelas_pedido(documento.emissao, total, quantidade,
                                 pedido[6].isNull() ? 0 : pedido[6].asInteger())) {
                financeiro::acrescenta_titulo(titulos, documento, parcela++, p.vencimento, p.valor,
                                              "05");
                financeiro::deixa_titulo_em_aberto(titulos);
                titulos.post();
            }
            aplica_linha({&titulos});
        }
    }
    mostra_mensagem(QStringLiteral("Titulos gerados com sucesso. Verifique..."));
}

}  // namespace reparos_pedidos_parcelas

}  // namespace zx::admin::suporte
