/*
 * Computes the taxes of one invoice product line and sums the lines into the invoice header. Each
 * step reads columns from the line, product, company, nature and header rows and writes its
 * results back to the line, where later steps read them, so the order of the steps matters:
 * discount and total first, then import tax and IPI, then ICMS, then tax substitution. Steps that
 * take an origin follow slightly different rules for the invoice window and for the data module,
 * and calcula_tributos_item_nota runs the whole chain with the data module's. Once the lines are
 * computed, their registered sums are copied to the header, from which the invoice total is worked
 * out. The rate rules, the last item discount and the legislation code are shared variables
 * outside the rows.
 */
#include "app/tributos_item_nota.h"

#include "app/regras_nfe.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"

#include <cmath>
#include <stdexcept>

namespace zx {

// Gives access to the shared rate rules, which must be loaded before any line is computed.
RegrasAliquotaNfe& regras_nfe() {
    if (!regras_aliquota_nfe) {
        mostra_mensagem(QStringLiteral("As Regras de Tributação da Nota Fiscal não foram Carregadas. Verifique..."), true);
    }
    // Dereferencing here relies on the message call above, with true as its second argument, not
    // returning when the pointer is empty.
    return *regras_aliquota_nfe;
}

namespace {

// Blanks count as empty, so a column padded with spaces is treated like one without a value.
bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

// Characters 2 and 3: the ICMS situation after the origin digit.
QString situacao(const QString& tributo) {
    // For "060" this gives "60". A code shorter than three characters gives whatever is left after
    // the first one, and an empty code gives an empty string, which matches none of the situations
    // tested below.
    return tributo.mid(1, 2).trimmed();
}

// Division that the rules treat as a failure when it has no finite result.
double divide(double a, double b) {
    // Floating-point division by zero does not throw: 5.0 / 0 gives infinity and 0.0 / 0 gives
    // NaN. The check turns both into an exception, so that a caller's catch can choose a fallback
    // before such a value reaches a column.
    const double r = a / b;
    if (!std::isfinite(r)) {
        throw std::domain_error("divisão por zero");
    }
    return r;
}

// Short accessors over the source rows. Nothing is cached: a read after a write sees the stored,
// already rounded value, and the calculations below depend on that. It holds a reference, so the
// sources must outlive it.
class Linha {
public:
    explicit Linha(const FontesItemNota& f) : f_(f) {}

    double it(const char* c) const { return f_.item.fieldByName(c).asFloat(); }
    QString itTexto(const char* c) const { return f_.item.fieldByName(c).asString(); }
    double nf(const char* c) const { return f_.nota.fieldByName(c).asFloat(); }
    QString nfTexto(const char* c) const { return f_.nota.fieldByName(c).asString(); }
    double pr(const char* c) const { return f_.produto.fieldByName(c).asFloat(); }
    QString prTexto(const char* c) const { return f_.produto.fieldByName(c).asString(); }
    double emp(const char* c) const { return f_.empresa.fieldByName(c).asFloat(); }
    QString empTexto(const char* c) const { return f_.empresa.fieldByName(c).asString(); }
    QString no(const char* c) const { return f_.natureza.fieldByName(c).asString(); }

    void poe(const char* c, double v) { f_.item.fieldByName(c).setValue(db::Value(v)); }
    void poe2(const char* c, double v) { poe(c, arredonda_valor(v, 2)); }
    // The blank test trims but the stored text does not: " 5" is written with its space, while "
    // " clears the column.
    void poeTexto(const char* c, const QString& v) {
        // Blank sources leave the column NULL.
        if (vazio(v)) {
            f_.item.fieldByName(c).clear();
        } else {
            f_.item.fieldByName(c).setValue(db::Value(v));
        }
    }

    const FontesItemNota& f_;
};

// Clears the amounts alone; the destination rates and the share percentage stay on the line.
void zeraPartilha(Linha& l) {
    l.poe("BASE_ICMS_DESTINO", 0);
    l.poe("VALOR_FCP_DESTINO", 0);
    l.poe("VALOR_ICMS_INTER_ORIGEM", 0);
    l.poe("VALOR_ICMS_INTER_DESTINO", 0);
}

// Splits the difference between the destination and interstate rates between the two states. With
// a base of 1000, destination rate 18, interstate rate 12, FCP rate 2 and a share of 40, the FCP
// is 20 and the difference 60, of which the origin gets 36 and the destination 24. BASE_ICMS must
// be settled before the call.
void calculaPartilha(Linha& l) {
    const double base = l.it("BASE_ICMS");
    l.poe2("BASE_ICMS_DESTINO", base > 0 ? base : l.it("QUANTIDADE") * (l.it("VALOR") + l.it("VALOR_FRETE_RATEADO")));
    // Read back so that the amounts derive from the base as stored with two places, and can be
    // checked against it.
    const double destino = l.it("BASE_ICMS_DESTINO");
    l.poe2("VALOR_FCP_DESTINO", l.it("ALIQUOTA_FCP_DESTINO") / 100 * destino);
    const double diferenca = destino * (l.it("ALIQUOTA_ICMS_DESTINO") - l.it("ALIQUOTA_INTERESTADUAL")) / 100;
    const double partilha = l.it("PERCENTUAL_PARTILHA");
    l.poe2("VALOR_ICMS_INTER_ORIGEM", (100 - partilha) / 100 * diferenca);
    l.poe2("VALOR_ICMS_INTER_DESTINO", partilha / 100 * diferenca);
}

}  // namespace

namespace {

bool janela(OrigemItemNota o) {
    return o == OrigemItemNota::JanelaNota;
}

// These situations stay out of the normal ICMS calculation even when the line has a rate. Of the
// three, 60 has a branch of its own in calcula_icms_item.
bool situacaoIsenta(const QString& cst) {
    return cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("60");
}

}  // namespace

// Works out discount and total from price, quantity and discount percentage. Price 3.33, quantity
// 3 and 7 percent give 9.99 gross and 0.6993 of discount: valor_desconto_item keeps 0.699, the
// column gets 0.70 when rounding, and TOTAL becomes 9.29. Without a positive percentage the
// discount is written as 0, replacing any amount the line had.
void calcula_total_item_produto(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    valor_desconto_item = 0;
    if (l.it("PERCENTUAL_DESCONTO") > 0) {
        try {
            const double bruto = l.it("VALOR") * l.it("QUANTIDADE");
            // Both orders of multiplication are equal on paper but can differ in the last bits of
            // a double, which may tip a value lying on a rounding boundary. Each origin therefore
            // keeps its own order.
            valor_desconto_item = arredonda_valor(janela(origem) ? l.it("PERCENTUAL_DESCONTO") / 100 * bruto
                                                                 : bruto * l.it("PERCENTUAL_DESCONTO") / 100,
                                                  3);
        } catch (const std::exception&) {
            valor_desconto_item = 0;
        }
    }
    // The company switch decides between cutting and rounding, and one function applies it to
    // discount and total alike so that the two agree.
    const bool trunca = l.empTexto("UTILIZA_TRUNCAMENTO_VENDA") == QLatin1String("2");
    const auto ajusta = [trunca](double v) { return trunca ? trunca_valor(v) : arredonda_valor(v, 2); };
    // Must be written before TOTAL, which subtracts the stored discount and not the three-place
    // one.
    l.poe("VALOR_DESCONTO", ajusta(valor_desconto_item));
    l.poe("TOTAL", ajusta(l.it("QUANTIDADE") * l.it("VALOR") - l.it("VALOR_DESCONTO")));
}

// Weights, volume and cubage are the product's unit figures times the quantity, while the two
// costs are copied per unit. A product of 1.25 gross weight with quantity 4 puts 5 on the line.
// PESO_BRUTO is needed later by calcula_ipi_item to share the header expenses, and PRECO_CUSTO by
// calcula_debito_st_item.
void calcula_dados_produto_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    // The window keeps weights with four places, the data module with three.
    const int casasPeso = janela(origem) ? 4 : 3;
    const double quantidade = l.it("QUANTIDADE");
    l.poe("PESO_BRUTO", arredonda_valor(l.pr("PESO_BRUTO") * quantidade, casasPeso));
    l.poe("PESO_LIQUIDO", arredonda_valor(l.pr("PESO_LIQUIDO") * quantidade, casasPeso));
    l.poe("VOLUME", arredonda_valor(l.pr("VOLUME") * quantidade, 5));
    l.poe("CUBAGEM", arredonda_valor(l.pr("CUBAGEM") * quantidade, casasPeso));
    l.poe("PRECO_CUSTO", arredonda_valor(l.pr("PRECO_CUSTO"), 3));
    l.poe("CUSTO_MEDIO", arredonda_valor(l.pr("CUSTO_MEDIO"), 3));
    l.poeTexto("CODIGO_EXCECAO_NCM", l.prTexto("CODIGO_EXCECAO_NCM"));
    if (janela(origem)) {
        for (const char* c : {"PIS_COFINS", "TIPO_INDICADOR_CALCULO", "TIPO_MERCADORIA_MANUFATURADA"}) {
            // Copied only when both rows have the column, so a product or item query that does not
            // select it is tolerated.
            if (f.item.findField(c) && f.produto.findField(c)) {
                f.item.fieldByName(c).setValue(f.produto.fieldByName(c).value());
            }
        }
    } else {
        l.poeTexto("CODIGO_ANP", l.prTexto("CODIGO_ANP"));
    }
    // The column is written as an integer, so a blank source is handled apart and stays NULL
    // instead of going through the conversion.
    if (vazio(l.prTexto("GENERO_ITEM_PRODUTO"))) {
        f.item.fieldByName("GENERO_ITEM_PRODUTO").clear();
    } else {
        f.item.fieldByName("GENERO_ITEM_PRODUTO").setValue(db::Value(f.produto.fieldByName("GENERO_ITEM_PRODUTO").asInteger()));
    }
}

// Applies to operation codes that start with 3 and have a positive import rate. A total of 1000
// with 100 of shared discount at 14 percent gives base 900 and value 126. Both columns are zeroed
// first, so a line that no longer qualifies does not keep old amounts. The value then enters the
// IPI and ICMS bases, so this runs before both.
void calcula_imposto_importacao_item(const FontesItemNota& f) {
    Linha l(f);
    l.poe("BASE_CALCULO_IMPORTACAO", 0);
    l.poe("VALOR_IMPORTACAO", 0);
    if (l.itTexto("NATUREZA_OPERACAO").startsWith(u'3') && l.it("ALIQUOTA_IMPORTACAO") > 0) {
        l.poe2("BASE_CALCULO_IMPORTACAO", l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO"));
        l.poe2("VALOR_IMPORTACAO", l.it("ALIQUOTA_IMPORTACAO") * l.it("BASE_CALCULO_IMPORTACAO") / 100);
    }
}

// Copies the IPI situation and framing code from the nature whether or not IPI is due, then
// computes base and value. TOTAL, VALOR_IMPORTACAO, PESO_BRUTO, ALIQUOTA_IPI and
// CLASSIFICACAO_FISCAL must already be on the line.
void calcula_ipi_item(const FontesItemNota& f) {
    Linha l(f);
    l.poeTexto("TRIBUTO_IPI", l.no("TRIBUTO_IPI"));
    l.poeTexto("CENQ", l.no("CENQ"));
    l.poeTexto("CEST", l.prTexto("CEST"));
    const QString tributoIpi = l.itTexto("TRIBUTO_IPI");
    // All the conditions must hold together: the nature charges IPI, the situation is one of the
    // four listed, the rate is positive and the line has a fiscal classification. Otherwise base
    // and value become zero and the rate is left as it is.
    const bool ipi = l.no("INCIDE_IPI") == QLatin1String("2") &&
                     (tributoIpi == QLatin1String("00") || tributoIpi == QLatin1String("49") ||
                      tributoIpi == QLatin1String("50") || tributoIpi == QLatin1String("99")) &&
                     l.it("ALIQUOTA_IPI") > 0 && !vazio(l.itTexto("CLASSIFICACAO_FISCAL"));
    if (!ipi) {
        l.poe("BASE_IPI", 0);
        l.poe("VALOR_IPI", 0);
        return;
    }
    // Header freight, insurance and expenses shared by gross weight.
    const double base0 = l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO") + l.it("VALOR_IMPORTACAO");
    const double frete = l.nf("VALOR_FRETE"), seguro = l.nf("VALOR_SEGURO"), despesa = l.nf("VALOR_DESPESA");
    double base = base0;
    if (l.it("PESO_BRUTO") > 0 && (frete > 0 || seguro > 0 || despesa > 0)) {
        try {
            // A line weighing 20 in an invoice of 100 takes 0.2 of the expenses: freight 50 and
            // insurance 10 add 12 to its base. When the header weight is zero, divide throws and
            // the base stays without expenses.
            const double parte = divide(l.it("PESO_BRUTO"), l.nf("PESO_BRUTO"));
            base = base0 + frete * parte + seguro * parte + despesa * parte;
        } catch (const std::exception&) {
            base = base0;
        }
    }
    l.poe2("BASE_IPI", base);
    l.poe2("VALOR_IPI", l.it("ALIQUOTA_IPI") * l.it("BASE_IPI") / 100);
}

// Chooses the line's ICMS situation, the later sources winning: the product's, then the nature's,
// then in the window the nature's consumer one.
void calcula_situacao_icms_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    // A nature whose situation is blank or "00" does not override the product. With "060" on the
    // product, a nature of "000" leaves "060", while "020" replaces it.
    const auto usavel = [](const QString& t) { return !vazio(t) && situacao(t) != QLatin1String("00"); };
    const bool consumidor = l.nfTexto("NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2");
    QString tributo = l.prTexto("TRIBUTO_ICMS");
    if (usavel(l.no("TRIBUTO_ICMS"))) {
        tributo = l.no("TRIBUTO_ICMS");
    }
    // The window lets a final-consumer sale take the nature's consumer situation first.
    if (janela(origem) && consumidor && usavel(l.no("TRIBUTO_ICMS_CONSUMIDOR"))) {
        tributo = l.no("TRIBUTO_ICMS_CONSUMIDOR");
    }
    l.poeTexto("TRIBUTO_ICMS", tributo);
    const QString simples = l.no("TRIBUTO_SIMPLES_NACIONAL");
    if (janela(origem) && consumidor && !vazio(simples)) {
        f.item.fieldByName("TRIBUTO_SIMPLES_NACIONAL").setValue(f.natureza.fieldByName("TRIBUTO_SIMPLES_CONSUMIDOR").value());
    } else {
        l.poeTexto("TRIBUTO_SIMPLES_NACIONAL", simples);
    }
}

// Takes one of three paths. A nature that charges ICMS, with a situation other than 40, 41 or 60
// and a positive rate, computes base and value; situation 60 under a nature with tax substitution
// has its own handling; anything else ends with zero base and value. The situation, the final
// rate, the total and the import value must be set beforehand.
void calcula_icms_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    l.poe("PERCENTUAL_REDUCAO_ICMS", 0);
    l.poe("BASE_CALCULO_REDUCAO_ICMS", 0);
    const QString cst = situacao(l.itTexto("TRIBUTO_ICMS"));
    // Where the sharing applies: the data module asks for a consumer in another state, the
    // window for a share percentage.
    const bool partilha = janela(origem) ? l.it("PERCENTUAL_PARTILHA") > 0
                                         : l.nfTexto("NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2") &&
                                               l.nfTexto("ESTADO_CLIENTE") != l.empTexto("ESTADO");
    // Reads BASE_ICMS through calculaPartilha, so it is called after the new base is written and
    // not where it is defined.
    const auto sharing = [&] {
        if (partilha) {
            calculaPartilha(l);
        } else {
            zeraPartilha(l);
        }
    };
    if (l.no("INCIDE_ICMS") == QLatin1String("2") && !situacaoIsenta(cst) && l.it("ALIQUOTA_ICMS") > 0) {
        if (cst == QLatin1String("20") || cst == QLatin1String("51") || cst == QLatin1String("70")) {
            const double aliquota = l.it("ALIQUOTA_ICMS");
            // The product has one reduction column for each of the rates 7, 12 and 17. Whole
            // numbers like these are exact in a double, so comparing with == is sound. Any other
            // rate, 18 for example, selects no column and gets no reduction.
            const char* coluna = aliquota == 7    ? "REDUCAO_ALIQUOTA_ICMS_07"
                                 : aliquota == 12 ? "REDUCAO_ALIQUOTA_ICMS_12"
                                 : aliquota == 17 ? "REDUCAO_ALIQUOTA_ICMS_17"
                                                  : nullptr;
            if (coluna && l.pr(coluna) > 0) {
                l.poe2("PERCENTUAL_REDUCAO_ICMS", l.pr(coluna));
                // The reduction is a percentage of TOTAL: with total 1000 and reduction 10 it is
                // 100, which leaves a base of 900 when there is nothing else to add, and at rate
                // 12 an ICMS of 108.
                l.poe2("BASE_CALCULO_REDUCAO_ICMS", l.it("PERCENTUAL_REDUCAO_ICMS") * l.it("TOTAL") / 100);
            }
        }
        // The window adds the expenses only when the nature says so.
        const bool despesa = !janela(origem) || l.no("USA_DESPESA_BASE_ICMS") == QLatin1String("2");
        l.poe2("BASE_ICMS", l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO") - l.it("BASE_CALCULO_REDUCAO_ICMS") +
                                l.it("VALOR_IMPORTACAO") + l.it("VALOR_FRETE_RATEADO") + l.it("VALOR_SEGURO_RATEADO") +
                                (despesa ? l.it("VALOR_DESPESA_RATEADO") : 0.0));
        l.poe2("VALOR_ICMS", l.it("ALIQUOTA_ICMS") * l.it("BASE_ICMS") / 100);
        sharing();
    } else if (l.no("INCIDE_SUBST_TRIBUTARIA") == QLatin1String("2") && cst == QLatin1String("60")) {
        // Already paid by substitution: the base and value the row holds stand.
        if (partilha) {
            // BASE_ICMS is not recomputed here, so the sharing works on the base the row already
            // holds.
            calculaPartilha(l);
        } else if (janela(origem)) {
            zeraPartilha(l);
        } else {
            l.poe("BASE_ICMS", 0);
            l.poe("VALOR_ICMS", 0);
            zeraPartilha(l);
        }
    } else {
        if (!janela(origem)) {
            zeraPartilha(l);
        } else if (partilha) {
            // Zeroed before the sharing, so that calculaPartilha falls back to quantity and price
            // instead of using a base left from an earlier calculation.
            l.poe("BASE_ICMS", 0);
            calculaPartilha(l);
        }
        l.poe("BASE_ICMS", 0);
        l.poe("VALOR_ICMS", 0);
    }
}

// Works on the margin added to the line's own base, then deducts the line's own ICMS. With
// BASE_ICMS 1000, IPI 50, margin 36, rate 18 and ICMS 180, the base is 1050 + 378 = 1428 and the
// value 257.04 - 180 = 77.04. It reads BASE_ICMS, VALOR_ICMS and VALOR_IPI, so the ICMS and IPI
// steps must have run.
void calcula_substituicao_tributaria_item(const FontesItemNota& f) {
    Linha l(f);
    l.poe("BASE_SUBST_TRIBUTARIA", 0);
    l.poe("VALOR_SUBST_TRIBUTARIA", 0);
    if (l.no("INCIDE_SUBST_TRIBUTARIA") != QLatin1String("2") || !(l.it("ALIQUOTA_SUBST_TRIBUTARIA") > 0)) {
        return;
    }
    const double mva = l.it("MVA_SUBST_TRIBUTARIA");
    const double reducao = l.it("REDUCAO_SUBST_TRIBUTARIA");
    double margem = mva;
    if (reducao > 0) {
        // The reduction shrinks the margin and not the base: a margin of 40 reduced by 10 percent
        // becomes 36.
        margem = mva - mva * reducao / 100;
        if (!std::isfinite(margem)) {
            margem = 0;
        }
    }
    try {
        if (l.it("BASE_ICMS") > 0) {
            const double proprio = l.it("BASE_ICMS") + l.it("VALOR_IPI");
            l.poe2("BASE_SUBST_TRIBUTARIA", proprio / 100 * margem + proprio);
            l.poe2("VALOR_SUBST_TRIBUTARIA",
                   l.it("ALIQUOTA_SUBST_TRIBUTARIA") * l.it("BASE_SUBST_TRIBUTARIA") / 100 - l.it("VALOR_ICMS"));
        } else {
            // The row has no ICMS base here, yet the line may still have an ICMS rate, so its own
            // base and ICMS are worked out locally for the deduction and not stored. With total
            // 1000, no discount, IPI 50, margin 40 and both rates 18, the base is 400 + 50 + 1000
            // = 1450 and the value 261 - 180 = 81.
            double basePropria = 0, icmsProprio = 0;
            if (l.it("ALIQUOTA_ICMS") > 0) {
                basePropria = l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO");
                icmsProprio = arredonda_valor(l.it("ALIQUOTA_ICMS") * basePropria / 100);
            }
            l.poe2("BASE_SUBST_TRIBUTARIA",
                   (l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO")) / 100 * margem + l.it("VALOR_IPI") + basePropria);
            l.poe2("VALOR_SUBST_TRIBUTARIA",
                   l.it("ALIQUOTA_SUBST_TRIBUTARIA") * l.it("BASE_SUBST_TRIBUTARIA") / 100 - icmsProprio);
        }
    } catch (const std::exception&) {
        // Both are cleared together, so that a failure between the two writes cannot leave a base
        // without its value.
        l.poe("BASE_SUBST_TRIBUTARIA", 0);
        l.poe("VALOR_SUBST_TRIBUTARIA", 0);
    }
}

// PIS and COFINS share one base: the total less the shared discount plus the shared freight,
// insurance and expenses. A tax is due when the product is marked for it, the company has a
// positive rate and the nature gives a situation.
void calcula_pis_cofins_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    const double base = l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO") + l.it("VALOR_FRETE_RATEADO") +
                        l.it("VALOR_SEGURO_RATEADO") + l.it("VALOR_DESPESA_RATEADO");
    const bool pisCofins = l.prTexto("PIS_COFINS") == QLatin1String("2");
    // One routine serves both taxes. The situation column has the same name in the nature and in
    // the line, so a single argument covers reading and writing it.
    const auto contribuicao = [&](const char* aliquotaEmpresa, const char* tributo, const char* colAliquota,
                                  const char* colBase, const char* colValor) {
        if (pisCofins && l.emp(aliquotaEmpresa) > 0 && !vazio(l.no(tributo))) {
            l.poeTexto(tributo, l.no(tributo));
            // The window leaves situations 04, 06 and 73 (taxed elsewhere or at rate zero) at 0.
            const QString s = l.no(tributo);
            // The situation code has already been written and stays on the line; only the rate,
            // base and value are zero.
            if (janela(origem) && (s == QLatin1String("04") || s == QLatin1String("06") || s == QLatin1String("73"))) {
                l.poe(colAliquota, 0);
                l.poe(colBase, 0);
                l.poe(colValor, 0);
                return;
            }
            l.poe2(colAliquota, l.emp(aliquotaEmpresa));
            l.poe2(colBase, base);
            l.poe2(colValor, l.it(colAliquota) * l.it(colBase) / 100);
        } else {
            // Here the situation goes too: a line outside the tax is left with NULL, unlike the
            // zero-rated situations above.
            f.item.fieldByName(tributo).clear();
            l.poe(colAliquota, 0);
            l.poe(colBase, 0);
            l.poe(colValor, 0);
        }
    };
    contribuicao("ALIQUOTA_PIS", "TRIBUTO_PIS", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS");
    contribuicao("ALIQUOTA_COFINS", "TRIBUTO_COFINS", "ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS");
}

// Fills the ICMS debit when the seller's regime, the nature, the customer's tax class and the
// company's rate all allow it, and otherwise zeroes its three columns. A total of 1000 with 100 of
// shared discount at 2.5 percent gives base 900 and value 22.50.
void calcula_debito_icms_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    // Who counts as a Simples Nacional seller differs: regime 1 here, anything but 3 in the window.
    const QString regime = l.empTexto("REGIME_TRIBUTARIO_NOTA_VENDA").trimmed();
    const bool simples = janela(origem) ? regime != QLatin1String("3") : regime == QLatin1String("1");
    bool credito = false;
    // f.cliente is a callable that may be empty. It is tested last and called only once the seller
    // and the nature qualify, so other lines do not ask for the customer row.
    if (simples && l.no("GERA_CREDITO_DEBITO_ICMS") == QLatin1String("2") && f.cliente) {
        db::ClientDataSet& cliente = f.cliente();
        credito = cliente.fieldByName("ENQUADRAMENTO_TRIBUTARIO").asString() == QLatin1String("Lucro Real ou Presumido") &&
                  l.emp("ALIQUOTA_ICMS_SIMPLES_NACIONAL") > 0;
    }
    if (credito) {
        l.poe2("ALIQUOTA_DEBITO_ICMS", l.emp("ALIQUOTA_ICMS_SIMPLES_NACIONAL"));
        l.poe2("BASE_DEBITO_ICMS", l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO"));
        l.poe2("VALOR_DEBITO_ICMS", l.it("ALIQUOTA_DEBITO_ICMS") * l.it("BASE_DEBITO_ICMS") / 100);
    } else {
        l.poe("ALIQUOTA_DEBITO_ICMS", 0);
        l.poe("BASE_DEBITO_ICMS", 0);
        l.poe("VALOR_DEBITO_ICMS", 0);
    }
}

// Computes the substitution debit from the cost and not from the sale price. Cost 10, quantity 5,
// margin 40, ICMS rate 12 and substitution rate 18 give a cost of 50, own ICMS of 6, a base of 20
// + 50 = 70 and a value of 12.60 - 6 = 6.60.
void calcula_debito_st_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    l.poe("BASE_DEBITO_SUBST_TRIBUTARIA", 0);
    l.poe("VALOR_DEBITO_SUBST_TRIBUTARIA", 0);
    // Writing the tests as !(x > 0) makes zero, negative and NaN rates all leave with the zeroes
    // written above.
    if (l.no("GERA_CREDITO_DEBITO_SUBST_TRIB") != QLatin1String("2") || !(l.it("ALIQUOTA_SUBST_TRIBUTARIA") > 0) ||
        !(l.it("MVA_SUBST_TRIBUTARIA") > 0)) {
        return;
    }
    // The data module goes through neither check: there a line without cost simply ends with zero
    // amounts.
    if (janela(origem)) {
        // The window refuses what the debit cannot be computed for.
        if (!f.cliente || f.cliente().fieldByName("ENQUADRAMENTO_TRIBUTARIO").asString() !=
                              QLatin1String("Lucro Real ou Presumido")) {
            mostra_mensagem(QStringLiteral("Para Calcular o Débito da Substituição Tributária, o Cliente precisa estar "
                                           "Enquadrado no \"Lucro Real\"\rou \"Lucro Presumido\". Verifique no Cadastro "
                                           "do Cliente o Enquadramento Tributário"),
                            true);
        }
        if (!(l.it("PRECO_CUSTO") > 0)) {
            mostra_mensagem(QStringLiteral("O Produto  ") + l.itTexto("DESCRICAO_PRODUTO") +
                                QStringLiteral("\rNão Possui Preço de Custo Cadastrado. Para Calcular o Débito da "
                                               "Substituição Tributária informe o Preço de Custo"),
                            true);
        }
    }
    try {
        const double custo = arredonda_valor(l.it("PRECO_CUSTO") * l.it("QUANTIDADE"));
        double custoProprio = 0, icmsProprio = 0;
        if (l.it("ALIQUOTA_ICMS") > 0) {
            custoProprio = custo;
            icmsProprio = arredonda_valor(l.it("ALIQUOTA_ICMS") * custo / 100);
        }
        l.poe2("BASE_DEBITO_SUBST_TRIBUTARIA", l.it("MVA_SUBST_TRIBUTARIA") * custo / 100 + custoProprio);
        l.poe2("VALOR_DEBITO_SUBST_TRIBUTARIA",
               l.it("ALIQUOTA_SUBST_TRIBUTARIA") * l.it("BASE_DEBITO_SUBST_TRIBUTARIA") / 100 - icmsProprio);
    } catch (const std::exception&) {
        l.poe("BASE_DEBITO_SUBST_TRIBUTARIA", 0);
        l.poe("VALOR_DEBITO_SUBST_TRIBUTARIA", 0);
    }
}

// Works out the approximate tax burden per level of government. A situation of "060" has origin 0,
// so the national rate is used and the import rate is 0; a total of 200 at 13.45 percent gives
// 26.90.
void calcula_carga_tributaria_item(const FontesItemNota& f, OrigemItemNota origem) {
    Linha l(f);
    const QString tributo = l.itTexto("TRIBUTO_ICMS");
    // The burden's origin digit is read from this code: refuse the line with a message instead
    // of failing on a conversion.
    if (tributo.isEmpty() || !tributo.at(0).isDigit()) {
        // The code below reads the first character, which an empty string does not have, so it
        // relies on this message not returning.
        mostra_mensagem(QStringLiteral("Situação Tributária do ICMS do Produto não Informada ou Inválida. Verifique..."),
                        true);
    }
    // Rates of the product's NCM (the product queries name them NCM_IMPOSTO_...); origins 0,
    // 3, 4 and 5 are national goods.
    const QChar o = tributo.at(0);
    const bool nacional = o == u'0' || o == u'3' || o == u'4' || o == u'5';
    l.poe("ALIQUOTA_IMPOSTO_NACIONAL", nacional ? arredonda_valor(l.pr("NCM_IMPOSTO_NACIONAL"), 3) : 0.0);
    l.poe("ALIQUOTA_IMPOSTO_IMPORTACAO", nacional ? 0.0 : arredonda_valor(l.pr("NCM_IMPOSTO_IMPORTACAO"), 3));
    l.poe("ALIQUOTA_IMPOSTO_ESTADUAL", arredonda_valor(l.pr("NCM_IMPOSTO_ESTADUAL"), 3));
    l.poe("ALIQUOTA_IMPOSTO_MUNICIPAL", arredonda_valor(l.pr("NCM_IMPOSTO_MUNICIPAL"), 3));
    // The window keeps the burden values with two places, the data module with three.
    const int casas = janela(origem) ? 2 : 3;
    const double total = l.it("TOTAL");
    for (auto [valor, aliquota] : {std::pair{"VALOR_IMPOSTO_NACIONAL", "ALIQUOTA_IMPOSTO_NACIONAL"},
                                   std::pair{"VALOR_IMPOSTO_IMPORTACAO", "ALIQUOTA_IMPOSTO_IMPORTACAO"},
                                   std::pair{"VALOR_IMPOSTO_ESTADUAL", "ALIQUOTA_IMPOSTO_ESTADUAL"},
                                   std::pair{"VALOR_IMPOSTO_MUNICIPAL", "ALIQUOTA_IMPOSTO_MUNICIPAL"}}) {
        // Uses the rates as just stored with three places, so each value can be reproduced from
        // its line.
        l.poe(valor, arredonda_valor(total * l.it(aliquota) / 100, casas));
    }
}

// Recomputes a whole line under the data module's rules. The line needs its operation code, price,
// quantity and discount, and the rules must be loaded.
void calcula_tributos_item_nota(const FontesItemNota& f) {
    Linha l(f);
    RegrasAliquotaNfe& regras = regras_nfe();
    const QString natureza = l.itTexto("NATUREZA_OPERACAO");
    const auto origem = OrigemItemNota::DataModule;

    // The rule receives the line's current IPI rate and its answer replaces it, ahead of the IPI
    // step that needs it.
    l.poe2("ALIQUOTA_IPI", regras.obtem_aliquota_ipi_produto(natureza, l.it("ALIQUOTA_IPI")));
    calcula_total_item_produto(f, origem);
    calcula_dados_produto_item(f, origem);
    calcula_imposto_importacao_item(f);
    // Must come before calcula_ipi_item, which charges nothing on a line without a classification.
    l.poeTexto("CLASSIFICACAO_FISCAL", l.prTexto("CLASSIFICACAO_FISCAL"));
    calcula_ipi_item(f);
    calcula_situacao_icms_item(f, origem);
    const QString tributo = l.itTexto("TRIBUTO_ICMS");
    if (tributo.isEmpty() || !tributo.at(0).isDigit()) {
        // Called early just for its message, so that the rate rules below are not asked with an
        // invalid situation code.
        calcula_carga_tributaria_item(f, origem);  // refuses the line
    }

    // Rates, each rounded; an interstate rate found replaces the line's own.
    const QString consumidor = l.nfTexto("NOTA_VENDA_CONSUMIDOR_FINAL");
    const QString estadoCliente = l.nfTexto("ESTADO_CLIENTE");
    const QString estadoEmpresa = l.empTexto("ESTADO");
    l.poe2("ALIQUOTA_ICMS", regras.obtem_aliquota_icms_produto(natureza, consumidor, l.nfTexto("CNPJ_CPF_CLIENTE"),
                                                              l.nfTexto("IE_RG_CLIENTE"), estadoEmpresa, estadoCliente,
                                                              tributo, l.pr("ALIQUOTA_ICMS")));
    // The destination rate call reports the legislation through this shared variable. Without the
    // reset, a line for which none is found would take the code of an earlier line.
    legislacao_aliquota_destino = 0;
    l.poe2("ALIQUOTA_ICMS_DESTINO",
           regras.obtem_aliquota_icms_destino(natureza, consumidor, l.prTexto("CLASSIFICACAO_FISCAL"), estadoEmpresa,
                                              estadoCliente, tributo, l.it("ALIQUOTA_ICMS")));
    if (legislacao_aliquota_destino > 0) {
        f.item.fieldByName("LEGISLACAO").setValue(db::Value(legislacao_aliquota_destino));
    }
    l.poe2("ALIQUOTA_FCP_DESTINO", regras.obtem_aliquota_fcp(natureza, consumidor, estadoEmpresa, estadoCliente,
                                                             tributo, l.it("ALIQUOTA_ICMS")));
    l.poe2("ALIQUOTA_INTERESTADUAL", regras.obtem_aliquota_interestadual(natureza, consumidor, estadoEmpresa,
                                                                         estadoCliente, tributo, l.it("ALIQUOTA_ICMS")));
    l.poe2("PERCENTUAL_PARTILHA",
           regras.obtem_percentual_partilha_icms(estadoEmpresa, estadoCliente, consumidor, l.nfTexto("TIPO_IE"),
                                                 l.nfTexto("FINALIDADE_EMISSAO_NFE"), natureza, 0,
                                                 f.nota.fieldByName("SERIE").asInteger(),
                                                 f.nota.fieldByName("NUMERO").asInteger()));
    // Done after the destination, FCP and interstate lookups, which receive the line's previous
    // ICMS rate; moving it up would change what they are given. An interstate rate of 0 means none
    // applies and keeps the rate.
    if (l.it("ALIQUOTA_INTERESTADUAL") != 0) {
        l.poe("ALIQUOTA_ICMS", l.it("ALIQUOTA_INTERESTADUAL"));
    }

    calcula_icms_item(f, origem);
    // Follows the ICMS step because it starts from that step's base and deducts its value.
    calcula_substituicao_tributaria_item(f);
    calcula_pis_cofins_item(f, origem);
    calcula_debito_icms_item(f, origem);
    calcula_debito_st_item(f, origem);
    calcula_carga_tributaria_item(f, origem);
}

namespace {

// Header column fed by each sum of the product lines, with its display decimals.
struct SomaItem {
    // The key that links the two functions below: the sum is registered on the item rows under
    // this name and looked up by it.
    const char* agregado;
    const char* colunaItem;
    // Not always the item column's name: BASE_SUBST_TRIBUTARIA feeds BASE_SUBSTITUICAO_TRIBUTARIA,
    // and TOTAL feeds TOTAL_PRODUTO.
    const char* colunaNota;
    int casas;
};
// Registering and copying both walk this table, so a new header sum needs one entry here plus its
// column in the item and header rows.
constexpr SomaItem kSomasItens[] = {
    {"TOTAL_BASE_CALCULO_IMPORTACAO", "BASE_CALCULO_IMPORTACAO", "BASE_CALCULO_IMPORTACAO", 2},
    {"TOTAL_VALOR_IMPORTACAO", "VALOR_IMPORTACAO", "VALOR_IMPORTACAO", 2},
    {"TOTAL_BASE_ICMS", "BASE_ICMS", "BASE_ICMS", 2},
    {"TOTAL_VALOR_ICMS", "VALOR_ICMS", "VALOR_ICMS", 2},
    {"TOTAL_BASE_DEBITO_ICMS", "BASE_DEBITO_ICMS", "BASE_DEBITO_ICMS", 2},
    {"TOTAL_VALOR_DEBITO_ICMS", "VALOR_DEBITO_ICMS", "VALOR_DEBITO_ICMS", 2},
    {"TOTAL_VALOR_FCP_DESTINO", "VALOR_FCP_DESTINO", "VALOR_FCP_DESTINO", 2},
    {"TOTAL_VALOR_ICMS_INTER_ORIGEM", "VALOR_ICMS_INTER_ORIGEM", "VALOR_ICMS_INTER_ORIGEM", 2},
    {"TOTAL_VALOR_ICMS_INTER_DESTINO", "VALOR_ICMS_INTER_DESTINO", "VALOR_ICMS_INTER_DESTINO", 2},
    {"TOTAL_BASE_SUBST_TRIBUTARIA", "BASE_SUBST_TRIBUTARIA", "BASE_SUBSTITUICAO_TRIBUTARIA", 2},
    {"TOTAL_VALOR_SUBST_TRIBUTARIA", "VALOR_SUBST_TRIBUTARIA", "VALOR_SUBSTITUICAO_TRIBUTARIA", 2},
    {"TOTAL_BASE_DEBITO_SUBST_TRIB", "BASE_DEBITO_SUBST_TRIBUTARIA", "BASE_DEBITO_SUBST_TRIBUTARIA", 2},
    {"TOTAL_VALOR_DEBITO_SUBST_TRIB", "VALOR_DEBITO_SUBST_TRIBUTARIA", "VALOR_DEBITO_SUBST_TRIBUTARIA", 2},
    {"TOTAL_BASE_IPI", "BASE_IPI", "BASE_IPI", 2},
    {"TOTAL_VALOR_IPI", "VALOR_IPI", "VALOR_IPI", 2},
    {"TOTAL_BASE_PIS", "BASE_PIS", "BASE_PIS", 2},
    {"TOTAL_VALOR_PIS", "VALOR_PIS", "VALOR_PIS", 2},
    {"TOTAL_BASE_COFINS", "BASE_COFINS", "BASE_COFINS", 2},
    {"TOTAL_VALOR_COFINS", "VALOR_COFINS", "VALOR_COFINS", 2},
    {"TOTAL_CUBAGEM", "CUBAGEM", "CUBAGEM", 3},
    {"TOTAL_VOLUME", "VOLUME", "VOLUME", 5},
    {"TOTAL_PESO_BRUTO", "PESO_BRUTO", "PESO_BRUTO", 3},
    {"TOTAL_PESO_LIQUIDO", "PESO_LIQUIDO", "PESO_LIQUIDO", 3},
    {"TOTAL_PRODUTO", "TOTAL", "TOTAL_PRODUTO", 2},
    {"TOTAL_VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO_NACIONAL", "VALOR_IMPOSTO_NACIONAL", 3},
    {"TOTAL_VALOR_IMPOSTO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", 3},
    {"TOTAL_VALOR_IMPOSTO_ESTADUAL", "VALOR_IMPOSTO_ESTADUAL", "VALOR_IMPOSTO_ESTADUAL", 3},
    {"TOTAL_VALOR_IMPOSTO_MUNICIPAL", "VALOR_IMPOSTO_MUNICIPAL", "VALOR_IMPOSTO_MUNICIPAL", 3},
    {"TOTAL_QUANTIDADE", "QUANTIDADE", "QUANTIDADE", 2},
};

}  // namespace

// Must run before copia_somas_itens_nota, which finds the sums by these names. SEQUENCIA holds the
// highest item number and is not copied to the header, being outside the table.
void cria_somas_itens_nota(db::ClientDataSet& itens) {
    itens.addAggregate("SEQUENCIA", "MAX(SEQ)");
    for (const SomaItem& s : kSomasItens) {
        itens.addAggregate(s.agregado, std::string("SUM(") + s.colunaItem + ")");
    }
}

// Reads the header alone, so the sums must be copied first, and it returns the total without
// storing it. Products 1000, IPI 50, substitution 77.04, freight 30 and discount 100 give 1057.04.
// ICMS, PIS and COFINS are not added. Item discounts are already out of TOTAL_PRODUTO.
double calcula_total_nota(db::ClientDataSet& nota) {
    const auto v = [&](const char* c) { return nota.fieldByName(c).asFloat(); };
    return arredonda_valor(v("TOTAL_PRODUTO") + v("TOTAL_SERVICO") + v("VALOR_IMPORTACAO") + v("VALOR_IPI") +
                           v("VALOR_SUBSTITUICAO_TRIBUTARIA") + v("VALOR_SEGURO") + v("VALOR_DESPESA") +
                           v("VALOR_FRETE") - v("VALOR_DESCONTO"));
}

// Opens the header for editing if needed and leaves it so: posting is up to the caller. With pesos
// false, the header's volume and weights are kept as they are, while the cubage is still copied.
void copia_somas_itens_nota(db::ClientDataSet& itens, db::ClientDataSet& nota, int casasQuantidade, bool pesos) {
    if (nota.state() != db::ClientDataSet::State::Edit && nota.state() != db::ClientDataSet::State::Insert) {
        nota.edit();
    }
    for (const SomaItem& s : kSomasItens) {
        // As a string_view, == compares the text; on the plain pointers it would compare
        // addresses.
        const std::string_view coluna = s.colunaNota;
        if (!pesos && (coluna == "VOLUME" || coluna == "PESO_BRUTO" || coluna == "PESO_LIQUIDO")) {
            continue;
        }
        const int casas = coluna == "QUANTIDADE" ? casasQuantidade : s.casas;
        const db::Value soma = itens.aggregateByName(s.agregado).value();
        // A NULL sum, as from an invoice without items, is written as 0, so the header does not
        // keep old amounts.
        nota.fieldByName(s.colunaNota).setValue(db::Value(soma.isNull() ? 0.0 : arredonda_valor(soma.asDouble(), casas)));
    }
}

}  // namespace zx
