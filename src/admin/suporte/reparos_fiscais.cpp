// SPED data of purchase-invoice items filled with the invoice triggers held off

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/gatilhos_reparo.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/value.h"

#include <QStringList>

namespace zx::admin::suporte {
namespace reparos_fiscais {

// Fills the tax codes of purchase-invoice items that were left empty and recomputes each invoice's
// PIS and COFINS totals from them. The company's data is copied once into a struct, then every
// invoice of the chosen period is walked with its items. For each item the operation nature may be
// rewritten first and is then looked up to supply the missing codes, so those two steps cannot be
// swapped. The helpers share the window's datasets and leave the item in edit; the walk posts it,
// adds it to the totals and applies invoice and items together.
const char* const kSpedFiscal = "N26AtualizaDadosdoSPEDFISCALnoLanamentodasNotasFiscaisdeEntrada1";

// Blank text counts as empty just like null, so a code holding only spaces is filled too. A text
// of "0" is a value and is kept.
bool vazio(const db::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// The ICMS CST of an empty item from its nature's: positions 2 and 3 are the two-digit code.
QString cst_icms(bool gera_credito, double aliquota, const QString& cst_natureza) {
    // These codes are accepted only with a rate above zero and a nature that generates credit.
    static const QStringList tributados = {QStringLiteral("00"), QStringLiteral("10"),
                                           QStringLiteral("20"), QStringLiteral("70")};
    // These codes are accepted only when the item has no rate; the credit flag plays no part then.
    static const QStringList sem_tributacao = {QStringLiteral("30"), QStringLiteral("40"),
                                               QStringLiteral("41"), QStringLiteral("50"),
                                               QStringLiteral("51"), QStringLiteral("60")};
    // "060" gives "60"; the first position is left out of the comparison but stays in the value
    // returned.
    const QString codigo = cst_natureza.mid(1, 2);
    const bool aceito = aliquota > 0 ? gera_credito && tributados.contains(codigo)
                                     : sem_tributacao.contains(codigo);
    // With a rate of 18 and credit, "000" is kept, while "060" becomes "090". With a rate of 0 it
    // is the other way round: "060" is kept and "000" becomes "090". The fallback replaces the
    // first position as well, so "160" at 18 also ends as "090".
    return aceito ? cst_natureza : QStringLiteral("090");
}

// The IPI CST of an empty item from its nature's, compared whole.
QString cst_ipi(bool gera_credito, double aliquota, const QString& cst_natureza) {
    static const QStringList tributados = {QStringLiteral("00"), QStringLiteral("49")};
    static const QStringList sem_tributacao = {QStringLiteral("01"), QStringLiteral("02"),
                                               QStringLiteral("03"), QStringLiteral("04"),
                                               QStringLiteral("05")};
    // Trimmed for the comparison only; an accepted code is returned just as the nature holds it.
    const QString codigo = cst_natureza.trimmed();
    const bool aceito = aliquota > 0 ? gera_credito && tributados.contains(codigo)
                                     : sem_tributacao.contains(codigo);
    // At a rate above zero only "00" with credit survives as something other than "49". At a rate
    // of 0, "03" stays "03" and "00" becomes "49".
    return aceito ? cst_natureza : QStringLiteral("49");
}

// Company values read once before the walk, so that every item of a run is filled from the same
// rates and state.
struct Empresa {
    double aliquota_pis = 0;
    double aliquota_cofins = 0;
    // Kept as a db::Value so that a null survives and the walk can tell that there is nothing to
    // copy.
    db::Value periodo_ipi;
    QString estado;
    // The one company whose tax-substitution items get their CFOP rewritten.
    bool corrige_cfop = false;
};

Empresa le_empresa() {
    // Reads the row the shared company query stands on; nothing here opens or positions it.
    db::ClientDataSet& e = dm->qryempresa;
    Empresa r;
    r.aliquota_pis = e.fieldByName("ALIQUOTA_PIS").asFloat();
    r.aliquota_cofins = e.fieldByName("ALIQUOTA_COFINS").asFloat();
    r.periodo_ipi = e.fieldByName("INDICADOR_PERIODO_APURACAO_IPI").value();
    r.estado = e.fieldByName("ESTADO").asString().trimmed();
    // Both numbers are reduced to their digits, so punctuation in either one does not affect the
    // match.
    const QString fixo = extrai_somente_numeros(
        codigo_instalacao_texto(CodigoInstalacao::CnpjSubstituicaoTributaria));
    // Without the isEmpty() test, a code without digits would match a company whose own number has
    // none.
    r.corrige_cfop =
        !fixo.isEmpty() && extrai_somente_numeros(e.fieldByName("CNPJ_CPF").asString()) == fixo;
    return r;
}

// Step 1: an item under tax substitution (ICMS code 60, the item's or else the product's) gets
// the substitution CFOP of the supplier's state.
void corrige_cfop(Tfrmsuporte& janela, const Empresa& empresa, const QString& estado_fornecedor) {
    db::ClientDataSet& item = janela.cdsit_nota_fiscal_compra;
    QString cst = item.fieldByName("TRIBUTO_ICMS").asString().trimmed();
    // The product is consulted only when the item carries no code of its own; the item's code wins
    // even if the product's differs.
    if (cst.isEmpty()) {
        db::ClientDataSet& produto = janela.cdsproduto;
        // Closed before the parameters change, so that open() reads this item's product and not
        // the previous one.
        produto.close();
        janela.dspproduto.param("EMPRESA") = db::Value(empresa_atual);
        janela.dspproduto.param("CADASTRO") = item.fieldByName("PRODUTO").value();
        produto.open();
        if (!produto.isEmpty()) {
            cst = produto.fieldByName("TRIBUTO_ICMS").asString().trimmed();
        }
        produto.close();
    }
    // The code is expected with three positions: "060" and "160" both give "60" here. An item with
    // no code on either side keeps its operation nature.
    if (cst.isEmpty() || cst.mid(1, 2) != QLatin1String("60")) {
        return;
    }
    // Replaces whatever nature the item had. With the company in SP, a supplier in PR gives
    // 2.403.01 and one in SP gives 1.403.01. The state was trimmed on both sides, so padding does
    // not make equal states differ.
    define_campo(
        item, "NATUREZA_OPERACAO",
        db::Value(estado_fornecedor.trimmed() != empresa.estado ? QStringLiteral("2.403.01")
                                                                : QStringLiteral("1.403.01")));
}

// Steps 3 to 6 from the item's operation nature, when the company has it.
void preenche_pela_natureza(Tfrmsuporte& janela, const Empresa& empresa) {
    db::ClientDataSet& item = janela.cdsit_nota_fiscal_compra;
    db::ClientDataSet& natureza = janela.qrynatureza_operacao;
    // Looked up again for each item, by the nature it holds now, which corrige_cfop may just have
    // replaced.
    natureza.close();
    janela.dspnatureza_operacao.param("EMPRESA") = db::Value(empresa_atual);
    janela.dspnatureza_operacao.param("CADASTRO") = item.fieldByName("NATUREZA_OPERACAO").value();
    natureza.open();
    if (natureza.isEmpty()) {
        natureza.close();
        return;
    }
    // "2" is the value that means yes in these flags. The lambda reads the nature's current row,
    // so it may be used only while that dataset is open.
    const auto gera = [&natureza](const char* campo) {
        return natureza.fieldByName(campo).asString().trimmed() == QLatin1String("2");
    };
    // A code already on the item is never overwritten, and a nature without a code leaves the item
    // empty instead of giving it the "090" fallback.
    if (vazio(item.fieldByName("TRIBUTO_ICMS")) && !vazio(natureza.fieldByName("TRIBUTO_ICMS"))) {
        define_campo(item, "TRIBUTO_ICMS",
                     db::Value(cst_icms(gera("GERA_CREDITO_DEBITO_ICMS"),
                                        item.fieldByName("ALIQUOTA_ICMS").asFloat(),
                                        natureza.fieldByName("TRIBUTO_ICMS").asString())));
    }
    if (vazio(item.fieldByName("TRIBUTO_IPI")) && !vazio(natureza.fieldByName("TRIBUTO_IPI"))) {
        define_campo(item, "TRIBUTO_IPI",
                     db::Value(cst_ipi(gera("GERA_CREDITO_DEBITO_IPI"),
                                       item.fieldByName("ALIQUOTA_IPI").asFloat(),
                                       natureza.fieldByName("TRIBUTO_IPI").asString())));
    }
    // Pairs the field names of one contribution with the company's rate, so PIS and COFINS go
    // through the same loop body.
    struct Contribuicao {
        const char* tributo;
        const char* aliquota;
        const char* base;
        const char* valor;
        double aliquota_empresa;
    };
    for (const Contribuicao& c : {Contribuicao{"TRIBUTO_PIS", "ALIQUOTA_PIS", "BASE_PIS",
                                               "VALOR_PIS", empresa.aliquota_pis},
                                  Contribuicao{"TRIBUTO_COFINS", "ALIQUOTA_COFINS", "BASE_COFINS",
                                               "VALOR_COFINS", empresa.aliquota_cofins}}) {
        // The empty code decides for all four fields: once the item has one, its rate, base and
        // value stay as they are.
        if (!vazio(item.fieldByName(c.tributo)) || vazio(natureza.fieldByName(c.tributo))) {
            continue;
        }
        // The base is rounded before the value is computed from it, so the stored value agrees
        // with the stored base. A total of 200.00 at 1.65 gives a value of 3.30.
        const double base = arredonda_valor(item.fieldByName("TOTAL").asFloat());
        define_campo(item, c.tributo, natureza.fieldByName(c.tributo).value());
        define_campo(item, c.aliquota, db::Value(c.aliquota_empresa));
        define_campo(item, c.base, db::Value(base));
        define_campo(item, c.valor, db::Value(arredonda_valor(base / 100 * c.aliquota_empresa)));
    }
    natureza.close();
}

// The questions and checks come before the triggers are switched off, so giving up at any of them
// leaves the invoices and the triggers as they were.
void atualiza_sped_fiscal(Tfrmsuporte& janela) {
    mostra_mensagem(QStringLiteral(
        "O Sistema irá Desativas as Triggers usadas na Tabela MOV_NOTA_FISCAL_COMPRA e "
        "MOV_IT_NOTA_FISCAL_COMPRA. Durante a Atualização da Rotina, nenhum Lançamento de Nota "
        "Fiscal de Compra deverá ser Efetuado."));
    if (!confirma_reparo(QStringLiteral(
            "Essa Rotina irá Atualizar os Dados referente ao SPED FISCAL, Somente dos Campos\n"
            "que Ainda não foram Preenchidos \"NULL\" (CST ICMS, CST IPI, CST PIS, CST COFINS)."
            "\n\nDeseja Realmente Executar essa Rotina ?"))) {
        return;
    }
    // Has to succeed before le_empresa() copies the two rates, since they are not read again
    // during the walk.
    if (!aliquotas_pis_cofins_empresa()) {
        return;
    }
    const Empresa empresa = le_empresa();
    const std::optional<Periodo> periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    db::ClientDataSet& nota = janela.cdsnota_fiscal_compra;
    db::ClientDataSet& item = janela.cdsit_nota_fiscal_compra;
    {
        // Off while the rows are rewritten, on again before the final message however the
        // walk ends.
        const auto gatilhos =
            GatilhosDesligados::das_tabelas({QStringLiteral("MOV_NOTA_FISCAL_COMPRA"),
                                             QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA")});
        nota.close();
        janela.dspnota_fiscal_compra.param("EMPRESA") = db::Value(empresa_atual);
        janela.dspnota_fiscal_compra.param("DATA_INICIAL") = db::Value(periodo->inicial);
        janela.dspnota_fiscal_compra.param("DATA_FINAL") = db::Value(periodo->final_);
        nota.open();
        // The cursor goes to the end before the count is taken for the bar; first() must then
        // bring it back, or the loop would start on the last invoice.
        nota.last();
        BarraReparo barra(nota.recordCount());
        nota.first();
        while (!nota.eof()) {
            // Declared inside the loop so that each invoice starts its sums from zero.
            double base_pis = 0;
            double valor_pis = 0;
            double base_cofins = 0;
            double valor_cofins = 0;
            item.close();
            janela.dspit_nota_fiscal_compra.param("EMPRESA") = nota.fieldByName("EMPRESA").value();
            janela.dspit_nota_fiscal_compra.param("NUMERO") = nota.fieldByName("NUMERO").value();
            item.open();
            while (!item.eof()) {
                // Comes before the nature lookup, which must see the rewritten CFOP.
                if (empresa.corrige_cfop) {
                    corrige_cfop(janela, empresa, nota.fieldByName("ESTADO_FORNECEDOR").asString());
                }
                preenche_pela_natureza(janela, empresa);
                if (vazio(item.fieldByName("INDICADOR_PERIODO_APURACAO_IPI")) &&
                    !empresa.periodo_ipi.isNull()) {
                    define_campo(item, "INDICADOR_PERIODO_APURACAO_IPI", empresa.periodo_ipi);
                }
                if (vazio(item.fieldByName("PLANO_CONTAS")) &&
                    !vazio(nota.fieldByName("PLANO_CONTAS"))) {
                    define_campo(item, "PLANO_CONTAS", nota.fieldByName("PLANO_CONTAS").value());
                }
                // Summed after the filling, so the totals take in both the values just computed
                // and those the item already had.
                base_pis += item.fieldByName("BASE_PIS").asFloat();
                valor_pis += item.fieldByName("VALOR_PIS").asFloat();
                base_cofins += item.fieldByName("BASE_COFINS").asFloat();
                valor_cofins += item.fieldByName("VALOR_COFINS").asFloat();
                // An item that no step changed is not in edit and has nothing to post.
                if (item.state() == db::ClientDataSet::State::Edit) {
                    item.post();
                }
                item.next();
            }
            // Written for every invoice, even if none of its items changed; one without items gets
            // zeros. The sums are rounded again because adding doubles can leave tiny remainders.
            define_campo(nota, "BASE_PIS", db::Value(arredonda_valor(base_pis)));
            define_campo(nota, "VALOR_PIS", db::Value(arredonda_valor(valor_pis)));
            define_campo(nota, "BASE_COFINS", db::Value(arredonda_valor(base_cofins)));
            define_campo(nota, "VALOR_COFINS", db::Value(arredonda_valor(valor_cofins)));
            // Done once per invoice, while the item dataset still holds its rows; the next pass
            // closes and refills it.
            aplica_linha({&nota, &item});
            barra.passo();
            nota.next();
        }
        // Both datasets are closed inside the block, before the trigger guard is released.
        item.close();
        nota.close();
    }
    mostra_mensagem(QStringLiteral("Dados do SPED FISCAL Atualizado. Verifique..."));
}

}  // namespace reparos_fiscais

// Ties the key to the routine; the registry receives the function itself and calls it with the
// window.
void registra_reparos_fiscais() {
    registra_reparo(QLatin1String(reparos_fiscais::kSpedFiscal),
                    reparos_fiscais::atualiza_sped_fiscal);
}

}  // namespace zx::admin::suporte
