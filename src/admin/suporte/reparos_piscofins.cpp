// PIS/COFINS of a period's purchases and sales recomputed from the operation natures, with the
// invoice triggers held off

#include "admin/suporte/gatilhos_reparo.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_piscofins {

const QString kGeraCreditoDebito = QStringLiteral("2");
const QString kConhecimentoFrete = QStringLiteral("Conhecimento de Frete");

using Aliquotas = AliquotasPisCofins;

// Whether an operation nature generates PIS and COFINS credit or debit; a nature the company
// lacks generates neither.
struct Natureza {
    bool pis = false;
    bool cofins = false;
};

// The natures of the company in use, each read once per run: thousands of items share a few.
class Naturezas {
public:
    explicit Naturezas(Tfrmsuporte& janela) : janela_(janela) {}

    Natureza de(const QString& cadastro) {
        const auto it = lidas_.find(cadastro);
        if (it != lidas_.end()) {
            return it->second;
        }
        db::ClientDataSet& q = janela_.qrynatureza_operacao;
        if (q.active()) {
            q.close();
        }
        janela_.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
        janela_.dspnatureza_operacao.param("CADASTRO") = cadastro;
        q.open();
        Natureza n;
        if (!q.eof()) {
            n.pis =
                q.fieldByName("GERA_CREDITO_DEBITO_PIS").asString().trimmed() == kGeraCreditoDebito;
            n.cofins = q.fieldByName("GERA_CREDITO_DEBITO_COFINS").asString().trimmed() ==
                       kGeraCreditoDebito;
        }
        q.close();
        return lidas_.emplace(cadastro, n).first->second;
    }

private:
    Tfrmsuporte& janela_;
    std::map<QString, Natureza> lidas_;
};

// An invoice's items summed as they are recomputed.
struct Totais {
    double base_pis = 0;
    double valor_pis = 0;
    double base_cofins = 0;
    double valor_cofins = 0;
};

// One tax of one row: with the nature's switch, the rate the company gives, the base and the
// value from the rounded base and rate; without it, base and value 0 and the rate left alone.
// Returns the row's base and value as written.
std::pair<double, double> calcula_imposto(db::ClientDataSet& ds, bool gera, double base,
                                          double aliquota_empresa, const char* aliquota,
                                          const char* coluna_base, const char* coluna_valor) {
    double b = 0;
    double v = 0;
    if (gera) {
        const double a = arredonda_valor(aliquota_empresa);
        if (aliquota) {
            define_campo(ds, aliquota, a);
        }
        b = arredonda_valor(base);
        v = arredonda_valor(b / 100 * a);
    }
    define_campo(ds, coluna_base, b);
    define_campo(ds, coluna_valor, v);
    return {b, v};
}

// The item under the cursor recomputed on `base` and added to the invoice's totals.
void calcula_item(db::ClientDataSet& itens, Natureza n, double base, const Aliquotas& a,
                  Totais& t) {
    const auto pis =
        calcula_imposto(itens, n.pis, base, a.pis, "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS");
    const auto cofins = calcula_imposto(itens, n.cofins, base, a.cofins, "ALIQUOTA_COFINS",
                                        "BASE_COFINS", "VALOR_COFINS");
    t.base_pis += pis.first;
    t.valor_pis += pis.second;
    t.base_cofins += cofins.first;
    t.valor_cofins += cofins.second;
    if (itens.state() == db::ClientDataSet::State::Edit) {
        itens.post();
    }
}

void poe_totais(db::ClientDataSet& nota, const Totais& t) {
    define_campo(nota, "BASE_PIS", arredonda_valor(t.base_pis));
    define_campo(nota, "VALOR_PIS", arredonda_valor(t.valor_pis));
    define_campo(nota, "BASE_COFINS", arredonda_valor(t.base_cofins));
    define_campo(nota, "VALOR_COFINS", arredonda_valor(t.valor_cofins));
}

// What both repairs share: the notice, the question, the rates and dates before anything is
// touched, the triggers of the two tables held off around the walk, and the final message.
struct Roteiro {
    QString aviso;
    QString natureza;  // "entrada" or "venda", in the question
    std::vector<QString> tabelas;
    db::ClientDataSet* notas;
    db::ClientDataSet* itens;
    db::Provider* dsp_itens;
    std::vector<const char*> chaves;  // the invoice's key: the items' parameters
    // The invoices of the period set up for opening.
    std::function<void(const Periodo&)> filtra;
    // The PIS/COFINS base of the item under the cursor.
    std::function<double(db::ClientDataSet&)> base;
    // The invoice's totals from its items' sums (or from what the invoice itself says).
    std::function<void(const Totais&, const Aliquotas&, Naturezas&)> totaliza;
};

// The invoice under the cursor: its items recomputed, then its totals.
void recalcula_nota(const Roteiro& r, const Aliquotas& a, Naturezas& naturezas) {
    db::ClientDataSet& itens = *r.itens;
    for (const char* chave : r.chaves) {
        r.dsp_itens->param(chave) = r.notas->fieldByName(chave).value();
    }
    itens.close();
    itens.open();
    Totais t;
    for (itens.first(); !itens.eof(); itens.next()) {
        calcula_item(itens,
                     naturezas.de(itens.fieldByName("NATUREZA_OPERACAO").asString().trimmed()),
                     r.base(itens), a, t);
    }
    r.totaliza(t, a, naturezas);
}

void executa(Tfrmsuporte& janela, const Roteiro& r) {
    mostra_mensagem(r.aviso);
    if (!confirma_reparo(
            QStringLiteral("Essa Rotina irá Atualizar os valores da Base e do Valor de Pis\\Cofins "
                           "\nconforme a configuração de gera débito e crédito de pis e cofins da "
                           "Natureza de %1.\n\nDeseja Realmente Executar essa Rotina ?")
                .arg(r.natureza))) {
        return;
    }
    const auto aliquotas = aliquotas_pis_cofins_empresa();
    if (!aliquotas) {
        return;
    }
    const auto periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    {
        const auto gatilhos = GatilhosDesligados::das_tabelas(r.tabelas);
        Naturezas naturezas(janela);
        db::ClientDataSet& notas = *r.notas;
        db::ClientDataSet& itens = *r.itens;
        // The datasets are closed whatever ends the walk, before the triggers come back on.
        struct Fecha {
            db::ClientDataSet& a;
            db::ClientDataSet& b;
            ~Fecha() {
                b.close();
                a.close();
            }
        } fecha{notas, itens};
        r.filtra(*periodo);
        notas.close();
        notas.open();
        notas.last();
        BarraReparo barra(notas.recordCount());
        for (notas.first(); !notas.eof(); notas.next()) {
            recalcula_nota(r, *aliquotas, naturezas);
            aplica_linha({&notas, &itens});
            barra.passo();
        }
    }
    mostra_mensagem(QStringLiteral("Valores de Pis\\Cofins Atualizados. Verifique..."));
}

void calcula_compras(Tfrmsuporte& janela) {
    Roteiro r;
    r.aviso = QStringLiteral(
        "O Sistema irá Desativar as Triggers usadas na Tabela MOV_NOTA_FISCAL_COMPRA e "
        "MOV_IT_NOTA_FISCAL_COMPRA. Durante a Atualização da Rotina, nenhum Lançamento de Nota "
        "Fiscal de Compra deverá ser Efetuado.");
    r.natureza = QStringLiteral("entrada");
    r.tabelas = {QStringLiteral("MOV_NOTA_FISCAL_COMPRA"),
                 QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA")};
    r.notas = &janela.cdsnota_fiscal_compra;
    r.itens = &janela.cdsit_nota_fiscal_compra;
    r.filtra = [&janela](const Periodo& p) {
        janela.dspnota_fiscal_compra.param("EMPRESA") = empresa_atual;
        janela.dspnota_fiscal_compra.param("DATA_INICIAL") = p.inicial;
        janela.dspnota_fiscal_compra.param("DATA_FINAL") = p.final_;
    };
    r.dsp_itens = &janela.dspit_nota_fiscal_compra;
    r.chaves = {"EMPRESA", "NUMERO"};
    r.base = [](db::ClientDataSet& item) {
        return item.fieldByName("TOTAL").asFloat() + item.fieldByName("VALOR_IPI").asFloat();
    };
    r.totaliza = [&nota = janela.cdsnota_fiscal_compra](const Totais& t, const Aliquotas& a,
                                                        Naturezas& naturezas) {
        if (nota.fieldByName("TIPO_NOTA_FISCAL").asString().trimmed() != kConhecimentoFrete) {
            poe_totais(nota, t);
            return;
        }
        // A freight bill takes its taxes on its whole value by its own nature, whatever its
        // items say.
        const Natureza n = naturezas.de(nota.fieldByName("NATUREZA_OPERACAO").asString().trimmed());
        const double total = nota.fieldByName("TOTAL_NOTA").asFloat();
        calcula_imposto(nota, n.pis, total, a.pis, nullptr, "BASE_PIS", "VALOR_PIS");
        calcula_imposto(nota, n.cofins, total, a.cofins, nullptr, "BASE_COFINS", "VALOR_COFINS");
    };
    executa(janela, r);
}

void calcula_vendas(Tfrmsuporte& janela) {
    Roteiro r;
    r.aviso = QStringLiteral(
        "O Sistema irá Desativar as Triggers usadas na Tabela MOV_NOTA_FISCAL_VENDA e "
        "MOV_IT_NOTA_VENDA_PRODUTO. Durante a atualização da rotina, nenhum lançamento de nota "
        "fiscal de venda deverá ser efetuado.");
    r.natureza = QStringLiteral("venda");
    r.tabelas = {QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                 QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO")};
    r.notas = &janela.cdsnota_fiscal_venda;
    r.itens = &janela.cdsit_nota_venda_produto;
    r.filtra = [&janela](const Periodo& p) {
        janela.dspnota_fiscal_venda.param("EMPRESA") = empresa_atual;
        janela.dspnota_fiscal_venda.param("SERIE") =
            dm->qryempresa.fieldByName("SERIE_NOTA_FISCAL_VENDA").asString().trimmed();
        janela.dspnota_fiscal_venda.param("DATA_INICIAL") = p.inicial;
        janela.dspnota_fiscal_venda.param("DATA_FINAL") = p.final_;
    };
    r.dsp_itens = &janela.dspit_nota_venda_produto;
    r.chaves = {"EMPRESA", "SERIE", "NUMERO"};
    r.base = [](db::ClientDataSet& item) {
        const auto valor = [&item](const char* c) { return item.fieldByName(c).asFloat(); };
        return valor("TOTAL") - valor("VALOR_DESCONTO_RATEADO") + valor("VALOR_FRETE_RATEADO") +
               valor("VALOR_SEGURO_RATEADO") + valor("VALOR_DESPESA_RATEADO");
    };
    r.totaliza = [&nota = janela.cdsnota_fiscal_venda](const Totais& t, const Aliquotas&,
                                                       Naturezas&) { poe_totais(nota, t); };
    executa(janela, r);
}

}  // namespace reparos_piscofins

void registra_reparos_piscofins() {
    registra_reparo(QStringLiteral("mncalcular_piscofins_entrada_conforme_cfop"),
                    reparos_piscofins::calcula_compras);
    registra_reparo(QStringLiteral("calcular_piscofins_nas_vendas_considerando_frete"),
                    reparos_piscofins::calcula_vendas);
}

}  // namespace zx::admin::suporte
