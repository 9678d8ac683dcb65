/*
 * Keeps the amounts of a purchase line consistent while it is typed or filled by an import.
 * liga_calculos_item_compra() hangs a handler on the columns listed in kEntradas; digita() reads
 * the text by the column's entry, stores the value and lets recalcula() choose what follows.
 * Totals come before taxes, since the taxes start from TOTAL. The work is done on the current rows
 * of the two datasets passed in: `item` is written and `nota` is read. Results are stored rounded
 * and read back, so a step depends on the columns the step before it wrote.
 */
#include "purchasing/calculos_item_compra.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "sales/campos_item_nota.h"

#include <QString>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

namespace zx {

namespace {

// A quotient without a divisor, or any value that cannot be written, counts as 0.
double r(double valor, int casas) {
    // Covers infinity and NaN alike, so 10 / 0 and 0 / 0 are both stored as 0 and callers may
    // divide without testing the divisor.
    return std::isfinite(valor) ? arredonda_valor(valor, casas) : 0.0;
}

void edita(db::ClientDataSet& ds) {
    // A row already in insert or edit keeps its state, so a calculation can run in the middle of
    // typing.
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
}

double v(db::ClientDataSet& ds, const char* coluna) {
    return ds.fieldByName(coluna).asFloat();
}

void poe(db::ClientDataSet& ds, const char* coluna, double valor, int casas) {
    // The column receives the rounded figure, and a later v() of it continues from that figure.
    ds.fieldByName(coluna).setValue(r(valor, casas));
}

// A tax on its base: the rate applied last, which keeps 30 at 1,65 % at 0,495 before rounding.
double imposto(double base, double aliquota) {
    return base * aliquota / 100.0;
}

void zera(db::ClientDataSet& item, std::initializer_list<const char*> colunas) {
    edita(item);
    for (const char* c : colunas) {
        item.fieldByName(c).setValue(0.0);
    }
}

double parcela(db::ClientDataSet& item, db::ClientDataSet& nota, const char* coluna) {
    // Freight of 50 in the header, for a line of 200 in products of 1000, gives 50 * 200 / 1000 =
    // 10. A header amount that is not positive gives no share.
    const double valor = v(nota, coluna);
    if (!(valor > 0)) {
        return 0;
    }
    return r(valor * v(item, "TOTAL") / v(nota, "TOTAL_PRODUTO"), 3);
}

// The line's total with its share of the header's amounts: the IPI and the ICMS base.
double base_com_parcelas(db::ClientDataSet& item, db::ClientDataSet& nota) {
    // A TOTAL of 200 with shares of 10 freight, 4 expenses and 6 discount gives 208.
    const ParcelasCabecalhoItem p = parcelas_cabecalho_item(item, nota);
    return v(item, "TOTAL") + p.frete + p.despesa - p.desconto;
}

// Whether the line's nature gives credit of the tax (`coluna` its flag); a nature that is not
// registered gives none.
bool natureza_gera_credito(db::ClientDataSet& item, const char* coluna) {
    // The column name is joined into the SQL text because a name cannot be a bound parameter; it
    // has to be a fixed name from the code, as the PIS and COFINS callers pass.
    db::Statement st(
        dm->Firebird,
        std::string("SELECT ") + coluna +
            " FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = item.fieldByName("NATUREZA_OPERACAO").asString();
    st.execute();
    // The text "2" alone counts as credit: a null flag, another text or no row at all ends in
    // false.
    const bool gera = st.next() && st.field(0).asString() == QLatin1String("2");
    st.close();
    return gera;
}

void calcula_pis_cofins(db::ClientDataSet& item, const char* credito, const char* aliquota,
                        const char* base, const char* valor) {
    edita(item);
    // Shared by PIS and COFINS, which differ in their column names. The rate is the one already on
    // the line. Without credit or a positive rate all three columns are zeroed, so the rate has to
    // be set again if the nature later changes to one that gives credit.
    if (!natureza_gera_credito(item, credito) || !(v(item, aliquota) > 0)) {
        zera(item, {aliquota, base, valor});
        return;
    }
    // The base is the line's total alone, without the header's shares that IPI and ICMS take. The
    // tax is then worked out on the base as stored: 200 at 1,65 % gives 3,30.
    poe(item, base, v(item, "TOTAL"), 2);
    poe(item, valor, imposto(v(item, base), v(item, aliquota)), 2);
}

// The product's unit and whether it may be bought in fractions; nothing without a product.
struct UnidadeProduto {
    // Holds the product's description, not the unit's name; quantidade_aceita() puts it in its
    // message.
    QString descricao;
    bool fracionaria = false;
};

std::optional<UnidadeProduto> unidade_produto(int produto) {
    // No product code gives nullopt, which quantidade_aceita() takes as nothing to check. A
    // product that is not found, or whose unit is missing, gives the default instead, and that
    // default does not allow fractions.
    if (produto <= 0) {
        return std::nullopt;
    }
    db::Statement st(dm->Firebird,
                     "SELECT P.DESCRICAO, U.PERMITE_QUANTIDADE_FRACIONARIA FROM CAD_PRODUTO P "
                     "LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON (U.EMPRESA = P.EMPRESA AND "
                     "U.CADASTRO = P.UNIDADE) "
                     "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = produto;
    st.execute();
    UnidadeProduto u;
    if (st.next()) {
        u.descricao = st.field(0).asString();
        u.fracionaria = st.field(1).asString() == QLatin1String("2");
    }
    st.close();
    return u;
}

// What a typed value recomputes on the line.
enum class Recalculo {
    Nenhum,
    Total,         // TOTAL from quantity, price and discount; then the taxes
    ValorDoTotal,  // unit price from the typed total; then the taxes
    Caixa,         // the box calculation; then the taxes
    Icms,
    Ipi,
    ValorIcms,    // ICMS value from its base and rate
    ValorIpi,     // IPI value from its base and rate
    AliquotaIpi,  // IPI base and rate from its value
};

// A quantity whose unit does not allow fractions.
enum class Fracao { Livre, Ignorada, Zerada };

struct EntradaNumerica {
    const char* coluna;
    int casas;             // 0: a whole number
    const char* mensagem;  // null: the general conversion message, and the value stays
    // Livre skips the unit check, Ignorada keeps the former value without a word, and Zerada warns
    // and stores 0.
    Fracao fracao;
    Recalculo recalculo;
};

const EntradaNumerica kEntradas[] = {
    {"QUANTIDADE", 3, nullptr, Fracao::Ignorada, Recalculo::Total},
    {"VALOR", 4, nullptr, Fracao::Livre, Recalculo::Total},
    {"VALOR_DESCONTO", 2, "Valor do Desconto do Produto Inválido. Verfifique...", Fracao::Livre,
     Recalculo::Total},
    {"TOTAL", 2, "Total do Produto não Informado ou Inválido. Verfifique...", Fracao::Livre,
     Recalculo::ValorDoTotal},
    {"QUANTIDADE_CAIXA", 0,
     "Quantidade de Caixas do Produto não Informado ou Inválido. Verifique...", Fracao::Livre,
     Recalculo::Caixa},
    {"UNIDADES_CAIXA", 3, "Unidade da Caixa do Produto não Informado ou Inválido. Verifique...",
     Fracao::Zerada, Recalculo::Caixa},
    {"PRECO_CAIXA", 2, "Preço da Caixa do Produto não Informado ou Inválido. Verifique...",
     Fracao::Livre, Recalculo::Caixa},
    {"ALIQUOTA_ICMS", 2, nullptr, Fracao::Livre, Recalculo::Icms},
    {"PERCENTUAL_REDUCAO_BC_ICMS", 6,
     "Percentual de redução na base cálculo do ICMS Inválido. Verifique...", Fracao::Livre,
     Recalculo::Icms},
    {"BASE_ICMS", 2, "Base do ICMS Inválido. Verifique...", Fracao::Livre, Recalculo::ValorIcms},
    {"VALOR_ICMS", 2, "Valor do ICMS Inválido. Verifique...", Fracao::Livre, Recalculo::Nenhum},
    {"ALIQUOTA_IPI", 2, nullptr, Fracao::Livre, Recalculo::Ipi},
    {"BASE_IPI", 2, "Base do IPI Inválido. Verifique...", Fracao::Livre, Recalculo::ValorIpi},
    {"VALOR_IPI", 2, "Valor do IPI Inválido. Verifique...", Fracao::Livre, Recalculo::AliquotaIpi},
    {"MVA_ST", 2, "MVA da ST Inválido. Verifique...", Fracao::Livre, Recalculo::Nenhum},
    {"ALIQUOTA_SUBST_TRIBUTARIA", 2, "Alíquota da ST Inválido. Verifique...", Fracao::Livre,
     Recalculo::Nenhum},
    {"BASE_SUBSTITUICAO_TRIBUTARIA", 2, "Base da ST Inválido. Verifique...", Fracao::Livre,
     Recalculo::Nenhum},
    {"VALOR_SUBSTITUICAO_TRIBUTARIA", 2, "Valor da ST Inválido. Verifique...", Fracao::Livre,
     Recalculo::Nenhum},
};

// The typed text as the column keeps it; nothing when it is not a number of that kind.
std::optional<double> le_entrada(const EntradaNumerica& e, const QString& texto) {
    const std::optional<double> lido = le_numero_digitado(texto);
    if (!lido) {
        return std::nullopt;
    }
    // A whole number is refused when its text has a comma, even "3,0", or when it exceeds the int
    // limit, because digita() casts the accepted value to int.
    if (e.casas == 0) {
        const bool inteiro =
            !texto.contains(QLatin1Char(',')) && *lido <= std::numeric_limits<int>::max();
        return inteiro ? std::optional<double>(*lido) : std::nullopt;
    }
    return r(*lido, e.casas);
}

// Whether the value may be stored as a quantity of the line's product: a product whose unit
// does not allow fractions takes whole quantities only.
bool quantidade_aceita(db::ClientDataSet& item, const EntradaNumerica& e, double valor) {
    // Whole quantities are let through first, so that 3 costs no query while 2,5 goes on to the
    // unit lookup.
    if (e.fracao == Fracao::Livre || std::trunc(valor) == valor) {
        return true;
    }
    const std::optional<UnidadeProduto> u =
        unidade_produto(item.fieldByName("PRODUTO").asInteger());
    // A line that has no product yet has no unit to go by, so its fraction is accepted.
    if (!u || u->fracionaria) {
        return true;
    }
    if (e.fracao == Fracao::Zerada) {
        mostra_mensagem(
            QStringLiteral("A Unidade de Compra do Produto ") + u->descricao +
            QStringLiteral("\n") +
            QStringLiteral(
                "Não permite Efetuar uma Compra com Quantidade Fracionária. Verifique..."));
    }
    return false;
}

void recalcula(db::ClientDataSet& item, db::ClientDataSet& nota, Recalculo recalculo) {
    // The cases that break have changed the total or the price and go on to all the taxes after
    // the switch. The cases that return concern a single tax, or none, and leave the others as
    // they stand.
    switch (recalculo) {
        case Recalculo::Nenhum:
            return;
        case Recalculo::Total:
            // Ten units at 3,00 with a discount of 5,00 give 25,00.
            poe(item, "TOTAL", v(item, "VALOR") * v(item, "QUANTIDADE") - v(item, "VALOR_DESCONTO"),
                2);
            break;
        case Recalculo::ValorDoTotal:
            // A typed total of 100,00 for 3 units gives 33,333, and the total stays as typed. A
            // quantity of 0 gives a price of 0 through r().
            poe(item, "VALOR", v(item, "TOTAL") / v(item, "QUANTIDADE"), 3);
            break;
        case Recalculo::Caixa:
            calcula_caixa_item(item);
            break;
        case Recalculo::Icms:
            calcula_icms_item(item, nota);
            return;
        case Recalculo::Ipi:
            calcula_ipi_item(item, nota);
            return;
        case Recalculo::ValorIcms:
        case Recalculo::ValorIpi: {
            // Works from the base stored on the line, so a base typed by hand is respected instead
            // of being rebuilt from the total. A base of 500 at 18 % gives 90; a base or rate that
            // is not positive clears the value.
            const bool icms = recalculo == Recalculo::ValorIcms;
            const double base = v(item, icms ? "BASE_ICMS" : "BASE_IPI");
            const double aliquota = v(item, icms ? "ALIQUOTA_ICMS" : "ALIQUOTA_IPI");
            poe(item, icms ? "VALOR_ICMS" : "VALOR_IPI",
                base > 0 && aliquota > 0 ? imposto(base, aliquota) : 0.0, 2);
            return;
        }
        case Recalculo::AliquotaIpi:
            calcula_aliquota_ipi_item(item);
            return;
    }
    calcula_impostos_item(item, nota);
}

void digita(db::ClientDataSet& item, db::ClientDataSet& nota, const EntradaNumerica& e,
            const QString& texto) {
    std::optional<double> lido = le_entrada(e, texto);
    // For the former value to stay, this call must not return: control coming back would reach the
    // block below and store 0. It also comes before edita(), so the line is not put into edit for
    // such a text.
    if (!lido && !e.mensagem) {
        mostra_mensagem(
            QStringLiteral("'") + texto + QStringLiteral("' não é um número válido. Verifique..."),
            true);
    }
    edita(item);
    db::Field& campo = item.fieldByName(e.coluna);
    if (!lido) {
        mostra_mensagem(QString::fromUtf8(e.mensagem));
        // A column with a message of its own takes 0 for unreadable text, and the recalculation
        // below runs with that 0.
        lido = 0.0;
    }
    if (quantidade_aceita(item, e, *lido)) {
        campo.setValue(e.casas == 0 ? db::Value(static_cast<int>(*lido)) : db::Value(*lido));
    } else if (e.fracao == Fracao::Zerada) {
        campo.setValue(0.0);
    }
    // Runs even when the quantity was refused, so the line is recomputed from whatever the column
    // now holds.
    recalcula(item, nota, e.recalculo);
}

void instala(db::ClientDataSet& item, db::ClientDataSet& nota) {
    for (const EntradaNumerica& e : kEntradas) {
        // A dataset opened without one of the columns simply gets no handler for it.
        if (db::Field* f = item.findField(e.coluna)) {
            // The handler keeps references, not copies: kEntradas is static and lasts, but both
            // datasets must outlive the fields that carry the handler.
            f->onSetText = [&item, &nota, &e](db::Field&, const QString& t) {
                digita(item, nota, e, t);
            };
        }
    }
}

}  // namespace

ParcelasCabecalhoItem parcelas_cabecalho_item(db::ClientDataSet& item, db::ClientDataSet& nota) {
    return {parcela(item, nota, "VALOR_FRETE"), parcela(item, nota, "VALOR_DESPESA"),
            parcela(item, nota, "VALOR_DESCONTO_NOTA_FISCAL")};
}

void calcula_caixa_item(db::ClientDataSet& item) {
    edita(item);
    const int caixas = item.fieldByName("QUANTIDADE_CAIXA").asInteger();
    const double unidades = v(item, "UNIDADES_CAIXA");
    const double preco = v(item, "PRECO_CAIXA");
    // With no box figure filled in, the line is bought by the unit: quantity and price stay as
    // they are and the total is recomputed.
    if (caixas < 1 && !(unidades > 0) && !(preco > 0)) {
        poe(item, "TOTAL", v(item, "QUANTIDADE") * v(item, "VALOR") - v(item, "VALOR_DESCONTO"), 2);
        return;
    }
    // Five boxes of 12 units at 60,00 give a quantity of 60, a unit price of 5,000 and a total of
    // 300,00 less the discount. While the units per box are still 0, quantity and unit price both
    // come out as 0.
    poe(item, "QUANTIDADE", caixas * unidades, 3);
    poe(item, "VALOR", preco / unidades, 3);
    // Taken from the box price and not from the rounded unit price: 3 boxes of 7 units at 10,00
    // total 30,00, while 21 * 1,429 would give 30,01.
    poe(item, "TOTAL", caixas * preco - v(item, "VALOR_DESCONTO"), 2);
}

void calcula_ipi_item(db::ClientDataSet& item, db::ClientDataSet& nota) {
    // Without a rate, base and value are cleared too, so no amount of an earlier calculation stays
    // behind.
    if (!(v(item, "ALIQUOTA_IPI") > 0)) {
        zera_ipi_item(item);
        return;
    }
    edita(item);
    // A base of 208,00 at 5 % gives 10,40.
    poe(item, "BASE_IPI", base_com_parcelas(item, nota), 2);
    poe(item, "VALOR_IPI", imposto(v(item, "BASE_IPI"), v(item, "ALIQUOTA_IPI")), 2);
}

void calcula_icms_item(db::ClientDataSet& item, db::ClientDataSet& nota) {
    if (!(v(item, "ALIQUOTA_ICMS") > 0)) {
        zera_icms_item(item);
        return;
    }
    edita(item);
    double base = base_com_parcelas(item, nota);
    const double reducao = v(item, "PERCENTUAL_REDUCAO_BC_ICMS");
    // The reduction is a percentage of the base: 1000 reduced by 40 % leaves 600, and 18 % of that
    // is 108.
    if (reducao > 0) {
        base -= base * reducao / 100.0;
    }
    poe(item, "BASE_ICMS", base, 2);
    poe(item, "VALOR_ICMS", imposto(v(item, "BASE_ICMS"), v(item, "ALIQUOTA_ICMS")), 2);
}

void calcula_pis_item(db::ClientDataSet& item) {
    calcula_pis_cofins(item, "GERA_CREDITO_DEBITO_PIS", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS");
}

void calcula_cofins_item(db::ClientDataSet& item) {
    calcula_pis_cofins(item, "GERA_CREDITO_DEBITO_COFINS", "ALIQUOTA_COFINS", "BASE_COFINS",
                       "VALOR_COFINS");
}

void calcula_impostos_item(db::ClientDataSet& item, db::ClientDataSet& nota) {
    // No tax enters the base of another here; what they share is TOTAL, which has to be up to date
    // before this call.
    calcula_ipi_item(item, nota);
    calcula_icms_item(item, nota);
    calcula_pis_item(item);
    calcula_cofins_item(item);
}

void calcula_aliquota_ipi_item(db::ClientDataSet& item) {
    edita(item);
    // Works backwards from calcula_ipi_item(): the typed value stays and the rate follows from it,
    // so 15,00 on a total of 300,00 gives 5 %.
    const double valor = v(item, "VALOR_IPI");
    if (!(valor > 0)) {
        zera(item, {"BASE_IPI", "ALIQUOTA_IPI"});
        return;
    }
    poe(item, "BASE_IPI", v(item, "TOTAL"), 2);
    const double base = v(item, "BASE_IPI");
    poe(item, "ALIQUOTA_IPI", base > 0 ? valor * 100.0 / base : 0.0, 2);
}

void zera_icms_item(db::ClientDataSet& item) {
    zera(item, {"ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", "PERCENTUAL_REDUCAO_BC_ICMS"});
}

void zera_reducao_icms_item(db::ClientDataSet& item) {
    zera(item, {"PERCENTUAL_REDUCAO_BC_ICMS"});
}

void zera_st_item(db::ClientDataSet& item) {
    zera(item, {"MVA_ST", "ALIQUOTA_SUBST_TRIBUTARIA", "BASE_SUBSTITUICAO_TRIBUTARIA",
                "VALOR_SUBSTITUICAO_TRIBUTARIA"});
}

void zera_ipi_item(db::ClientDataSet& item) {
    zera(item, {"ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI"});
}

void zera_pis_item(db::ClientDataSet& item) {
    zera(item, {"ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS"});
}

void zera_cofins_item(db::ClientDataSet& item) {
    zera(item, {"ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS"});
}

void liga_calculos_item_compra(db::ClientDataSet& item, db::ClientDataSet& nota) {
    // The fields are made anew at every open.
    item.afterOpen = [&item, &nota, antes = item.afterOpen](db::ClientDataSet& d) {
        // The handler that was there before runs first and is kept, so linking the calculations
        // does not displace another user of afterOpen.
        if (antes) {
            antes(d);
        }
        instala(item, nota);
    };
    // A dataset that is already open will not fire afterOpen until it is opened again, so its
    // present fields are fitted now.
    if (item.active()) {
        instala(item, nota);
    }
}

void liga_calculos_item_compra(Tfrmmov_nota_fiscal_compra& janela) {
    NotaFiscalCompra& nota = janela.nota();
    liga_calculos_item_compra(nota.cdsit_nota_fiscal_compra, nota.cdsnota_fiscal_compra);
}

}  // namespace zx
