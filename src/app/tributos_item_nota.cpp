#include "app/tributos_item_nota.h"

#include "app/regras_nfe.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"

#include <cmath>
#include <stdexcept>

namespace zx {

double arredonda_valor(double valor, int casas) {
    if (!std::isfinite(valor)) {
        throw std::domain_error("valor não numérico");
    }
    return ui::leNumero(ui::formataNumero(valor, casas)).value_or(0.0);
}

double trunca_valor(double valor) {
    if (!std::isfinite(valor)) {
        throw std::domain_error("valor não numérico");
    }
    return ui::leNumero(formata_valor_duas_casas(valor)).value_or(0.0);
}

RegrasAliquotaNfe& regras_nfe() {
    if (!regras_aliquota_nfe) {
        mostra_mensagem(QStringLiteral("As Regras de Tributação da Nota Fiscal não foram Carregadas. Verifique..."), true);
    }
    return *regras_aliquota_nfe;
}

namespace {

bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

// Characters 2 and 3: the ICMS situation after the origin digit.
QString situacao(const QString& tributo) {
    return tributo.mid(1, 2).trimmed();
}

// Division that the rules treat as a failure when it has no finite result.
double divide(double a, double b) {
    const double r = a / b;
    if (!std::isfinite(r)) {
        throw std::domain_error("divisão por zero");
    }
    return r;
}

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

void zeraPartilha(Linha& l) {
    l.poe("BASE_ICMS_DESTINO", 0);
    l.poe("VALOR_FCP_DESTINO", 0);
    l.poe("VALOR_ICMS_INTER_ORIGEM", 0);
    l.poe("VALOR_ICMS_INTER_DESTINO", 0);
}

void calculaPartilha(Linha& l) {
    const double base = l.it("BASE_ICMS");
    l.poe2("BASE_ICMS_DESTINO", base > 0 ? base : l.it("QUANTIDADE") * (l.it("VALOR") + l.it("VALOR_FRETE_RATEADO")));
    const double destino = l.it("BASE_ICMS_DESTINO");
    l.poe2("VALOR_FCP_DESTINO", l.it("ALIQUOTA_FCP_DESTINO") / 100 * destino);
    const double diferenca = destino * (l.it("ALIQUOTA_ICMS_DESTINO") - l.it("ALIQUOTA_INTERESTADUAL")) / 100;
    const double partilha = l.it("PERCENTUAL_PARTILHA");
    l.poe2("VALOR_ICMS_INTER_ORIGEM", (100 - partilha) / 100 * diferenca);
    l.poe2("VALOR_ICMS_INTER_DESTINO", partilha / 100 * diferenca);
}

}  // namespace

void calcula_tributos_item_nota(const FontesItemNota& f, OrigemItemNota) {
    Linha l(f);
    RegrasAliquotaNfe& regras = regras_nfe();
    const QString natureza = l.itTexto("NATUREZA_OPERACAO");

    // IPI rate.
    l.poe2("ALIQUOTA_IPI", regras.obtem_aliquota_ipi_produto(natureza, l.it("ALIQUOTA_IPI")));

    // Discount and line total.
    valor_desconto_item = 0;
    if (l.it("PERCENTUAL_DESCONTO") > 0) {
        try {
            valor_desconto_item =
                arredonda_valor(l.it("VALOR") * l.it("QUANTIDADE") * l.it("PERCENTUAL_DESCONTO") / 100, 3);
        } catch (const std::exception&) {
            valor_desconto_item = 0;
        }
    }
    const bool trunca = l.empTexto("UTILIZA_TRUNCAMENTO_VENDA") == QLatin1String("2");
    const auto ajusta = [trunca](double v) { return trunca ? trunca_valor(v) : arredonda_valor(v, 2); };
    l.poe("VALOR_DESCONTO", ajusta(valor_desconto_item));
    l.poe("TOTAL", ajusta(l.it("QUANTIDADE") * l.it("VALOR") - l.it("VALOR_DESCONTO")));

    // Product data.
    const double quantidade = l.it("QUANTIDADE");
    l.poe("PESO_BRUTO", arredonda_valor(l.pr("PESO_BRUTO") * quantidade, 3));
    l.poe("PESO_LIQUIDO", arredonda_valor(l.pr("PESO_LIQUIDO") * quantidade, 3));
    l.poe("VOLUME", arredonda_valor(l.pr("VOLUME") * quantidade, 5));
    l.poe("CUBAGEM", arredonda_valor(l.pr("CUBAGEM") * quantidade, 3));
    l.poe("PRECO_CUSTO", arredonda_valor(l.pr("PRECO_CUSTO"), 3));
    l.poe("CUSTO_MEDIO", arredonda_valor(l.pr("CUSTO_MEDIO"), 3));
    l.poeTexto("CODIGO_EXCECAO_NCM", l.prTexto("CODIGO_EXCECAO_NCM"));
    l.poeTexto("CODIGO_ANP", l.prTexto("CODIGO_ANP"));
    if (vazio(l.prTexto("GENERO_ITEM_PRODUTO"))) {
        f.item.fieldByName("GENERO_ITEM_PRODUTO").clear();
    } else {
        f.item.fieldByName("GENERO_ITEM_PRODUTO").setValue(db::Value(f.produto.fieldByName("GENERO_ITEM_PRODUTO").asInteger()));
    }

    // Import tax.
    l.poe("BASE_CALCULO_IMPORTACAO", 0);
    l.poe("VALOR_IMPORTACAO", 0);
    if (natureza.startsWith(u'3') && l.it("ALIQUOTA_IMPORTACAO") > 0) {
        l.poe2("BASE_CALCULO_IMPORTACAO", l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO"));
        l.poe2("VALOR_IMPORTACAO", l.it("ALIQUOTA_IMPORTACAO") * l.it("BASE_CALCULO_IMPORTACAO") / 100);
    }

    // Codes.
    l.poeTexto("TRIBUTO_IPI", l.no("TRIBUTO_IPI"));
    l.poeTexto("CENQ", l.no("CENQ"));
    l.poeTexto("CEST", l.prTexto("CEST"));
    l.poeTexto("CLASSIFICACAO_FISCAL", l.prTexto("CLASSIFICACAO_FISCAL"));

    // IPI base and value.
    const QString tributoIpi = l.itTexto("TRIBUTO_IPI");
    const bool ipi = l.no("INCIDE_IPI") == QLatin1String("2") &&
                     (tributoIpi == QLatin1String("00") || tributoIpi == QLatin1String("49") ||
                      tributoIpi == QLatin1String("50") || tributoIpi == QLatin1String("99")) &&
                     l.it("ALIQUOTA_IPI") > 0 && !vazio(l.itTexto("CLASSIFICACAO_FISCAL"));
    if (ipi) {
        const double base0 = l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO") + l.it("VALOR_IMPORTACAO");
        const double frete = l.nf("VALOR_FRETE"), seguro = l.nf("VALOR_SEGURO"), despesa = l.nf("VALOR_DESPESA");
        if (l.it("PESO_BRUTO") > 0 && (frete > 0 || seguro > 0 || despesa > 0)) {
            try {
                const double parte = divide(l.it("PESO_BRUTO"), l.nf("PESO_BRUTO"));
                l.poe2("BASE_IPI", base0 + frete * parte + seguro * parte + despesa * parte);
            } catch (const std::exception&) {
                l.poe2("BASE_IPI", base0);
            }
        } else {
            l.poe2("BASE_IPI", base0);
        }
        l.poe2("VALOR_IPI", l.it("ALIQUOTA_IPI") * l.it("BASE_IPI") / 100);
    } else {
        l.poe("BASE_IPI", 0);
        l.poe("VALOR_IPI", 0);
    }

    // ICMS situation: the nature's own, unless it is blank or "x00".
    const QString tributoNatureza = l.no("TRIBUTO_ICMS");
    if (!vazio(tributoNatureza) && situacao(tributoNatureza) != QLatin1String("00")) {
        l.poeTexto("TRIBUTO_ICMS", tributoNatureza);
    } else {
        l.poeTexto("TRIBUTO_ICMS", l.prTexto("TRIBUTO_ICMS"));
    }
    l.poeTexto("TRIBUTO_SIMPLES_NACIONAL", l.no("TRIBUTO_SIMPLES_NACIONAL"));
    const QString tributo = l.itTexto("TRIBUTO_ICMS");
    const QString cst = situacao(tributo);
    // The burden's origin digit is read from this code: refuse the line now, with a message,
    // instead of failing on a conversion further on.
    if (tributo.isEmpty() || !tributo.at(0).isDigit()) {
        mostra_mensagem(QStringLiteral("Situação Tributária do ICMS do Produto não Informada ou Inválida. Verifique..."),
                        true);
    }

    // Rates.
    const QString consumidor = l.nfTexto("NOTA_VENDA_CONSUMIDOR_FINAL");
    const QString estadoCliente = l.nfTexto("ESTADO_CLIENTE");
    const QString estadoEmpresa = l.empTexto("ESTADO");
    l.poe2("ALIQUOTA_ICMS", regras.obtem_aliquota_icms_produto(natureza, consumidor, l.nfTexto("CNPJ_CPF_CLIENTE"),
                                                              l.nfTexto("IE_RG_CLIENTE"), estadoEmpresa, estadoCliente,
                                                              tributo, l.pr("ALIQUOTA_ICMS")));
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
    if (l.it("ALIQUOTA_INTERESTADUAL") != 0) {
        l.poe("ALIQUOTA_ICMS", l.it("ALIQUOTA_INTERESTADUAL"));
    }

    // ICMS.
    l.poe("PERCENTUAL_REDUCAO_ICMS", 0);
    l.poe("BASE_CALCULO_REDUCAO_ICMS", 0);
    const bool outroEstadoConsumidor = consumidor == QLatin1String("2") && estadoCliente != estadoEmpresa;
    const bool st = l.no("INCIDE_SUBST_TRIBUTARIA") == QLatin1String("2");
    if (l.no("INCIDE_ICMS") == QLatin1String("2") && cst != QLatin1String("40") && cst != QLatin1String("41") &&
        cst != QLatin1String("60") && l.it("ALIQUOTA_ICMS") > 0) {
        if (cst == QLatin1String("20") || cst == QLatin1String("51") || cst == QLatin1String("70")) {
            const double aliquota = l.it("ALIQUOTA_ICMS");
            const char* coluna = aliquota == 7    ? "REDUCAO_ALIQUOTA_ICMS_07"
                                 : aliquota == 12 ? "REDUCAO_ALIQUOTA_ICMS_12"
                                 : aliquota == 17 ? "REDUCAO_ALIQUOTA_ICMS_17"
                                                  : nullptr;
            if (coluna && l.pr(coluna) > 0) {
                l.poe2("PERCENTUAL_REDUCAO_ICMS", l.pr(coluna));
                l.poe2("BASE_CALCULO_REDUCAO_ICMS", l.it("PERCENTUAL_REDUCAO_ICMS") * l.it("TOTAL") / 100);
            }
        }
        l.poe2("BASE_ICMS", l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO") - l.it("BASE_CALCULO_REDUCAO_ICMS") +
                                l.it("VALOR_IMPORTACAO") + l.it("VALOR_FRETE_RATEADO") + l.it("VALOR_SEGURO_RATEADO") +
                                l.it("VALOR_DESPESA_RATEADO"));
        l.poe2("VALOR_ICMS", l.it("ALIQUOTA_ICMS") * l.it("BASE_ICMS") / 100);
        if (outroEstadoConsumidor) {
            calculaPartilha(l);
        } else {
            zeraPartilha(l);
        }
    } else if (st && cst == QLatin1String("60")) {
        if (outroEstadoConsumidor) {
            calculaPartilha(l);
        } else {
            l.poe("BASE_ICMS", 0);
            l.poe("VALOR_ICMS", 0);
            zeraPartilha(l);
        }
    } else {
        l.poe("BASE_ICMS", 0);
        l.poe("VALOR_ICMS", 0);
        zeraPartilha(l);
    }

    // Tax substitution.
    l.poe("BASE_SUBST_TRIBUTARIA", 0);
    l.poe("VALOR_SUBST_TRIBUTARIA", 0);
    if (st && l.it("ALIQUOTA_SUBST_TRIBUTARIA") > 0) {
        const double mva = l.it("MVA_SUBST_TRIBUTARIA");
        const double reducao = l.it("REDUCAO_SUBST_TRIBUTARIA");
        double margem = mva;
        if (reducao > 0) {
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
            l.poe("BASE_SUBST_TRIBUTARIA", 0);
            l.poe("VALOR_SUBST_TRIBUTARIA", 0);
        }
    }

    // PIS and COFINS, both gated by the product's switch.
    const double baseContribuicao = l.it("TOTAL") - l.it("VALOR_DESCONTO_RATEADO") + l.it("VALOR_FRETE_RATEADO") +
                                    l.it("VALOR_SEGURO_RATEADO") + l.it("VALOR_DESPESA_RATEADO");
    const bool pisCofins = l.prTexto("PIS_COFINS") == QLatin1String("2");
    const auto contribuicao = [&](const char* aliquotaEmpresa, const char* tributoNo, const char* colTributo,
                                  const char* colAliquota, const char* colBase, const char* colValor) {
        if (pisCofins && l.emp(aliquotaEmpresa) > 0 && !vazio(l.no(tributoNo))) {
            l.poeTexto(colTributo, l.no(tributoNo));
            l.poe2(colAliquota, l.emp(aliquotaEmpresa));
            l.poe2(colBase, baseContribuicao);
            l.poe2(colValor, l.it(colAliquota) * l.it(colBase) / 100);
        } else {
            f.item.fieldByName(colTributo).clear();
            l.poe(colAliquota, 0);
            l.poe(colBase, 0);
            l.poe(colValor, 0);
        }
    };
    contribuicao("ALIQUOTA_PIS", "TRIBUTO_PIS", "TRIBUTO_PIS", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS");
    contribuicao("ALIQUOTA_COFINS", "TRIBUTO_COFINS", "TRIBUTO_COFINS", "ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS");

    // ICMS credit the buyer of a Simples Nacional seller may take.
    bool credito = false;
    if (l.empTexto("REGIME_TRIBUTARIO_NOTA_VENDA").trimmed() == QLatin1String("1") &&
        l.no("GERA_CREDITO_DEBITO_ICMS") == QLatin1String("2") && f.cliente) {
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

    // Substitution owed on the buyer's resale, from cost.
    l.poe("BASE_DEBITO_SUBST_TRIBUTARIA", 0);
    l.poe("VALOR_DEBITO_SUBST_TRIBUTARIA", 0);
    if (l.no("GERA_CREDITO_DEBITO_SUBST_TRIB") == QLatin1String("2") && l.it("ALIQUOTA_SUBST_TRIBUTARIA") > 0 &&
        l.it("MVA_SUBST_TRIBUTARIA") > 0) {
        try {
            const double custo = arredonda_valor(l.it("PRECO_CUSTO") * quantidade);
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

    // Approximate tax burden, from the NCM's rates (the product query names them NCM_IMPOSTO_...):
    // origins 0, 3, 4 and 5 are national goods.
    const QChar origemDigito = tributo.at(0);
    const bool nacional = origemDigito == u'0' || origemDigito == u'3' || origemDigito == u'4' || origemDigito == u'5';
    l.poe("ALIQUOTA_IMPOSTO_NACIONAL", nacional ? arredonda_valor(l.pr("NCM_IMPOSTO_NACIONAL"), 3) : 0.0);
    l.poe("ALIQUOTA_IMPOSTO_IMPORTACAO", nacional ? 0.0 : arredonda_valor(l.pr("NCM_IMPOSTO_IMPORTACAO"), 3));
    l.poe("ALIQUOTA_IMPOSTO_ESTADUAL", arredonda_valor(l.pr("NCM_IMPOSTO_ESTADUAL"), 3));
    l.poe("ALIQUOTA_IMPOSTO_MUNICIPAL", arredonda_valor(l.pr("NCM_IMPOSTO_MUNICIPAL"), 3));
    const double total = l.it("TOTAL");
    l.poe("VALOR_IMPOSTO_NACIONAL", arredonda_valor(total * l.it("ALIQUOTA_IMPOSTO_NACIONAL") / 100, 3));
    l.poe("VALOR_IMPOSTO_IMPORTACAO", arredonda_valor(total * l.it("ALIQUOTA_IMPOSTO_IMPORTACAO") / 100, 3));
    l.poe("VALOR_IMPOSTO_ESTADUAL", arredonda_valor(total * l.it("ALIQUOTA_IMPOSTO_ESTADUAL") / 100, 3));
    l.poe("VALOR_IMPOSTO_MUNICIPAL", arredonda_valor(total * l.it("ALIQUOTA_IMPOSTO_MUNICIPAL") / 100, 3));
}

}  // namespace zx
