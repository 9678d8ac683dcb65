// 2.4.1 to 2.4.3: PIS/COFINS, discount shares and ICMS codes of fiscal coupons

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"

#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

namespace zx::admin::suporte {

// Money as the repairs store it: decimal text rounded half away from zero, read back from the
// field so that what is summed afterwards is what was stored.
double grava_valor_reparo(db::Field& campo, double valor, int casas) {
    campo.setAsString(QString::number(arredonda_valor(valor, casas), 'f', casas));
    return campo.asFloat();
}

// The sold coupons ('RV', 'Faturado') of the company in use issued in the range, each with its
// billed items open, one by one behind the progress window. The selection is the company's
// own: the rates and products the repairs use are the company's too.
void percorre_cupons_fiscais(Tfrmsuporte& janela, const Periodo& periodo, const QString& texto,
                             const std::function<void()>& por_cupom) {
    db::ClientDataSet& cupons = janela.cdscupom_fiscal;
    db::ClientDataSet& itens = janela.cdsit_cupom_fiscal;
    cupons.close();
    janela.dspcupom_fiscal.param("EMPRESA") = empresa_atual;
    janela.dspcupom_fiscal.param("DATA_INICIAL") = periodo.inicial;
    janela.dspcupom_fiscal.param("DATA_FINAL") = periodo.final_;
    cupons.open();
    cupons.last();
    BarraReparo barra(cupons.recordCount(), texto);
    for (cupons.first(); !cupons.eof(); cupons.next()) {
        itens.close();
        for (const char* chave : {"EMPRESA", "CAIXA", "ANO", "NUMERO"}) {
            janela.dspit_cupom_fiscal.param(chave) = cupons.fieldByName(chave).value();
        }
        itens.open();
        por_cupom();
        barra.passo();
    }
    itens.close();
    cupons.close();
}

// The question, then the range; nothing when either is refused.
std::optional<Periodo> confirma_periodo_reparo(Tfrmsuporte& janela, const QString& pergunta) {
    if (!confirma_reparo(pergunta)) {
        return std::nullopt;
    }
    return pergunta_periodo(janela);
}

namespace reparos_cupom {

void calcula_pis_cofins(Tfrmsuporte& janela) {
    if (!confirma_reparo(
            QStringLiteral("Deseja Realmente Calcular o PIS/COFINS nos Cupons Fiscais ?"))) {
        return;
    }
    const double aliquota_pis = dm->qryempresa.fieldByName("ALIQUOTA_PIS").asFloat();
    const double aliquota_cofins = dm->qryempresa.fieldByName("ALIQUOTA_COFINS").asFloat();
    if (!(aliquota_pis > 0)) {
        mostra_mensagem(QStringLiteral("Alíquota do PIS não Configurado no Sistema. Verifique..."));
        return;
    }
    if (!(aliquota_cofins > 0)) {
        mostra_mensagem(
            QStringLiteral("Alíquota do COFINS não Configurado no Sistema. Verifique..."));
        return;
    }
    const std::optional<Periodo> periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    db::ClientDataSet& cupom = janela.cdscupom_fiscal;
    db::ClientDataSet& itens = janela.cdsit_cupom_fiscal;
    percorre_cupons_fiscais(janela, *periodo, kFiltrandoDados, [&] {
        double base_pis = 0;
        double valor_pis = 0;
        double base_cofins = 0;
        double valor_cofins = 0;
        for (itens.first(); !itens.eof(); itens.next()) {
            if (itens.fieldByName("PIS_COFINS").asString() != QLatin1String("2")) {
                continue;
            }
            itens.edit();
            const double total = itens.fieldByName("TOTAL").asFloat();
            const double bp = grava_valor_reparo(itens.fieldByName("BASE_PIS"), total, 2);
            const double vp =
                grava_valor_reparo(itens.fieldByName("VALOR_PIS"), bp / 100 * aliquota_pis, 2);
            const double bc = grava_valor_reparo(itens.fieldByName("BASE_COFINS"), total, 2);
            const double vc = grava_valor_reparo(itens.fieldByName("VALOR_COFINS"),
                                                 bc / 100 * aliquota_cofins, 2);
            itens.post();
            base_pis += bp;
            valor_pis += vp;
            base_cofins += bc;
            valor_cofins += vc;
        }
        cupom.edit();
        grava_valor_reparo(cupom.fieldByName("ALIQUOTA_PIS"), aliquota_pis, 2);
        grava_valor_reparo(cupom.fieldByName("ALIQUOTA_COFINS"), aliquota_cofins, 2);
        grava_valor_reparo(cupom.fieldByName("BASE_PIS"), base_pis, 2);
        grava_valor_reparo(cupom.fieldByName("VALOR_PIS"), valor_pis, 2);
        grava_valor_reparo(cupom.fieldByName("BASE_COFINS"), base_cofins, 2);
        grava_valor_reparo(cupom.fieldByName("VALOR_COFINS"), valor_cofins, 2);
        cupom.post();
        aplica_linha({&cupom, &itens});
    });
    mostra_mensagem(QStringLiteral("Cálculo do PIS/COFINS Concluído. Verifique..."));
}

// The item's share of a coupon value over the products and services; 0 when they total 0.
double parcela(double valor, double total_cupom, double total_item) {
    const double p = valor / total_cupom * total_item;
    return std::isfinite(p) ? p : 0.0;
}

void rateia_desconto_acrescimo(Tfrmsuporte& janela) {
    const std::optional<Periodo> periodo = confirma_periodo_reparo(
        janela,
        QStringLiteral(
            "Deseja Realmente Ratear o Valor do Desconto e Acréscimo nos Cupons Fiscais ?"));
    if (!periodo) {
        return;
    }
    db::ClientDataSet& cupom = janela.cdscupom_fiscal;
    db::ClientDataSet& itens = janela.cdsit_cupom_fiscal;
    percorre_cupons_fiscais(janela, *periodo, kFiltrandoDados, [&] {
        const double juros = cupom.fieldByName("VALOR_JUROS").asFloat();
        const double desconto = cupom.fieldByName("VALOR_DESCONTO").asFloat();
        if ((!(juros > 0) && !(desconto > 0)) || itens.isEmpty()) {
            return;
        }
        const double total_cupom = cupom.fieldByName("TOTAL_SERVICO").asFloat() +
                                   cupom.fieldByName("TOTAL_PRODUTO").asFloat();
        double soma_juros = 0;
        double soma_desconto = 0;
        for (itens.first(); !itens.eof(); itens.next()) {
            const double total = itens.fieldByName("TOTAL").asFloat();
            itens.edit();
            soma_juros += grava_valor_reparo(itens.fieldByName("VALOR_JUROS_RATEADO"),
                                             parcela(juros, total_cupom, total), 3);
            soma_desconto += grava_valor_reparo(itens.fieldByName("VALOR_DESCONTO_RATEADO"),
                                                parcela(desconto, total_cupom, total), 3);
            itens.post();
        }
        // What the rounding left over goes to the first item.
        itens.first();
        for (const auto& [valor, soma, campo] :
             {std::tuple{juros, soma_juros, "VALOR_JUROS_RATEADO"},
              std::tuple{desconto, soma_desconto, "VALOR_DESCONTO_RATEADO"}}) {
            if (arredonda_valor(valor, 3) != arredonda_valor(soma, 3)) {
                itens.edit();
                db::Field& f = itens.fieldByName(campo);
                grava_valor_reparo(f, valor - soma + f.asFloat(), 3);
                itens.post();
            }
        }
        aplica_linha({&itens});
    });
    mostra_mensagem(
        QStringLiteral("Rateio do Valor do Desconto e Acréscimo Concluído. Verifique..."));
}

// The ICMS code an item's rate calls for, or its own.
QString cst_pela_aliquota(const QString& cst, double aliquota) {
    if ((cst == QLatin1String("010") || cst == QLatin1String("020")) && aliquota > 0) {
        return QStringLiteral("000");
    }
    if (cst == QLatin1String("010") && aliquota == 0) {
        return QStringLiteral("040");
    }
    return cst;
}

void altera_cst_itens(Tfrmsuporte& janela) {
    const std::optional<Periodo> periodo = confirma_periodo_reparo(
        janela,
        QStringLiteral("Deseja Realmente Alterar o CST de 010 para 000 nos Cupons Fiscais ?"));
    if (!periodo) {
        return;
    }
    db::ClientDataSet& itens = janela.cdsit_cupom_fiscal;
    percorre_cupons_fiscais(janela, *periodo, kFiltrandoDados, [&] {
        for (itens.first(); !itens.eof(); itens.next()) {
            const QString cst = itens.fieldByName("TRIBUTO_ICMS").asString();
            const QString novo =
                cst_pela_aliquota(cst, itens.fieldByName("ALIQUOTA_ICMS").asFloat());
            if (novo != cst) {
                itens.edit();
                itens.fieldByName("TRIBUTO_ICMS").setAsString(novo);
                itens.post();
            }
        }
        aplica_linha({&itens});
    });
    mostra_mensagem(QStringLiteral("Alteração do CST Concluído. Verifique..."));
}

}  // namespace reparos_cupom

void registra_reparos_cupom_fiscal() {
    registra_reparo(QStringLiteral("N21CalcularPISCOFINSnoCupomFiscal1"),
                    reparos_cupom::calcula_pis_cofins);
    registra_reparo(QStringLiteral("N22RatearValordoDescontoeAcrscimonoCupomFiscal1"),
                    reparos_cupom::rateia_desconto_acrescimo);
    registra_reparo(
        QStringLiteral("N23AlterarCSTdosItensdoCupomFiscalquandoAliquotaICMSmaiordoque01"),
        reparos_cupom::altera_cst_itens);
}

}  // namespace zx::admin::suporte
